// The small services of the main window: the folders of the open title, the
// title file check, the state of view actions and panels, the refreshes after
// a page or item change, help, web search and the edition's authoring actions.
#include "MainWindow.h"
#include "scene/ShownPage.h"
#include "ui_MainWindow.h"

#include "app/InstallOptions.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "lists/ShowMediaList.h"
#include "player/NavigPanel.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleUpdateDownload.h"
#include "titles/TitleInfo.h"
#include "tools/QuickPanel.h"
#include "util/HelpAssistant.h"
#include "util/WebAddress.h"

#include <QAction>
#include <QApplication>
#include <QResizeEvent>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QUrl>
#include <QWindowStateChangeEvent>

namespace vq {

const char *const MainWindow::demoAccountLogin = "demo";
const char *const MainWindow::defaultSearchUrl = "https://www.quorvel.cz/hledat/";

int MainWindow::homeModeFor(const QString &login)
{
    Q_UNUSED(login);
    if (homeMode == 0)
        return 0;
    // Where a file is looked for never follows the copies' dates, which an
    // export or an edit of the title's properties changes: the title's own
    // folder serves with the home copy beside it for every row, and only a
    // title whose own file is gone leaves the home copy alone.
    return homeMode == -2 ? 1 : -1;
}

int MainWindow::checkTitleFile(const QString &path, const QString &expectedUpdatedOn)
{
    QString name, description, published, updatedOn, assoc;
    const int read = readTitleInfo(name, description, published, updatedOn, assoc, path);
    if (read == -1)
        return -2;
    if (read == 0 && updatedOn == expectedUpdatedOn)
        return 1;
    return -1;
}

bool MainWindow::fileAccessAllowed(const QString &path)
{
    Q_UNUSED(path);
    return true;
}

bool MainWindow::createMediaFolders(const QString &folder)
{
    QDir dir;
    if (!dir.mkpath(folder))
        return false;
    for (const char *sub : {"images", "swf", "video", "ext", "audio"}) {
        if (!dir.mkpath(folder + QLatin1Char('/') + QLatin1String(sub)))
            return false;
    }
    return true;
}

bool MainWindow::hasUnsavedChanges()
{
    return titleWritable() && openTitle && openTitle->isModified() != 0;
}

bool MainWindow::isDemoAccount()
{
    return vq::currentUser().login == QLatin1String(demoAccountLogin);
}

namespace {

bool mainWindowActionChecked(const MainWindow *window, QAction *Ui::MainWindow::*member)
{
    const QAction *action = window->uiAction(member);
    return action && action->isChecked();
}

} // namespace

bool MainWindow::isMarkerShown() const
{
    return mainWindowActionChecked(this, &Ui::MainWindow::actionShowMarker);
}

bool MainWindow::isRulerShown() const
{
    return mainWindowActionChecked(this, &Ui::MainWindow::actionShowRuler);
}

bool MainWindow::isTrigRulerShown() const
{
    return mainWindowActionChecked(this, &Ui::MainWindow::actionShowTrigRuler);
}

bool MainWindow::isProtractorShown() const
{
    return mainWindowActionChecked(this, &Ui::MainWindow::actionShowProtractor);
}

bool MainWindow::isColPalShown() const
{
    return mainWindowActionChecked(this, &Ui::MainWindow::actionShowColPal);
}

bool MainWindow::isCompassShown() const
{
    return compassAction && compassAction->isChecked();
}

bool MainWindow::isGeomMode()
{
    return shownpage::isGeomMode();
}

bool MainWindow::isPlayerMode() const
{
    return mainWindowActionChecked(this, &Ui::MainWindow::actionModePlayer);
}

void MainWindow::syncGridActions(int gridType, bool store)
{
    checkGridAction(gridType, store);
}

void MainWindow::setMenuBarVisible(bool visible)
{
    menuBar()->setVisible(visible);
}

bool MainWindow::isMenuBarVisible() const
{
    return menuBar()->isVisible();
}

void MainWindow::showStatusMessage(const QString &text)
{
    statusBar()->showMessage(text);
}

bool MainWindow::isUpdateDownloadRunning() const
{
    return programUpdateRequest || titleUpdateDownload;
}

QMenu *MainWindow::createPopupMenu()
{
    return nullptr;
}

void MainWindow::setSceneZoomFlag()
{
    if (VarnelScene *scene = varnelScene())
        scene->zoomFlag = true;
}

void MainWindow::updateView()
{
    FreeHandScene *scene = pageScene();
    if (scene)
        scene->refreshItems();
    if (pageView)
        pageView->viewport()->update();
    if (VarnelScene *page = varnelScene())
        page->followView(pageView);
}

void MainWindow::refreshPageViews()
{
    if (openTitle)
        openTitle->showActPage();
    if (navigPanelObj)
        navigPanelObj->followActivePage();
    if (sharedAudioPlayer())
        sharedAudioPlayer()->slot_clickStopQueued();
}

QPointer<AbstractAudioPlayer> &MainWindow::sharedAudioPlayer()
{
    static QPointer<AbstractAudioPlayer> player;
    return player;
}

void MainWindow::refreshLists()
{
    if (navigPanelObj)
        navigPanelObj->refreshLists();
    // The rows are read again: pages and items may have come, gone or come
    // back (a discarded change) without a notice for each of them.
    for (ShowMediaList *list : mediaListWindows())
        list->load(true, false, false);
    PreviewDock::activePageChanged();
    PreviewDock::listsChanged();
    if (quickPanel)
        quickPanel->rebuild(openTitle);
}

void MainWindow::createHelpAssistant()
{
    if (!helpAssistant)
        helpAssistant = new HelpAssistant;
}

void MainWindow::showHelpPage(const QString &page)
{
    createHelpAssistant();
    helpAssistant->showHelpPage(page);
}

void MainWindow::on_actionHelpContent_triggered()
{
    showHelpPage(QStringLiteral("index.html"));
}

void MainWindow::on_actionQuit_triggered()
{
    close();
}

void MainWindow::on_actionSearchWWW_triggered()
{
    QString address = searchCommand();
    if (address.isEmpty())
        address = QLatin1String(defaultSearchUrl);
    lastSearchUrl = address;
    if (!openWebAddress(QUrl::fromUserInput(address)))
        warning(dialogParent(), tr("Hledat na WWW"),
                tr("Adresu \"%1\" nelze otevřít: není to webová adresa (http nebo https).").arg(address),
                QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::disableAction(QAction *action)
{
    if (!action)
        return;
    action->setEnabled(false);
    action->setVisible(false);
}

void MainWindow::disableAuthoringActions()
{
    static QAction *Ui::MainWindow::*const members[] = {
        &Ui::MainWindow::actionNewFile, &Ui::MainWindow::actionSaveAs, &Ui::MainWindow::actionOpenFile, &Ui::MainWindow::actionImportVQ, &Ui::MainWindow::actionImportXML,
        &Ui::MainWindow::actionPublish, &Ui::MainWindow::actionRemoveUnused, &Ui::MainWindow::actionFileProp, &Ui::MainWindow::actionAlign, &Ui::MainWindow::actionLockAs,
        &Ui::MainWindow::actionGroupItems, &Ui::MainWindow::actionUngroupItems, &Ui::MainWindow::actionManageGroups, &Ui::MainWindow::actionJoinImages, &Ui::MainWindow::actionHide,
        &Ui::MainWindow::actionHidePage, &Ui::MainWindow::actionSetPageAsExc, &Ui::MainWindow::actionSetPageCat, &Ui::MainWindow::actionEditCssStyles,
        &Ui::MainWindow::actionEditContent, &Ui::MainWindow::actionSelItems2IM, &Ui::MainWindow::actionGridBgCol1, &Ui::MainWindow::actionGridBgCol2,
        &Ui::MainWindow::actionGridBgCol3, &Ui::MainWindow::actionGridBgCol4, &Ui::MainWindow::actionTitleTestMan, &Ui::MainWindow::actionInsPgExc,
        &Ui::MainWindow::actionInsCat1Page, &Ui::MainWindow::actionInsCat2Page, &Ui::MainWindow::actionInsPageBefore, &Ui::MainWindow::actionInsPage,
        &Ui::MainWindow::actionInsTmplPage, &Ui::MainWindow::actionInsPage2Tmpl, &Ui::MainWindow::actionGenSubmitTest, &Ui::MainWindow::actionStartMacroRec,
        &Ui::MainWindow::actionStopMacroRec, &Ui::MainWindow::actionWordsList, &Ui::MainWindow::actionShowTextAsImages, &Ui::MainWindow::actionShowPropPanel,
        &Ui::MainWindow::actionModePlayer, &Ui::MainWindow::actionShowStatusBar, &Ui::MainWindow::actionToolTipsMode, &Ui::MainWindow::actionSrc2,
        &Ui::MainWindow::actionPageScreens, &Ui::MainWindow::actionAdministration, &Ui::MainWindow::actionLDAP, &Ui::MainWindow::actionRemoteLogin,
        &Ui::MainWindow::actionPubTestMan};
    for (auto member : members)
        disableAction(uiAction(member));
    for (const char *name : {"menuImport", "menuShowPanels"}) {
        if (auto *menu = findChild<QMenu *>(QLatin1String(name))) {
            menu->setEnabled(false);
            menu->menuAction()->setVisible(false);
        }
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (isTouchInterface() && navigPanelObj)
        navigPanelObj->slot_screenResized(QApplication::desktop()->screenNumber(this));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!isTouchInterface() && navigPanelObj)
        navigPanelObj->slot_windowResized(width());
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isTouchInterface() || !exists())
        return;
    // Only a window minimised from the normal state: one minimised out of
    // full screen or maximised keeps the state it comes back to.
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if ((was & ~Qt::WindowActive) != Qt::WindowMinimized)
        return;
    // Queued: whoever brings the window back may change its state again
    // (maximised, then normal) before the switch; and a window manager may
    // already have put it back into full screen, where the switch would
    // take it out.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            if (isTouchInterface() && !isMinimized() && !isFullScreen())
                on_actionFullScreen_triggered();
        },
        Qt::QueuedConnection);
}

} // namespace vq
