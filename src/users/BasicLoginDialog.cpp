#include "users/BasicLoginDialog.h"

#include "app/CredentialStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/WsClient.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"
#include "util/WebAddress.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

namespace {

const char *const basicLoginUserNameKey = "studentUserName";
const char *const basicLoginOldPasswordKey = "studentPassword";

// The credential-store entry of a remembered student password.
QString basicLoginStoreName(const QString &userName)
{
    return QStringLiteral("studentPassword:") + userName;
}

WsClient *basicLoginClient()
{
    return MainWindow::exists() ? MainWindow::instance()->wsClient : nullptr;
}

QString basicLoginTimeText(const UserRecord *record)
{
    return QDateTime::fromMSecsSinceEpoch(record->lastLoginMSecs()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void basicLoginError(QWidget *parent, const QString &text)
{
    MainWindow::critical(parent, QObject::tr("Chyba přihlášení"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

// The code of a login answer: field 0 as a number, -100 when it is none.
int basicLoginCode(const QStringList &fields, int minFields)
{
    bool ok = false;
    const int code = fields.value(0).toInt(&ok);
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
    UserRecord *record = findUserRecordByKey(login.toUtf8());
    return record && record->kind == 'S' ? record : nullptr;
}

// What the registry does once the login stands: saves the record and makes
// its first administrator account the program's web-service identity.
void basicLoginFinishStudent(UserRecord *record)
{
    saveUserRecord(*record);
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
    if (userName.isEmpty() && pass.isEmpty() && completionList.size() == 1) {
        login->setText(completionList.first());
        login->selectAll();
    }
    if (!userName.isEmpty() || !pass.isEmpty()) {
        login->setText(userName);
        passwd->setText(pass);
        remember->setChecked(true);
    }
}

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

void BasicLoginDialog::buildForm()
{
    setObjectName(QStringLiteral("BasicLoginDialog"));
    setWindowTitle(tr("Přihlášení studenta"));
    resize(500, 180);
    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    auto *gridRow = new QHBoxLayout;
    auto *grid = new QGridLayout;
    auto *label = new QLabel(tr("Přihlašovací email:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    login = new QLineEdit(this);
    login->setObjectName(QStringLiteral("login"));
    login->setFocusPolicy(Qt::ClickFocus);
    login->setInputMethodHints(Qt::ImhNoPredictiveText);
    login->setPlaceholderText(tr("Zadejte svůj přihlašovací email"));
    auto *label2 = new QLabel(tr("Heslo:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    passwd = new QLineEdit(this);
    passwd->setObjectName(QStringLiteral("passwd"));
    passwd->setFocusPolicy(Qt::ClickFocus);
    passwd->setEchoMode(QLineEdit::Password);
    passwd->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    grid->addWidget(label, 0, 0);
    grid->addWidget(login, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(passwd, 1, 1);
    gridRow->addLayout(grid);
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    gridRow->addWidget(keybButton);
    outer->addLayout(gridRow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    regButton = new QPushButton(tr("Zaregistrovat"), this);
    regButton->setObjectName(QStringLiteral("regButton"));
    regButton->setAutoDefault(false);
    loginButton = new QPushButton(tr("Přihlásit"), this);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    QFont bold = loginButton->font();
    bold.setWeight(75);
    loginButton->setFont(bold);
    loginButton->setDefault(true);
    buttons->addWidget(regButton);
    buttons->addWidget(loginButton);
    outer->addLayout(buttons);
    serverLoginCheck = new QCheckBox(tr("Přihlásit na server"), this);
    serverLoginCheck->setObjectName(QStringLiteral("serverLoginCheck"));
    serverLoginCheck->setChecked(true);
    serverLoginCheck->setEnabled(false);
    remember = new QCheckBox(tr("Zapamatovat"), this);
    remember->setObjectName(QStringLiteral("remember"));
    outer->addWidget(serverLoginCheck);
    outer->addWidget(remember);
    outer->addStretch();
    QMetaObject::connectSlotsByName(this);
    if (MainWindow::exists())
        MainWindow::instance()->setupFloatKeybButton(keybButton, true);
}

QString BasicLoginDialog::loginText() const
{
    return login->text().trimmed();
}

QString BasicLoginDialog::password() const
{
    return passwd->text();
}

void BasicLoginDialog::on_loginButton_clicked()
{
    const QString name = loginText();
    if (name.isEmpty()) {
        MainWindow::warning(this, tr("Prázdné přihlašovací jméno"), tr("Vyplňte prosím přihlašovací jméno."),
                            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (adminMode) {
        if (adminServerLogin(serverUserId, accountLogin, name, password(), this) == 0)
            accept();
        return;
    }
    const int result = studentServerLogin(serverUserId, accountLogin, name, password(), this);
    if (result == 0) {
        if (remember->isChecked())
            rememberStudentCredentials(name, password());
        else
            rememberStudentCredentials(QString(), QString());
        accept();
    } else if (result == 1) {
        on_regButton_clicked();
    }
}

void BasicLoginDialog::on_regButton_clicked()
{
    const QString address = accountWebAddress(QStringLiteral("/vq/krnl/register.php?regonly&vq_player=student"));
    if (!openWebAddress(QUrl(address)))
        MainWindow::warning(this, tr("Zaregistrovat"),
                            tr("Adresu \"%1\" nelze otevřít: není to webová adresa (http nebo https).").arg(address),
                            QMessageBox::Ok, QMessageBox::NoButton);
}

void BasicLoginDialog::rememberedStudentCredentials(QString &userName, QString &password)
{
    VarnelSettings *store = settingsStore();
    userName = store->value(QLatin1String(basicLoginUserNameKey)).toString();
    password.clear();
    if (userName.isEmpty())
        return;
    bool found = false;
    credentialStoreRead(basicLoginStoreName(userName), password, found);
    // The older scrambled form is not read back: a password is kept only in
    // the credential store, and the old value is dropped at the next change.
}

void BasicLoginDialog::rememberStudentCredentials(const QString &userName, const QString &password)
{
    VarnelSettings *store = settingsStore();
    QString oldName;
    QString oldPassword;
    rememberedStudentCredentials(oldName, oldPassword);
    const bool samePassword = oldPassword.isEmpty() ? password.isEmpty()
                                                    : passwordMatchesDigest(QString::fromLatin1(md5Hex(oldPassword)), password);
    if (oldName == userName && samePassword && !store->contains(QLatin1String(basicLoginOldPasswordKey)))
        return;
    if (!oldName.isEmpty() && oldName != userName)
        credentialStoreDelete(basicLoginStoreName(oldName));
    if (userName.isEmpty())
        store->remove(QLatin1String(basicLoginUserNameKey));
    else
        store->setValue(QLatin1String(basicLoginUserNameKey), userName);
    if (!userName.isEmpty()) {
        if (password.isEmpty())
            credentialStoreDelete(basicLoginStoreName(userName));
        else
            credentialStoreWrite(basicLoginStoreName(userName), password);
    }
    store->remove(QLatin1String(basicLoginOldPasswordKey));
    store->sync();
}

bool parseLinkedAccounts(QList<LinkedAccount> &accounts, const QString &list1, const QString &list2)
{
    accounts.clear();
    const QStringList items1 = list1.split(QLatin1Char('|'));
    const QStringList items2 = list2.split(QLatin1Char('|'));
    if (items1.size() != items2.size())
        return false;
    for (int i = items1.size() - 1; i >= 0; --i) {
        const QString &a = items1.at(i);
        const QString &b = items2.at(i);
        if (a.isEmpty() && b.isEmpty())
            continue;
        if (a.isEmpty())
            return false;
        const int colonA = a.indexOf(QLatin1Char(':'));
        const int colonB = b.indexOf(QLatin1Char(':'));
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
        accounts.prepend(account);
    }
    return true;
}

int studentServerLogin(int &userId, QString &userName, const QString &login, const QString &password,
                       QWidget *parent)
{
    prepareUserRegistryKey();
    // The registry is not held during the server's answer: the web-service
    // client is always taken before the registry, never the other way round.
    QString lastLogin;
    {
        QMutexLocker lock(&userRegistryMutex);
        loadUserRegistry();
        const UserRecord *record = studentUserRecord(login);
        if (record && record->lastLogin)
            lastLogin = basicLoginTimeText(record);
    }
    const QByteArray digest = md5Hex(password);
    QString answer;
    WsClient *client = basicLoginClient();
    const bool answered = client && client->loginStudent(answer, QString::fromLatin1(digest), login, lastLogin);
    if (!answered) {
        if (answer.isEmpty())
            answer = QStringLiteral("soap_code=%1").arg(WsClient::noConnectionCode);
        userRegistryMutex.lock();
        // Looked up again: the registry may have changed while the server
        // was asked.
        UserRecord *record = studentUserRecord(login);
        if (record && !passwordMatchesDigest(QString::fromLatin1(record->passwordHash), password)) {
            userRegistryMutex.unlock();
            basicLoginError(parent, QObject::tr("Uživatel %1 má jiné heslo.").arg(login));
            return -1;
        }
        if (!offlineLoginAllowed(record, password)) {
            userRegistryMutex.unlock();
            NetErrMsg::showError(answer, parent, false);
            return -1;
        }
        // Offline: the registry confirms the student.
        userId = record->id;
        userName = QString::fromUtf8(record->userName);
        basicLoginFinishStudent(record);
        return 0;
    }

    const QStringList fields = answer.split(QLatin1Char('#'));
    int code = basicLoginCode(fields, 4);
    QList<LinkedAccount> accounts;
    if (fields.size() >= 4 && code >= 0 && (!parseLinkedAccounts(accounts, fields.at(1), fields.at(2)) || accounts.isEmpty()))
        code = -100;
    if (code == -3 || code == -4)
        return MainWindow::critical(parent, QObject::tr("Chyba přihlášení"),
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
    userName = fields.at(3).isEmpty() ? login : fields.at(3);
    userId = code;
    userRegistryMutex.lock();
    UserRecord *stored = recordUserLogin(code, 'S', userName.toUtf8(), login.toUtf8(), digest);
    stored->lastLogin = registryTimeNow();
    stored->accounts = accounts;
    basicLoginFinishStudent(stored);
    return 0;
}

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
    WsClient *client = basicLoginClient();
    if (!client || !client->login2(answer, QString::fromLatin1(digest), login, lastLogin)) {
        if (answer.isEmpty())
            answer = QStringLiteral("soap_code=%1").arg(WsClient::noConnectionCode);
        NetErrMsg::showError(answer, parent, false);
        return -1;
    }
    const QStringList fields = answer.split(QLatin1Char('#'));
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
    {
        QMutexLocker lock(&userRegistryMutex);
        UserRecord *stored = recordUserLogin(code, 'A', account.toUtf8(), login.toUtf8(), digest);
        stored->lastLogin = registryTimeNow();
        stored->accounts.clear();
        saveUserRecord(*stored);
    }
    userId = code;
    userName = account;
    return 0;
}

} // namespace vq

#include "moc_BasicLoginDialog.cpp"
