#ifndef VQ_ADMINTOOLLDAP_H
#define VQ_ADMINTOOLLDAP_H

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class QPushButton;
class QTableView;

namespace Ui {
class AdminToolLDAP;
}

namespace vq {

class AdminToolLDAPModel;
struct LDAPUser;

// The users of the system's directory, one row each, from which an
// administrator creates server accounts (teacher or student per row) for the
// ticked rows that have a valid e-mail and no account yet.
class AdminToolLDAP : public QDialog
{
    Q_OBJECT

public:
    enum Column {
        ColumnCheck = 0,
        ColumnLogin,
        ColumnFirstName,
        ColumnSurname,
        ColumnEmail,
        ColumnRole,
        ColumnStatus,
        ColumnCount
    };

    // What the dialog shows of a directory, however large it is.
    static const int MaxUsers = 10000;
    static const int MaxValuesPerAttribute = 16;
    static const int MaxValueLength = 256;

    // Fills the list with the directory's users (the records go to the
    // caller); false when there is no directory to read.
    using DirectoryReader = std::function<bool(QList<LDAPUser *> &)>;

    // existing: the lower-cased logins of the administrator's accounts,
    // owned by the caller; refreshed after every accepted creation run.
    // The rows come from the reader, the system's directory unless given.
    explicit AdminToolLDAP(QSet<QString> *existing, QWidget *parent = nullptr,
                           const DirectoryReader &reader = DirectoryReader());
    ~AdminToolLDAP() override;

    // Replaces the rows by these users, bounded and without those that
    // have no e-mail, as if the directory had given them.
    void setDirectoryUsers(const QList<LDAPUser> &users);
    int rowCount() const;
    // The chosen given name, surname and e-mail of the row (empty when the
    // directory has none) and its role, "teacher" or "student".
    void rowData(int row, QString &firstName, QString &surname, QString &email, QString &role) const;
    // The current index of the combo box in the cell; 0 without one.
    int comboIndex(int row, int column) const;
    // "Už založen", "Nový" or nothing.
    QString rowStatus(int row) const;
    // The widget standing in the cell, or none.
    QWidget *cellWidget(int row, int column) const;
    // Ticks or clears the row's check box; false when the row has none.
    bool setRowChecked(int row, bool checked);
    // Fills the set from the web service; false (and a message) on failure.
    static bool loadExistingAccounts(QSet<QString> &existing, QWidget *dialog);

    QTableView *tvLDAP = nullptr;
    QPushButton *butLDAP = nullptr;
    QPushButton *butClose = nullptr;

public slots:
    void on_butLDAP_clicked();
    void slot_cbMail_currentIndex();

private:
    void loadRows(const DirectoryReader &reader);
    void replaceRows(QList<LDAPUser *> &read);
    void addValueCombos();
    void updateRowWidgets();
    bool isUsableEmail(int row, int index) const;
    QString chosenEmail(int row) const;
    bool isExisting(const QString &email) const;

    Ui::AdminToolLDAP *ui = nullptr;
    QSet<QString> *existing = nullptr;
    bool existingKnown = true;
    AdminToolLDAPModel *model = nullptr;
    QList<LDAPUser *> rows;
    // Per row, the e-mail addresses that were too long to show whole.
    QList<quint32> cutEmails;
};

} // namespace vq

#endif
