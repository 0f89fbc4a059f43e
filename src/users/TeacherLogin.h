#ifndef VQ_TEACHERLOGIN_H
#define VQ_TEACHERLOGIN_H

#include "app/UserCredentials.h"
#include "users/UserRegistry.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>

class QHBoxLayout;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace vq {

class MainWindow;
class TeacherLoginListWidget;
class TeacherLoginOtherWidget;

// The login of teacher and administrator accounts: the accounts this
// computer remembers, or the teachers under the installation's
// administrator as the web service lists them, the anonymous login, a form
// for any other account and the registration page. Every entry carries its
// code in Qt::UserRole: "A" anonymous, "UL" + name a remembered account,
// "U" a listed account, "UA" an administrator derived from the teachers'
// records, "D" and "O" another user, "B" back, "R" registration.
class TeacherLogin : public QDialog
{
    Q_OBJECT

public:
    // With autoLogin set the anonymous login may happen at once (the
    // installation asks for it and its administrator is known); autoLogin
    // then stays true and the caller does not show the dialog. Otherwise it
    // becomes false.
    TeacherLogin(bool &autoLogin, QWidget *parent = nullptr);
    ~TeacherLogin() override;

    // Logs a teacher or administrator account in at the web service with the
    // login and password as typed; when the service cannot be reached (and
    // onlineOnly is false) it logs in against what the local user registry
    // remembers. On success the account is the main window's current user
    // and the web-service credentials are those of its chosen administrator.
    // Every refusal is shown in one message box. remember keeps the typed
    // password in the account's protected record; onlineOnly leaves it alone.
    static bool serverLogin(QWidget *parent, const QString &login, const QString &password, bool onlineOnly,
                            bool remember);

    // The administrator of this installation and how it was found: 2 the one
    // configured in the INI file, 1 the one remembered administrator, 0 the
    // one administrator of all remembered teachers; -1 none known, -2 more
    // than one can be meant (out is meaningful from 0 up).
    int adminCredentials(UserCredentials &out) const;
    // Whether the registry remembers that user name as a teacher or an
    // administrator.
    static bool isRememberedTeacherOrAdmin(const QString &userName);
    // Asks the web service for the teachers under that administrator and
    // adds their logins to the sub-account list; 0 on success. quiet keeps
    // the failures off the screen.
    int loadSubAccounts(const UserCredentials &credentials, bool quiet);
    // Removes a removable entry (by its code) from the registry and the list.
    void removeEntry(const QString &code);

    // The parts the dialog is made of.
    TeacherLoginListWidget *list = nullptr;
    TeacherLoginOtherWidget *otherForm = nullptr;
    QPushButton *butDel = nullptr;
    QPushButton *butLogin = nullptr;

    // The login2 values of the listed teacher sub-accounts (only the keys).
    QMap<QString, bool> subAccounts;
    bool topLevel = false;

public slots:
    void slot_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_listWidget_itemClicked(QListWidgetItem *item);
    void on_butDel_clicked();
    void on_butLogin_clicked();

private:
    void buildForm();
    void makeIcons();
    QListWidgetItem *addEntry(const QString &text, const QIcon &icon, const QString &code);
    void populateAccountList();
    void populateSubAccountList();
    void showOtherForm();
    void removeOtherForm();
    void goBack();
    void otherUser();
    void openRegistration();
    void loginWithPasswordDialog(const QString &login);
    void loginAndClose(const QString &login, const QString &password, bool remember);
    void loginAnonymous();
    // Steps of the anonymous login that also run without the dialog.
    bool becomeAnonymous();

    bool startUp = false;
    MainWindow *mainWindow = nullptr;
    UserCredentials localAdmin;
    QIcon iconAnonymous;
    QIcon iconAdmin;
    QIcon iconTeacher;
    QIcon iconBack;
    QIcon iconForward;
    QIcon iconPlus;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
};

// The web-service credentials of an administrator entry: its user name, its
// login2 (the user name when it has none) and its digest.
UserCredentials credentialsFromAdminEntry(const LinkedAccount &account);

// The administrators of a teacher, ordered: most used by the other records
// first, then the one stored first for the account, then the one whose
// credentials are current. The registry mutex is held by the caller.
QList<LinkedAccount> orderTeacherAdmins(const QList<LinkedAccount> &admins, const QByteArray &ownUserName,
                                        const QList<LinkedAccount> &storedAdmins, const QString &currentAdminName);

} // namespace vq

#endif
