// Minimising out of full screen and coming back to the same view, player
// mode, the online state of the current user, and the floating colour
// palette with the other small view switches that scripts and items use.
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "lists/ShowMediaList.h"
#include "mainwindow/LoginNames.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollBar>

namespace vq {

void MainWindow::processEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 100);
}

void MainWindow::minimizeOrRestore(bool restore)
{
    if (!restore) {
        if (isFullScreen() && pageView) {
            fullScreenTransform = pageView->transform();
            fullScreenSceneRect = pageView->sceneRect();
            fullScreenHScroll = pageView->horizontalScrollBar()->value();
            fullScreenVScroll = pageView->verticalScrollBar()->value();
            on_actionFullScreen_triggered();
            restoreFullScreenAfterMinimize = true;
        }
        showMinimized();
        return;
    }
    if (!isMinimized())
        return;
    if (!restoreFullScreenAfterMinimize || !pageView) {
        if (isMaximized()) {
            showMaximized();
        } else {
            showMaximized();
            showNormal();
        }
        return;
    }
    if (navigPanelObj)
        navigPanelObj->setFullScreenIcon(true);
    PreviewDock *dock = PreviewDock::existingDock();
    const int dockMinWidth = dock ? dock->minimumWidth() : -1;
    const int dockWidth = dock ? dock->width() : -1;
    // Without its scene the view cannot scroll or zoom while the window
    // changes size on the way back.
    QGraphicsScene *scene = pageView->scene();
    pageView->setScene(nullptr);
    showMaximized();
    if (dock)
        dock->setMinimumWidth(dockWidth);
    showFullScreen();
    syncFullScreenState();
    pageView->setTransform(fullScreenTransform);
    if (scene) {
        scene->setSceneRect(fullScreenSceneRect);
        pageView->setScene(scene);
    }
    pageView->horizontalScrollBar()->setValue(fullScreenHScroll);
    pageView->verticalScrollBar()->setValue(fullScreenVScroll);
    if (FreeHandScene *page = pageScene())
        page->refreshItems();
    if (auto *varnel = qobject_cast<VarnelScene *>(scene))
        varnel->followView(pageView);
    if (dock)
        dock->setMinimumWidth(dockMinWidth);
}

void MainWindow::on_actionModePlayer_triggered()
{
    const bool player = isPlayerMode();
    if (graphicsToolBarObj)
        player ? graphicsToolBarObj->showActionOnClickOffButton() : graphicsToolBarObj->hideActionOnClickOffButton();
    for (ShowMediaList *list : mediaListWindows())
        list->modeChanged();
    if (navigPanelObj)
        navigPanelObj->refreshLists();
    PreviewDock::playerModeChanged();
}

void MainWindow::setOnline(int userId)
{
    onlineOnceServiceAnswers = false;
    currentUserRecord.id = userId;
    currentUserRecord.remote = true;
    if (QAction *remote = uiAction(&Ui::MainWindow::actionRemote))
        remote->setToolTip(tr("Odhlásit se"));
    updateUserStatusText();
}

void MainWindow::setLoggedInOffline()
{
    onlineOnceServiceAnswers = true;
}

void MainWindow::serviceAnsweringChanged(bool answering)
{
    // The registry's login signs the requests with the same token as a
    // server login would: once the service takes them, the user is its user.
    if (answering && onlineOnceServiceAnswers && !isAnonymousLogin(currentUserRecord.login)) {
        setOnline(currentUserRecord.id);
        return;
    }
    updateUserStatusText();
}

QString MainWindow::userRoleIconPath(const QString &login, const QString &role)
{
    const QString shown = isAnonymousLogin(login) ? QString() : role;
    if (shown == QLatin1String("student"))
        return QStringLiteral(":/general/resources/images/student.png");
    if (shown == QLatin1String("teacher"))
        return QStringLiteral(":/general/resources/images/teacher.png");
    if (shown == QLatin1String("admin"))
        return QStringLiteral(":/general/resources/images/admin.png");
    return QStringLiteral(":/general/resources/images/anonym.png");
}

void MainWindow::on_actionShowColPal_triggered()
{
    auto *scene = qobject_cast<VarnelScene *>(pageScene());
    if (!scene)
        return;
    if (isColPalShown())
        scene->showColorPalette();
    else
        scene->hideColorPalette();
}

void MainWindow::showColPalAt(int x, int y)
{
    auto *scene = qobject_cast<VarnelScene *>(pageScene());
    if (!scene)
        return;
    if (isColPalShown())
        scene->showColorPaletteAt(x, y);
    else
        scene->hideColorPalette();
}

void MainWindow::setColPalChecked(bool on)
{
    if (QAction *palette = uiAction(&Ui::MainWindow::actionShowColPal))
        palette->setChecked(on);
}

QMenu *MainWindow::gridMenu() const
{
    return findChild<QMenu *>(QStringLiteral("menuGrid"));
}

void MainWindow::setMeasureChecked(bool on)
{
    if (QAction *measure = measureAction())
        measure->setChecked(on);
}

void MainWindow::setSnapToPointsChecked(bool on)
{
    if (QAction *snap = snapToPointsAction())
        snap->setChecked(on);
}

bool MainWindow::isMeasureChecked()
{
    const QAction *measure = measureAction();
    return measure && measure->isChecked();
}

} // namespace vq
