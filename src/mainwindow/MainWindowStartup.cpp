// The main window's share of starting and leaving the program: full-screen
// state, the deferred start and title open, the switch of the touch interface
// and quitting.
#include "MainWindow.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "titledb/VarnelFile.h"
#include "titles/StudentTabIndex.h"
#include "util/LinkText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

namespace vq {

QAction *MainWindow::fullScreenAction()
{
    if (!acFullScreen)
        acFullScreen = formAction("actionFullScreen");
    if (!acFullScreen) {
        acFullScreen = new QAction(tr("Celá obrazovka"), this);
        acFullScreen->setObjectName(QStringLiteral("acFullScreen"));
        acFullScreen->setCheckable(true);
    }
    return acFullScreen;
}

QAction *MainWindow::floatKeybAction()
{
    if (QAction *formKeyb = formAction("actionLaunchFloatKeyb"))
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
        navigPanelObj->setFullScreen(full);
    QAction *action = fullScreenAction();
    const bool blocked = action->blockSignals(true);
    action->setChecked(full);
    action->blockSignals(blocked);
}

void MainWindow::slot_start()
{
    // The page preview is shown beside the index, which runs modally.
    if (prefs.flag(15))
        PreviewDock::showPagePreview(this);
    showDocIndex(prefs.flag(15));
}

void MainWindow::on_actionShowDocIndex_triggered()
{
    showDocIndex(false);
}

void MainWindow::showDocIndex(bool showPreview)
{
    auto *index = new StudentTabIndex(showPreview, QString(), dialogParent());
    runDialog(index);
    delete index;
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
    prefs.setFlag(16, !prefs.flag(16));
    tabletModeChanged();
}

void MainWindow::tabletModeChanged()
{
    if (prefs.flag(16))
        information(dialogParent(), tr("Optimalizace pro tablet"),
                    tr("Byla zapnuta optimalizace pro tablet.\nPro provedení změny je třeba aplikaci restartovat."),
                    QMessageBox::Ok);
    else
        information(dialogParent(), tr("Optimalizace pro desktop"),
                    tr("Byla zapnuta optimalizace pro desktop.\nPro provedení změny je třeba aplikaci restartovat."),
                    QMessageBox::Ok);
    QMetaObject::invokeMethod(this, "slot_exit", Qt::QueuedConnection, Q_ARG(int, 0));
}

void MainWindow::slot_exit(int force)
{
    if (quitApplication(force))
        QCoreApplication::exit(0);
}

bool MainWindow::quitApplication(int mode)
{
    if (mode <= 0) {
        if (mode < 0
            && warning(dialogParent(), tr("Ukončení aplikace"), tr("Opravdu ukončit aplikaci\nFolvex?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
                   != QMessageBox::Yes)
            return false;
    }
    const int saved = askToSave(mode > 0, false);
    if (saved == 0)
        return false;
    // A save that did not land keeps the program and the title open, unless
    // the exit is forced: quitting must not lose the user's work silently.
    if (saved == 1 && openTitle && openTitle->isModified() > 0 && mode <= 0) {
        warning(dialogParent(), tr("Uložení změn"),
                tr("Změny se nepodařilo uložit. Aplikace zůstává spuštěná, aby se nic neztratilo."),
                QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    }

    // Where the user left the panels, for the next start.
    savePanelLayout();
    slot_abortUpdTitle();
    closeDetailWindows();
    startUpdateInstaller();
    delete controlTimer;
    controlTimer = nullptr;
    if (controlSegment)
        requestParentFront();
    // What was not saved is given up before the backup copies the file, so
    // that the copy holds the saved state only.
    if (openTitle && openTitle->hasConnection() && openTitle->isModified() != 0)
        openTitle->discardChanges();
    backupTitle();
    stopChildProcesses();
    if (settings)
        settings->sync();
    delete openTitle;
    openTitle = nullptr;
    zoomPending = 1;
    return true;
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
    if (!button)
        return;
    if (isTouchInterface() || force) {
        button->setDefaultAction(floatKeybAction());
        button->setIconSize(QSize(40, 40));
    } else {
        button->hide();
    }
}

bool MainWindow::ensureIniFile()
{
    if (!writeBuiltInIniFile())
        return false;
    reloadPreferences();
    return true;
}

} // namespace vq
