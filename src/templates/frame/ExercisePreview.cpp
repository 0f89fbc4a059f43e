/*
 * Unpacks an exercise page, then opens it in the browser; the order matters.
 */
#include "templates/frame/ExercisePreview.h"

#include "mainwindow/MainWindow.h"
#include "net/BrowserWindows.h"

namespace vq {

void previewExercisePage(const QString &page, QWidget *parent)
{
    // A copy that the unpacking call can take as a variable.
    QString path = page;
    MainWindow::unpackHtml5Exercise(path);
    execLocalFileInBrowser(path, parent);
}

} // namespace vq
