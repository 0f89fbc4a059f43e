#ifndef VQ_WIZARDSTANDIN_H
#define VQ_WIZARDSTANDIN_H

#include "templates/ExerciseConfigForm.h"

#include <QDir>
#include <QString>
#include <QWizard>

namespace vq {

// The new-exercise wizard of a template as far as this program has one so
// far: one page on which the author types the exercise's header and task;
// "Dokončit" writes the configuration file into the exercise folder (the
// player is unpacked there again first) and closes the wizard with 1,
// "Zrušit" closes it with 0 and writes nothing. Each template with a wizard
// has its named class on this base.
class WizardStandIn : public QWizard, public ExerciseConfigForm
{
    Q_OBJECT

public:
    WizardStandIn(const QDir &folder, const QString &pageFile, const QString &configName,
                  ExerciseConfigFile::Layout layout, const QString &title, QWidget *parent);

public slots:
    // Finishing saves first: a file that cannot be written keeps the wizard
    // open.
    void done(int result) override;
};

} // namespace vq

#endif
