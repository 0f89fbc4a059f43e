#ifndef VQ_ADMINTOOLLDAP_H
#define VQ_ADMINTOOLLDAP_H

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

class QPushButton;
class QTableWidget;

namespace vq {

struct LDAPUser;

// The users of the system's directory, one row each, from which an
// administrator creates server accounts (teacher or student per row) for the
// ticked rows that have a valid e-mail and no account yet.
class AdminToolLDAP : public QDialog
{
    Q_OBJECT

public:
    // existing: the lower-cased logins of the administrator's accounts,
    // owned by the caller; refreshed after every accepted creation run.
    explicit AdminToolLDAP(QSet<QString> *existing, QWidget *parent = nullptr);
    ~AdminToolLDAP() override;

    // Replaces the rows by these users (those without an e-mail are left
    // out): what a directory reader gives, and the way tests fill the table.
    void setDirectoryUsers(const QList<LDAPUser> &users);
    int rowCount() const;
    // The chosen given name, surname and e-mail of the row (empty when the
    // directory has none) and its role, "teacher" or "student".
    void rowData(int row, QString &firstName, QString &surname, QString &email, QString &role) const;
    // The current index of the combo box in the cell; 0 without one.
    int comboIndex(int row, int column) const;
    // "Už založen", "Nový" or nothing.
    QString rowStatus(int row) const;
    // Ticks or clears the row's check box; false when the row has none.
    bool setRowChecked(int row, bool checked);
    // Fills the set from the web service; false (and a message) on failure.
    static bool loadExistingAccounts(QSet<QString> &existing, QWidget *dialog);

    QTableWidget *tvLDAP = nullptr;
    QPushButton *butLDAP = nullptr;
    QPushButton *butClose = nullptr;

public slots:
    void on_butLDAP_clicked();
    void slot_cbMail_currentIndex();

private:
    void loadRows();
    void showRows();
    void updateRowWidgets();
    void updateStatus(int row);
    QString chosenEmail(int row) const;
    bool isExisting(const QString &email) const;

    QSet<QString> *existing = nullptr;
    bool existingKnown = true;
    QList<LDAPUser *> rows;
};

} // namespace vq

#endif
