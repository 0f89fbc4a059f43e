// The undo and redo actions of the main window.
#include "mainwindow/MainWindow.h"

#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

namespace vq {

void MainWindow::on_actionUndo_triggered()
{
    undo(false);
}

void MainWindow::on_actionRedo_triggered()
{
    if (!openTitle)
        return;
    const int pageBefore = openTitle->activePageId();
    afterUndoRedo(pageBefore, openTitle->redo());
}

void MainWindow::undo(bool freeHandOnly)
{
    if (!pageView || !openTitle)
        return;
    auto *shown = dynamic_cast<FreeHandScene *>(pageView->scene());
    if (shown && shown != pageScene()) {
        // A detail or zoom scene keeps only its own free-hand steps.
        shown->undoFreeHand();
        return;
    }
    if (!shown)
        return;
    const int pageBefore = openTitle->activePageId();
    afterUndoRedo(pageBefore, openTitle->undo(freeHandOnly));
}

void MainWindow::afterUndoRedo(int pageIdBefore, int result)
{
    if (result == 0 || !openTitle)
        return;
    if (quickPanel)
        quickPanel->rebuild(openTitle);
    openTitle->showActPage();
    if (openTitle->activePageId() != pageIdBefore && navigPanelObj)
        navigPanelObj->refreshLists();
    PreviewDock::refreshMediaTab(false);
}

} // namespace vq
