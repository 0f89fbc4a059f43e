#include "users/LDAPUserMan.h"

#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/dialogs/AdminToolLDAP.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "users/CreatedPasswords.h"
#include "users/LoginMsg.h"
#include "util/RequestToken.h"

#include "ui_LDAPUserMan.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

namespace vq {

namespace {

// Czech counts: 1 has its own sentence, 2 to 4 the first plural, 5 and
// more the second.
QString ldapUserManCount(int n, const QString &one, const QString &few, const QString &many)
{
    if (n == 1)
        return one;
    return (n >= 2 && n <= 4 ? few : many).arg(n);
}

const int ldapMinCommonPasswordLength = 8;

} // namespace

LDAPUserMan::LDAPUserMan(const QString &message, AdminToolLDAP *tool_, const QList<int> &rows_)
    : QDialog(tool_), ui(new Ui::LDAPUserMan), tool(tool_), rows(rows_)
{
    ui->setupUi(this);
    ui->msg->setText(message);
}

LDAPUserMan::~LDAPUserMan()
{
    delete ui;
}

bool LDAPUserMan::readDirectoryUsers(QList<LDAPUser *> &)
{
    prompts::critical(prompts::dialogParent(), tr("LDAP není podporován"),
                         tr("Pro tento operační systém není LDAP podporován."));
    return false;
}

QString LDAPUserMan::systemLoginName()
{
    return QString();
}

QString LDAPUserMan::randomAccountPassword()
{
    static const QString alphabet =
        QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
    QString password;
    password.reserve(12);
    QRandomGenerator *source = QRandomGenerator::system();
    for (int i = 0; i < 12; ++i)
        password.append(alphabet.at(int(source->bounded(quint32(alphabet.size())))));
    return password;
}

QString LDAPUserMan::createAccountError(int code, const QString &email, const QString &adminLogin)
{
    switch (code) {
    case -1:
        return tr("Při zakládání účtu se vyskytla neznámá chyba.");
    case -2:
        return tr("Založení účtu skončilo chybou při zavírání databázového spojení.");
    case -3:
        return tr("Při komunikaci se serverem došlo k chybě autorizace.");
    case -4:
        return tr("Uživatel %1 už existuje.").arg(email);
    case -5:
        return tr("Uživatel %1 není administrátor.").arg(adminLogin);
    case -7:
        return tr("Založení účtu skončilo chybou při vytváření administrátorského podúčtu.");
    case -8:
        return tr("Uživatel je neznámý.");
    case -9:
        return tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
    case -10:
        return tr("Email neexistuje.");
    default:
        return tr("Založení účtu skončilo chybou %1.").arg(code);
    }
}

void LDAPUserMan::on_butOK_clicked()
{
    if (!LoginMsg::require(tr("Chyba"), LoginMsg::Admin, true))
        return;
    const UserCredentials admin = currentUser();
    if (admin.name.isEmpty() || admin.login.isEmpty() || admin.password.isEmpty()) {
        prompts::critical(this, tr("Chyba"), tr("Nepodařilo se získat přihlašovací údaje administrátora."));
        return;
    }
    const bool random = ui->rbRandom->isChecked();
    const QString common = ui->all->text();
    // A short or empty common password would let anyone into every account.
    if (!random && common.size() < ldapMinCommonPasswordLength) {
        prompts::critical(this, tr("Chyba"), tr("Heslo musí mít aspoň 8 znaků."));
        return;
    }
    if (rows.isEmpty()) {
        accept();
        return;
    }
    MainWindow *window = MainWindow::instance();
    const QSharedPointer<WsClient> client = window ? window->wsClientHandle() : QSharedPointer<WsClient>();
    // OK waits with the run, so that no account is asked for twice.
    QPointer<LDAPUserMan> self(this);
    ui->butOK->setEnabled(false);
    bool givenUp = false;
    QList<CreatedAccount> made;
    int created = 0;
    int runSize = rows.size();
    for (int i = 0; i < rows.size(); ++i) {
        const int remaining = rows.size() - 1 - i;
        QString givenName;
        QString surname;
        QString email;
        QString role;
        tool->rowData(rows.at(i), givenName, surname, email, role);
        const QString password = random ? randomAccountPassword() : common;
        const QString hash = QString::fromLatin1(md5Hex(password));
        int code = 0;
        const int asked = ServiceWait::askCode(
            this, client, code, [admin, email, hash, givenName, surname, role](WsClient &wsClient, int &answer) {
                return wsClient.createAccount(answer, admin.password, email, admin.name, hash, givenName, surname,
                                              role, QString(), QString(), QString(), QString(), QString(),
                                              QString(), QString());
            });
        if (!self)
            return;
        // Given up: the accounts not yet asked for are not made.
        if (asked < 0) {
            givenUp = true;
            break;
        }
        const bool answered = asked == 1;
        if (answered && code >= 1) {
            ++created;
            made.append({email, password});
            if (remaining == 0)
                successReport(created);
            continue;
        }
        const QString error = answered
            ? createAccountError(code, email, admin.login)
            : tr("Selhala komunikace se serverem - chyba %1.\nNového uživatele se na serveru pravděpodobně "
                 "nepodařilo založit.")
                  .arg(code);
        if (!failureReport(error, runSize, created, remaining))
            break;
        runSize = remaining;
    }
    ui->butOK->setEnabled(true);
    if (random && !made.isEmpty())
        showPasswords(made);
    if (givenUp && made.isEmpty())
        return;
    accept();
}

void LDAPUserMan::successReport(int created)
{
    if (created == 1) {
        prompts::information(this, tr("Účet založen"), tr("Byl úspěšně založen 1 účet."));
        return;
    }
    prompts::information(this, tr("Účty založeny"),
                            ldapUserManCount(created, QString(), tr("Byly úspěšně založeny %1 účty."),
                                             tr("Bylo úspěšně založeno %1 účtů.")));
}

bool LDAPUserMan::failureReport(const QString &error, int runSize, int &created, int remaining)
{
    QString text;
    if (runSize == 1) {
        text = tr("Při zakládání účtu došlo k chybě:\n");
    } else if (created > 0) {
        text = ldapUserManCount(created, tr("Úspěšně byl založen 1 účet.\n"),
                                tr("Úspěšně byly založeny %1 účty.\n"), tr("Úspěšně bylo založeno %1 účtů.\n"));
        text += remaining == 0 ? tr("Při zakládání posledního účtu došlo k chybě:\n")
                               : tr("Při zakládání dalšího účtu došlo k chybě:\n");
        created = 0;
    } else {
        text = remaining == 0 ? tr("Při zakládání posledního účtu došlo k chybě:\n")
                              : tr("Při zakládání prvního účtu došlo k chybě:\n");
    }
    text += error;
    if (remaining == 0) {
        prompts::critical(this, tr("Chyba"), text, QMessageBox::Ok);
        return false;
    }
    text += QStringLiteral("\n\n")
        + ldapUserManCount(remaining, tr("Zbývá 1 účet. Pokračovat?"), tr("Zbývají %1 účty. Pokračovat?"),
                           tr("Zbývá %1 účtů. Pokračovat?"));
    return prompts::critical(this, tr("Chyba"), text, QMessageBox::Yes | QMessageBox::Cancel)
        == QMessageBox::Yes;
}

void LDAPUserMan::showPasswords(const QList<CreatedAccount> &accounts)
{
    CreatedPasswords dialog(accounts, this);
    prompts::runDialog(&dialog);
}

} // namespace vq

#include "moc_LDAPUserMan.cpp"
