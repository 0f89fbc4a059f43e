// Who works with the program: the login action, the student login at start,
// the account actions, the requests after a login, the logout at the web
// service and ending the process.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "app/PlatformLogin.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "extras/NewsState.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "scene/VarnelView.h"
#include "mainwindow/LoginNames.h"
#include "net/GetOnlineUsersThread.h"
#include "net/OnlineUsers.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "net/WsHelpers.h"
#include "users/ApproveLic.h"
#include "users/BasicLoginDialog.h"
#include "users/ChangePasswd.h"
#include "users/LoginDialog.h"
#include "users/LoginMsg.h"
#include "users/TeacherLogin.h"
#include "users/UpdateAccount.h"
#include "users/UserRegistry.h"
#include "util/RequestToken.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>
#include <cstdlib>

namespace vq {

namespace {

// The logins whose after-login requests succeeded in this process.
QStringList &mainWindowHandledLogins()
{
    static QStringList logins;
    return logins;
}

MainWindow::ExitProcessHook &mainWindowExitHook()
{
    static MainWindow::ExitProcessHook hook = nullptr;
    return hook;
}

// Whether an administrator answer entry counts as a new request: at least
// seven "|"-separated parts, the seventh a whole number above 0.
bool mainWindowIsNewRequest(const QString &entry)
{
    const QStringList parts = entry.split(QLatin1Char('|'));
    if (parts.size() < 7)
        return false;
    bool ok = false;
    const int value = parts.at(6).toInt(&ok);
    return ok && value > 0;
}

// The general news are due this long after a login, then after a few more
// passes of the event loop.
const int afterLoginNewsReason = 5;
const int afterLoginNewsDelayMs = 500;
const int afterLoginNewsPasses = 5;

// The outcome of the combined request after a login.
enum LoginRequestResult { LoginAnswered = 0, LoginFirstMessageError = 1, LoginRefused = 255, LoginNoAnswer = 256 };

LoginRequestResult loginRequestResult(int checked, const QList<GenericResult> &results)
{
    switch (checked) {
    case 0:
        return results.value(0).code < 0 ? LoginFirstMessageError : LoginAnswered;
    case -1:
        return LoginRefused;
    case 2:
        // An error code of the first message; a wrong number of answers is
        // no answer that could be read.
        return results.size() > 0 && results.first().code < -99 ? LoginFirstMessageError : LoginNoAnswer;
    default:
        return LoginNoAnswer;
    }
}

} // namespace

int MainWindow::waitedGenericRequest(QString *errorText, QList<GenericResult> &results, const QString &password,
                                     const QString &login, const QStringList &messages,
                                     const GenericRequestFields &fields)
{
    struct Answer {
        int first = 1;
        QList<GenericResult> second;
        QString error;
    };
    const std::optional<Answer> answer = wsClientOwner
        ? ServiceWait::ask<Answer>(dialogParent(), wsClientOwner,
                                   [password, login, messages, fields](WsClient &client) {
                                       Answer got;
                                       got.first = client.genericRequestChecked(&got.error, nullptr, got.second,
                                                                                password, login, messages, fields);
                                       return got;
                                   })
        : std::nullopt;
    if (!answer)
        return 1;
    results = answer->second;
    if (errorText)
        *errorText = answer->error;
    return answer->first;
}

int MainWindow::completeLogin(QString *errorText, const QString &login, const QString &password, bool mayBeOffline)
{
    Q_UNUSED(errorText);
    bool ok = false;
    int lastNewsId = settingsStore()->value(QStringLiteral("lastNewsId")).toInt(&ok);
    if (!ok)
        lastNewsId = 0;
    QStringList messages{QStringLiteral("getTime")};
    int newsIndex = -1;
    if (!isNewsLoaded()) {
        newsIndex = messages.size();
        messages.append(QStringLiteral("getNews"));
    }
    GenericRequestFields fields;
    fields.resVer = clientVersionString();
    QList<GenericResult> results;
    // The texts of a failure stay here: the login dialogs report for themselves.
    const int checked = waitedGenericRequest(nullptr, results, QString::fromLatin1(md5Hex(password)), login,
                                             messages, fields);
    const LoginRequestResult result = loginRequestResult(checked, results);
    UserCredentials typed;
    typed.login = login;
    typed.password = password;
    // The login's own message (or its offline pass) stands for this outage:
    // what follows the login does not tell it again.
    if (checked == 1)
        NetErrMsg::OneOutage::markTold();
    if (result == LoginFirstMessageError) {
        if (mayBeOffline && !canLoginOffline(typed))
            return 2;
    } else {
        loginDone = true;
        if (result == LoginRefused)
            return 1;
        if (result == LoginAnswered) {
            rememberOnlineLogin(typed);
            QString serverTime = results.first().str;
            setServerTime(serverTime);
            if (newsIndex >= 0 && newsIndex < results.size())
                mergeNewsAnswer(results.at(newsIndex).str, lastNewsId);
        }
    }
    if (!hasControlChannel()) {
        newsFileName.clear();
        newsReason = afterLoginNewsReason;
        newsDueTime = QDateTime::currentMSecsSinceEpoch() + afterLoginNewsDelayMs;
        newsPasses = afterLoginNewsPasses;
        QTimer::singleShot(afterLoginNewsDelayMs, this, SLOT(slot_showNews()));
    }
    return 0;
}

void MainWindow::setExitProcessHook(ExitProcessHook hook)
{
    mainWindowExitHook() = hook;
}

void MainWindow::exitProcess(int code)
{
    // No destructor runs after this: a closed title's backup still waiting
    // for a paint is made now, without a question.
    finishClosedTitleBackup(false);
    if (ExitProcessHook hook = mainWindowExitHook()) {
        hook(code);
        return;
    }
    delete pageView;
    pageView = nullptr;
    if (settings)
        settings->sync();
    std::fflush(nullptr);
    // Nothing else runs: no window, no event loop, no question.
    std::_Exit(code);
}

void MainWindow::recreateWsClient()
{
    wsClientOwner.reset(new WsClient);
    wsClient = wsClientOwner.data();
}

void MainWindow::on_actionLogin_triggered()
{
    if (!isAnonymousLogin(currentUserRecord.login)) {
        information(dialogParent(), tr("Přihlášení"), tr("\nUž jste přihlášen.\n"), QMessageBox::Ok,
                    QMessageBox::NoButton);
        return;
    }
    if (useTeacherLogin()) {
        bool autoLogin = false;
        TeacherLogin teacherDialog(autoLogin, dialogParent());
        runDialog(&teacherDialog);
    } else {
        LoginDialog dialog(nullptr, dialogParent());
        runDialog(&dialog);
    }
    updateUserStatusText();
    rebuildUserLayersMenu(false);
    refreshLists();
}

void MainWindow::startupLogin()
{
    if (!studentLogin())
        exitProcess(0);
}

bool MainWindow::studentLogin()
{
    if (currentUserRecord.remote)
        serverLogout();
    FileUser user;
    QString password;
    {
        BasicLoginDialog dialog(dialogParent());
        if (runDialog(&dialog) != QDialog::Accepted)
            return false;
        user.login = dialog.accountLogin;
        user.login2 = dialog.loginText();
        user.passwd = QString::fromLatin1(md5Hex(dialog.password()));
        user.role = QStringLiteral("student");
        // An offline login from the registry is not a login at the web service.
        user.remote = dialog.loggedInOnline;
        user.id = dialog.serverUserId;
        password = dialog.password();
    }

    setCurrentUser(user, password);
    if (!user.remote)
        setLoggedInOffline();
    const NetErrMsg::OneOutage oneMessage;
    completeLogin(nullptr, user.login2, password, false);
    rebuildUserLayersMenu(false);
    updateUserStatusText();
    refreshLists();
    if (QAction *remote = uiAction(&Ui::MainWindow::actionRemote))
        remote->setToolTip(tr("Odhlásit se"));
    checkUserAfterLogin();
    return true;
}

void MainWindow::on_actionUpdateAccount_triggered()
{
    if (!LoginMsg::require(tr("Chyba"), LoginMsg::NoRole, true, false))
        return;
    UpdateAccount dialog(dialogParent());
    runDialog(&dialog);
}

void MainWindow::on_actionChangePasswd_triggered()
{
    if (!LoginMsg::require(tr("Chyba"), LoginMsg::NoRole, true, false))
        return;
    ChangePasswd dialog(dialogParent());
    runDialog(&dialog);
}

int MainWindow::checkUserAfterLogin()
{
    const QString login = currentUserRecord.login;
    QStringList &handled = mainWindowHandledLogins();
    if (handled.contains(login))
        return 0;
    QStringList messages{QStringLiteral("getUserPref")};
    const int prefIndex = 0;
    int adminIndex = -1;
    GenericRequestFields fields;
    fields.keyword = QStringLiteral("gdpr_lic");
    fields.filter = QStringLiteral("Y");
    fields.pageOrd = 0;
    if (currentUserRecord.role == QLatin1String("admin")) {
        adminIndex = messages.size();
        messages.append(QStringLiteral("getChgAdminList"));
        fields.adminUserName = login;
    }
    QList<GenericResult> results;
    QString errorText;
    const int checked = waitedGenericRequest(&errorText, results, currentUserRecord.passwd, login, messages, fields);
    if (checked == 1 && !errorText.isEmpty())
        NetErrMsg::showError(errorText, dialogParent(), false);
    else if (checked != 0 && !errorText.isEmpty())
        critical(dialogParent(), tr("Chyba"), errorText, QMessageBox::Ok, QMessageBox::NoButton);
    if (checked != 0)
        return 0;

    const QString consent = results.value(prefIndex).str;
    if (consent.isEmpty() || consent.toUpper() == QLatin1String("N")) {
        ApproveLic dialog(1, dialogParent());
        runDialog(&dialog);
    }
    handled.append(login);

    int count = 0;
    if (adminIndex >= 0 && adminIndex < results.size())
        for (const QString &entry : results.at(adminIndex).strArr)
            if (mainWindowIsNewRequest(entry))
                ++count;
    return count;
}

QString MainWindow::userRole()
{
    const QString login = currentUserRecord.login;
    if (userOrEmpty(login).isEmpty())
        return QStringLiteral("n");
    QString state = onlineUserState(login);
    if (state.isEmpty() && !currentUserRecord.role.isEmpty())
        return currentUserRecord.role;
    if (state.isEmpty() && wsClient) {
        // Nothing known yet: the service's list of accounts brings the
        // roles. Without an answer the role stays as cached, quietly: page
        // scripts ask this too.
        const UserCredentials service = ::vq::currentUser();
        if (!service.login.isEmpty() && backgroundOnlineUsers) {
            // The roles arrive with a later call; this one answers at once.
            GetOnlineUsersThread::startBackground(service.login, service.password);
        } else if (!service.login.isEmpty()) {
            QString errorText;
            QList<UserRec> users;
            // Waited for with the window running; given up, the role stays.
            if (ServiceWait::subAccountList(dialogParent(), wsClientOwner, &errorText, users, service.password,
                                            service.login)
                == 0)
                state = onlineUserState(login);
        }
    }
    // What the service says wins, and the title remembers it.
    if (!state.isEmpty() && state != currentUserRecord.role) {
        currentUserRecord.role = state;
        if (openTitle && openTitle->hasConnection())
            openTitle->setUserRole(login, state);
    }
    return currentUserRecord.role;
}

bool MainWindow::isWebLoggedIn() const
{
    return currentUserRecord.remote;
}

} // namespace vq
