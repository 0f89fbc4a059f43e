#ifndef VQ_LDAPUSERMAN_H
#define VQ_LDAPUSERMAN_H

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui {
class LDAPUserMan;
}

namespace vq {

class AdminToolLDAP;
struct LDAPUser;

// Creates a server account for each chosen row of the directory tool, one
// request after another, and reports what was created after every failure.
// Each account gets a password of its own unless the administrator gives
// one common password; the drawn passwords are shown once, at the end.
class LDAPUserMan : public QDialog
{
    Q_OBJECT

public:
    // One account created in this click, with the password it was given.
    struct CreatedAccount {
        QString email;
        QString password;
    };

    LDAPUserMan(const QString &message, AdminToolLDAP *tool, const QList<int> &rows);
    ~LDAPUserMan() override;

    // Fills the list from the system's directory; false (and a message)
    // when there is none to read.
    static bool readDirectoryUsers(QList<LDAPUser *> &users);
    // The login name of the operating-system user; empty here.
    static QString systemLoginName();
    // Twelve letters and digits from the system's secure random source,
    // without the look-alikes 0, O, 1, l and I.
    static QString randomAccountPassword();
    // The message for an answer code of 0 or below.
    static QString createAccountError(int code, const QString &email, const QString &adminLogin);

public slots:
    void on_butOK_clicked();

private:
    void successReport(int created);
    // False when the loop stops; a run that goes on starts counting anew.
    bool failureReport(const QString &error, int runSize, int &created, int remaining);
    void showPasswords(const QList<CreatedAccount> &accounts);

    Ui::LDAPUserMan *ui = nullptr;
    AdminToolLDAP *tool = nullptr;
    QList<int> rows;
};

} // namespace vq

#endif
