// The main window's own work on the web service: logging out, the connection
// test, the credentials of a request, the background fetch of the notes of
// the open title, the layers menu of the users who left traces in it, the
// choice of the teacher whose blocks the pages show, and the pages of the
// maker's web site opened for the user.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "app/ApplicationEnd.h"
#include "app/DebugLog.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/LoginNames.h"
#include "net/GetNoteListThread.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/TitleAnswerCache.h"
#include "net/WsClient.h"
#include "titledb/VarnelFile.h"
#include "users/TeacherLogin.h"
#include "users/ShareSettings.h"
#include "users/UserRegistry.h"
#include "util/LinkText.h"
#include "util/RequestToken.h"
#include "util/WebAddress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>

#include <optional>
#include <utility>

namespace vq {

namespace {

// The last started note-list thread; one per process like the window.
QPointer<GetNoteListThread> &noteListThreadRef()
{
    static QPointer<GetNoteListThread> thread;
    return thread;
}

// Runs at the application's end: a note fetch loses its connection and
// ends within the short wait; one that does not is left to end by itself, so
// the quit does not wait for the network.
void finishNoteListThread()
{
    QPointer<GetNoteListThread> &current = noteListThreadRef();
    GetNoteListThread *thread = current.data();
    current = nullptr;
    if (thread)
        thread->abandonExchange();
    ServiceWait::finishForQuit(thread);
}

QString webSiteBase()
{
    QString base = settingsStore()
                       ->value(QStringLiteral("webSiteHost"), QStringLiteral("https://www.folvex.cz"))
                       .toString()
                       .trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString percentEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString shownLogin(const FileUser &user)
{
    return user.login2.isEmpty() ? user.login : user.login2;
}

// The sync id of a page of the open title, empty when it has none.
QByteArray webPageSyncId(VarnelFile *title, int pageId)
{
    if (!title || !title->database)
        return QByteArray();
    QSqlQuery query(*title->database);
    query.prepare(QStringLiteral("select sync_id from pages where id = ?;"));
    query.addBindValue(pageId);
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

} // namespace

QString MainWindow::logoutMessage(int code, const FileUser &user)
{
    switch (code) {
    case -9:
        return QObject::tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
    case -4:
        return QObject::tr("Uživatel %1 není přihlášen.").arg(shownLogin(user));
    case -3:
        return QObject::tr("Uživatel je neznámý nebo má jiné heslo.");
    case -2:
        return QObject::tr("Odhlašování skončilo chybou při zavírání databázového spojení.");
    case -1:
        return QObject::tr("Při odhlašování se vyskytla neznámá chyba.");
    default:
        return tr("Odhlášení se nezdařilo - chyba %1.").arg(code);
    }
}

void MainWindow::remoteLogout()
{
    // The window keeps running while the service is asked (at a quit it
    // repaints what the last question left); a second logout meanwhile
    // has nothing to add.
    static bool loggingOut = false;
    if (loggingOut || !wsClientOwner) {
        updateUserStatusText();
        return;
    }
    loggingOut = true;
    const QString password = currentUserRecord.passwd;
    const QString login = currentUserRecord.login;
    using Answer = std::pair<bool, int>;
    const std::optional<Answer> answer
        = ServiceWait::ask<Answer>(dialogParent(), wsClientOwner, [password, login](WsClient &client) {
              Answer got{false, 0};
              got.first = client.logout(got.second, password, login);
              return got;
          });
    loggingOut = false;
    const int code = answer ? answer->second : 0;
    // A call that gets no answer shows nothing here; the status is refreshed.
    if (answer && answer->first && login == currentUserRecord.login) {
        if (code == 0) {
            markLoggedOut();
        } else {
            critical(dialogParent(), tr("Chyba odhlášení"), logoutMessage(code, currentUserRecord),
                     QMessageBox::Ok, QMessageBox::NoButton);
        }
    }
    updateUserStatusText();
}

void MainWindow::markLoggedOut()
{
    currentUserRecord.remote = false;
    // The update answers were kept for that account.
    forgetTitleAnswers();
    if (QAction *remote = uiAction(&Ui::MainWindow::actionRemote))
        remote->setToolTip(tr("Přihlásit se"));
}

void MainWindow::serverLogout()
{
    remoteLogout();
}

void MainWindow::on_actionCheckConnection_triggered()
{
    // The test awaits its answer with the window running: chosen again
    // meanwhile, it would stack a second wait.
    static bool testing = false;
    if (testing)
        return;
    testing = true;
    QString answer;
    const int asked = ServiceWait::askText(dialogParent(), wsClientOwner, answer, [](WsClient &client, QString &text) {
        return client.echo(text, QStringLiteral("a"));
    });
    testing = false;
    if (asked < 0)
        return;
    if (asked == 0) {
        NetErrMsg::showError(answer, dialogParent(), false);
        return;
    }
    if (answer == QLatin1String("a"))
        information(dialogParent(), tr("Test spojení"), tr("Spojení funguje."));
    else
        information(dialogParent(), tr("Test spojení"),
                    tr("Spojení sice bylo navázáno, ale vrácená hodnota se liší!"));
}

bool MainWindow::requestTitleList(const QSharedPointer<WsClient> &client, QString &reply, const QString &userName,
                                  const QString &password)
{
    if (!client) {
        reply = QStringLiteral("soap_code=%1").arg(WsClient::noConnectionCode);
        return false;
    }
    if (!client->getTitleList(reply, password, userName))
        return false;
    // A bare negative number is the service's error code, never a list: a
    // list record begins with a title's path.
    static const QRegularExpression errorCode(QStringLiteral("^-\\d+$"));
    return !errorCode.match(reply.trimmed()).hasMatch();
}

void MainWindow::currentCredentials(QString &login, QString &password) const
{
    if (!isAnonymousLogin(currentUserRecord.login)) {
        login = currentUserRecord.login;
        password = currentUserRecord.passwd;
        return;
    }
    const UserCredentials web = vq::currentUser();
    login = web.login;
    password = web.password;
}

int MainWindow::notesUserId() const
{
    if (currentUserRecord.id <= 0 || isAnonymousLogin(currentUserRecord.login))
        return 0;
    return vq::currentUser().login == currentUserRecord.login ? 0 : currentUserRecord.id;
}

GetNoteListThread *MainWindow::noteListThread()
{
    return noteListThreadRef().data();
}

void MainWindow::startNoteListThread(bool force)
{
    ++noteListRequests;
    const QString path = docRelativePath();
    if (path.isEmpty())
        return;
    QString login;
    QString password;
    const int userId = notesUserId();
    if (currentUserRecord.id > 0 && !isAnonymousLogin(currentUserRecord.login)) {
        login = currentUserRecord.login;
        password = currentUserRecord.passwd;
    } else {
        const UserCredentials web = vq::currentUser();
        login = web.login;
        password = web.password;
    }
    QPointer<GetNoteListThread> &current = noteListThreadRef();
    if (current) {
        if (!force && current->isFor(userId, path))
            return;
        // The older job's answer is no longer wanted; it goes by itself.
        current->disconnect(this);
        current = nullptr;
    }
    static bool finishedOnExit = false;
    if (!finishedOnExit) {
        applicationend::add(finishNoteListThread);
        finishedOnExit = true;
    }
    // The job reports through slot_getNoteListThread_finished, queued from
    // its thread, and deletes itself after that; a window that goes first
    // takes the connection with it.
    auto *thread = new GetNoteListThread(login, password, userId, path);
    connect(thread, &QThread::finished, this, &MainWindow::slot_getNoteListThread_finished);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    current = thread;
    thread->start(QThread::InheritPriority);
}

bool MainWindow::waitForNoteListThread()
{
    QPointer<GetNoteListThread> thread = noteListThreadRef();
    return ServiceWait::waitUntil(nullptr, [thread] { return !thread || thread->isFinished(); })
        == ServiceWait::Answered;
}

void MainWindow::applyFetchedNotes(int noteUserId, const QString &path, const QList<NoteRec> &notes)
{
    if (!openTitle)
        return;
    if (openTitle->mergeServerNotes(noteUserId, path, notes, openTitle->activePageId()))
        rebuildUserLayersMenu(true);
    else
        openTitle->showActPage();
}

void MainWindow::slot_getNoteListThread_finished()
{
    QPointer<GetNoteListThread> &current = noteListThreadRef();
    if (!current || current->status == 0)
        return;
    GetNoteListThread *thread = current.data();
    if (thread->status == 1 && openTitle && thread->isFor(notesUserId(), docRelativePath())) {
        QList<Block> taken;
        for (const ObriBlockRec &rec : qAsConst(thread->blocks))
            taken.append(Block{rec.teacherLogin2, rec.resource, rec.syncId, rec.region});
        setBlocks(taken);
        applyFetchedNotes(thread->forUserId, thread->titleResource, thread->notes);
    }
    current = nullptr;
}

void MainWindow::on_actionObriBlocksVQWV_triggered()
{
    // The teachers in the order of their blocks; a teacher whose blocks
    // follow one another is listed once.
    QStringList teachers;
    if (openTitle) {
        const QFileInfo file(openTitle->fileName());
        const QString resource = file.dir().dirName() + QLatin1Char('/') + file.fileName();
        QString last;
        for (const Block &block : blocks()) {
            if (block.resource != resource || block.teacher == last)
                continue;
            teachers << block.teacher;
            last = block.teacher;
        }
    }
    if (teachers.isEmpty()) {
        information(dialogParent(), tr("Chyba"), tr("Učitelé zatím nemají v titulu přizpůsoben obsah."),
                    QMessageBox::Ok);
        return;
    }
    bool ok = false;
    const QString chosen =
        getItem(dialogParent(), tr("Vyberte učitele"), tr("Vyberte učitele: "), teachers, 1, false, &ok);
    // A cancelled choice keeps the teacher shown so far: the box answers
    // with its preselected entry then, which nobody chose.
    if (ok)
        setSelectedTeacher(chosen);
    if (ok && !chosen.isEmpty())
        refreshPageViews();
    else
        information(dialogParent(), tr("Chyba"), tr("Učitel nebyl vybrán."), QMessageBox::Ok);
}

QStringList MainWindow::userLayerLogins() const
{
    QStringList logins;
    if (!openTitle || docFolder().isEmpty())
        return logins;
    const QString own = currentUserRecord.login;
    if (!isAnonymousLogin(own))
        logins.append(own);
    const QList<FileUser> users = openTitle->layerUsers();
    for (const FileUser &user : users) {
        if (user.share && user.login != own && !logins.contains(user.login))
            logins.append(user.login);
    }
    const QString publisher = openTitle->document().createdBy;
    const QStringList authors = openTitle->noteAuthors(notesUserId());
    for (const QString &author : authors) {
        if (author != publisher && !logins.contains(author))
            logins.append(author);
    }
    return logins;
}

void MainWindow::rebuildUserLayersMenu(bool keepHidden)
{
    if (rebuildUserLayerActions(keepHidden))
        openTitle->showActPage();
}

bool MainWindow::rebuildUserLayerActions(bool keepHidden)
{
    QStringList hidden;
    const QList<QAction *> old = contextActions();
    for (QAction *action : old) {
        if (keepHidden && !action->isChecked())
            hidden.append(action->property("u").toString());
    }
    clearUserLayerActions();
    const QStringList logins = userLayerLogins();
    if (logins.isEmpty() && (!openTitle || docFolder().isEmpty()))
        return false;
    for (const QString &login : logins) {
        QAction *action = addUserLayerAction(login, !hidden.contains(login));
        action->setText(userDisplayName(login));
        action->setIcon(QIcon(login == currentUserRecord.login
                                  ? QStringLiteral(":/general/resources/images/layer_green.png")
                                  : QStringLiteral(":/general/resources/images/layer_red.png")));
        connect(action, &QAction::triggered, this, &MainWindow::slot_userLayersChanged);
    }
    return true;
}

void MainWindow::slot_userLayersChanged()
{
    // The page is loaded again with the checked users' rows.
    if (openTitle)
        openTitle->showActPage();
}

void MainWindow::on_actionRemoteLogin_triggered()
{
    if (currentUserRecord.remote) {
        information(dialogParent(), tr("Přihlášen"),
                    tr("Už jste na server přihlášen jako ") + shownLogin(currentUserRecord) + QLatin1Char('.'));
        return;
    }
    if (isAnonymousLogin(currentUserRecord.login)) {
        information(dialogParent(), tr("Zamítnuto"), tr("Anonymního uživatele nelze přihlásit na server."));
        return;
    }
    const QString webLogin = vq::currentUser().login;
    const QString localLogin = currentUserRecord.login;
    if (!TeacherLogin::serverLogin(dialogParent(), shownLogin(currentUserRecord), currentUserPassword, true, false))
        return;
    if (vq::currentUser().login != webLogin || currentUserRecord.login != localLogin) {
        rebuildUserLayersMenu(false);
        refreshLists();
    }
}

void MainWindow::on_actionRemote_triggered()
{
    if (currentUserRecord.remote)
        remoteLogout();
    else
        on_actionRemoteLogin_triggered();
}

void MainWindow::on_actionUserShare_triggered()
{
    if (!currentUserRecord.canShare()) {
        information(dialogParent(), tr("Chyba"),
                    tr("\nPro anonymního uživatele a administrátora nelze sdílení nastavit.\n"));
        return;
    }
    if (!openTitle)
        return;
    // Only a visible row of the login tells the flag; a hidden one starts
    // the box cleared whatever it holds.
    const QList<FileUser> rows = VarnelFile::readUsers(currentUserRecord.login);
    const bool shared = rows.size() == 1 && rows.first().share;
    currentUserRecord.share = shared;
    ShareSettings dialog(dialogParent());
    dialog.setShared(shared);
    if (runDialog(&dialog) == QDialog::Accepted && dialog.isShared() != shared) {
        currentUserRecord.share = dialog.isShared();
        // A user without a row of the title gets one when he starts sharing.
        if (!openTitle->setUserShare(currentUserRecord.login, currentUserRecord.share) && currentUserRecord.share)
            openTitle->insertUser(currentUserRecord);
    }
}

QString MainWindow::administrationUrl(const FileUser &user)
{
    QString url = webSiteBase() + QStringLiteral("/vq/");
    if (!isAnonymousLogin(user.login))
        url += QStringLiteral("?login=") + shownLogin(user);
    return url;
}

QString MainWindow::accountPageUrl(const QString &account)
{
    return webSiteBase() + QStringLiteral("/vq/index.php?account=") + percentEncoded(account);
}

void MainWindow::on_actionAdministration_triggered()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The address is built on a setting: it reaches the desktop only as a
    // web address, and with the user's login not as an argument.
    openWebAddressPrivately(QUrl(administrationUrl(currentUserRecord)));
    QApplication::restoreOverrideCursor();
}

QString MainWindow::groupPageUrl(const QString &relativePath, const QString &mainTitle, int pageId,
                                 const QByteArray &pageSyncId, const FileUser &user)
{
    QString url = webSiteBase() + QStringLiteral("/vq/index.php?groupPanel");
    if (!relativePath.isEmpty()) {
        const int last = mainTitle.lastIndexOf(QLatin1Char('/'));
        if (last > 0) {
            const int secondLast = mainTitle.lastIndexOf(QLatin1Char('/'), last - 1);
            url += QStringLiteral("&maintitle=") + percentEncoded(mainTitle.mid(secondLast + 1));
        }
        url += QStringLiteral("&opentitle=") + percentEncoded(relativePath);
        if (pageId > 0) {
            if (!pageSyncId.isEmpty())
                url += QStringLiteral("&pagesyncid=") + QString::fromLatin1(encodeLinkText(pageSyncId));
            else
                url += QStringLiteral("&pageid=") + QString::number(pageId);
        }
    }
    if (!isAnonymousLogin(user.login)) {
        url += QStringLiteral("&login=") + percentEncoded(shownLogin(user));
        url += QStringLiteral("&hash=") + percentEncoded(datedRequestToken(user.login, user.passwd));
    }
    return url;
}

void MainWindow::on_actionGroupVQWV_triggered()
{
    const int pageId = openTitle ? openTitle->activePageId() : -1;
    const QString url = groupPageUrl(docRelativePath(), parentTitlePath, pageId,
                                     webPageSyncId(openTitle, pageId), currentUserRecord);
    // The address carries the user's request token: only its safe form is logged.
    debugLog(QStringLiteral("group page %1").arg(withoutRequestToken(url)));
    // The token holds for the rest of the day, and every local user can read
    // the arguments of a running browser: the browser is handed a page of the
    // user's own that sends it on to the address.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString pageError;
    const bool opened = openWebAddressPrivately(QUrl(url), &pageError);
    QApplication::restoreOverrideCursor();
    if (!opened) {
        // Without a browser the click would do nothing visible.
        const QString why = pageError.isEmpty()
                                ? tr("Stránku skupin se nepodařilo otevřít: na tomto počítači nelze spustit "
                                     "webový prohlížeč.")
                                : tr("Stránku skupin se nepodařilo otevřít: nelze zapsat místní stránku pro "
                                     "prohlížeč (%1).").arg(pageError);
        prompts::warning(prompts::dialogParent(), tr("Skupiny"), why);
        return;
    }
    QMetaObject::invokeMethod(this, "lower", Qt::QueuedConnection);
}

void MainWindow::on_actionPubTestMan_triggered()
{
    on_actionGroupVQWV_triggered();
}

} // namespace vq
