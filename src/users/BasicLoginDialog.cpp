/*
 * Logs a student or an administrator in at the web service and keeps the local traces of it: the
 * user registry, the remembered password and the program's current credentials. The dialog
 * collects name and password, then hands them to studentServerLogin or adminServerLogin, which
 * work without the dialog's fields. Both read the last login time from the registry, release its
 * mutex, ask the server, and lock again to record the result. Only the student's login can fall
 * back to the registry when the server gives no answer. Remembered passwords go to the credential
 * store, with a table in memory for those it did not take.
 */
#include "users/BasicLoginDialog.h"

#include "app/AppWindow.h"
#include "app/CredentialStore.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "users/SettingScramble.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"
#include "util/WebAddress.h"

#include "ui_BasicLoginDialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHash>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace vq {

namespace {

const char *const basicLoginUserNameKey = "studentUserName";
const char *const basicLoginOldPasswordKey = "studentPassword";

// The credential-store entry of a remembered student password.
QString basicLoginStoreName(const QString &userName)
{
    return QStringLiteral("studentPassword:") + userName;
}

// Remembered passwords that no credential store took: kept for this run.
QHash<QString, QString> &basicLoginRunPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

// A login's text answer, waited for off the GUI thread (ServiceWait::askText).
int basicLoginAsk(QWidget *parent, QString &answer, std::function<bool(WsClient &, QString &)> operation)
{
    // Without a main window an empty client handle is passed on, so the login functions need no
    // check of their own.
    return ServiceWait::askText(parent,
                                MainWindow::exists() ? MainWindow::instance()->wsClientHandle()
                                                     : QSharedPointer<WsClient>(),
                                answer, std::move(operation));
}

QString basicLoginTimeText(const UserRecord *record)
{
    return QDateTime::fromMSecsSinceEpoch(record->lastLoginMSecs()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void basicLoginError(QWidget *parent, const QString &text)
{
    prompts::critical(parent, QObject::tr("Chyba přihlášení"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

// The code of a login answer: field 0 as a number, -100 when it is none.
int basicLoginCode(const QStringList &fields, int minFields)
{
    bool ok = false;
    const int code = fields.value(0).toInt(&ok);
    // A short answer may carry only an error: with minFields 4, "-3" gives -3, but "17" gives
    // -100, since a success must bring its other fields. "17#a#b#c" gives 17, and a first field
    // that is no number gives -100 in both cases.
    if (fields.size() >= minFields)
        return ok ? code : -100;
    return ok && code < 0 ? code : -100;
}

// The message of a failed login's code that both logins show alike.
QString basicLoginCodeText(int code)
{
    switch (code) {
    case -100:
        return QObject::tr("Data vrácená serverem mají neznámý formát.");
    case -2:
        return QObject::tr("Přihlašování skončilo chybou při zavírání databázového spojení.");
    case -1:
        return QObject::tr("Při přihlašování se vyskytla neznámá chyba.");
    default:
        return QObject::tr("Přihlášení se nezdařilo - chyba %1.").arg(code);
    }
}

// The stored student of that login, or none; the registry mutex is held.
UserRecord *studentUserRecord(const QString &login)
{
    // An administrator's record, kept with kind 'A', is treated as absent, so it cannot serve for
    // a student's offline login.
    UserRecord *record = findUserRecordByKey(login.toUtf8());
    return record && record->kind == 'S' ? record : nullptr;
}

// What the registry does once the login stands: saves the record and makes
// its first administrator account the program's web-service identity.
void basicLoginFinishStudent(UserRecord *record)
{
    // The caller must hold userRegistryMutex, and this function releases it. The record pointer is
    // used only before the unlock; what is needed later is copied into credentials first.
    saveUserRecord(*record);
    // value(0) yields a default account when the record has none, which can happen after an
    // offline login; the credentials' name, login and password are then taken from that default.
    const LinkedAccount first = record->accounts.value(0);
    UserCredentials credentials = vq::currentUser();
    credentials.name = first.userName;
    credentials.login = first.login2.isEmpty() ? first.userName : first.login2;
    credentials.password = first.passwordHash;
    userRegistryMutex.unlock();
    vq::setCurrentUser(credentials);
}

} // namespace

QString accountWebAddress(const QString &pathAndQuery)
{
    QString base = settingsStore()->value(QStringLiteral("accountWebAddress")).toString().trimmed();
    if (base.isEmpty())
        base = QStringLiteral("https://www.quorvel.cz");
    // Paths passed in begin with a slash, so every trailing slash of the configured base is
    // dropped, even two in a row, to avoid a doubled one at the joint.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + pathAndQuery;
}

BasicLoginDialog::BasicLoginDialog(QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    completionList = rememberedStudentLogins();
    QString userName;
    QString pass;
    rememberedStudentCredentials(userName, pass);
    // With no remembered credentials but exactly one known login, that name is offered selected,
    // so that typing replaces it.
    if (userName.isEmpty() && pass.isEmpty() && completionList.size() == 1) {
        login->setText(completionList.first());
        login->selectAll();
    }
    // The box starts ticked because these credentials came from storage; leaving it unticked would
    // make the next successful login forget them.
    if (!userName.isEmpty() || !pass.isEmpty()) {
        login->setText(userName);
        passwd->setText(pass);
        remember->setChecked(true);
    }
    if (!completionList.isEmpty()) {
        connect(login, &QLineEdit::selectionChanged, this, &BasicLoginDialog::slot_login_selectionChanged);
        connect(login, &QLineEdit::textEdited, this, &BasicLoginDialog::slot_login_textEdited);
    }
    // Set after the field is filled, so that the first edit is compared with the text the user
    // actually sees.
    lastCompletionIndex = 0;
    lastCompletion = login->text();
    typedLength = lastCompletion.size();
}

void BasicLoginDialog::slot_login_selectionChanged()
{
    // With a completed tail selected, the user's own part ends where the selection starts: "anna"
    // with "na" selected gives 2. Without a selection the whole text counts as typed.
    typedLength = login->hasSelectedText() ? login->selectionStart() : login->text().size();
}

// Completes the typed text from completionList and selects the added tail, so that the next key
// overwrites it. With "anna" and "anton" in the list, typing "an" shows "anna" with "na" selected;
// typing "t" then leaves "ant", which becomes "anton" with "on" selected.
void BasicLoginDialog::slot_login_textEdited(const QString &text)
{
    const int previousLength = typedLength;
    typedLength = text.size();
    // Completion happens only with the cursor at the end, so an edit inside the name is left
    // alone. The comparison with the last entry also guarantees that the search below finds an
    // index within the list.
    if (text.isEmpty() || login->cursorPosition() != text.size() || completionList.isEmpty()
        || completionList.last() < text) {
        lastCompletion = text;
        return;
    }
    // The binary search needs completionList in ascending order. It finds the first entry not less
    // than the text; if that one does not start with the text, no other entry does.
    int index = int(std::lower_bound(completionList.constBegin(), completionList.constEnd(), text)
                    - completionList.constBegin());
    if (!completionList.at(index).startsWith(text)) {
        lastCompletion = text;
        return;
    }
    // The completion last offered wins over an earlier entry that fits too.
    if (index < lastCompletionIndex && lastCompletionIndex < completionList.size()
        && completionList.at(lastCompletionIndex).startsWith(text))
        index = lastCompletionIndex;
    const QString &entry = completionList.at(index);
    if (entry == text) {
        lastCompletion = text;
        return;
    }
    // After a deletion the tail just removed is not offered again.
    if (entry == lastCompletion && text.size() <= previousLength)
        return;
    // Deleting the selected "na" from "anna" leaves "an" with length 2 and a previous length of 2,
    // so the test above stops. Typing another "n" gives length 3 and reaches this line, which
    // offers "anna" again.
    lastCompletionIndex = index;
    lastCompletion = entry;
    // Signals stay blocked while text and selection are set; otherwise slot_login_selectionChanged
    // could replace typedLength before setSelection uses it.
    const QSignalBlocker blocker(login);
    login->setText(entry);
    login->setSelection(typedLength, entry.size() - typedLength);
}

// The login is fixed by the caller, so neither completion nor remembered credentials are set up,
// and registering and remembering are hidden.
BasicLoginDialog::BasicLoginDialog(const QString &loginName, QWidget *parent)
    : QDialog(parent)
    , adminMode(true)
{
    buildForm();
    setWindowTitle(tr("Přihlášení admina"));
    login->setText(loginName);
    login->setEnabled(false);
    regButton->hide();
    remember->hide();
}

BasicLoginDialog::~BasicLoginDialog()
{
    delete ui;
}

void BasicLoginDialog::buildForm()
{
    ui = new Ui::BasicLoginDialog;
    ui->setupUi(this);
    // The widgets belong to the dialog through setupUi; these members are plain pointers to them
    // and must not be deleted separately.
    login = ui->login;
    passwd = ui->passwd;
    regButton = ui->regButton;
    loginButton = ui->loginButton;
    serverLoginCheck = ui->serverLoginCheck;
    remember = ui->remember;
    keybButton = ui->keybButton;
    if (appwindow::exists())
        floatkeyboard::setupButton(keybButton, true);
}

QString BasicLoginDialog::loginText() const
{
    return login->text().trimmed();
}

QString BasicLoginDialog::password() const
{
    // Unlike the login, the password is not trimmed: a space at either end changes its digest.
    return passwd->text();
}

void BasicLoginDialog::on_loginButton_clicked()
{
    const QString name = loginText();
    if (name.isEmpty()) {
        prompts::warning(this, tr("Prázdné přihlašovací jméno"), tr("Vyplňte prosím přihlašovací jméno."),
                            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // The window keeps running while the server is asked: no second login
    // meanwhile, and a dialog closed during the wait stays closed.
    QPointer<BasicLoginDialog> self(this);
    bool closedMeanwhile = false;
    // The lambda writes to a local variable by reference, so the connection must not outlive this
    // call. It is cut in asked, or disappears with the dialog if that is destroyed during the
    // wait.
    const QMetaObject::Connection closing
        = connect(this, &QDialog::finished, this, [&closedMeanwhile] { closedMeanwhile = true; });
    loginButton->setEnabled(false);
    // To be called once after each wait. It tests self before touching a member, restores the
    // button and tells whether the dialog is still open.
    const auto asked = [&self, &closedMeanwhile, closing, this] {
        if (!self)
            return false;
        disconnect(closing);
        loginButton->setEnabled(true);
        return !closedMeanwhile;
    };
    if (adminMode) {
        const int result = adminServerLogin(serverUserId, accountLogin, name, password(), this);
        // asked() stands first so that the button is enabled again after a failed login too.
        if (asked() && result == 0)
            accept();
        return;
    }
    const int result = studentServerLogin(serverUserId, accountLogin, name, password(), this, &loggedInOnline);
    if (!asked())
        return;
    if (result == 0) {
        // A successful login with the box unticked clears what was remembered earlier, under
        // whatever name.
        if (!remember->isChecked()) {
            rememberStudentCredentials(QString(), QString());
        } else if (!rememberStudentCredentials(name, password())) {
            // The login itself stands; only the remembering failed, so the dialog still accepts
            // after the warning.
            remember->setChecked(false);
            prompts::warning(this, tr("Zapamatovat"),
                             tr("Heslo nelze na tomto počítači zapamatovat: není zde dostupné zabezpečené úložiště "
                                "hesel. Při příštím spuštění ho bude třeba zadat znovu."));
        }
        accept();
    } else if (result == 1) {
        // Result 1 means the user chose to register; the page is opened and the dialog stays for a
        // later login.
        on_regButton_clicked();
    }
}

void BasicLoginDialog::on_regButton_clicked()
{
    const QString address = accountWebAddress(QStringLiteral("/vq/krnl/register.php?regonly&vq_player=student"));
    if (!openWebAddress(QUrl(address)))
        prompts::warning(this, tr("Zaregistrovat"),
                            tr("Adresu \"%1\" nelze otevřít: není to webová adresa (http nebo https).").arg(address),
                            QMessageBox::Ok, QMessageBox::NoButton);
}

// Looks for the password in the credential store, then in the table for this run, then under the
// older settings key. It is more than a read: finding the older form moves it and changes the
// settings, which also happens when rememberStudentCredentials calls it.
void BasicLoginDialog::rememberedStudentCredentials(QString &userName, QString &password)
{
    VarnelSettings *store = settingsStore();
    userName = store->value(QLatin1String(basicLoginUserNameKey)).toString();
    password.clear();
    // Passwords are filed under the user name, so without a name there is nothing to look up.
    if (userName.isEmpty())
        return;
    bool found = false;
    if (credentialStoreRead(basicLoginStoreName(userName), password, found) && found)
        return;
    password = basicLoginRunPasswords().value(userName);
    if (!password.isEmpty() || !store->contains(QLatin1String(basicLoginOldPasswordKey)))
        return;
    // The older scrambled form is read once and moved into the credential
    // store; where none answers it is kept for this run only. It leaves the
    // settings at once either way.
    password = unscrambleSettingText(store->value(QLatin1String(basicLoginOldPasswordKey)).toString());
    store->remove(QLatin1String(basicLoginOldPasswordKey));
    store->sync();
    if (!credentialStoreWrite(basicLoginStoreName(userName), password))
        basicLoginRunPasswords().insert(userName, password);
}

bool BasicLoginDialog::rememberStudentCredentials(const QString &userName, const QString &password)
{
    VarnelSettings *store = settingsStore();
    QString oldName;
    QString oldPassword;
    // Loading the old pair first also moves an older scrambled password, so the comparisons below
    // work with its current place.
    rememberedStudentCredentials(oldName, oldPassword);
    // An empty old password is handled apart, so that it matches only an empty new one and is not
    // compared through a digest.
    const bool samePassword = oldPassword.isEmpty() ? password.isEmpty()
                                                    : passwordMatchesDigest(QString::fromLatin1(md5Hex(oldPassword)), password);
    // A password held for this run only is not remembered yet: it goes
    // through the store again.
    const bool heldForRunOnly = basicLoginRunPasswords().contains(oldName);
    // When name and password are unchanged and properly stored, nothing is written at all.
    if (oldName == userName && samePassword && !heldForRunOnly
        && !store->contains(QLatin1String(basicLoginOldPasswordKey)))
        return true;
    // Only one login is remembered at a time, so another name, or an empty one, removes the
    // previous entry from both places.
    if (!oldName.isEmpty() && oldName != userName) {
        credentialStoreDelete(basicLoginStoreName(oldName));
        basicLoginRunPasswords().remove(oldName);
    }
    bool kept = true;
    if (!userName.isEmpty()) {
        // The run-only copy goes before the store is tried. If the write fails, neither the
        // password nor, below, the user name remains.
        basicLoginRunPasswords().remove(userName);
        // An empty password removes the store entry but does not count as a failure, so the user
        // name is still kept.
        if (password.isEmpty())
            credentialStoreDelete(basicLoginStoreName(userName));
        else
            kept = credentialStoreWrite(basicLoginStoreName(userName), password);
    }
    // Without a store nothing is remembered: a login kept alone would tick
    // the box at the next start over an empty password.
    if (userName.isEmpty() || !kept)
        store->remove(QLatin1String(basicLoginUserNameKey));
    else
        store->setValue(QLatin1String(basicLoginUserNameKey), userName);
    store->remove(QLatin1String(basicLoginOldPasswordKey));
    store->sync();
    return kept;
}

// Joins two parallel lists: list1 holds "name:hash" items and list2 "id:login" items in the same
// order, separated by '|'. "anna:h1|petr:h2" with "5:|7:pk" gives anna with id 5 and login2
// "anna", and petr with id 7 and login2 "pk".
bool parseLinkedAccounts(QList<LinkedAccount> &accounts, const QString &list1, const QString &list2)
{
    // Nothing of a list that breaks off is given out.
    accounts.clear();
    QList<LinkedAccount> read;
    const QStringList items1 = list1.split(QLatin1Char('|'));
    const QStringList items2 = list2.split(QLatin1Char('|'));
    if (items1.size() != items2.size())
        return false;
    // Going backwards and prepending keeps the accounts in list order, which matters because
    // basicLoginFinishStudent uses the first one.
    for (int i = items1.size() - 1; i >= 0; --i) {
        const QString &a = items1.at(i);
        const QString &b = items2.at(i);
        // A pair empty on both sides, as a trailing '|' leaves behind, is skipped; an item missing
        // on one side only fails the whole list.
        if (a.isEmpty() && b.isEmpty())
            continue;
        if (a.isEmpty())
            return false;
        const int colonA = a.indexOf(QLatin1Char(':'));
        const int colonB = b.indexOf(QLatin1Char(':'));
        // A missing colon gives -1 and a colon in front gives 0; both mean that the name or the id
        // is absent.
        if (colonA < 1 || colonB < 1)
            return false;
        LinkedAccount account;
        account.userName = a.left(colonA);
        account.passwordHash = a.mid(colonA + 1);
        if (account.passwordHash.isEmpty())
            return false;
        bool ok = false;
        account.id = b.left(colonB).toInt(&ok);
        if (!ok)
            return false;
        account.login2 = b.mid(colonB + 1);
        if (account.login2.isEmpty())
            account.login2 = account.userName;
        read.prepend(account);
    }
    accounts = read;
    return true;
}

int studentServerLogin(int &userId, QString &userName, const QString &login, const QString &password,
                       QWidget *parent, bool *reachedServer)
{
    prepareUserRegistryKey();
    // The registry is not held during the server's answer: the web-service
    // client is always taken before the registry, never the other way round.
    QString lastLogin;
    {
        QMutexLocker lock(&userRegistryMutex);
        loadUserRegistry();
        const UserRecord *record = studentUserRecord(login);
        // A record without a login time leaves lastLogin empty, the same as for an unknown
        // student.
        if (record && record->lastLogin)
            lastLogin = basicLoginTimeText(record);
    }
    const QByteArray digest = md5Hex(password);
    QString answer;
    const QString digestText = QString::fromLatin1(digest);
    const int asked = basicLoginAsk(parent, answer, [digestText, login, lastLogin](WsClient &client, QString &text) {
        return client.loginStudent(text, digestText, login, lastLogin);
    });
    // A negative result ends the login without a message from here, and leaves the caller's
    // reachedServer flag as it was.
    if (asked < 0)
        return -1;
    if (reachedServer)
        *reachedServer = asked > 0;
    if (asked == 0) {
        // Locked by hand instead of with a QMutexLocker, because basicLoginFinishStudent does the
        // unlocking on success. Each failing branch below must unlock itself, and does so before
        // its message box waits for the user.
        userRegistryMutex.lock();
        // Looked up again: the registry may have changed while the server
        // was asked.
        UserRecord *record = studentUserRecord(login);
        if (record && !passwordMatchesDigest(QString::fromLatin1(record->passwordHash), password)) {
            userRegistryMutex.unlock();
            basicLoginError(parent, QObject::tr("Uživatel %1 má jiné heslo.").arg(login));
            return -1;
        }
        // The record can still be null here, and it is dereferenced once this check passes, so
        // offlineLoginAllowed must refuse a null record.
        if (!offlineLoginAllowed(record, password)) {
            userRegistryMutex.unlock();
            NetErrMsg::showError(answer, parent, false);
            return -1;
        }
        // Offline: the registry confirms the student.
        userId = record->id;
        // Copied before the mutex is released in the next call. The record's lastLogin stays
        // unchanged, so an offline login does not alter the time later sent to the server.
        userName = QString::fromUtf8(record->userName);
        basicLoginFinishStudent(record);
        return 0;
    }

    // A successful answer reads id#list1#list2#name. "17#anna:h1#5:#" gives user id 17 and one
    // account, and its empty last field makes the typed login serve as the user name.
    const QStringList fields = answer.split(QLatin1Char('#'));
    int code = basicLoginCode(fields, 4);
    QList<LinkedAccount> accounts;
    // A success without a readable administrator account is turned into the format error, so the
    // code below can rely on at least one account.
    if (fields.size() >= 4 && code >= 0 && (!parseLinkedAccounts(accounts, fields.at(1), fields.at(2)) || accounts.isEmpty()))
        code = -100;
    // Only an answer read whole changes what the registry keeps of the
    // administrators.
    if (code >= 0) {
        for (const LinkedAccount &account : qAsConst(accounts))
            updateAccountCredentials(account.userName.toUtf8(), account.passwordHash.toLatin1(),
                                     account.login2.toUtf8());
    }
    // These two codes are handled before the general failure branch because only they offer
    // registration, which is the source of return value 1.
    if (code == -3 || code == -4)
        return prompts::critical(parent, QObject::tr("Chyba přihlášení"),
                                    QObject::tr("Uživatel %1 je neznámý nebo má jiné heslo.\nZaregistrovat?").arg(login),
                                    QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton)
                       == QMessageBox::Yes
                   ? 1
                   : -1;
    if (code < 0) {
        if (code == -9)
            basicLoginError(parent, QObject::tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte."));
        else if (code == -5)
            basicLoginError(parent, QObject::tr("Uživatel %1 není student.").arg(login));
        else
            basicLoginError(parent, basicLoginCodeText(code));
        return -1;
    }
    // Field 3 exists here: basicLoginCode gives a non-negative code only for an answer with at
    // least four fields.
    userName = fields.at(3).isEmpty() ? login : fields.at(3);
    userId = code;
    // The mutex stays locked from the lookup until basicLoginFinishStudent has saved the record,
    // so the pointer is not used while the registry is open to others.
    userRegistryMutex.lock();
    UserRecord *stored = recordUserLogin(code, 'S', userName.toUtf8(), login.toUtf8(), digest);
    stored->lastLogin = registryTimeNow();
    stored->accounts = accounts;
    basicLoginFinishStudent(stored);
    return 0;
}

// Follows the student's login but has no offline branch: without a server answer it fails. It also
// does not call setCurrentUser itself.
int adminServerLogin(int &userId, QString &userName, const QString &login, const QString &password,
                     QWidget *parent)
{
    prepareUserRegistryKey();
    QString lastLogin;
    {
        QMutexLocker lock(&userRegistryMutex);
        loadUserRegistry();
        if (const UserRecord *record = findUserRecordByKey(login.toUtf8()))
            lastLogin = basicLoginTimeText(record);
    }
    const QByteArray digest = md5Hex(password);
    QString answer;
    const QString digestText = QString::fromLatin1(digest);
    const int asked = basicLoginAsk(parent, answer, [digestText, login, lastLogin](WsClient &client, QString &text) {
        return client.login2(text, digestText, login, lastLogin);
    });
    if (asked < 0)
        return -1;
    if (asked == 0) {
        NetErrMsg::showError(answer, parent, false);
        return -1;
    }
    const QStringList fields = answer.split(QLatin1Char('#'));
    // Five fields are required because the role is read from field 1 and the account name from
    // field 4.
    const int code = basicLoginCode(fields, 5);
    if (code < 0) {
        if (code == -3 || code == -4)
            basicLoginError(parent, QObject::tr("Uživatel %1 je neznámý nebo má jiné heslo.").arg(login));
        else
            basicLoginError(parent, basicLoginCodeText(code));
        return -1;
    }
    if (fields.at(1) != QLatin1String("admin")) {
        basicLoginError(parent, QObject::tr("Nejste administrátor."));
        return -1;
    }
    const QString account = fields.at(4).isEmpty() ? login : fields.at(4);
    // The account is updated before the registry mutex is taken, as in the student's login.
    updateAccountCredentials(account.toUtf8(), digest, login.toUtf8());
    {
        QMutexLocker lock(&userRegistryMutex);
        UserRecord *stored = recordUserLogin(code, 'A', account.toUtf8(), login.toUtf8(), digest);
        stored->lastLogin = registryTimeNow();
        // Linked accounts belong to student records, so any left under this record are dropped
        // before saving.
        stored->accounts.clear();
        saveUserRecord(*stored);
    }
    // The outputs are written only on success; after a failure the caller's values are unchanged.
    userId = code;
    userName = account;
    return 0;
}

} // namespace vq

#include "moc_BasicLoginDialog.cpp"
