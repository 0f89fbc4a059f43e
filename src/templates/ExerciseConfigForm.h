#ifndef VQ_EXERCISECONFIGFORM_H
#define VQ_EXERCISECONFIGFORM_H

#include "templates/ExerciseConfigFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vq {

class GameHeaderDialog;

// What the stand-in configurator and wizard of an exercise share: the
// exercise folder and page, the configuration file (read when the form is
// made) and the lines in which the author types the exercise's header and
// task. The dialog that carries it puts the lines into its layout and saves
// when the author accepts.
class ExerciseConfigForm
{
    Q_DECLARE_TR_FUNCTIONS(ExerciseConfigForm)

public:
    QDir exerciseFolder() const { return folder; }
    QString pageFile() const { return pageName; }
    QString configPath() const { return config.path(); }
    QString configName() const { return config.fileName(); }
    QLineEdit *headerEdit() const { return headerLine; }
    QLineEdit *taskEdit() const { return taskLine; }
    // The header block of a file with "header-widget" (null for the other
    // layouts): sounds, fonts and colours of the two lines; its button
    // runs it, and the lines above and its texts follow each other.
    GameHeaderDialog *headerDialog() const { return blockDialog; }
    QPushButton *headerButton() const { return blockButton; }
    // Runs the header dialog (the header button).
    void editHeaderBlock();

    // Writes the configuration file from the form (for a template exercise
    // the player is unpacked into the folder again first); false after the
    // failure was shown.
    bool saveConfig();

protected:
    // owner: the dialog that carries the form, the parent of a failure message.
    // pageFile: the exercise page in the folder ("tmpl8.html"); empty for a game.
    ExerciseConfigForm(QWidget *owner, const QDir &folder, const QString &pageFile,
                       const QString &configName, ExerciseConfigFile::Layout layout);
    ~ExerciseConfigForm() = default;

    // Makes the header and task lines as children of fieldParent and adds
    // their rows to form; the header line stays hidden where the file has no
    // header.
    void addFields(QFormLayout *form, QWidget *fieldParent);

private:
    // What the author typed into the lines goes into the dialog's texts.
    void linesToDialog();
    void dialogToLines();

    QWidget *owner;
    QDir folder;
    QString pageName;
    ExerciseConfigFile config;
    QLineEdit *headerLine = nullptr;
    QLineEdit *taskLine = nullptr;
    GameHeaderDialog *blockDialog = nullptr;
    QPushButton *blockButton = nullptr;
    // The texts the lines got from the dialog last.
    QString shownHeader;
    QString shownTask;
};

} // namespace vq

#endif
