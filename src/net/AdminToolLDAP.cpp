/*
 * Fills a table with directory users and turns the ticked rows into server accounts. Users arrive
 * through loadRows or setDirectoryUsers, are copied into rows, and are then drawn by showRows and
 * completed by updateRowWidgets, in that order, because the second writes into cells the first
 * creates. The index in rows is also the table row, and it ties combo boxes, status texts and the
 * creation run together. The caller's set of lower-cased logins decides which addresses count as
 * taken; it is reloaded after an accepted run and the rows are then judged again.
 */
#include "net/AdminToolLDAP.h"

#include "app/ComboBoxHook.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/LDAPUser.h"
#include "net/WsClient.h"
#include "templates/common/CenterWidget.h"
#include "users/LDAPUserMan.h"
#include "util/TextFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

// The order must match the header labels and the seven columns set in the constructor. showRows
// also loops from LdapLogin to LdapEmail, so these four have to stay adjacent.
enum LdapColumn { LdapCheck = 0, LdapLogin, LdapFirstName, LdapSurname, LdapEmail, LdapRole, LdapStatus };

// Picks the Czech plural form: 1 gives one, 2 to 4 give few, and everything else, 0 and 22
// included, gives many.
QString adminToolLdapCount(int n, const QString &one, const QString &few, const QString &many)
{
    // This form carries its number in the text, so it has no %1 to fill.
    if (n == 1)
        return one;
    return (n >= 2 && n <= 4 ? few : many).arg(n);
}

// Returns a reference into user, so the result must not outlive it. Any column other than the
// three named ones yields the e-mails.
const QStringList &adminToolLdapList(const LDAPUser &user, int column)
{
    switch (column) {
    case LdapLogin:
        return user.logins;
    case LdapFirstName:
        return user.firstNames;
    case LdapSurname:
        return user.surnames;
    default:
        return user.emails;
    }
}

} // namespace

// The set stays the caller's and may be null, in which case no address counts as existing.
AdminToolLDAP::AdminToolLDAP(QSet<QString> *existing_, QWidget *parent)
    : QDialog(parent), existing(existing_)
{
    setObjectName(QStringLiteral("AdminToolLDAP"));
    setWindowTitle(tr("LDAP"));
    resize(800, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    tvLDAP = new QTableWidget(0, 7, this);
    tvLDAP->setObjectName(QStringLiteral("tvLDAP"));
    tvLDAP->setHorizontalHeaderLabels({QString(), tr("Windows Login"), tr("Jméno"), tr("Příjmení"), tr("Email"),
                                       tr("Role"), QString()});
    tvLDAP->horizontalHeader()->setHighlightSections(false);
    tvLDAP->verticalHeader()->hide();
    tvLDAP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(tvLDAP);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    butLDAP = new QPushButton(tr("Založit účty"), this);
    butLDAP->setObjectName(QStringLiteral("butLDAP"));
    butClose = new QPushButton(tr("Zavřít"), this);
    butClose->setObjectName(QStringLiteral("butClose"));
    buttons->addWidget(butLDAP);
    buttons->addStretch();
    buttons->addWidget(butClose);
    layout->addLayout(buttons);
    connect(butClose, &QPushButton::clicked, this, &QDialog::close);
    // Connects on_butLDAP_clicked by the object name butLDAP, so the button must already be named
    // and be a child of the dialog. The close button has no such slot and is connected by hand
    // above.
    QMetaObject::connectSlotsByName(this);
    loadRows();
}

AdminToolLDAP::~AdminToolLDAP()
{
    qDeleteAll(rows);
}

void AdminToolLDAP::loadRows()
{
    QList<LDAPUser *> read;
    if (!LDAPUserMan::readDirectoryUsers(read)) {
        // A failed read may have left some users in the list; they are freed and the table keeps
        // its rows.
        qDeleteAll(read);
        return;
    }
    // setDirectoryUsers makes its own heap copies, so the users read here can be freed before it
    // is called.
    QList<LDAPUser> users;
    for (LDAPUser *user : qAsConst(read))
        users.append(*user);
    qDeleteAll(read);
    setDirectoryUsers(users);
}

void AdminToolLDAP::setDirectoryUsers(const QList<LDAPUser> &users)
{
    qDeleteAll(rows);
    rows.clear();
    for (const LDAPUser &user : users) {
        // A user without an address could never get an account, so no row is made. Row numbers
        // therefore count the kept users and not the positions in users.
        if (!user.emails.isEmpty())
            rows.append(new LDAPUser(user));
    }
    showRows();
    updateRowWidgets();
}

int AdminToolLDAP::rowCount() const
{
    return rows.size();
}

void AdminToolLDAP::showRows()
{
    tvLDAP->clearContents();
    tvLDAP->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = LdapLogin; column <= LdapEmail; ++column) {
            // One value becomes plain text, several become a combo box, and none leaves the cell
            // empty. comboIndex answers 0 for the first and last case, which is the right index
            // for a single value.
            const QStringList &values = adminToolLdapList(*rows.at(row), column);
            if (values.size() == 1) {
                tvLDAP->setItem(row, column, new QTableWidgetItem(values.first()));
            } else if (values.size() > 1) {
                auto *combo = new QComboBox;
                adjustComboBox(combo);
                combo->addItems(values);
                if (column == LdapEmail) {
                    // The slot receives no row, so the combo box carries it. The number holds as
                    // long as rows keep their places; showRows builds new combo boxes whenever the
                    // list is replaced.
                    combo->setProperty("r", row);
                    // Connected after addItems, so the selection of the first entry during filling
                    // does not reach the slot.
                    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                            &AdminToolLDAP::slot_cbMail_currentIndex);
                }
                tvLDAP->setCellWidget(row, column, combo);
            }
        }
        // updateStatus writes only into an item that exists, so each row gets an empty one here.
        tvLDAP->setItem(row, LdapStatus, new QTableWidgetItem);
    }
}

void AdminToolLDAP::updateRowWidgets()
{
    for (int row = 0; row < rows.size(); ++row) {
        bool creatable = false;
        const QStringList &emails = rows.at(row)->emails;
        // One usable address among several is enough, whichever is chosen now. With a taken first
        // and a free second address the row keeps its check box while its status reads "Už
        // založen"; on_butLDAP_clicked tests the chosen address again.
        for (int i = emails.size() - 1; i >= 0 && !creatable; --i)
            creatable = isValidEmail(emails.at(i)) && !isExisting(emails.at(i));
        if (creatable) {
            // Widgets already present are left alone, so a refresh keeps the tick and the chosen
            // role.
            if (!tvLDAP->cellWidget(row, LdapCheck)) {
                tvLDAP->setCellWidget(row, LdapCheck, new CenterWidget(new QCheckBox, false));
                auto *role = new QComboBox;
                role->addItems({QStringLiteral("student"), QStringLiteral("teacher")});
                tvLDAP->setCellWidget(row, LdapRole, role);
            }
        } else {
            // Once no address is usable the row can't be ticked, and without a role box rowData
            // reports a student.
            tvLDAP->removeCellWidget(row, LdapCheck);
            tvLDAP->removeCellWidget(row, LdapRole);
        }
        updateStatus(row);
    }
    tvLDAP->resizeColumnsToContents();
}

void AdminToolLDAP::updateStatus(int row)
{
    if (QTableWidgetItem *item = tvLDAP->item(row, LdapStatus))
        item->setText(rowStatus(row));
}

int AdminToolLDAP::comboIndex(int row, int column) const
{
    auto *combo = qobject_cast<QComboBox *>(tvLDAP->cellWidget(row, column));
    return combo ? combo->currentIndex() : 0;
}

QString AdminToolLDAP::chosenEmail(int row) const
{
    const QStringList &emails = rows.at(row)->emails;
    const int index = comboIndex(row, LdapEmail);
    // An index of -1, from a combo box with no selection, gives an empty address.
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
    const QString email = chosenEmail(row);
    if (!isValidEmail(email))
        return QString();
    if (isExisting(email))
        return tr("Už založen");
    // After a failed reload the set is empty and proves nothing, so the row stays blank and is not
    // called new.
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
    // value() gives an empty string for an index outside the list, which covers a user without a
    // first name or surname.
    firstName = user.firstNames.value(comboIndex(row, LdapFirstName));
    surname = user.surnames.value(comboIndex(row, LdapSurname));
    email = user.emails.value(comboIndex(row, LdapEmail));
    // Index 0 is the student entry, and also the answer when the row has no role box.
    if (comboIndex(row, LdapRole) != 0)
        role = QStringLiteral("teacher");
}

bool AdminToolLDAP::setRowChecked(int row, bool checked)
{
    // The check box sits inside a CenterWidget, so the cell has to be unwrapped first.
    auto *cell = qobject_cast<CenterWidget *>(tvLDAP->cellWidget(row, LdapCheck));
    auto *box = cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
    if (!box)
        return false;
    box->setChecked(checked);
    return true;
}

void AdminToolLDAP::slot_cbMail_currentIndex()
{
    bool ok = false;
    // A direct call has no sender, and a sender without the property leaves ok false; both end
    // without touching a row.
    const int row = sender() ? sender()->property("r").toInt(&ok) : -1;
    if (ok && row >= 0 && row < rows.size())
        updateStatus(row);
}

// Sorts the ticked rows into invalid, known and creatable ones by their chosen address. With five
// ticked, one invalid and two known, the summary names both groups and announces two accounts.
// With nothing creatable it only explains why and stops.
void AdminToolLDAP::on_butLDAP_clicked()
{
    QList<int> selected;
    int invalid = 0;
    int known = 0;
    for (int row = 0; row < rows.size(); ++row) {
        auto *cell = qobject_cast<CenterWidget *>(tvLDAP->cellWidget(row, LdapCheck));
        auto *box = cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
        if (!box || !box->isChecked())
            continue;
        const QString email = chosenEmail(row);
        if (!isValidEmail(email))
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
        MainWindow::warning(this, tr("Založit účty"), text, QMessageBox::Ok);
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
    // The run gets row numbers, not copies of the row data.
    auto *creation = new LDAPUserMan(summary, this, selected);
    const int result = MainWindow::runOnDialogStack(creation);
    delete creation;
    if (result == QDialog::Accepted) {
        // Without a set, or when the reload fails, existingKnown turns false and the untaken rows
        // lose their "Nový".
        existingKnown = existing && loadExistingAccounts(*existing, this);
        updateRowWidgets();
    }
}

bool AdminToolLDAP::loadExistingAccounts(QSet<QString> &existing, QWidget *dialog)
{
    // Emptied before anything can fail, so after a false result the set holds nothing old.
    existing.clear();
    MainWindow *window = MainWindow::instance();
    if (!window || !window->wsClient)
        return false;
    const UserCredentials admin = currentUser();
    QList<UserRec> users;
    if (window->wsClient->getSubAccList(nullptr, dialog, users, admin.password, admin.name) != 0)
        return false;
    // Logins are lower-cased because isExisting lower-cases the address before looking it up.
    for (const UserRec &user : qAsConst(users))
        existing.insert(user.login2.toLower());
    return true;
}

} // namespace vq

#include "moc_AdminToolLDAP.cpp"
