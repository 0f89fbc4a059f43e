#ifndef VQ_CONFIGURATORSTANDIN_H
#define VQ_CONFIGURATORSTANDIN_H

#include "templates/ExerciseConfigForm.h"

#include <QDialog>
#include <QDir>
#include <QString>

namespace vq {

// The configurator of an exercise or game as far as this program has one so
// far: the author types the exercise's header and task; OK writes the
// configuration file into the exercise folder (for a template exercise the
// player is unpacked there again first) and closes the dialog with 1,
// "Zrušit" closes it with 0 and writes nothing. A file already in the folder
// is read when the dialog is made. Each template and game has its named
// class on this base.
class ConfiguratorStandIn : public QDialog, public ExerciseConfigForm
{
    Q_OBJECT

public:
    // pageFile: the exercise page in the folder ("tmpl8.html"); empty for a game.
    ConfiguratorStandIn(const QDir &folder, const QString &pageFile, const QString &configName,
                        ExerciseConfigFile::Layout layout, const QString &title, QWidget *parent);

    // The name of the configuration file of a template page: the quiz's
    // page "tmpl24.html" keeps its own file beside the one of template 11.
    static QString quizConfigName(const QString &pageFile, bool template24);

public slots:
    // Accepting saves first: a file that cannot be written keeps the dialog
    // open.
    void done(int result) override;
};

} // namespace vq

#endif
