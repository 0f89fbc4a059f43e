#include "users/TeacherLogin.h"

#include "app/ConfiguredAdmin.h"
#include "app/IniFile.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "users/BasicLoginDialog.h"
#include "users/LoginDialog.h"
#include "users/TeacherLoginLgnDlg.h"
#include "users/TeacherLoginListWidget.h"
#include "users/TeacherLoginOtherWidget.h"
#include "util/RequestToken.h"
#include "util/WebAddress.h"

#include <QHBoxLayout>
#include <QImage>
#include <QListWidgetItem>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace vq {

namespace {

const char *const teacherLoginBackPicture = ":/qml/resources/images/androidBackTransparent.png";

bool teacherLoginIsComplete(const UserCredentials &credentials)
{
    return !credentials.name.isEmpty() && !credentials.login.isEmpty() && !credentials.password.isEmpty();
}

// Answers of the service are outside input: a login that the list could not
// show, or one of an account switched off, is not taken.
bool teacherLoginIsDeactivated(const QString &text)
{
    return text.startsWith(QLatin1String("DEACTIVATED"), Qt::CaseInsensitive);
}

QPixmap teacherLoginPlusPicture()
{
    QPixmap plus(64, 64);
    plus.fill(Qt::transparent);
    QPainter painter(&plus);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(109, 109, 109));
    pen.setWidth(4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(22, 32), QPointF(42, 32));
    painter.drawLine(QPointF(32, 22), QPointF(32, 42));
    return plus;
}

} // namespace

TeacherLogin::TeacherLogin(bool &autoLogin, QWidget *parent)
    : QDialog(parent)
{
    startUp = autoLogin;
    mainWindow = MainWindow::existing();
    localAdmin = localAdminCredentials();
    prepareUserRegistryKey();
    {
        QMutexLocker lock(&userRegistryMutex);
        loadUserRegistry();
    }
    if (autoLogin) {
        UserCredentials admin;
        if (adminCredentials(admin) >= 0 && iniValue(QStringLiteral("anonymouslogin")) == QLatin1String("1")
            && becomeAnonymous())
            return;
        autoLogin = false;
    }
    buildForm();
    makeIcons();

    bool rememberedAccount = false;
    {
        QMutexLocker lock(&userRegistryMutex);
        for (const UserRecord *record : allUserRecords())
            if (record->kind == 'A' || record->kind == 'T')
                rememberedAccount = true;
    }
    topLevel = !rememberedAccount && teacherLoginIsComplete(localAdmin) && loadSubAccounts(localAdmin, true) == 0
               && !subAccounts.isEmpty();
    connect(list, &QListWidget::itemClicked, this, &TeacherLogin::slot_listWidget_itemClicked);
    if (!topLevel)
        connect(list, &QListWidget::currentItemChanged, this, &TeacherLogin::slot_listWidget_currentItemChanged);
    if (topLevel)
        populateSubAccountList();
    else
        populateAccountList();
}

TeacherLogin::~TeacherLogin() = default;

void TeacherLogin::buildForm()
{
    setObjectName(QStringLiteral("TeacherLogin"));
    setWindowTitle(tr("Přihlášení"));
    resize(437, 500);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    list = new TeacherLoginListWidget(this);
    verticalLayout->insertWidget(0, list);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addStretch();
    butDel = new QPushButton(tr("Odstranit účet"), this);
    butDel->setObjectName(QStringLiteral("butDel"));
    butDel->setToolTip(tr("Odstraní uživatele ze seznamu.\nKdyž se uživatel znovu přihlásí,\nv seznamu se zase objeví."));
    butDel->setAutoDefault(false);
    horizontalLayout->addWidget(butDel);
    horizontalLayout->addStretch();
    butLogin = new QPushButton(tr("Přihlásit"), this);
    butLogin->setObjectName(QStringLiteral("butLogin"));
    butLogin->setDefault(true);
    horizontalLayout->addWidget(butLogin);
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(this);
}

void TeacherLogin::makeIcons()
{
    iconAnonymous = QIcon(QStringLiteral(":/general/resources/images/anonym.png"));
    iconTeacher = QIcon(QStringLiteral(":/general/resources/images/teacher.png"));
    iconAdmin = QIcon(QStringLiteral(":/general/resources/images/admin.png"));
    const QImage back(QString::fromLatin1(teacherLoginBackPicture));
    if (back.height() > 0) {
        iconBack = QIcon(QPixmap::fromImage(back));
        iconForward = QIcon(QPixmap::fromImage(back.mirrored(true, false)));
    }
    iconPlus = QIcon(teacherLoginPlusPicture());
}

QListWidgetItem *TeacherLogin::addEntry(const QString &text, const QIcon &icon, const QString &code)
{
    auto *entry = new QListWidgetItem(icon, text, list);
    entry->setData(Qt::UserRole, code);
    return entry;
}

int TeacherLogin::adminCredentials(UserCredentials &out) const
{
    if (teacherLoginIsComplete(localAdmin)) {
        out = localAdmin;
        return 2;
    }
    return defaultAdminCredentials(out);
}

bool TeacherLogin::isRememberedTeacherOrAdmin(const QString &userName)
{
    QMutexLocker lock(&userRegistryMutex);
    const UserRecord *record = findUserRecord(userName.toUtf8());
    return record && (record->kind == 'A' || record->kind == 'T');
}

void TeacherLogin::populateAccountList()
{
    list->clear();
    UserCredentials admin;
    if (adminCredentials(admin) != -1)
        addEntry(tr("Anonymous"), iconAnonymous, QStringLiteral("A"));
    {
        QMutexLocker lock(&userRegistryMutex);
        for (const UserRecord *record : allUserRecords()) {
            if (record->kind != 'T' && record->kind != 'A')
                continue;
            const QString name = QString::fromUtf8(record->key());
            addEntry(name, record->kind == 'A' ? iconAdmin : iconTeacher, QStringLiteral("UL") + name);
        }
    }
    addEntry(tr("Jiný uživatel"), iconForward, QStringLiteral("D"));
    addEntry(tr("Zaregistrovat nového uživatele"), iconPlus, QStringLiteral("R"));
    list->setCurrentRow(0);
    butDel->setEnabled(false);
    butLogin->setEnabled(true);
}

void TeacherLogin::populateSubAccountList()
{
    list->clear();
    if (topLevel)
        addEntry(tr("Anonymous"), iconAnonymous, QStringLiteral("A"));
    else
        addEntry(tr("Zpět"), iconBack, QStringLiteral("B"));
    UserCredentials admin;
    const int found = adminCredentials(admin);
    QString skipped;
    if (found >= 0) {
        skipped = admin.login;
        if (!isRememberedTeacherOrAdmin(admin.name))
            addEntry(admin.login, iconAdmin, found == 0 ? QStringLiteral("UA") : QStringLiteral("U"));
    }
    for (auto it = subAccounts.constBegin(); it != subAccounts.constEnd(); ++it)
        if (found < 0 || it.key() != skipped)
            addEntry(it.key(), iconTeacher, QStringLiteral("U"));
    addEntry(tr("Jiný uživatel"), iconForward, QStringLiteral("O"));
    addEntry(tr("Zaregistrovat nového uživatele"), iconPlus, QStringLiteral("R"));
    list->setCurrentRow(0);
    butDel->setEnabled(false);
    butLogin->setEnabled(topLevel);
}

int TeacherLogin::loadSubAccounts(const UserCredentials &credentials, bool quiet)
{
    if (!mainWindow || !mainWindow->wsClient)
        return 1;
    QString errorText;
    QList<GenericResult> results;
    GenericRequestFields fields;
    QPointer<TeacherLogin> self(this);
    const int checked = ServiceWait::genericRequest(this, mainWindow->wsClientHandle(), quiet ? &errorText : nullptr,
                                                    results, credentials.password, credentials.name,
                                                    {QStringLiteral("getTime"), QStringLiteral("getSubAccList")},
                                                    fields);
    if (!self)
        return ServiceWait::givenUp;
    if (checked != 0)
        return checked;
    QString serverTime = results.value(0).str;
    setServerTime(serverTime);
    for (const UserRec &user : results.value(1).users) {
        if (user.userRole.toLower() != QLatin1String("teacher") || user.login2.isEmpty()
            || teacherLoginIsDeactivated(user.userName) || teacherLoginIsDeactivated(user.login2))
            continue;
        subAccounts.insert(user.login2, true);
    }
    return 0;
}

void TeacherLogin::showOtherForm()
{
    list->clear();
    addEntry(tr("Zpět"), iconBack, QStringLiteral("B"));
    const QMargins margins = list->contentsMargins();
    list->setMaximumHeight(margins.top() + margins.bottom() + 96);
    otherForm = new TeacherLoginOtherWidget(this);
    verticalLayout->insertWidget(1, otherForm);
    otherForm->focusLogin();
    butDel->setEnabled(false);
    butLogin->setEnabled(true);
}

void TeacherLogin::removeOtherForm()
{
    verticalLayout->removeWidget(otherForm);
    delete otherForm;
    otherForm = nullptr;
    list->setMaximumHeight(32000);
}

void TeacherLogin::goBack()
{
    if (!otherForm) {
        populateAccountList();
        return;
    }
    removeOtherForm();
    if (!topLevel && subAccounts.isEmpty()) {
        UserCredentials admin;
        if (adminCredentials(admin) < 0 || isRememberedTeacherOrAdmin(admin.name))
            populateAccountList();
        else
            populateSubAccountList();
        return;
    }
    populateSubAccountList();
}

void TeacherLogin::otherUser()
{
    if (!subAccounts.isEmpty()) {
        populateSubAccountList();
        return;
    }
    UserCredentials admin;
    const int found = adminCredentials(admin);
    QPointer<TeacherLogin> self(this);
    if (found >= 0) {
        loadSubAccounts(admin, false);
    } else {
        // Each remembered administrator is asked; the registry is not held
        // while the service answers.
        QList<UserCredentials> admins;
        {
            QMutexLocker lock(&userRegistryMutex);
            for (const UserRecord *record : allUserRecords()) {
                if (record->kind != 'A')
                    continue;
                UserCredentials credentials;
                credentials.name = QString::fromUtf8(record->userName);
                credentials.login = QString::fromUtf8(record->key());
                credentials.password = QString::fromLatin1(record->passwordHash);
                admins.append(credentials);
            }
        }
        for (const UserCredentials &credentials : qAsConst(admins))
            if (!self || loadSubAccounts(credentials, false) == ServiceWait::givenUp)
                break;
    }
    // The dialog may have been closed while the service was asked.
    if (!self)
        return;
    if (!subAccounts.isEmpty() || (found >= 0 && !isRememberedTeacherOrAdmin(admin.name)))
        populateSubAccountList();
    else
        showOtherForm();
}

void TeacherLogin::openRegistration()
{
    const QUrl url(accountWebAddress(QStringLiteral("/vq/krnl/register.php?regonly&vq_player=student")));
    if (mainWindow && isWebAddress(url))
        mainWindow->slot_openLink(url);
}

void TeacherLogin::slot_listWidget_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString code = item->data(Qt::UserRole).toString();
    if (code == QLatin1String("A"))
        loginAnonymous();
    else if (code.startsWith(QLatin1Char('U')))
        loginWithPasswordDialog(item->text());
    else if (code == QLatin1String("B"))
        goBack();
    else if (code == QLatin1String("D"))
        otherUser();
    else if (code == QLatin1String("O"))
        showOtherForm();
    else if (code == QLatin1String("R"))
        openRegistration();
}

void TeacherLogin::slot_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    Q_UNUSED(previous);
    if (otherForm)
        return;
    if (!current) {
        butDel->setEnabled(false);
        butLogin->setEnabled(false);
        return;
    }
    const QString code = current->data(Qt::UserRole).toString();
    butDel->setEnabled(TeacherLoginListWidget::isRemovableCode(code));
    butLogin->setEnabled(code == QLatin1String("A") || code.startsWith(QLatin1Char('U')));
}

void TeacherLogin::on_butDel_clicked()
{
    if (QListWidgetItem *current = list->currentItem())
        removeEntry(current->data(Qt::UserRole).toString());
}

void TeacherLogin::on_butLogin_clicked()
{
    if (otherForm) {
        if (otherForm->login().isEmpty()) {
            prompts::warning(this, tr("Přihlášení"), tr("Zadejte, prosím, přihlašovací jméno."));
            otherForm->focusLogin();
            return;
        }
        if (otherForm->password().isEmpty()) {
            prompts::warning(this, tr("Přihlášení"), tr("Zadejte, prosím, heslo."));
            otherForm->focusPassword();
            return;
        }
        loginAndClose(otherForm->login(), otherForm->password(), false);
        return;
    }
    QListWidgetItem *current = list->currentItem();
    if (!current)
        return;
    const QString code = current->data(Qt::UserRole).toString();
    if (code == QLatin1String("A"))
        loginAnonymous();
    else if (code.startsWith(QLatin1Char('U')))
        loginWithPasswordDialog(current->text());
}

void TeacherLogin::loginWithPasswordDialog(const QString &login)
{
    QString typedLogin;
    QString password;
    bool remember = false;
    {
        TeacherLoginLgnDlg dialog(this);
        dialog.setLogin(login);
        prepareUserRegistryKey();
        {
            QMutexLocker lock(&userRegistryMutex);
            if (const UserRecord *record = findUserRecordByKey(login.toUtf8()))
                dialog.setRememberedPassword(QString::fromUtf8(record->savedPassword));
        }
        const int result = mainWindow ? mainWindow->runDialog(&dialog) : dialog.exec();
        if (result != QDialog::Accepted)
            return;
        typedLogin = dialog.login();
        password = dialog.password();
        remember = dialog.remember();
    }
    loginAndClose(typedLogin, password, remember);
}

void TeacherLogin::loginAndClose(const QString &login, const QString &password, bool remember)
{
    std::optional<NetErrMsg::OneOutage> oneMessage;
    oneMessage.emplace();
    if (!serverLogin(this, login, password, false, remember))
        return;
    const int requests = mainWindow ? mainWindow->checkUserAfterLogin() : 0;
    oneMessage.reset();
    if (mainWindow && mainWindow->currentUser().role == QLatin1String("admin"))
        prompts::warning(this, tr("Varování"),
                            tr("Jste přihlášen jako administrátor.\nPod tímto účtem můžete administrovat uživatele\na "
                               "provádět jiné administrační zásahy.\nNaopak tvorba obsahu titulu pod "
                               "administrátorem\n(vkládání objektů do titulu) není podporována."));
    if (requests > 0) {
        const QString text = requests == 1 ? tr("Máte novou žádost o zařazení pod Váš administrátorský účet.")
                                           : tr("Máte nové žádosti o zařazení pod Váš administrátorský účet.");
        if (prompts::information(this, tr("Žádosti"), text, QMessageBox::Ok | QMessageBox::Cancel)
                == QMessageBox::Ok
            && mainWindow)
            mainWindow->on_actionAdministration_triggered();
    }
    accept();
}

bool TeacherLogin::becomeAnonymous()
{
    UserCredentials admin;
    const int found = adminCredentials(admin);
    if (found < 0) {
        prompts::warning(this, tr("Nelze použít"),
                            found == -1 ? tr("Před přihlášením jako Anonymous je nutné úspěšné přihlášení pod "
                                             "neanonymním účtem.")
                                        : tr("Pro přihlášení jako Anonymous je nutné z tohoto seznamu odstranit "
                                             "uživatele, kteří znemožňují určit jednoho administrátora."));
        return false;
    }
    vq::setCurrentUser(admin);
    if (mainWindow) {
        mainWindow->setCurrentUser(anonymousUser(), QString());
        mainWindow->updateUserStatusText();
    }
    return true;
}

void TeacherLogin::loginAnonymous()
{
    if (becomeAnonymous())
        accept();
}

void TeacherLogin::removeEntry(const QString &code)
{
    if (code == QLatin1String("UA")) {
        UserCredentials admin;
        if (adminCredentials(admin) != 0)
            return;
        if (prompts::question(this, tr("Odstranit ze seznamu?"),
                                 tr("Odstranit ze seznamu všechny uživatele, jejichž administrátorem je %1?\nKdyž se "
                                    "uživatel znovu přihlásí, v seznamu se zase objeví.")
                                     .arg(admin.login),
                                 QMessageBox::Yes | QMessageBox::Cancel)
            != QMessageBox::Yes)
            return;
        forgetUsersOfAdmin(admin);
        subAccounts.clear();
        populateAccountList();
        return;
    }
    if (code.startsWith(QLatin1String("UL"))) {
        if (forgetUser(code.mid(2).toUtf8()))
            populateAccountList();
    }
}

} // namespace vq

#include "moc_TeacherLogin.cpp"
