#ifndef VQ_USERMENUDIALOG_H
#define VQ_USERMENUDIALOG_H

#include <QDialog>
#include <QString>

class QAction;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

namespace Ui {
class MainWindow;
}

namespace vq {

class FileUser;

// The role that decides the panel's buttons: the current user's role, empty
// when nobody or the anonymous login is logged in.
QString currentLoginRole();
QString loginRoleOf(const FileUser &user);

// A column of large buttons for the user's own commands: logging in or out,
// the account details, the preferences, the password change, the pages for
// a new e-mail login or administrator and the web administration. Which
// buttons show, and two labels, follow the role of the current login.
class UserMenuDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserMenuDialog(QWidget *parent = nullptr);

    // Applies the role rules; again after each command that keeps the panel.
    void updateButtons();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_butLogout_clicked();
    void on_butProfile_clicked();
    void on_butSettings_clicked();
    void on_butPasswd_clicked();
    void on_butChngLogin2_clicked();
    void on_butAdmin_clicked();
    void on_butAdministration_clicked();

private:
    QPushButton *addButton(const char *name, const QString &text);
    // Runs the main window's action; the panel stays and follows the user.
    void runAction(QAction *Ui::MainWindow::*member);
    // Opens the maker's account page with the query and closes the panel.
    void openAccountPage(const QString &account);

    QVBoxLayout *column = nullptr;
    QPushButton *butLogout = nullptr;
    QPushButton *butProfile = nullptr;
    QPushButton *butSettings = nullptr;
    QPushButton *butPasswd = nullptr;
    QPushButton *butChngLogin2 = nullptr;
    QPushButton *butAdmin = nullptr;
    QPushButton *butAdministration = nullptr;
};

} // namespace vq

#endif
