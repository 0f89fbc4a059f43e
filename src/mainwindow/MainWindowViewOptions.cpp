// The menu commands that change how the page is shown or drawn on: the
// drawing tools, the page grid, the view options remembered between runs,
// and the two marks of the active page (exercise page, hidden page).
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "app/UserPref.h"
#include "lists/ShowMediaList.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QStatusBar>

namespace vq {

bool MainWindow::isViewOptionChecked(QAction *Ui::MainWindow::*action) const
{
    const QAction *a = uiAction(action);
    return a && a->isChecked();
}

// --- drawing tools

void MainWindow::selectDrawingTool(int tool)
{
    if (graphicsToolBarObj)
        graphicsToolBarObj->selectTool(tool);
}

void MainWindow::on_actionToolArrow_triggered() { selectDrawingTool(0); }
void MainWindow::on_actionToolHand_triggered() { selectDrawingTool(6); }
void MainWindow::on_actionToolFreeHand_triggered() { selectDrawingTool(3); }
void MainWindow::on_actionToolHighLighter_triggered() { selectDrawingTool(10); }
void MainWindow::on_actionToolEraser_triggered() { selectDrawingTool(9); }
void MainWindow::on_actionToolDropper_triggered() { selectDrawingTool(8); }
void MainWindow::on_actionToolFill_triggered() { selectDrawingTool(7); }

// --- the page grid

void MainWindow::applyGridType(int gridType)
{
    syncGridActions(gridType, true);
    if (openTitle)
        openTitle->showActPage();
}

void MainWindow::on_actionGridNone_triggered() { applyGridType(0); }
void MainWindow::on_actionGridLines_triggered() { applyGridType(1); }
void MainWindow::on_actionGridSquares_triggered() { applyGridType(2); }
void MainWindow::on_actionGridBgCol1_triggered() { applyGridType(3); }
void MainWindow::on_actionGridBgCol2_triggered() { applyGridType(4); }
void MainWindow::on_actionGridBgCol3_triggered() { applyGridType(5); }
void MainWindow::on_actionGridBgCol4_triggered() { applyGridType(6); }

// --- view options

void MainWindow::applyStatusBarVisibility()
{
    statusBar()->setVisible(isViewOptionChecked(&Ui::MainWindow::actionShowStatusBar));
}

bool MainWindow::isOverstrikeShown() const
{
    return isViewOptionChecked(&Ui::MainWindow::actionShowOverstrike);
}

bool MainWindow::isShadeUsed() const
{
    return isViewOptionChecked(&Ui::MainWindow::actionUseShade);
}

bool MainWindow::isSrc2Shown() const
{
    return isViewOptionChecked(&Ui::MainWindow::actionSrc2);
}

void MainWindow::on_actionShowGuideLines_triggered()
{
    saveShowGuideLines(isViewOptionChecked(&Ui::MainWindow::actionShowGuideLines));
    applyGuideLinesAction();
}

void MainWindow::on_actionShowStatusBar_triggered()
{
    saveShowStatusBar(isViewOptionChecked(&Ui::MainWindow::actionShowStatusBar));
    applyStatusBarVisibility();
}

void MainWindow::on_actionShowOverstrike_triggered()
{
    // Items read the option on their next hover; nothing to redraw now.
    saveShowOverstrike(isOverstrikeShown());
}

void MainWindow::on_actionUseShade_triggered()
{
    saveUseShade(isShadeUsed());
    // The cover exists only where a page script asked for it.
    if (auto *scene = qobject_cast<VarnelScene *>(pageScene()))
        scene->useShadeToggled(isShadeUsed());
}

void MainWindow::on_actionShowHiddenItems_triggered()
{
    if (auto *scene = qobject_cast<VarnelScene *>(pageScene()))
        scene->showHiddenItems(isViewOptionChecked(&Ui::MainWindow::actionShowHiddenItems));
}

void MainWindow::on_actionSrc2_triggered()
{
    if (openTitle)
        openTitle->showActPage();
}

void MainWindow::on_actionAnonymLayer_triggered()
{
    if (openTitle)
        openTitle->showActPage();
}

// --- marks of the active page

void MainWindow::pageMarksChanged(bool hiddenChanged)
{
    if (navigPanelObj)
        navigPanelObj->refreshLists();
    if (hiddenChanged) {
        for (ShowMediaList *list : mediaListWindows())
            list->refreshHiddenPages();
    }
    PreviewDock::refreshMediaTab(true);
}

void MainWindow::on_actionSetPageAsExc_triggered()
{
    if (!openTitle)
        return;
    QAction *exc = pageViewAction("actionSetPageAsExc");
    const int pageId = openTitle->activePageId();
    if (exc->isChecked()) {
        if (!openTitle->pageSub(pageId).isEmpty()) {
            information(dialogParent(), tr("Chyba"), tr("Podstránku nelze označit jako cvičení."));
            exc->setChecked(false);
            return;
        }
        openTitle->setPageExc(pageId, true);
        openTitle->hidePage(pageId);
        pageViewAction("actionHidePage")->setChecked(true);
    } else {
        // The page stays hidden.
        openTitle->setPageExc(pageId, false);
    }
    pageMarksChanged(false);
}

void MainWindow::on_actionHidePage_triggered()
{
    if (!openTitle)
        return;
    QAction *hide = pageViewAction("actionHidePage");
    const int pageId = openTitle->activePageId();
    if (hide->isChecked()) {
        if (!openTitle->pageSub(pageId).isEmpty()) {
            information(dialogParent(), tr("Chyba"), tr("Skrytá podstránka není povolena."));
            hide->setChecked(false);
            return;
        }
        openTitle->hidePage(pageId);
    } else {
        openTitle->unhidePage(pageId);
    }
    pageMarksChanged(true);
}

} // namespace vq
