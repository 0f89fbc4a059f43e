// Showing and hiding the panels from their actions, the preview dock opened
// on one of its tabs, which of these choices are remembered, and hiding all
// panels at once.
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "app/PrefStore.h"
#include "player/PreviewDock.h"
#include "props/PropPanel.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace vq {

namespace {

void setBarVisible(QToolBar *bar, bool on)
{
    if (bar)
        bar->setVisible(on);
}

} // namespace

void MainWindow::on_actionShowNavigPanel_triggered()
{
    setBarVisible(formToolBar("navigPanel"), isViewOptionChecked(&Ui::MainWindow::actionShowNavigPanel));
}

void MainWindow::on_actionShowQuickLaunchPanel_triggered()
{
    setBarVisible(formToolBar("quickLaunchPanel"), isViewOptionChecked(&Ui::MainWindow::actionShowQuickLaunchPanel));
}

void MainWindow::on_actionShowTrashPanel_triggered()
{
    setBarVisible(formToolBar("trashPanel"), !isTouchInterface() && isViewOptionChecked(&Ui::MainWindow::actionShowTrashPanel));
}

void MainWindow::on_actionShowGraphicsToolBar_triggered()
{
    prefs.setFlag(PrefFlag::showGraphicsToolBar, isViewOptionChecked(&Ui::MainWindow::actionShowGraphicsToolBar));
    applyGraphicsToolBarVisibility();
}

void MainWindow::on_actionShowColPalToolBar_triggered()
{
    prefs.setFlag(PrefFlag::showColPalToolBar, isViewOptionChecked(&Ui::MainWindow::actionShowColPalToolBar));
    applyColPalToolBarVisibility();
}

void MainWindow::on_actionShowPreviewDock_triggered()
{
    const bool on = isViewOptionChecked(&Ui::MainWindow::actionShowPreviewDock);
    prefs.setFlag(PrefFlag::showPreviewDock, on);
    if (on && !PreviewDock::exists())
        PreviewDock::showPagePreview(this);
    applyPreviewDockVisibility();
}

void MainWindow::setPreviewDockShown(bool shown)
{
    if (QAction *action = uiAction(&Ui::MainWindow::actionShowPreviewDock))
        action->setChecked(shown);
    prefs.setFlag(PrefFlag::showPreviewDock, shown);
    PreviewDock::setDockVisible(shown);
}

void MainWindow::on_actionShowPropPanel_triggered()
{
    const bool on = isViewOptionChecked(&Ui::MainWindow::actionShowPropPanel);
    prefs.setFlag(PrefFlag::showPropPanel, on);
    if (on && !propPanel) {
        // Made once, at the bottom, and put where it was left last time.
        auto *panel = new PropPanel(this);
        panel->setObjectName(QStringLiteral("propPanel"));
        panel->setWindowTitle(tr("Panel vlastností"));
        addToolBar(Qt::BottomToolBarArea, panel);
        propPanel = panel;
        applySavedPanelLayout(QStringLiteral("PropPanel"), panel);
    }
    if (propPanel)
        propPanel->setVisible(on);
}

void MainWindow::on_actionShowPagePreviews_triggered()
{
    PreviewDock::showPagePreview(this);
}

void MainWindow::on_actionShowMediaPreviews_triggered()
{
    PreviewDock::showMediaPreview(this);
}

void MainWindow::on_actionShowAlbums_triggered()
{
    PreviewDock::showAlbums(this);
}

// The touch interface draws with its own tool panel: the desktop's drawing
// tools and palette stay hidden there whatever their actions say, as they
// were hidden when the window was built; shown, they would push the touch
// panel aside.
void MainWindow::applyGraphicsToolBarVisibility()
{
    setBarVisible(formToolBar("graphicsToolBar"),
                  !isTouchInterface() && isViewOptionChecked(&Ui::MainWindow::actionShowGraphicsToolBar));
}

void MainWindow::applyColPalToolBarVisibility()
{
    setBarVisible(formToolBar("colPalToolBar"),
                  !isTouchInterface() && isViewOptionChecked(&Ui::MainWindow::actionShowColPalToolBar));
}

void MainWindow::applyPreviewDockVisibility()
{
    // A dock not made yet comes with the start (slot_start) or its action.
    if (PreviewDock::exists())
        PreviewDock::setDockVisible(isViewOptionChecked(&Ui::MainWindow::actionShowPreviewDock));
}

void MainWindow::restorePanels()
{
    applyGuideLinesAction();
    applyStatusBarVisibility();
    on_actionShowNavigPanel_triggered();
    on_actionShowQuickLaunchPanel_triggered();
    on_actionShowTrashPanel_triggered();
    applyGraphicsToolBarVisibility();
    applyColPalToolBarVisibility();
    applyPreviewDockVisibility();
    on_actionShowPropPanel_triggered();
    restoreDockedChapterLabel();
    setupTabletToolBox();
}

void MainWindow::setPanelsVisible(bool on)
{
    panelsShown = on;
    if (on) {
        // The actions kept their states: the same panels come back.
        on_actionShowNavigPanel_triggered();
        on_actionShowQuickLaunchPanel_triggered();
        applyPreviewDockVisibility();
        on_actionShowPropPanel_triggered();
        applyStatusBarVisibility();
        if (isTouchInterface()) {
            setBarVisible(formToolBar("tabletToolBar"), true);
            return;
        }
        setMenuBarVisible(true);
        applyGraphicsToolBarVisibility();
        applyColPalToolBarVisibility();
        on_actionShowTrashPanel_triggered();
        return;
    }
    setMenuBarVisible(false);
    for (const char *name : {"navigPanel", "quickLaunchPanel", "trashPanel", "graphicsToolBar", "colPalToolBar",
                             "tabletToolBar"})
        setBarVisible(formToolBar(name), false);
    PreviewDock::setDockVisible(false);
    if (propPanel)
        propPanel->hide();
    statusBar()->hide();
}

} // namespace vq
