// What the buttons of the navigation panel and of its zoom panel do.
#include "player/NavigPanel.h"

#include "app/PrefStore.h"
#include "lists/MediaQuickSel.h"
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"
#include "player/MyPushButton.h"
#include "player/previews/SlideShowInstance.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "app/Prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace vq {

namespace {

constexpr int slideShowIntervalMs = 3000;

} // namespace

void NavigPanel::on_titleList_clicked()
{
    if (mainWindow && !isControlled())
        mainWindow->on_actionShowDocIndex_triggered();
}

void NavigPanel::on_resetActPageBtn_clicked()
{
    if (quickSelMenu)
        quickSelMenu->hide();
    if (mainWindow)
        mainWindow->on_actionResetActPage_triggered();
}

void NavigPanel::on_undoBtn_pressed()
{
    if (mainWindow)
        mainWindow->on_actionUndo_triggered();
}

void NavigPanel::on_redoBtn_pressed()
{
    if (mainWindow)
        mainWindow->on_actionRedo_triggered();
}

void NavigPanel::on_showZoomPanel_pressed()
{
    if (!zoomPanel || zoomPanel->isVisible() || !mainWindow)
        return;
    // At the pointer, and whole inside the window: the window clips its
    // children, and in a narrow window the button sits far right, in the
    // extension of its bar.
    const QPoint at = mainWindow->mapFromGlobal(QCursor::pos()) - QPoint(0, 20);
    zoomPanel->adjustSize();
    const QSize room = (mainWindow->size() - zoomPanel->size()).expandedTo(QSize(0, 0));
    zoomPanel->move(qBound(0, at.x(), room.width()), qBound(0, at.y(), room.height()));
    zoomPanel->show();
    // It floats over the main window's panels: those made after it, or
    // docked again after floating, or a bar's extension opened over the
    // window, would otherwise stand over it.
    zoomPanel->raise();
}

void NavigPanel::on_hideZoomPanel_pressed()
{
    if (zoomPanel && zoomPanel->isVisible())
        zoomPanel->hide();
}

void NavigPanel::on_zoomOutBtn_pressed()
{
    if (mainWindow)
        mainWindow->on_actionZoomOut_triggered();
}

void NavigPanel::on_zoomInBtn_pressed()
{
    if (mainWindow)
        mainWindow->on_actionZoomIn_triggered();
}

// The two zoom modes exclude each other; the pressed button itself toggles
// when the click completes.
void NavigPanel::on_zoomByRect_pressed()
{
    if (zoom2Win->isChecked())
        zoom2Win->setChecked(false);
}

void NavigPanel::on_zoom2Win_pressed()
{
    if (zoomByRect->isChecked())
        zoomByRect->setChecked(false);
}

void NavigPanel::on_maximizeBtn_pressed()
{
    if (mainWindow)
        mainWindow->on_actionFitToView_triggered();
}

void NavigPanel::on_switchPanVis_pressed()
{
    // pressed() comes before the button toggles: this is the state before
    // the click.
    const bool wasChecked = switchPanVis->isChecked();
    if (mainWindow)
        mainWindow->setPanelsVisible(wasChecked);
    switchPanVis->setIcon(QIcon(wasChecked ? QStringLiteral(":/panel/resources/images/pan_off.png")
                                           : QStringLiteral(":/panel/resources/images/pan_on.png")));
}

void NavigPanel::togglePanelMode()
{
    if (!zoomPanel)
        return;
    on_switchPanVis_pressed();
    switchPanVis->setChecked(!switchPanVis->isChecked());
}

void NavigPanel::on_toolArrow_pressed()
{
    if (mainWindow && mainWindow->graphicsToolBarObj)
        mainWindow->graphicsToolBarObj->selectTool(0);
}

void NavigPanel::on_handDrag_pressed()
{
    if (mainWindow && mainWindow->graphicsToolBarObj)
        mainWindow->graphicsToolBarObj->selectTool(6);
}

void NavigPanel::on_fullScreenBtn_pressed()
{
    if (!mainWindow)
        return;
    mainWindow->on_actionFullScreen_triggered();
    setFullScreenIcon(mainWindow->windowState() & Qt::WindowFullScreen);
}

void NavigPanel::on_helpBtn_clicked()
{
    if (mainWindow)
        mainWindow->on_actionHelpContent_triggered();
}

void NavigPanel::on_quitApp_clicked()
{
    if (!mainWindow)
        return;
    if (!touchLayout) {
        if (!closeButtonAllowed)
            return;
        if (mainWindow->closeOneDetailWindow())
            return;
    }
    // The main window has asked about unsaved changes and closed the title;
    // the program ends through its event loop, so that everything still
    // queued is handled and the windows close in order.
    if (mainWindow->quitApplication(isControlled() ? 0 : -1))
        QCoreApplication::exit(0);
}

void NavigPanel::updateQuitToolTip()
{
    if (!container || !mainWindow)
        return;
    if (!touchLayout && mainWindow->detailWindowsOpen())
        quitApp->setToolTip(tr("Zavřít okno detailu"));
    else
        quitApp->setToolTip(isControlled() ? tr("Zavřít pracovní sešit") : tr("Ukončit aplikaci"));
}

void NavigPanel::on_minimizeApp_clicked()
{
    if (mainWindow)
        mainWindow->setWindowState(mainWindow->windowState() | Qt::WindowMinimized);
}

void NavigPanel::on_showMainMenu_clicked()
{
    if (!mainWindow)
        return;
    if (prompts::isTouchInterface())
        mainWindow->showFloatMainMenu();
    else
        mainWindow->setMenuBarVisible(!mainWindow->menuBar()->isVisible());
}

// The touch tool bar is built only with the touch interface.
void NavigPanel::on_showGrTools_clicked()
{
    if (!mainWindow || !prompts::isTouchInterface())
        return;
    if (QToolBar *tools = mainWindow->formToolBar("tabletToolBar"))
        tools->setVisible(!tools->isVisible());
}

void NavigPanel::on_showPreviews_clicked()
{
    QAction *dockAction = mainWindow ? mainWindow->uiAction(&Ui::MainWindow::actionShowPreviewDock) : nullptr;
    if (!dockAction)
        return;
    // The action's own slot stores the preference and shows or hides the
    // dock to match.
    dockAction->trigger();
    prefs.setFlag(PrefFlag::showPreviewDock, dockAction->isChecked());
}

void NavigPanel::on_videoListBtn_clicked()
{
    showMediaList(QStringLiteral("video"));
}

void NavigPanel::on_imageListBtn_clicked()
{
    showMediaList(QStringLiteral("image"));
}

void NavigPanel::on_mediaListBtn_pressed()
{
    mediaListBtn->setDown(false);
    // The press that closes the menu reaches the button again, while the
    // menu still runs or after it has returned: either way it only closes.
    if (menuRunning) {
        menuPressWhileRunning = true;
        return;
    }
    if (menuClosedOnButton) {
        menuClosedOnButton = false;
        return;
    }
    if (!quickSelMenu)
        quickSelMenu = new MediaQuickSel(this);
    quickSelMenu->closingPressX = 0;
    quickSelMenu->closingPressY = 0;
    const int h = quickSelMenu->sizeHint().height();
    menuRunning = true;
    menuPressWhileRunning = false;
    quickSelMenu->exec(mediaListBtn->mapToGlobal(QPoint(0, -h)));
    menuRunning = false;
    if (!container)
        return;
    const QPoint press = mediaListBtn->mapFromGlobal(QPoint(quickSelMenu->closingPressX, quickSelMenu->closingPressY));
    menuClosedOnButton = !menuPressWhileRunning && mediaListBtn->hitButton(press);
    // A closing press that is not handed on to the button leaves no press
    // to take: the mark lasts only for what is already queued.
    if (menuClosedOnButton)
        QTimer::singleShot(0, this, [this]() { menuClosedOnButton = false; });
}

void NavigPanel::on_cat1ListBtn_clicked()
{
    showCategoryList(1);
}

void NavigPanel::on_cat2ListBtn_clicked()
{
    showCategoryList(2);
}

void NavigPanel::on_addSubPageBtn_clicked()
{
    if (mainWindow)
        mainWindow->on_actionInsSubPage_triggered();
}

void NavigPanel::on_closeSlideShowBtn_clicked()
{
    leaveSlideShowMode();
}

void NavigPanel::on_playSlideShowBtn_clicked()
{
    if (SlideShowInstance::isSlideShowPlaying()) {
        SlideShowInstance::stopPlaying();
        playSlideShowBtn->setIcon(QIcon(QStringLiteral(":/exc/resources/images/play.png")));
        playSlideShowBtn->setToolTip(tr("Spustit slideshow"));
        return;
    }
    SlideShowInstance::startPlaying(slideShowIntervalMs);
    playSlideShowBtn->setIcon(QIcon(QStringLiteral(":/exc/resources/images/stop.png")));
    playSlideShowBtn->setToolTip(tr("Zastavit slideshow"));
}

void NavigPanel::on_prevSlideBtn_clicked()
{
    SlideShowInstance::showPrev();
}

void NavigPanel::on_nextSlideBtn_clicked()
{
    SlideShowInstance::showNext();
}

} // namespace vq
