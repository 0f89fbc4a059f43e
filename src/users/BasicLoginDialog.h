#ifndef VQ_BASICLOGINDIALOG_H
#define VQ_BASICLOGINDIALOG_H

#include "users/UserRegistry.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class BasicLoginDialog;
}

namespace vq {

// The login at the web service: a student's at every start without a title
// (student mode), an administrator's with a login the caller fixes. When the
// service cannot be reached, a student whom the local user registry knows
// logs in offline against the remembered password digest.
class BasicLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BasicLoginDialog(QWidget *parent = nullptr);
    BasicLoginDialog(const QString &login, QWidget *parent);
    ~BasicLoginDialog() override;

    // The trimmed login field and the password field as typed.
    QString loginText() const;
    QString password() const;

    // Stores (or, with empty texts, forgets) the remembered login and password.
    // False when the password could not be kept in the credential store:
    // then neither is remembered.
    static bool rememberStudentCredentials(const QString &userName, const QString &password);
    // The remembered login and password ("" when none).
    static void rememberedStudentCredentials(QString &userName, QString &password);

    bool adminMode = false;
    int serverUserId = -1;
    QString accountLogin;
    // The last successful login was answered by the server, not by the registry.
    bool loggedInOnline = false;
    QStringList completionList;
    // The completion of the login field from completionList: the entry last
    // offered, the field's text after it (or as last typed), and how much of
    // the text is the user's own in front of the completed tail.
    int lastCompletionIndex = 0;
    QString lastCompletion;
    int typedLength = 0;

    QLineEdit *login = nullptr;
    QLineEdit *passwd = nullptr;
    QPushButton *regButton = nullptr;
    QPushButton *loginButton = nullptr;
    QCheckBox *serverLoginCheck = nullptr;
    QCheckBox *remember = nullptr;
    QToolButton *keybButton = nullptr;

public slots:
    void on_loginButton_clicked();
    void on_regButton_clicked();
    void slot_login_selectionChanged();
    void slot_login_textEdited(const QString &text);

private:
    void buildForm();

    Ui::BasicLoginDialog *ui = nullptr;
};

// The student's login at the web service (offline from the registry when the
// service cannot be reached): 0 logged in, 1 the user chose to register,
// -1 failed with the message shown. reachedServer, when given, tells whether
// the login was the server's answer (false after an offline login).
int studentServerLogin(int &userId, QString &userName, const QString &login, const QString &password,
                       QWidget *parent, bool *reachedServer = nullptr);
// The administrator's login: 0 logged in, -1 failed with the message shown.
int adminServerLogin(int &userId, QString &userName, const QString &login, const QString &password,
                     QWidget *parent);
// The administrator accounts of a login answer; false, and no account, when
// any item is malformed.
bool parseLinkedAccounts(QList<LinkedAccount> &accounts, const QString &list1, const QString &list2);
// The address of the account web site's page at the path.
QString accountWebAddress(const QString &pathAndQuery);

} // namespace vq

#endif
