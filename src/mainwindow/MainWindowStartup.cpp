// The main window's share of starting and leaving the program: full-screen
// state, the deferred start and title open, the switch of the touch interface
// and quitting.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "app/FloatKeyboard.h"
#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/QuitDuringWait.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/CustomWindow.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "net/ZipDownload.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "player/media/AbstractAudioPlayer.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/ScrollBox.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "script/DropField.h"
#include "titledb/VarnelFile.h"
#include "titles/StudentTabIndex.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "tools/QuickPanel.h"
#include "tools/Shield.h"
#include "player/DockedChapLabel.h"
#include "util/HelpAssistant.h"
#include "util/LinkText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSharedPointer>
#include <QTimer>
#include <QToolButton>

#include <optional>
#include <utility>

namespace vq {

QAction *MainWindow::fullScreenAction()
{
    if (!acFullScreen)
        acFullScreen = uiAction(&Ui::MainWindow::actionFullScreen);
    if (!acFullScreen) {
        acFullScreen = new QAction(tr("Celá obrazovka"), this);
        acFullScreen->setObjectName(QStringLiteral("acFullScreen"));
        acFullScreen->setCheckable(true);
    }
    return acFullScreen;
}

QAction *MainWindow::floatKeybAction()
{
    if (QAction *formKeyb = uiAction(&Ui::MainWindow::actionLaunchFloatKeyb))
        return formKeyb;
    if (!acFloatKeyb) {
        acFloatKeyb = new QAction(tr("Klávesnice"), this);
        acFloatKeyb->setObjectName(QStringLiteral("acFloatKeyb"));
    }
    return acFloatKeyb;
}

void MainWindow::syncFullScreenState()
{
    switchingFullScreen = false;
    restoreFullScreenAfterMinimize = false;
    const bool full = windowState() & Qt::WindowFullScreen;
    if (navigPanelObj)
        navigPanelObj->setFullScreenIcon(full);
    QAction *action = fullScreenAction();
    const bool blocked = action->blockSignals(true);
    action->setChecked(full);
    action->blockSignals(blocked);
}

void MainWindow::slot_start()
{
    // The page preview is shown beside the index, which runs modally.
    if (prefs.flag(PrefFlag::showPreviewDock))
        PreviewDock::showPagePreview(this);
    showDocIndex(prefs.flag(PrefFlag::showPreviewDock));
}

void MainWindow::on_actionShowDocIndex_triggered()
{
    showDocIndex(false);
}

void MainWindow::setPendingIndexText(const QString &login, const QString &text)
{
    pendingIndexLogin = login;
    pendingIndexText = text;
}

void MainWindow::showDocIndex(bool showPreview)
{
    // The index awaits its list before it shows, with this window running:
    // "Moje tituly..." (from the menu or the navigation panel) would stack a
    // second index and a second wait meanwhile.
    if (docIndexRunning)
        return;
    // A named teacher or student decides; anyone else is the web-service
    // user. The text is for one index only, whoever it went to.
    const QString &login = currentUserRecord.login;
    const QString &role = currentUserRecord.role;
    const bool namedUser = !login.isEmpty() && login.toLower() != QLatin1String("anonymous")
                           && (role == QLatin1String("teacher") || role == QLatin1String("student"));
    const QString decidingLogin = namedUser ? login : ::vq::currentUser().login;
    const QString text = decidingLogin == pendingIndexLogin ? pendingIndexText : QString();
    pendingIndexLogin.clear();
    pendingIndexText.clear();
    const QPointer<QAction> indexAction(uiAction(&Ui::MainWindow::actionShowDocIndex));
    const bool indexActionEnabled = indexAction && indexAction->isEnabled();
    if (indexAction)
        indexAction->setEnabled(false);
    docIndexRunning = true;
    {
        StudentTabIndex index(showPreview ? 1 : 0, text);
        runDialog(&index);
    }
    docIndexRunning = false;
    if (indexAction && indexActionEnabled)
        indexAction->setEnabled(true);
    if (docFolder().isEmpty()) {
        // Nothing was opened: the program ends.
        if (quitApplication(1))
            exitProcess(0);
        return;
    }
    afterTitleOpened(false);
}

void MainWindow::slot_argDocumentOpen(QString file, QString page, QString pageSyncId)
{
    // -p is a printed page number; -ps a page's sync id in link-safe text.
    bool isNumber = false;
    const int pageNumber = page.trimmed().toInt(&isNumber);
    const QByteArray syncId = decodeLinkText(pageSyncId.toLatin1());
    QString path = file;
    if (!openTitleFile(path, nullptr, isNumber ? pageNumber : 0, isNumber ? -1 : 0, false, syncId)) {
        // Started for this title only: without it the program ends.
        if (quitApplication(1))
            QCoreApplication::exit(0);
        return;
    }
    if (hasControlChannel() && !(controlTimer && controlTimer->isActive()))
        startControlPoll();
}

void MainWindow::on_actionFullScreen_triggered()
{
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
    syncFullScreenState();
    // The window manager needs a moment before the view has its new size.
    processEventsFor(200);
    on_actionFitToView_triggered();
}

void MainWindow::on_actionTabletOpt_triggered()
{
    prefs.setFlag(PrefFlag::tabletOpt, !prefs.flag(PrefFlag::tabletOpt));
    tabletModeChanged();
}

void MainWindow::tabletModeChanged()
{
    // The program ends right after the box: it says so, so that the window
    // going away comes as no surprise.
    const QString closing = tr("Aplikace se nyní ukončí, spusťte ji prosím znovu.");
    if (prefs.flag(PrefFlag::tabletOpt))
        information(dialogParent(), tr("Optimalizace pro tablet"),
                    tr("Byla zapnuta optimalizace pro tablet.\nPro provedení změny je třeba aplikaci restartovat.")
                        + QLatin1Char('\n') + closing,
                    QMessageBox::Ok);
    else
        information(dialogParent(), tr("Optimalizace pro desktop"),
                    tr("Byla zapnuta optimalizace pro desktop.\nPro provedení změny je třeba aplikaci restartovat.")
                        + QLatin1Char('\n') + closing,
                    QMessageBox::Ok);
    // Should the user stay after all, the panel already suits the interface.
    rebuildNavigPanel();
    QMetaObject::invokeMethod(this, "slot_exit", Qt::QueuedConnection, Q_ARG(int, 0));
}

void MainWindow::rebuildNavigPanel()
{
    const QString chapter = navigPanelObj ? navigPanelObj->chapterText() : tr("Neznámá kapitola");
    delete navigPanelObj;
    navigPanelObj = new NavigPanel(formToolBar("navigPanel"), formToolBar("quickLaunchPanel"), this);
    navigPanelObj->setChapterText(chapter);
    if (openTitle) {
        navigPanelObj->setSwitchButtonsVisible(hasControlChannel() || !openTitle->document().assocVqFile.isEmpty());
        navigPanelObj->updateTitleListIcon();
        navigPanelObj->updatePageStrip();
    }
    navigPanelObj->setFullScreenIcon(isFullScreen());
    navigPanelObj->slot_windowResized(width());
    updateDetailCloseButton();
}

void MainWindow::slot_exit(int force)
{
    if (quitApplication(force))
        QCoreApplication::exit(0);
}

namespace {

// The questions before the program ends while title downloads run: true
// when the user still wants to quit. A negative mode always asks; mode 0
// asks only when a download would be cut off.
bool quitDespiteDownloads(int mode)
{
    // A download shown in a window of its own runs only while the user
    // waits in that window: the quit comes from there, and ends it as its
    // own button does.
    const int activity = TitleCatalogTitleDownload::activityFlags(false);
    QString filesNote;
    if (activity & 0x2000)
        filesNote = (activity & 0x1000)
                        ? MainWindow::tr("Stahování souborů titulů bude ukončeno.\nChybějící soubory budou "
                                         "dotahovány\nběhem práce s tituly.")
                        : MainWindow::tr("Stahování souborů titulu bude ukončeno.\nChybějící soubory budou "
                                         "dotahovány\nběhem práce s titulem.");
    if (mode < 0) {
        QString text = MainWindow::tr("Opravdu ukončit aplikaci\nFolvex?");
        if (activity & 0x200)
            text += (activity & 0x100)
                        ? MainWindow::tr("\nPokud zavřete aplikaci,\nstahování titulů bude zrušeno.")
                        : MainWindow::tr("\nPokud zavřete aplikaci,\nstahování titulu bude zrušeno.");
        if (!filesNote.isEmpty())
            text += QLatin1Char('\n') + filesNote;
        return MainWindow::warning(MainWindow::dialogParent(), MainWindow::tr("Ukončení aplikace"), text,
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
               == QMessageBox::Yes;
    }
    if (!(activity & (0x200 | 0x2000)))
        return true;
    if (activity & 0x200) {
        QString text = (activity & 0x100) ? MainWindow::tr("Pokud zavřete aplikaci,\nstahování titulů bude zrušeno.")
                                          : MainWindow::tr("Pokud zavřete aplikaci,\nstahování titulu bude zrušeno.");
        if (!filesNote.isEmpty())
            text += QLatin1Char('\n') + filesNote;
        return MainWindow::warning(MainWindow::dialogParent(), MainWindow::tr("Ukončení aplikace"), text,
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
               == QMessageBox::Ok;
    }
    return MainWindow::information(MainWindow::dialogParent(), MainWindow::tr("Ukončení aplikace"), filesNote,
                                   QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

} // namespace

bool MainWindow::askToContinueUpdateDownload()
{
    QMessageBox box(QMessageBox::Warning, tr("Probíhá stahování aktualizace VQ"),
                    tr("Probíhá automatické stahování aktualizace programu.\nZavřením programu by došlo ke zrušení "
                       "stahování aktualizace."),
                    QMessageBox::NoButton, dialogParent());
    QPushButton *keep = box.addButton(tr("Pokračovat ve stahování aktualizace"), QMessageBox::AcceptRole);
    box.addButton(tr("Ukončit a zrušit stahování aktualizace"), QMessageBox::RejectRole);
    return runButtonBox(&box) == keep;
}

bool MainWindow::userWantsToQuit(int mode)
{
    if (programUpdateRequest && askToContinueUpdateDownload())
        return false;
    if (!quitDespiteDownloads(mode))
        return false;
    // A failed save is told once, below, together with what can be done.
    if (openTitle)
        openTitle->reportSaveFailures = false;
    const int saved = askToSave(false, false);
    if (openTitle)
        openTitle->reportSaveFailures = true;
    if (saved == 0)
        return false;
    // A save that did not land keeps the program running with every change:
    // they are saved once the file takes them, or now under another name.
    if (saved == 1 && openTitle && openTitle->isModified() > 0) {
        const QString reason = openTitle->saveFailureReason().isEmpty() ? tr("do souboru titulu nelze zapisovat")
                                                                        : openTitle->saveFailureReason();
        const int answer = warning(dialogParent(), tr("Uložení změn"),
                                   tr("Titul se nepodařilo uložit, protože %1, a aplikace proto zůstává spuštěná "
                                      "se všemi změnami; chcete je uložit jako nový titul?").arg(reason),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes)
            saveAs();
        return false;
    }
    return true;
}

bool MainWindow::quitApplication(int mode)
{
    // Database downloads wait while the questions are open; staying resumes
    // them.
    TitleCatalogTitleDownload::pauseAllForQuit();
    if (mode <= 0) {
        // The touch frames stay out of the way of the questions; only those
        // that were shown come back when the user stays.
        QList<QPointer<CustomWindow>> hiddenFrames;
        for (CustomWindow *frame : CustomWindow::frames())
            if (frame->isVisible())
                hiddenFrames.append(frame);
        CustomWindow::setAllVisible(false);
        if (!userWantsToQuit(mode)) {
            TitleCatalogTitleDownload::resumeAfterQuit();
            for (const QPointer<CustomWindow> &frame : qAsConst(hiddenFrames))
                if (frame)
                    frame->setVisible(true);
            return false;
        }
    }

    // Decided: the waits end first (the windows of those shown go with
    // them), then the window leaves the screen; the teardown follows.
    const bool callersWaiting = abandonServiceCalls();
    if (mode <= 0)
        hideForQuit();
    slot_abortUpdVQ();
    slot_abortUpdTitle();
    // A partial database goes; finished files stay and missing media are
    // fetched when the title is used again.
    TitleCatalogTitleDownload::destroyAll();
    closeDetailWindows();
    delete tessdataDownload;
    tessdataDownload = nullptr;
    delete mathJaxDownload;
    mathJaxDownload = nullptr;
    startUpdateInstaller();
    delete controlTimer;
    controlTimer = nullptr;
    if (controlSegment)
        requestParentFront();
    // A forced exit offers saving without a way back.
    if (mode > 0)
        askToSave(true, false);
    hideForQuit();
    // What was not saved is given up before the backup copies the file, so
    // that the copy holds the saved state only.
    if (openTitle && openTitle->hasConnection() && openTitle->isModified() != 0)
        openTitle->discardChanges();
    backupTitle();
    if (currentUserRecord.remote)
        quitLogout();
    stopChildProcesses();
    // Where the user left the panels, for the next start.
    savePanelLayout();
    if (settings)
        settings->sync();
    tearDownOwnedObjects();
    // The quit came while the service or a download was awaited: the caller
    // of that wait would go on now as if the user had given it up, showing
    // the library, its failure or a question over a window that has gone. The
    // process ends here instead; everything of the program is saved and
    // torn down, and the workers still running (cut off, or still making
    // their connection) are left to the end of the process rather than
    // waited for.
    if (callersWaiting)
        exitProcess(0);
    return true;
}

bool MainWindow::abandonServiceCalls()
{
    // The service calls and the downloads waited for in windows of their
    // own end as their "Zrušit" ends them.
    const bool waiting = QuitDuringWait::endAll() > 0;
    // A worker still in a call holds the client through its shared handle,
    // so the client is never freed under it, however long it takes. Its
    // connection is cut (shut down, not closed), so that the call fails at
    // once and no further attempt connects: the process neither waits for
    // the network at its end nor tears its statics down while a worker still
    // reads. A worker that is still making its connection is out of the
    // cut's reach; it keeps the client until the process ends, and nothing
    // the end of the process needs waits for it.
    if (wsClientOwner)
        wsClientOwner->abandon();
    // Whatever asks the service after this gets a client that serves.
    recreateWsClient();
    return waiting;
}

void MainWindow::quitLogout()
{
    const QString password = currentUserRecord.passwd;
    const QString login = currentUserRecord.login;
    // Time-outs of its own longer than the wait: the wait ends first and
    // abandons the client, cutting the exchange. The client also opens no
    // connection past the wait's bound, so that a first attempt that ran
    // out on a busy machine before this thread came to abandon it is not
    // followed by a second logout.
    const auto client = QSharedPointer<WsClient>::create(2 * ServiceWait::quitLogoutMs / 1000);
    using Answer = std::pair<bool, int>;
    const std::optional<Answer> answer
        = ServiceWait::askWithin<Answer>(ServiceWait::quitLogoutMs, client, [password, login](WsClient &service) {
              Answer got{false, 0};
              got.first = service.logout(got.second, password, login);
              return got;
          });
    if (answer && answer->first && answer->second == 0)
        markLoggedOut();
    updateUserStatusText();
}

void MainWindow::hideForQuit()
{
    // The floating bars and docks are windows of their own, and so are the
    // dialogs and wait windows still open over it (a login that waits for
    // the service): they all go before it, so that none outlives it.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != this && widget->isVisible())
            widget->hide();
    hide();
}

void MainWindow::tearDownOwnedObjects()
{
    // Whatever shows the title or the page goes before them: the lists and
    // panels read the title, the title's items live in the scene, and the
    // scene and the shield draw in the view. The help viewer ends with its
    // control: a process that ends through exitProcess runs no destructor
    // that would end it later.
    delete objectManagerList.data();
    delete searchList.data();
    delete navigPanelObj;
    navigPanelObj = nullptr;
    delete quickPanel;
    quickPanel = nullptr;
    delete graphicsToolBarObj;
    graphicsToolBarObj = nullptr;
    // The palette saves its pen widths; the places of both bars go too.
    deleteToolBars();
    delete tabletToolBox;
    tabletToolBox = nullptr;
    delete dockedChapterLabel.data();
    delete openTitle;
    openTitle = nullptr;
    // No zoom or post-processing pass runs on the items that go now.
    zoomPending = 1;
    postprocessingQueue.clear();
    delete shield;
    shield = nullptr;
    FreeHandScene *scene = pageScene();
    setPageScene(nullptr);
    if (pageView)
        pageView->setScene(nullptr);
    delete scene;
    delete dropFieldDialog;
    dropFieldDialog = nullptr;
    delete helpAssistant;
    helpAssistant = nullptr;
    delete AbstractAudioPlayer::activePlayer();
    delete pageView;
    pageView = nullptr;
    deleteNetUtils();
}

void MainWindow::logoutAndQuit()
{
    TitleCatalogTitleDownload::pauseAllForQuit();
    if (question(dialogParent(), tr("Konec"), tr("Odhlášení ukončí aplikaci.\nPokračovat?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes) {
        TitleCatalogTitleDownload::resumeAfterQuit();
        return;
    }
    if (quitApplication(1))
        exitProcess(0);
}

void MainWindow::on_actionLogout_triggered()
{
    logoutAndQuit();
}

void MainWindow::on_actionRemoteLogout_triggered()
{
    logoutAndQuit();
}

void MainWindow::startUpdateInstaller()
{
    if (!hasUpdateInstaller() || !updateInstallerVerified)
        return;
    // A program with its argument, never through a command interpreter.
    if (QProcess::startDetached(updateInstallerPath, {appFolder}))
        return;
    QString text = tr("Aktualizaci VQ se nepodařilo spustit.\n");
    if (!QFileInfo::exists(updateInstallerPath))
        text += tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(updateInstallerPath));
    warning(dialogParent(), tr("Chyba aktualizace VQ"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::setupFloatKeybButton(QToolButton *button, bool force)
{
    floatkeyboard::setupButton(button, force, floatKeybAction());
}

void MainWindow::ensureTemplatesTitle()
{
    // Made once: a folder that exists is never checked or replaced, even
    // when an earlier try got only part of the way.
    const QString folder = appFolder + QStringLiteral("/templates");
    if (QFileInfo::exists(folder))
        return;
    QDir dir;
    if (!dir.mkpath(folder))
        return;
    for (const char *media : {"images", "swf", "video", "ext", "audio"})
        dir.mkpath(folder + QLatin1Char('/') + QLatin1String(media));
    const QString title = folder + QStringLiteral("/templates.vq");
    // The copy of a resource is read-only until told otherwise.
    if (QFile::copy(QStringLiteral(":/general/resources/vq/templates.vq"), title))
        QFile::setPermissions(title, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool MainWindow::ensureIniFile()
{
    const QString path = iniFilePath();
    const auto present = [&path] {
        const QFileInfo info(path);
        return info.exists() && info.size() > 0;
    };
    if (present())
        return false;
    const bool existed = QFileInfo::exists(path);
    // Another copy of the program may have written it meanwhile.
    if (!writeBuiltInIniFile() && !present()) {
        // The program's tools, its administrator and its switches live in
        // that file: it does not run without it.
        critical(dialogParent(), tr("Chyba"),
                 (existed ? tr("Nelze zapsat soubor %1") : tr("Nelze vytvořit soubor %1")).arg(path),
                 QMessageBox::Ok);
        exitProcess(4);
        return false;
    }
    reloadPreferences();
    return true;
}

} // namespace vq
