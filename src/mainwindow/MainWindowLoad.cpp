// Loading a title into the window: closing the title open so far, making the
// new one the open title with its start page, window title and panels, and
// the title context the folder accessors answer from.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "AfterFirstPaint.h"
#include "InputTurns.h"
#include "OpenedTitleRefresh.h"

#include "lists/ShowMediaList.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/TitleOpenCheck.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "util/FileFacts.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QVariant>

namespace vq {

void MainWindow::setDocContext(const QString &folder, int mode, bool writable, titlecontext::FileDialogsFollow follow)
{
    titlecontext::setDocFolder(folder, mode, follow);
    setTitleWritable(writable);
}

void MainWindow::refreshAfterPaint(const QString &path)
{
    if (!openedTitleRefresh)
        openedTitleRefresh = new OpenedTitleRefresh(this);
    QPointer<VarnelFile> opened(openTitle);
    openedTitleRefresh->post(pageView ? pageView->viewport() : nullptr, [this, opened, path] {
        // The file dialogs' folders follow the title now if nothing has
        // asked for one yet.
        prompts::settleFileDialogFollow();
        // The icon follows whatever title is open by now.
        if (navigPanelObj)
            navigPanelObj->updateTitleListIcon();
        // A title saved under another name or replaced meanwhile has set
        // its own caption.
        if (opened && opened == openTitle && opened->fileName() == path)
            setWindowTitle(QStringLiteral("Folvex - ") + QFileInfo(path).fileName());
    });
}

QString MainWindow::windowTitle() const
{
    if (openedTitleRefresh)
        openedTitleRefresh->finish();
    return QMainWindow::windowTitle();
}

bool MainWindow::closeOpenTitle(bool *oldTitleClosed, ClosedBackup backup)
{
    const int saved = openTitle ? askToSave(false, false) : -1;
    // Cancelled, or the save failed (the user was told why): the old title
    // stays with its changes and shows its page again.
    if (saved == 0 || (saved == 1 && openTitle->isModified() > 0)) {
        QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
        return false;
    }
    if (oldTitleClosed)
        *oldTitleClosed = true;
    releaseOpenTitle(backup);
    return true;
}

void MainWindow::closeTitleWindows()
{
    slot_abortUpdTitle();
    stopChildProcesses();
    closeDetailWindows();
    delete objectManagerList.data();
    delete searchList.data();
    if (navigPanelObj)
        navigPanelObj->closeLists();
}

void MainWindow::releaseOpenTitle(ClosedBackup backup)
{
    // A recording is of this title's page: it must not end up in the next.
    dropMacroRecording();
    closeTitleWindows();
    // What was not saved is given up before the backup: the copy is made
    // from the file on its own connection and holds the saved state only.
    if (openTitle && openTitle->hasConnection())
        openTitle->discardChangesBeforeClosing();
    // The copy of the file is the largest part of an open: it may wait
    // until the next title's page is painted, the title's connection and
    // its write lock kept for it.
    if (backup == ClosedBackup::AfterFirstPaint)
        backupTitleAfterPaint();
    else
        backupTitle();
    if (openTitle)
        openTitle->releasePagesLater();
    delete openTitle;
    openTitle = nullptr;
    clearPageHistory();
    if (FreeHandScene *scene = pageScene())
        scene->clearFreeHandStrokes();
    ScriptFunc::resetSharedState();
    clearItemTable();
}

void MainWindow::replaceDocument(const QString &path, const QString &folder, int homeModeValue, int page,
                                 int pageMode, const QByteArray &syncId, bool noWriteWarning, bool loadNotes)
{
    // The download, the side processes and the side windows of the old
    // title end before the question. Unsaved changes are then saved or
    // given up: there is no way back, the replacement always goes on.
    closeTitleWindows();
    askToSave(true, false);
    releaseOpenTitle();
    if (!path.isEmpty()) {
        const bool writable = canWriteFile(path);
        if (!writable && !noWriteWarning)
            docWriteErrMsg();
        setDocContext(folder, homeModeValue, writable);
        loadDocument(path, page, pageMode, syncId, loadNotes);
        if (loadNotes)
            startNoteListThread(false);
        return;
    }
    makePlaceholderTitle();
    if (quickPanel)
        quickPanel->rebuild(openTitle);
    setWindowTitle(QStringLiteral("Folvex"));
    if (navigPanelObj)
        navigPanelObj->setSwitchButtonsVisible(false);
    clearUserLayerActions();
    if (VarnelScene *scene = varnelScene())
        scene->setupPage(800, 600, 0, QString());
    fitToView();
    refreshAll();
    PreviewDock::documentChanged();
    slot_unsavedChangeChanged();
}

void MainWindow::switchTitle(MainWindow *window, const QString &path, const QString &folder, int homeModeValue,
                             int page, int pageMode, const QByteArray &syncId, bool noWriteWarning, bool reopen)
{
    if (window)
        window->replaceDocument(path, folder, homeModeValue, page, pageMode, syncId, noWriteWarning, reopen);
}

FileDocument MainWindow::placeholderDocument()
{
    FileDocument placeholder;
    placeholder.id = -1;
    placeholder.name = QStringLiteral("New file");
    placeholder.width = 800;
    placeholder.height = 600;
    placeholder.dblPg = false;
    placeholder.txt2img = false;
    placeholder.startPage = 1;
    return placeholder;
}

void MainWindow::makePlaceholderTitle()
{
    delete openTitle;
    openTitle = new VarnelFile(placeholderDocument());
    setDocContext(QString(), 0, false);
}

bool MainWindow::syncTitleUsers(QSqlDatabase &db)
{
    bool changed = false;
    for (const FileUser &account : qAsConst(webAccountList)) {
        if (account.login.isEmpty())
            continue;
        QSqlQuery read(db);
        read.prepare(QStringLiteral("select role, id from users where login = ?;"));
        read.addBindValue(account.login);
        if (!read.exec())
            return changed;
        if (!read.next()) {
            read.finish();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("insert into users (login, passwd, color, avatar, role, share, hidden, id, "
                                          "login2) values (?, ?, ?, ?, ?, ?, ?, ?, ?);"));
            insert.addBindValue(account.login);
            insert.addBindValue(account.passwd);
            insert.addBindValue(account.color.isValid() ? account.color.name(QColor::HexArgb).toUpper()
                                                        : QStringLiteral("#FF7F7F7F"));
            insert.addBindValue(account.avatar);
            insert.addBindValue(account.role.isEmpty() ? QStringLiteral("student") : account.role);
            insert.addBindValue(account.share ? 1 : 0);
            insert.addBindValue(account.hidden ? 1 : 0);
            insert.addBindValue(account.id);
            insert.addBindValue(account.login2);
            changed = insert.exec() || changed;
            continue;
        }
        const QString role = read.value(0).toString();
        const int id = read.value(1).isNull() ? -1 : read.value(1).toInt();
        read.finish();
        const QString newRole = account.role.isEmpty() ? role : account.role;
        if (newRole == role && account.id == id)
            continue;
        QSqlQuery update(db);
        update.prepare(QStringLiteral("update users set role = ?, id = ? where login = ?;"));
        update.addBindValue(newRole);
        update.addBindValue(account.id);
        update.addBindValue(account.login);
        changed = update.exec() || changed;
    }
    return changed;
}

void MainWindow::syncUsersAndSave()
{
    if (!openTitle || !openTitle->hasConnection() || openTitle->isReadOnly())
        return;
    QSqlDatabase db = *openTitle->database;
    if (syncTitleUsers(db))
        openTitle->save();
}

void MainWindow::ensureBodyStyle()
{
    // A read-only title keeps its styles as they are; nothing is asked.
    if (!openTitle || !openTitle->hasConnection() || openTitle->isReadOnly())
        return;
    QString styles = openTitle->document().styles;
    if (!VarnelFile::ensureBodyStyles(styles))
        return;
    // The first page is shown with the repaired rule; writing it (the undo
    // log's triggers made for the first write) and the save wait until the
    // page is painted.
    openTitle->showStylesUnwritten(styles);
    QPointer<VarnelFile> title(openTitle);
    // The write takes a turn of its own between the window's input.
    AfterFirstPaint::run(pageView ? pageView->viewport() : nullptr, [this, title, styles] {
        if (!title)
            return;
        InputTurns::queue(pageView ? pageView->viewport() : nullptr, title, [title, styles] {
            if (title != openTitle || !title->hasConnection() || title->isReadOnly())
                return true;
            // A change the user made meanwhile is not saved with the rule: it
            // waits for the user's own save, the rule with it.
            const bool saveNow = title->isModified() <= 0;
            title->setUserOverride(title->document().createdBy);
            title->setDocumentStyles(styles);
            title->clearUserOverride();
            if (saveNow)
                title->save();
            return true;
        });
    });
}

void MainWindow::selectStartPage(int page, int pageMode, const QByteArray &syncId)
{
    VarnelFile *title = openTitle;
    if (!title)
        return;
    if (!syncId.isEmpty()) {
        const QList<int> ids = title->pageIdsInOrder();
        for (int id : ids) {
            const FilePage *candidate = title->cachedPage(id);
            if (candidate && candidate->syncId == syncId && title->setActivePage(id) >= 0)
                return;
        }
    }
    int wanted = -1;
    if (pageMode == 2) {
        wanted = page;
    } else if (pageMode == 1) {
        wanted = title->pageIdByOrd(page);
    } else if (pageMode < 0) {
        wanted = title->pageIdByOrd(title->ordFromPageNumber(page, nullptr));
    } else {
        wanted = title->activePageId();
    }
    if (title->holdsPage(wanted) && title->setActivePage(wanted) >= 0)
        return;
    // The page asked for is not in the title: the first sheet is shown.
    int first = title->pageIdByOrd(1);
    if (!title->holdsPage(first)) {
        const QList<int> ids = title->pageIdsInOrder();
        first = ids.isEmpty() ? -1 : ids.first();
    }
    if (first >= 0)
        title->setActivePage(first);
}

void MainWindow::hideTitlePanels()
{
    setMenuBarVisible(false);
    for (const char *name : {"navigPanel", "quickLaunchPanel", "trashPanel", "graphicsToolBar", "colPalToolBar"})
        if (QToolBar *bar = formToolBar(name))
            bar->hide();
    PreviewDock::setDockVisible(false);
    if (propPanel)
        propPanel->hide();
    statusBar()->hide();
    if (QToolBar *bar = formToolBar("tabletToolBar"))
        bar->hide();
}

bool MainWindow::loadDocument(const QString &path, int page, int pageMode, const QByteArray &syncId,
                              bool loadNoteLayers, QSqlDriver *openDriver, const TitleOpenCheck *check,
                              bool captionAfterPaint)
{
    auto *title = openDriver ? new VarnelFile(path, openDriver, check ? *check : TitleOpenCheck())
                             : new VarnelFile(path);
    if (!title->isOpen()) {
        // The title object told why; the window goes on with the empty
        // placeholder instead of no title at all.
        delete title;
        makePlaceholderTitle();
        setWindowTitle(QStringLiteral("Folvex"));
        refreshAll();
        PreviewDock::documentChanged();
        slot_unsavedChangeChanged();
        return false;
    }
    openTitle = title;
    syncUsersAndSave();
    ensureBodyStyle();
    selectStartPage(page, pageMode, syncId);

    // The quick-launch panel is made for the title by refreshAll below.
    if (!captionAfterPaint)
        setWindowTitle(QStringLiteral("Folvex - ") + QFileInfo(path).fileName());
    if (QAction *textAsImages = uiAction(&Ui::MainWindow::actionShowTextAsImages))
        textAsImages->setChecked(openTitle->txt2img());
    if (navigPanelObj)
        navigPanelObj->setSwitchButtonsVisible(hasControlChannel() || !openTitle->document().assocVqFile.isEmpty());
    // The notes kept from earlier runs show before the service answers.
    if (loadNoteLayers)
        openTitle->loadNoteLayers();
    // The menu's entries only: the first page is shown once, by the refresh
    // of the page views below, with the layers chosen here.
    rebuildUserLayerActions(false);
    if (openTitle->getPreference(QStringLiteral("showPanels")) == QLatin1String("0"))
        hideTitlePanels();

    refreshAll();
    PreviewDock::documentChanged();
    slot_unsavedChangeChanged();
    // The page shown anew is fitted to the view with it; one that could not
    // be shown yet (no page, or a script running) is fitted here.
    const int fitsBefore = pageFits;
    refreshPageViews();
    if (pageFits == fitsBefore)
        fitToView();
    const bool wantFullScreen = openTitle->getPreference(QStringLiteral("fullscreen")) == QLatin1String("1");
    if (wantFullScreen != isFullScreen())
        QMetaObject::invokeMethod(this, "on_actionFullScreen_triggered", Qt::QueuedConnection);
    return true;
}

} // namespace vq
