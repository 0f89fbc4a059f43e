#ifndef VQ_LOGINDIALOG_H
#define VQ_LOGINDIALOG_H

#include "app/UserCredentials.h"
#include "mainwindow/HelpContext.h"
#include "titledb/FileUser.h"

#include <QDialog>
#include <QList>
#include <QSet>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSqlDatabase;
class QToolButton;

namespace vq {

class GetOnlineUsersThread;

// The built-in anonymous user: its login and the MD5 digest of the empty
// password (32 lower-case hexadecimal digits).
extern const QString anonymousLogin;
extern const QString anonymousPasswordDigest;

// A new record of the anonymous user: that login and digest, grey, the
// anonymous picture, role "student", id -1.
FileUser anonymousUser();

// The local login: the anonymous user, the program's web-service account and
// the users of the open title who are neither hidden, deactivated nor
// students. Every user but the anonymous one passes the password prompt.
// A title user's role is the one the web service's online-user list gives,
// else the one stored in the title; the list is fetched in the background
// while the dialog opens and awaited when the users are loaded.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(QSqlDatabase *database = nullptr, QWidget *parent = nullptr);
    ~LoginDialog() override;

    QLabel *loginLabel = nullptr;
    QListWidget *loginList = nullptr;
    QCheckBox *serverLoginCheck = nullptr;
    QLabel *labelLostPasswd = nullptr;
    QPushButton *loginButton = nullptr;

public slots:
    void on_loginButton_clicked();
    void on_loginList_itemClicked(QListWidgetItem *item);
    void on_loginList_itemDoubleClicked(QListWidgetItem *item);
    void loadUsers();

private:
    FileUser *serverAccountUser() const;
    void takeCurrentUser();
    void clearSelectedUser();
    void addUserItem(const FileUser &user);
    QList<FileUser> readTitleUsers() const;
    // The server role when the online-user list has one (written into the
    // title when it differs from the stored one), else the stored role.
    QString titleUserRole(const FileUser &user) const;
    void startOnlineUsersThread(bool needed);
    // Waits for the online users with the window running; false when the
    // dialog went meanwhile.
    bool takeOnlineUsersResult();

    FileUser *selectedUser = nullptr;
    QSqlDatabase *database = nullptr;
    FileUser anonymousEntry;
    FileUser *serverAccount = nullptr;
    UserCredentials serverCredentials;
    QList<FileUser> listedUsers;
    GetOnlineUsersThread *onlineUsersThread = nullptr;
    bool usersLoaded = false;

    // For the whole run, touched only in the GUI thread: the title logins
    // that had no role after a successful online-user request, the account
    // that set holds for, and whether no dialog has been built yet.
    static QSet<QString> checkedLogins;
    static QString checkedFor;
    static bool firstDialog;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;
    // The users are loaded once the dialog is on screen.
    void showEvent(QShowEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/usermenu.html#login")};
};

// The password prompt of one user; accepted only when the typed password
// matches the user's stored digest. The third wrong password closes it.
class PasswordDialog : public QDialog
{
    Q_OBJECT

public:
    PasswordDialog(const FileUser *user, QWidget *parent);

    QString password() const;

    QLineEdit *passwordEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QToolButton *keybButton = nullptr;
    int failedAttempts = 0;

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    const FileUser *user = nullptr;
};

} // namespace vq

#endif
