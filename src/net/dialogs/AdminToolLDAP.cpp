#include "net/dialogs/AdminToolLDAP.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/LDAPUser.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "net/dialogs/AdminToolLDAPModel.h"
#include "templates/common/CenterWidget.h"
#include "users/LDAPUserMan.h"
#include "util/TextFunctions.h"

#include "ui_AdminToolLDAP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace vq {

namespace {

QString adminToolLdapCount(int n, const QString &one, const QString &few, const QString &many)
{
    if (n == 1)
        return one;
    return (n >= 2 && n <= 4 ? few : many).arg(n);
}

const QStringList &adminToolLdapList(const LDAPUser &user, int column)
{
    switch (column) {
    case AdminToolLDAP::ColumnLogin:
        return user.logins;
    case AdminToolLDAP::ColumnFirstName:
        return user.firstNames;
    case AdminToolLDAP::ColumnSurname:
        return user.surnames;
    default:
        return user.emails;
    }
}

// A directory is not ours: its values are cut to what a table cell and a
// combo box can show, never splitting a character in two. Answers which
// values were cut, one bit each.
quint32 adminToolLdapBound(QStringList &values)
{
    if (values.size() > AdminToolLDAP::MaxValuesPerAttribute)
        values.erase(values.begin() + AdminToolLDAP::MaxValuesPerAttribute, values.end());
    quint32 cut = 0;
    for (int i = 0; i < values.size(); ++i) {
        QString &value = values[i];
        if (value.size() <= AdminToolLDAP::MaxValueLength)
            continue;
        int length = AdminToolLDAP::MaxValueLength;
        if (value.at(length - 1).isHighSurrogate())
            --length;
        value.truncate(length);
        cut |= quint32(1) << i;
    }
    return cut;
}

} // namespace

AdminToolLDAP::AdminToolLDAP(QSet<QString> *existing_, QWidget *parent, const DirectoryReader &reader)
    : QDialog(parent), ui(new Ui::AdminToolLDAP), existing(existing_)
{
    ui->setupUi(this);
    tvLDAP = ui->tvLDAP;
    butLDAP = ui->butLDAP;
    butClose = ui->butClose;
    model = new AdminToolLDAPModel(&rows, this);
    tvLDAP->setModel(model);
    loadRows(reader ? reader : DirectoryReader(&LDAPUserMan::readDirectoryUsers));
}

AdminToolLDAP::~AdminToolLDAP()
{
    // The cell widgets and the view go with the dialog; the view must not
    // outlive its model, so it is cut loose first.
    tvLDAP->setModel(nullptr);
    delete model;
    qDeleteAll(rows);
    delete ui;
}

void AdminToolLDAP::loadRows(const DirectoryReader &reader)
{
    QList<LDAPUser *> read;
    if (!reader(read)) {
        qDeleteAll(read);
        return;
    }
    replaceRows(read);
}

void AdminToolLDAP::setDirectoryUsers(const QList<LDAPUser> &users)
{
    QList<LDAPUser *> read;
    read.reserve(qMin(users.size(), MaxUsers));
    for (const LDAPUser &user : users) {
        if (read.size() >= MaxUsers)
            break;
        if (!user.emails.isEmpty())
            read.append(new LDAPUser(user));
    }
    replaceRows(read);
}

void AdminToolLDAP::replaceRows(QList<LDAPUser *> &read)
{
    model->beginRowsReset();
    qDeleteAll(rows);
    rows.clear();
    cutEmails.clear();
    for (LDAPUser *user : qAsConst(read)) {
        if (user && !user->emails.isEmpty() && rows.size() < MaxUsers) {
            adminToolLdapBound(user->logins);
            adminToolLdapBound(user->firstNames);
            adminToolLdapBound(user->surnames);
            cutEmails.append(adminToolLdapBound(user->emails));
            rows.append(user);
        } else {
            delete user;
        }
    }
    read.clear();
    model->endRowsReset();
    addValueCombos();
    updateRowWidgets();
}

int AdminToolLDAP::rowCount() const
{
    return rows.size();
}

QWidget *AdminToolLDAP::cellWidget(int row, int column) const
{
    return tvLDAP->indexWidget(model->index(row, column));
}

void AdminToolLDAP::addValueCombos()
{
    for (int row = rows.size() - 1; row >= 0; --row) {
        for (int column = ColumnLogin; column <= ColumnEmail; ++column) {
            const QStringList &values = adminToolLdapList(*rows.at(row), column);
            if (values.size() < 2)
                continue;
            auto *combo = new QComboBox;
            adjustComboBox(combo);
            combo->addItems(values);
            if (column == ColumnEmail) {
                combo->setProperty("r", row);
                connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                        &AdminToolLDAP::slot_cbMail_currentIndex);
            }
            tvLDAP->setIndexWidget(model->index(row, column), combo);
        }
    }
}

void AdminToolLDAP::updateRowWidgets()
{
    for (int row = 0; row < rows.size(); ++row) {
        bool creatable = false;
        const QStringList &emails = rows.at(row)->emails;
        for (int i = emails.size() - 1; i >= 0 && !creatable; --i)
            creatable = isUsableEmail(row, i) && !isExisting(emails.at(i));
        const QModelIndex check = model->index(row, ColumnCheck);
        const QModelIndex role = model->index(row, ColumnRole);
        if (creatable) {
            if (!tvLDAP->indexWidget(check)) {
                tvLDAP->setIndexWidget(check, new CenterWidget(new QCheckBox, false));
                auto *roles = new QComboBox;
                roles->addItems({QStringLiteral("student"), QStringLiteral("teacher")});
                tvLDAP->setIndexWidget(role, roles);
            }
        } else {
            tvLDAP->setIndexWidget(check, nullptr);
            tvLDAP->setIndexWidget(role, nullptr);
        }
    }
    model->announceColumn(ColumnStatus);
    tvLDAP->resizeColumnsToContents();
}

int AdminToolLDAP::comboIndex(int row, int column) const
{
    auto *combo = qobject_cast<QComboBox *>(cellWidget(row, column));
    return combo ? combo->currentIndex() : 0;
}

bool AdminToolLDAP::isUsableEmail(int row, int index) const
{
    // A cut address is another address: shown, but no account is made for it.
    const QStringList &emails = rows.at(row)->emails;
    return index >= 0 && index < emails.size() && !(cutEmails.at(row) & (quint32(1) << index))
           && isValidEmail(emails.at(index));
}

QString AdminToolLDAP::chosenEmail(int row) const
{
    const QStringList &emails = rows.at(row)->emails;
    const int index = comboIndex(row, ColumnEmail);
    return index >= 0 && index < emails.size() ? emails.at(index) : QString();
}

bool AdminToolLDAP::isExisting(const QString &email) const
{
    return existing && existing->contains(email.toLower());
}

QString AdminToolLDAP::rowStatus(int row) const
{
    if (row < 0 || row >= rows.size())
        return QString();
    if (!isUsableEmail(row, comboIndex(row, ColumnEmail)))
        return QString();
    const QString email = chosenEmail(row);
    if (isExisting(email))
        return tr("Už založen");
    return existingKnown ? tr("Nový") : QString();
}

void AdminToolLDAP::rowData(int row, QString &firstName, QString &surname, QString &email, QString &role) const
{
    firstName.clear();
    surname.clear();
    email.clear();
    role = QStringLiteral("student");
    if (row < 0 || row >= rows.size())
        return;
    const LDAPUser &user = *rows.at(row);
    firstName = user.firstNames.value(comboIndex(row, ColumnFirstName));
    surname = user.surnames.value(comboIndex(row, ColumnSurname));
    email = user.emails.value(comboIndex(row, ColumnEmail));
    if (comboIndex(row, ColumnRole) != 0)
        role = QStringLiteral("teacher");
}

bool AdminToolLDAP::setRowChecked(int row, bool checked)
{
    auto *cell = qobject_cast<CenterWidget *>(cellWidget(row, ColumnCheck));
    auto *box = cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
    if (!box)
        return false;
    box->setChecked(checked);
    return true;
}

void AdminToolLDAP::slot_cbMail_currentIndex()
{
    bool ok = false;
    const int row = sender() ? sender()->property("r").toInt(&ok) : -1;
    if (ok && row >= 0 && row < rows.size())
        model->announceCell(row, ColumnStatus);
}

void AdminToolLDAP::on_butLDAP_clicked()
{
    QList<int> selected;
    int invalid = 0;
    int known = 0;
    for (int row = 0; row < rows.size(); ++row) {
        auto *cell = qobject_cast<CenterWidget *>(cellWidget(row, ColumnCheck));
        auto *box = cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
        if (!box || !box->isChecked())
            continue;
        const QString email = chosenEmail(row);
        if (!isUsableEmail(row, comboIndex(row, ColumnEmail)))
            ++invalid;
        else if (isExisting(email))
            ++known;
        else
            selected.append(row);
    }
    if (selected.isEmpty()) {
        QString text;
        if (invalid == 0 && known == 0)
            text = tr("Nejsou vybrány žádné záznamy.");
        else if (known == 0)
            text = invalid == 1 ? tr("Vybraný záznam nemá platný email.") : tr("Vybrané záznamy nemají platný email.");
        else if (invalid > 0)
            text = tr("Nejsou vybrány žádné neexistující záznamy s platným emailem.");
        else
            text = known == 1 ? tr("Vybraný záznam už existuje.") : tr("Vybrané záznamy už existují.");
        prompts::warning(this, tr("Založit účty"), text, QMessageBox::Ok);
        return;
    }
    QString summary;
    if (invalid > 0)
        summary += adminToolLdapCount(invalid, tr("1 vybraný záznam nemá platný email.\n"),
                                      tr("%1 vybrané záznamy nemají platný email.\n"),
                                      tr("%1 vybraných záznamů nemá platný email.\n"));
    if (known > 0)
        summary += adminToolLdapCount(known, tr("1 vybraný záznam už existuje.\n"),
                                      tr("%1 vybrané záznamy už existují.\n"),
                                      tr("%1 vybraných záznamů už existuje.\n"));
    if (!summary.isEmpty())
        summary += QLatin1Char('\n');
    summary += adminToolLdapCount(selected.size(), tr("Bude založen 1 účet."), tr("Budou založeny %1 účty."),
                                  tr("Bude založeno %1 účtů."));
    int result = QDialog::Rejected;
    {
        LDAPUserMan creation(summary, this, selected);
        result = prompts::runOnDialogStack(&creation);
    }
    if (result == QDialog::Accepted) {
        existingKnown = existing && loadExistingAccounts(*existing, this);
        updateRowWidgets();
    }
}

bool AdminToolLDAP::loadExistingAccounts(QSet<QString> &existing, QWidget *dialog)
{
    existing.clear();
    MainWindow *window = MainWindow::instance();
    if (!window || !window->wsClient)
        return false;
    const UserCredentials admin = currentUser();
    QList<UserRec> users;
    QPointer<QWidget> asking(dialog);
    // The set belongs to the dialog: not touched once it went meanwhile.
    if (ServiceWait::subAccountList(dialog, window->wsClientHandle(), nullptr, users, admin.password, admin.name)
            != 0
        || (dialog && !asking))
        return false;
    for (const UserRec &user : qAsConst(users))
        existing.insert(user.login2.toLower());
    return true;
}

} // namespace vq

#include "moc_AdminToolLDAP.cpp"
