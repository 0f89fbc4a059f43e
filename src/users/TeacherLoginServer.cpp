// The login of a teacher or administrator account at the web service, and
// offline against the local user registry.

#include "users/TeacherLogin.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/FileUser.h"
#include "users/BasicLoginDialog.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>

namespace vq {

namespace {

QString serverLoginText(const char *text)
{
    return QCoreApplication::translate("vq::TeacherLogin", text);
}

void serverLoginError(QWidget *parent, const QString &title, const QString &text)
{
    prompts::critical(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void serverLoginRoleRefused(QWidget *parent)
{
    serverLoginError(parent, serverLoginText("Nepodporovaná uživatelská role"),
                     serverLoginText("Do této verze aplikace Folvex se mohou přihlašovat jen učitelé a administrátoři."));
}

QString serverLoginCodeText(int code, const QString &login)
{
    switch (code) {
    case -100:
        return serverLoginText("Data vrácená serverem mají neznámý formát.");
    case -3:
    case -4:
        return serverLoginText("Uživatel %1 je neznámý nebo má jiné heslo.").arg(login);
    case -2:
        return serverLoginText("Přihlašování skončilo chybou při zavírání databázového spojení.");
    case -1:
        return serverLoginText("Při přihlašování se vyskytla neznámá chyba.");
    default:
        return serverLoginText("Přihlášení se nezdařilo - chyba %1.").arg(code);
    }
}

// Restores the wait cursor it set, once, whichever way the login ends.
class ServerLoginCursor
{
public:
    ServerLoginCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ServerLoginCursor() { restore(); }
    void restore()
    {
        if (active)
            QApplication::restoreOverrideCursor();
        active = false;
    }

private:
    bool active = true;
};

// Stores the record; when its protected form cannot be made, nothing of the
// typed password stays in the record either.
void serverLoginSave(UserRecord *record)
{
    if (!saveUserRecord(*record) && !record->savedPassword.isEmpty()) {
        record->savedPassword.clear();
        saveUserRecord(*record);
    }
}

// What the finishing steps make of a login that stands.
struct ServerLoginOutcome
{
    FileUser user;
    QList<LinkedAccount> admins;
    bool roleChanged = false;
    bool answered = false;
};

// The finishing steps after the record stands; the registry mutex is held
// on entry and released here before anything is shown.
bool serverLoginFinish(QWidget *parent, UserRecord *record, ServerLoginOutcome &outcome, const QString &password,
                       ServerLoginCursor &cursor)
{
    serverLoginSave(record);
    outcome.user.login = QString::fromUtf8(record->userName);
    outcome.user.login2 = QString::fromUtf8(record->login2);
    outcome.user.passwd = QString::fromLatin1(record->passwordHash);
    outcome.user.id = record->id;
    outcome.user.role = record->kind == 'A' ? QStringLiteral("admin") : QStringLiteral("teacher");
    outcome.user.share = false;
    outcome.user.hidden = false;
    userRegistryMutex.unlock();

    const UserCredentials current = vq::currentUser();
    LinkedAccount chosen = outcome.admins.first();
    if (!current.name.isEmpty() && !current.login.isEmpty() && !current.password.isEmpty()) {
        for (const LinkedAccount &admin : qAsConst(outcome.admins))
            if (admin.userName == current.name)
                chosen = admin;
    }
    vq::setCurrentUser(credentialsFromAdminEntry(chosen));
    cursor.restore();
    if (outcome.roleChanged)
        prompts::information(parent, serverLoginText("Změna uživatelské role"),
                                serverLoginText("Administrátor schválil Váš požadavek a Váš účet je nyní učitelský."));
    if (MainWindow::exists()) {
        MainWindow *window = MainWindow::instance();
        window->setCurrentUser(outcome.user, password);
        if (outcome.answered) {
            window->setOnline(outcome.user.id);
            window->completeLogin(nullptr, outcome.user.login2.isEmpty() ? outcome.user.login : outcome.user.login2,
                                  password, false);
        } else {
            window->setLoggedInOffline();
        }
        window->updateUserStatusText();
    }
    return true;
}

} // namespace

UserCredentials credentialsFromAdminEntry(const LinkedAccount &account)
{
    UserCredentials credentials;
    credentials.name = account.userName;
    credentials.login = account.login2.isEmpty() ? account.userName : account.login2;
    credentials.password = account.passwordHash;
    return credentials;
}

QList<LinkedAccount> orderTeacherAdmins(const QList<LinkedAccount> &admins, const QByteArray &ownUserName,
                                        const QList<LinkedAccount> &storedAdmins, const QString &currentAdminName)
{
    const UserRecord *own = findUserRecord(ownUserName);
    QList<QPair<int, LinkedAccount>> counted;
    for (const LinkedAccount &admin : admins) {
        int count = 0;
        for (const UserRecord *record : allUserRecords()) {
            if (record == own)
                continue;
            if (QString::fromUtf8(record->userName) == admin.userName) {
                ++count;
                continue;
            }
            for (const LinkedAccount &entry : record->accounts) {
                if (entry.userName == admin.userName) {
                    ++count;
                    break;
                }
            }
        }
        counted.append(qMakePair(count, admin));
    }
    std::stable_sort(counted.begin(), counted.end(),
                     [](const QPair<int, LinkedAccount> &a, const QPair<int, LinkedAccount> &b) {
                         return a.first > b.first;
                     });
    QList<LinkedAccount> ordered;
    for (const auto &pair : qAsConst(counted))
        ordered.append(pair.second);
    auto moveToFront = [&ordered](const QString &userName) {
        for (int i = 1; i < ordered.size(); ++i) {
            if (ordered.at(i).userName == userName) {
                ordered.move(i, 0);
                return;
            }
        }
    };
    if (!storedAdmins.isEmpty() && ordered.size() > 1)
        moveToFront(storedAdmins.first().userName);
    if (!currentAdminName.isEmpty() && ordered.size() > 1)
        moveToFront(currentAdminName);
    return ordered;
}

bool TeacherLogin::serverLogin(QWidget *parent, const QString &login, const QString &password, bool onlineOnly,
                               bool remember)
{
    ServerLoginCursor cursor;
    prepareUserRegistryKey();
    const QByteArray digest = md5Hex(password);
    const QByteArray typed = login.toUtf8();
    QString lastLoginTime;
    bool hadRecord = false;
    {
        QMutexLocker lock(&userRegistryMutex);
        loadUserRegistry();
        if (UserRecord *record = findUserRecordByKey(typed)) {
            hadRecord = true;
            // The remember choice holds even when the server then refuses.
            if (!onlineOnly) {
                const QByteArray saved = remember ? password.toUtf8() : QByteArray();
                if (saved != record->savedPassword) {
                    record->savedPassword = saved;
                    serverLoginSave(record);
                }
            }
            lastLoginTime = QDateTime::fromMSecsSinceEpoch(record->lastLoginMSecs())
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
    }

    // The registry is not held while the server is asked: a worker thread's
    // update of a user record waits for it, and nothing here may wait on
    // the network with it held.
    QString answer;
    const QString digestText = QString::fromLatin1(digest);
    const int asked = ServiceWait::askText(
        parent, MainWindow::exists() ? MainWindow::instance()->wsClientHandle() : QSharedPointer<WsClient>(), answer,
        [digestText, login, lastLoginTime](WsClient &client, QString &text) {
            return client.login2(text, digestText, login, lastLoginTime);
        });
    if (asked < 0)
        return false;
    const bool answered = asked > 0;

    ServerLoginOutcome outcome;
    outcome.answered = answered;
    if (!answered) {
        userRegistryMutex.lock();
        UserRecord *record = findUserRecordByKey(typed);
        if (!record || onlineOnly) {
            userRegistryMutex.unlock();
            cursor.restore();
            NetErrMsg::showError(answer, parent, false);
            return false;
        }
        if (!digestsEqual(digest, record->passwordHash)) {
            userRegistryMutex.unlock();
            cursor.restore();
            serverLoginError(parent, serverLoginText("Chyba přihlášení"),
                             serverLoginText("Uživatel %1 má jiné heslo.").arg(login));
            return false;
        }
        if (record->kind == 'A') {
            LinkedAccount self;
            self.userName = QString::fromUtf8(record->userName);
            self.passwordHash = QString::fromLatin1(digest);
            self.id = record->id;
            self.login2 = record->login2.isEmpty() ? QString() : login;
            outcome.admins = {self};
        } else if (record->kind == 'T') {
            if (record->accounts.isEmpty()) {
                userRegistryMutex.unlock();
                cursor.restore();
                NetErrMsg::showError(answer, parent, false);
                return false;
            }
            outcome.admins = record->accounts;
        } else {
            userRegistryMutex.unlock();
            cursor.restore();
            serverLoginRoleRefused(parent);
            return false;
        }
        return serverLoginFinish(parent, record, outcome, password, cursor);
    }

    const QStringList fields = answer.split(QLatin1Char('#'));
    bool isNumber = false;
    int code = fields.value(0).toInt(&isNumber);
    if (!isNumber)
        code = -100;
    QList<LinkedAccount> admins;
    if (fields.size() >= 5) {
        if (code >= 0 && !parseLinkedAccounts(admins, fields.at(2), fields.at(3)))
            code = -100;
    } else if (code >= 0) {
        code = -100;
    }
    // Only an answer read whole changes what the registry knows of the
    // administrators.
    for (const LinkedAccount &admin : qAsConst(admins))
        updateAccountCredentials(admin.userName.toUtf8(), admin.passwordHash.toLatin1(), admin.login2.toUtf8());
    cursor.restore();
    if (code < 0) {
        serverLoginError(parent, serverLoginText("Chyba přihlášení"), serverLoginCodeText(code, login));
        return false;
    }
    const QString userName = fields.at(4).isEmpty() ? login : fields.at(4);
    const QString role = fields.at(1);
    char kind = 'T';
    if (role == QLatin1String("admin")) {
        LinkedAccount self;
        self.userName = userName;
        self.passwordHash = QString::fromLatin1(digest);
        self.id = code;
        self.login2 = login;
        admins = {self};
        updateAccountCredentials(userName.toUtf8(), digest, typed);
        kind = 'A';
    } else if (role == QLatin1String("teacher")) {
        if (admins.isEmpty()) {
            serverLoginError(parent, serverLoginText("Uživatel bez administrátora"),
                             serverLoginText("Tato verze aplikace Folvex nepodporuje uživatele, kteří nemají "
                                             "žádného administrátora."));
            return false;
        }
    } else {
        serverLoginRoleRefused(parent);
        return false;
    }
    const QString currentAdminName = vq::currentUser().name;
    userRegistryMutex.lock();
    if (kind == 'T') {
        const UserRecord *existing = findUserRecord(userName.toUtf8());
        outcome.roleChanged = existing && existing->kind == 'A';
        admins = orderTeacherAdmins(admins, userName.toUtf8(), existing ? existing->accounts : QList<LinkedAccount>(),
                                    currentAdminName);
    }
    UserRecord *record = recordUserLogin(code, kind, userName.toUtf8(), typed, digest);
    if (!hadRecord && remember && !onlineOnly)
        record->savedPassword = password.toUtf8();
    record->lastLogin = registryTimeNow();
    record->accounts = kind == 'A' ? QList<LinkedAccount>() : admins;
    outcome.admins = admins;
    return serverLoginFinish(parent, record, outcome, password, cursor);
}

} // namespace vq
