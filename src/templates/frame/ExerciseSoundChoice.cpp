#include "templates/frame/ExerciseSoundChoice.h"

#include "mainwindow/MainWindow.h"
#include "util/TitleFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace vq {

void chooseExerciseSound(QWidget *parent, QLineEdit *field, const QString &title, const QString &filter,
                         const QDir &exerciseDir)
{
    const QString file = MainWindow::getOpenFileName(parent, title, MainWindow::soundFileDialogPath, filter);
    if (file.isEmpty())
        return;
    MainWindow::soundFileDialogPath = QFileInfo(file).absolutePath();
    field->setText(importUserFile(file, exerciseDir, QStringLiteral("audio")));
}

} // namespace vq
