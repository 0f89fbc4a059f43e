#ifndef VQ_WIZARDSTANDIN_H
#define VQ_WIZARDSTANDIN_H

#include "templates/ExerciseConfigFile.h"

#include <QDir>
#include <QString>
#include <QWizard>

class QLineEdit;

namespace vq {

// The new-exercise wizard of a template as far as this program has one so
// far: one page on which the author types the exercise's header and task;
// "Dokončit" writes the configuration file into the exercise folder (the
// player is unpacked there again first) and closes the wizard with 1,
// "Zrušit" closes it with 0 and writes nothing. Each template with a wizard
// has its named class on this base.
class WizardStandIn : public QWizard
{
    Q_OBJECT

public:
    WizardStandIn(const QDir &folder, const QString &pageFile, const QString &configName,
                  ExerciseConfigFile::Layout layout, const QString &title, QWidget *parent);

    QDir exerciseFolder() const { return folder; }
    QString pageFile() const { return page; }
    QString configPath() const { return config.path(); }
    QString configName() const { return config.fileName(); }
    QLineEdit *headerEdit() const { return headerLine; }
    QLineEdit *taskEdit() const { return taskLine; }

    // Writes the configuration file from the page; false after the failure
    // was shown.
    bool saveConfig();

public slots:
    // Finishing saves first: a file that cannot be written keeps the wizard
    // open.
    void done(int result) override;

private:
    QDir folder;
    QString page;
    ExerciseConfigFile config;
    QLineEdit *headerLine = nullptr;
    QLineEdit *taskLine = nullptr;
};

} // namespace vq

#endif
