// Who works with the program: the login action, the student login at start,
// the account actions, the requests after a login, the logout at the web
// service and ending the process.
#include "MainWindow.h"

#include "app/VarnelSettings.h"
#include "titledb/FileUser.h"
#include "scene/VarnelView.h"
#include "mainwindow/LoginNames.h"
#include "net/WsClient.h"
#include "users/ApproveLic.h"
#include "users/BasicLoginDialog.h"
#include "users/ChangePasswd.h"
#include "users/LoginDialog.h"
#include "users/LoginMsg.h"
#include "users/UpdateAccount.h"
#include "util/RequestToken.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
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

} // namespace

void MainWindow::setExitProcessHook(ExitProcessHook hook)
{
    mainWindowExitHook() = hook;
}

void MainWindow::exitProcess(int code)
{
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
    auto *dialog = new LoginDialog(nullptr, dialogParent());
    runDialog(dialog);
    delete dialog;
    updateUserStatusText();
    rebuildUserLayersMenu(false);
    refreshLists();
}

void MainWindow::startupLogin()
{
    if (currentUserRecord.remote)
        serverLogout();
    auto *dialog = new BasicLoginDialog(dialogParent());
    if (runDialog(dialog) != QDialog::Accepted) {
        delete dialog;
        exitProcess(0);
        return;
    }
    FileUser user;
    user.login = dialog->accountLogin;
    user.login2 = dialog->loginText();
    user.passwd = QString::fromLatin1(md5Hex(dialog->password()));
    user.role = QStringLiteral("student");
    user.remote = true;
    user.id = dialog->serverUserId;
    const QString password = dialog->password();
    delete dialog;

    setCurrentUser(user, password);
    rebuildUserLayersMenu(false);
    updateUserStatusText();
    refreshLists();
    if (QAction *remote = formAction("actionRemote"))
        remote->setToolTip(tr("Odhlásit se"));
    checkUserAfterLogin();
}

void MainWindow::on_actionUpdateAccount_triggered()
{
    if (!LoginMsg::require(tr("Chyba"), LoginMsg::NoRole, true, false))
        return;
    auto *dialog = new UpdateAccount(dialogParent());
    runDialog(dialog);
    delete dialog;
}

void MainWindow::on_actionChangePasswd_triggered()
{
    if (!LoginMsg::require(tr("Chyba"), LoginMsg::NoRole, true, false))
        return;
    auto *dialog = new ChangePasswd(dialogParent());
    runDialog(dialog);
    delete dialog;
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
    if (!wsClient
        || wsClient->genericRequestChecked(nullptr, dialogParent(), results, currentUserRecord.passwd, login,
                                           messages, fields)
               != 0)
        return 0;

    const QString consent = results.value(prefIndex).str;
    if (consent.isEmpty() || consent.toUpper() == QLatin1String("N")) {
        auto *dialog = new ApproveLic(1, dialogParent());
        runDialog(dialog);
        delete dialog;
    }
    handled.append(login);

    int count = 0;
    if (adminIndex >= 0 && adminIndex < results.size())
        for (const QString &entry : results.at(adminIndex).strArr)
            if (mainWindowIsNewRequest(entry))
                ++count;
    return count;
}

QString MainWindow::userRole() const
{
    if (userOrEmpty(currentUserRecord.login).isEmpty())
        return QStringLiteral("n");
    return currentUserRecord.role;
}

bool MainWindow::isWebLoggedIn() const
{
    return currentUserRecord.remote;
}

} // namespace vq
