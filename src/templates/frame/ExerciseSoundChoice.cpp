/*
 * Lets the user pick a sound, imports it into the exercise and shows the resulting name in a line
 * edit.
 */
#include "templates/frame/ExerciseSoundChoice.h"

#include "app/Prompts.h"
#include "util/TitleFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace vq {

void chooseExerciseSound(QWidget *parent, QLineEdit *field, const QString &title, const QString &filter,
                         const QDir &exerciseDir)
{
    const QString file = prompts::getOpenFileName(parent, title, prompts::soundFileDialogPath(), filter);
    if (file.isEmpty())
        return;
    // Remembered before the import, so a refused file still moves the next dialog to its folder.
    prompts::soundFileDialogPath() = QFileInfo(file).absolutePath();
    field->setText(importUserFile(file, exerciseDir, QStringLiteral("audio")));
}

} // namespace vq
