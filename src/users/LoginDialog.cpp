#include "users/LoginDialog.h"

#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GetOnlineUsersThread.h"
#include "net/NetErrMsg.h"
#include "net/OnlineUsers.h"
#include "net/ServiceWait.h"
#include "titledb/VarnelFile.h"
#include "users/BasicLoginDialog.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <optional>

namespace vq {

const QString anonymousLogin = QStringLiteral("Anonymous");
const QString anonymousPasswordDigest = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");

QSet<QString> LoginDialog::checkedLogins;
QString LoginDialog::checkedFor;
bool LoginDialog::firstDialog = true;

namespace {

QPixmap loginDialogAvatar(const QString &resource)
{
    const QPixmap picture(resource);
    return picture.isNull() ? picture : picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool isListedStudentRole(const QString &role)
{
    return !role.isEmpty() && role.compare(QLatin1String("student"), Qt::CaseInsensitive) == 0;
}

bool isDeactivatedTitleLogin(const QString &login)
{
    return login.left(11).compare(QLatin1String("DEACTIVATED"), Qt::CaseInsensitive) == 0;
}

} // namespace

FileUser anonymousUser()
{
    FileUser user;
    user.login = anonymousLogin;
    user.passwd = anonymousPasswordDigest;
    user.color = QColor(127, 127, 127);
    user.setAvatar(loginDialogAvatar(QStringLiteral(":/general/resources/images/anonym.png")));
    user.role = QStringLiteral("student");
    user.id = -1;
    user.share = false;
    user.hidden = false;
    return user;
}

LoginDialog::LoginDialog(QSqlDatabase *db, QWidget *parent)
    : QDialog(parent)
    , database(db)
{
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(tr("Přihlášení"));
    resize(437, 311);
    auto *outer = new QVBoxLayout(this);
    loginLabel = new QLabel(tr("Uživatelé"), this);
    loginLabel->setObjectName(QStringLiteral("loginLabel"));
    loginLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(loginLabel);
    loginList = new QListWidget(this);
    loginList->setObjectName(QStringLiteral("loginList"));
    loginList->setIconSize(QSize(64, 64));
    outer->addWidget(loginList);
    auto *row = new QHBoxLayout;
    serverLoginCheck = new QCheckBox(tr("Přihlásit na server"), this);
    serverLoginCheck->setObjectName(QStringLiteral("serverLoginCheck"));
    serverLoginCheck->setChecked(true);
    row->addWidget(serverLoginCheck);
    row->addStretch();
    labelLostPasswd = new QLabel(this);
    labelLostPasswd->setObjectName(QStringLiteral("labelLostPasswd"));
    labelLostPasswd->setTextFormat(Qt::RichText);
    labelLostPasswd->setOpenExternalLinks(true);
    labelLostPasswd->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(accountWebAddress(QStringLiteral("/vq/krnl/reset_passwd.php")).toHtmlEscaped(),
                                      tr("Zapomenuté heslo")));
    row->addWidget(labelLostPasswd);
    row->addStretch();
    loginButton = new QPushButton(tr("Přihlásit"), this);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    row->addWidget(loginButton);
    outer->addLayout(row);
    setTabOrder(loginList, loginButton);
    setTabOrder(loginButton, serverLoginCheck);
    QMetaObject::connectSlotsByName(this);

    serverCredentials = vq::currentUser();
    anonymousEntry = anonymousUser();
    serverAccount = serverAccountUser();
    // Hidden users are not read; deactivated ones and students are left out.
    bool askServer = false;
    for (const FileUser &user : readTitleUsers()) {
        if (isDeactivatedTitleLogin(user.login))
            continue;
        const QString role = titleUserRole(user);
        if (isListedStudentRole(role))
            continue;
        if (role.isEmpty() && (!checkedLogins.contains(user.login) || checkedFor != serverCredentials.name))
            askServer = true;
        listedUsers.append(user);
    }
    startOnlineUsersThread(askServer);
}

LoginDialog::~LoginDialog()
{
    // A fetch still waiting for the service goes by itself when it ends.
    ServiceWait::release(onlineUsersThread);
    delete selectedUser;
    delete serverAccount;
}

void LoginDialog::startOnlineUsersThread(bool needed)
{
    // The first dialog of the run asks only when nothing is known yet; a
    // request cannot be signed without the account's name.
    const bool ask = needed && !serverCredentials.name.isEmpty() && (!firstDialog || onlineUsersUnknown());
    firstDialog = false;
    if (!ask)
        return;
    onlineUsersThread = new GetOnlineUsersThread(serverCredentials.name, serverCredentials.password);
    onlineUsersThread->start(QThread::InheritPriority);
}

QString LoginDialog::titleUserRole(const FileUser &user) const
{
    const QString serverRole = onlineUserState(user.login);
    if (serverRole.isEmpty())
        return user.role;
    if (serverRole != user.role) {
        if (database)
            VarnelFile::setUserRole(user.login, serverRole, *database);
        else if (openTitle && openTitle->hasConnection())
            openTitle->setUserRole(user.login, serverRole);
    }
    return serverRole;
}

bool LoginDialog::takeOnlineUsersResult()
{
    if (!onlineUsersThread)
        return true;
    GetOnlineUsersThread *thread = onlineUsersThread;
    QPointer<LoginDialog> self(this);
    const ServiceWait::Outcome outcome = ServiceWait::waitUntil(this, [thread] { return thread->isFinished(); });
    if (!self)
        return false;
    if (outcome == ServiceWait::Cancelled) {
        // Given up: the users are listed with their stored roles.
        ServiceWait::release(thread);
        onlineUsersThread = nullptr;
        return true;
    }
    const bool succeeded = onlineUsersThread->succeeded();
    delete onlineUsersThread;
    onlineUsersThread = nullptr;
    if (!succeeded)
        return true;
    QStringList stillWithoutRole;
    for (int i = listedUsers.size() - 1; i >= 0; --i) {
        const FileUser &user = listedUsers.at(i);
        const QString role = titleUserRole(user);
        if (isListedStudentRole(role))
            listedUsers.removeAt(i);
        else if (role.isEmpty())
            stillWithoutRole.prepend(user.login);
    }
    if (!stillWithoutRole.isEmpty() && checkedFor != serverCredentials.name) {
        checkedFor = serverCredentials.name;
        checkedLogins.clear();
    }
    for (const QString &login : qAsConst(stillWithoutRole))
        checkedLogins.insert(login);
    return true;
}

void LoginDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QMetaObject::invokeMethod(this, "loadUsers", Qt::QueuedConnection);
}

QList<FileUser> LoginDialog::readTitleUsers() const
{
    // The dialog's own title file, else the open title's.
    if (!database && !(openTitle && openTitle->hasConnection()))
        return QList<FileUser>();
    if (database && !database->isOpen())
        return QList<FileUser>();
    return VarnelFile::readUsers(QString(), database, false);
}

FileUser *LoginDialog::serverAccountUser() const
{
    const UserCredentials &web = serverCredentials;
    if (web.name.isEmpty() || web.login.isEmpty() || web.password.isEmpty())
        return nullptr;
    auto *user = new FileUser;
    user->login = web.name;
    user->login2 = web.login;
    user->passwd = web.password;
    user->color = QColor(127, 127, 127);
    user->setAvatar(loginDialogAvatar(QStringLiteral(":/general/resources/images/admin.png")));
    user->role = QStringLiteral("admin");
    user->id = -1;
    return user;
}

void LoginDialog::loadUsers()
{
    if (usersLoaded)
        return;
    usersLoaded = true;
    // The dialog may go while the service is waited for.
    if (!takeOnlineUsersResult())
        return;
    listedUsers.prepend(anonymousEntry);
    if (serverAccount)
        listedUsers.insert(1, *serverAccount);
    for (const FileUser &user : qAsConst(listedUsers))
        addUserItem(user);
    loginList->setCurrentRow(0);
}

void LoginDialog::addUserItem(const FileUser &user)
{
    const QString shown = user.login2.isEmpty() ? user.login : user.login2;
    auto *item = new QListWidgetItem(QIcon(user.avatarPixmap()), shown, loginList);
    item->setData(Qt::UserRole + 1, user.login);
    item->setData(Qt::UserRole + 2, user.passwd);
    item->setData(Qt::UserRole + 3, user.color);
    item->setData(Qt::UserRole + 4, user.avatar);
    item->setData(Qt::UserRole + 5, user.role);
    item->setData(Qt::UserRole + 6, shown);
    item->setData(Qt::UserRole + 7, user.id);
}

void LoginDialog::clearSelectedUser()
{
    delete selectedUser;
    selectedUser = nullptr;
}

void LoginDialog::takeCurrentUser()
{
    clearSelectedUser();
    const QListWidgetItem *item = loginList->currentItem();
    if (!item)
        return;
    selectedUser = new FileUser;
    selectedUser->login = item->data(Qt::UserRole + 1).toString();
    selectedUser->login2 = item->data(Qt::UserRole + 6).toString();
    selectedUser->passwd = item->data(Qt::UserRole + 2).toString();
    selectedUser->id = item->data(Qt::UserRole + 7).toInt();
    const QVariant colour = item->data(Qt::UserRole + 3);
    selectedUser->color = colour.canConvert<QColor>() ? colour.value<QColor>() : QColor();
    selectedUser->avatar = item->data(Qt::UserRole + 4).toString();
    selectedUser->role = item->data(Qt::UserRole + 5).toString();
    selectedUser->share = true;
    selectedUser->hidden = false;
}

void LoginDialog::on_loginList_itemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
    on_loginButton_clicked();
}

void LoginDialog::on_loginList_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
}

void LoginDialog::on_loginButton_clicked()
{
    takeCurrentUser();
    if (!selectedUser)
        return;
    MainWindow *window = MainWindow::existing();
    if (selectedUser->login == anonymousLogin) {
        if (window)
            window->setCurrentUser(*selectedUser, QString());
        accept();
        return;
    }
    PasswordDialog prompt(selectedUser, this);
    prompt.setWindowTitle(tr("Heslo pro uživatele: ")
                          + (selectedUser->login2.isEmpty() ? selectedUser->login : selectedUser->login2));
    if (prompts::runDialog(&prompt) == QDialog::Accepted) {
        if (window)
            window->setCurrentUser(*selectedUser, prompt.password());
        if (selectedUser->role == QLatin1String("admin"))
            prompts::warning(this, tr("Varování"),
                                tr("Jste přihlášen jako administrátor.\nPod tímto účtem můžete administrovat "
                                   "uživatele\na provádět jiné administrační zásahy.\nNaopak tvorba obsahu titulu "
                                   "pod administrátorem\n(vkládání objektů do titulu) není podporována."),
                                QMessageBox::Ok, QMessageBox::NoButton);
        // The remote login and the requests after it meet one outage once.
        std::optional<NetErrMsg::OneOutage> oneMessage;
        oneMessage.emplace();
        if (window && serverLoginCheck->isChecked())
            QMetaObject::invokeMethod(window, "on_actionRemoteLogin_triggered", Qt::DirectConnection);
        const int requests = window ? window->checkUserAfterLogin() : 0;
        oneMessage.reset();
        if (requests >= 1) {
            const QString text = requests == 1
                                     ? tr("Máte novou žádost o zařazení pod Váš administrátorský účet.")
                                     : tr("Máte nové žádosti o zařazení pod Váš administrátorský účet.");
            if (prompts::information(this, tr("Žádosti"), text, QMessageBox::Ok | QMessageBox::Cancel,
                                        QMessageBox::NoButton)
                == QMessageBox::Ok)
                QMetaObject::invokeMethod(window, "on_actionAdministration_triggered", Qt::DirectConnection);
        }
        accept();
    } else {
        clearSelectedUser();
    }
}

PasswordDialog::PasswordDialog(const FileUser *forUser, QWidget *parent)
    : QDialog(parent)
    , user(forUser)
{
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(tr("Heslo"));
    resize(400, 99);
    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tr("Zadejte heslo:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setMinimumWidth(180);
    passwordEdit->setAcceptDrops(false);
    passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                      | Qt::ImhNoPredictiveText);
    row->addWidget(passwordEdit);
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    row->addWidget(keybButton);
    outer->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cancelButton = new QPushButton(tr("Zpět"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    outer->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    if (appwindow::exists())
        floatkeyboard::setupButton(keybButton, true);
}

QString PasswordDialog::password() const
{
    return passwordEdit->text();
}

void PasswordDialog::on_okButton_clicked()
{
    // After the third wrong password the prompt has given up for good.
    if (failedAttempts > 2)
        return;
    if (user && passwordMatchesDigest(user->passwd, password())) {
        accept();
        return;
    }
    prompts::critical(this, tr("Chyba"), tr("Nesprávné heslo"), QMessageBox::Ok, QMessageBox::NoButton);
    ++failedAttempts;
    if (failedAttempts > 2)
        reject();
}

void PasswordDialog::on_cancelButton_clicked()
{
    reject();
}

bool LoginDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_LoginDialog.cpp"
