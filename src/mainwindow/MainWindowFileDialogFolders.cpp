// The folders the media file dialogs open in, and how they follow the open
// title from one title to the next.
#include "mainwindow/MainWindow.h"

#include "util/PathConfinement.h"

#include <QDir>

namespace vq {

QString MainWindow::imageFileDialogPath;
QString MainWindow::audioFileDialogPath;
// A second name for the same string, so setting either path sets both; fileDialogKinds therefore
// lists only the audio one.
QString &MainWindow::soundFileDialogPath = MainWindow::audioFileDialogPath;
QString MainWindow::videoFileDialogPath;
QString MainWindow::flashFileDialogPath;
QString &MainWindow::mediaFileDialogPath = MainWindow::flashFileDialogPath;
QString MainWindow::extFileDialogPath;

namespace {

struct FileDialogFolderKind {
    const char *name;
    QString *folder;
    // Set when a title switch found the folder already inside the new title; it spares the folder
    // from being moved at the next switch.
    bool followed;
};

QString &fileDialogPreviousRoot()
{
    static QString root;
    return root;
}

// The table is static because the flags must last between calls. Its length is repeated as 5 in
// the loops of followTitleInFileDialogs.
FileDialogFolderKind *fileDialogKinds()
{
    // In the order audio, ext, images, swf, video.
    static FileDialogFolderKind kinds[] = {
        {"audio", &MainWindow::audioFileDialogPath, false},
        {"ext", &MainWindow::extFileDialogPath, false},
        {"images", &MainWindow::imageFileDialogPath, false},
        {"swf", &MainWindow::flashFileDialogPath, false},
        {"video", &MainWindow::videoFileDialogPath, false},
    };
    return kinds;
}

} // namespace

void MainWindow::followTitleInFileDialogs()
{
    if (docFolder().isEmpty())
        return;
    const QString newRoot = docFolderPath(homeMode != 0);
    QString &previous = fileDialogPreviousRoot();
    FileDialogFolderKind *kinds = fileDialogKinds();
    if (previous.isEmpty()) {
        // The first title sets each folder; the root must end in a slash, as the name is appended
        // directly.
        for (int i = 0; i < 5; ++i)
            *kinds[i].folder = newRoot + QLatin1String(kinds[i].name);
        previous = newRoot;
        return;
    }
    if (isSameFolder(previous, newRoot))
        return;
    for (int i = 0; i < 5; ++i) {
        QString &folder = *kinds[i].folder;
        // Switching from A to B, a folder in A moves to B's subfolder, while one already in B
        // stays and is flagged. At the next switch, to C, the flagged folder stays in B and only
        // loses its flag.
        if (!folder.isEmpty() && isInsideDir(folder, QDir(newRoot))) {
            kinds[i].followed = true;
        } else if (kinds[i].followed) {
            kinds[i].followed = false;
        } else if (!folder.isEmpty() && isInsideDir(folder, QDir(previous))) {
            folder = newRoot + QLatin1String(kinds[i].name);
        }
    }
    previous = newRoot;
}

} // namespace vq
