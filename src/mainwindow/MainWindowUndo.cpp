// The undo and redo actions of the main window: a detail window that was
// just left, a stroke being drawn and the free-hand layers of other scenes
// come first; the title's undo log takes the rest.
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/UndoLog.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

#include <QAction>
#include <QGraphicsView>

namespace vq {

void MainWindow::refreshUndoActions()
{
    bool undoable = false;
    bool redoable = false;
    QGraphicsScene *shown = pageView ? pageView->scene() : pageScene();
    auto *freeHand = qobject_cast<FreeHandScene *>(shown);
    const bool foreignScene = freeHand && pageScene() && freeHand != pageScene();
    if (lastActiveDetailWindow || foreignScene) {
        // Their own free-hand steps are counted where they are drawn.
        undoable = true;
    } else {
        undoable = freeHand && freeHand->pendingLine();
        if (openTitle && openTitle->undoLog) {
            undoable = undoable || openTitle->undoLog->canUndo();
            redoable = openTitle->undoLog->canRedo();
        }
    }
    if (QAction *action = uiAction(&Ui::MainWindow::actionUndo))
        action->setEnabled(undoable);
    if (QAction *action = uiAction(&Ui::MainWindow::actionRedo))
        action->setEnabled(redoable);
}

void MainWindow::on_actionUndo_triggered()
{
    undo(false);
}

bool MainWindow::detailWindowHasKeys() const
{
    // The user came from a detail window: either the main window's own
    // activation is still being processed, or it is not active at all.
    return lastActiveDetailWindow && (windowRecentlyActivated || !isActiveWindow());
}

void MainWindow::on_actionRedo_triggered()
{
    if (detailWindowHasKeys()) {
        // Free-hand steps of a detail window have no redo.
        lastActiveDetailWindow->raise();
        lastActiveDetailWindow->activateWindow();
        return;
    }
    if (!openTitle)
        return;
    const int pageBefore = openTitle->activePageId();
    afterUndoRedo(pageBefore, openTitle->redo());
}

void MainWindow::undo(bool freeHandOnly)
{
    if (!freeHandOnly && detailWindowHasKeys()) {
        QWidget *detail = lastActiveDetailWindow.data();
        QMetaObject::invokeMethod(detail, "undoFreeHand");
        detail->raise();
        detail->activateWindow();
        return;
    }
    QGraphicsScene *shown = pageView ? pageView->scene() : pageScene();
    auto *freeHand = qobject_cast<FreeHandScene *>(shown);
    if (!freeHand)
        return;
    if (freeHand->cancelPendingLine())
        return;
    if (freeHand != pageScene()) {
        // A detail or zoom scene keeps only its own free-hand steps.
        freeHand->undoFreeHand();
        return;
    }
    if (!openTitle)
        return;
    const int pageBefore = openTitle->activePageId();
    afterUndoRedo(pageBefore, openTitle->undo(freeHandOnly));
}

void MainWindow::afterUndoRedo(int pageIdBefore, int result)
{
    refreshUndoActions();
    if (result == 0 || !openTitle)
        return;
    // The step rewrote rows of the page shown: its preview is outdated, as
    // after any other change of the page.
    if (openTitle->activePageId() == pageIdBefore)
        openTitle->markActivePagePreviewOutdated();
    if (quickPanel)
        quickPanel->rebuild(openTitle);
    openTitle->showActPage();
    if (openTitle->activePageId() != pageIdBefore && navigPanelObj)
        navigPanelObj->refreshLists();
    PreviewDock::refreshMediaAndAlbums();
}

} // namespace vq
