// The main window's view of the open title's state.

#include "mainwindow/MainWindow.h"

#include "titledb/VarnelFile.h"

#include <QAction>

namespace vq {

void MainWindow::slot_unsavedChangeChanged()
{
    const QList<QAction *> saves = findChildren<QAction *>(QStringLiteral("actionSave"));
    for (QAction *save : saves)
        save->setEnabled(openTitle && openTitle->unsavedState != 0);
}

} // namespace vq
