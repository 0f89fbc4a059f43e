#include "users/LoginMsg.h"

#include "app/Prompts.h"
#include "mainwindow/LoginNames.h"
#include "mainwindow/MainWindow.h"

#include "ui_LoginMsg.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace vq {

namespace {

int loginMsgRoleBit(const QString &role)
{
    if (role == QLatin1String("admin"))
        return LoginMsg::Admin;
    if (role == QLatin1String("teacher"))
        return LoginMsg::Teacher;
    return 0;
}

FileUser loginMsgUser()
{
    return MainWindow::exists() ? MainWindow::instance()->currentUser() : FileUser();
}

} // namespace

LoginMsg::LoginMsg(int requiredRoles, bool needsServer)
    : QDialog(prompts::dialogParent())
    , roles(requiredRoles)
    , serverRequired(needsServer)
    , ui(new Ui::LoginMsg)
{
    ui->setupUi(this);
    iconLabel = ui->iconLabel;
    label = ui->label;
    butLogout = ui->butLogout;
    butLogin = ui->butLogin;
    butCancel = ui->butCancel;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    QMetaObject::invokeMethod(this, "slot_eval", Qt::QueuedConnection);
}

LoginMsg::~LoginMsg()
{
    delete ui;
}

bool LoginMsg::evaluate(QString &text, int roles, bool serverRequired)
{
    const FileUser user = loginMsgUser();
    if (!isAnonymousLogin(user.login)) {
        if (roles != 0) {
            // Where the service must be reached, the main window's answer,
            // which may be fresher than the role kept with the user.
            const QString role = serverRequired && MainWindow::exists() ? MainWindow::instance()->userRole()
                                                                        : user.role;
            if (role.isEmpty()) {
                text = tr("Nepodařilo se zjistit roli uživatele %1.")
                           .arg(user.login2.isEmpty() ? user.login : user.login2);
                return false;
            }
            if (!(loginMsgRoleBit(role) & roles)) {
                if (roles == Admin)
                    text = tr("Prosím přihlaste se jako administrátor.");
                else if (roles == Teacher)
                    text = tr("Prosím přihlaste se jako učitel.");
                else
                    text = tr("Prosím přihlaste se jako učitel nebo administrátor.");
                return false;
            }
        }
        if (serverRequired && !user.remote) {
            text = tr("Prosím přihlaste se na server.");
            return false;
        }
        return true;
    }
    if (roles != 0 || serverRequired) {
        text = roles == Admin ? tr("Prosím přihlaste se jako administrátor.") : tr("Prosím přihlaste se.");
        return false;
    }
    return true;
}

bool LoginMsg::require(const QString &title, int roles, bool serverRequired, bool further)
{
    Q_UNUSED(further);
    QString text;
    if (evaluate(text, roles, serverRequired))
        return true;
    LoginMsg dialog(roles, serverRequired);
    dialog.setWindowTitle(title);
    // The prompt's text is there before the dialog runs, also for a run that
    // never enters an event loop.
    dialog.label->setText(text);
    dialog.updateButtons();
    return prompts::runDialog(&dialog) == QDialog::Accepted;
}

void LoginMsg::slot_eval()
{
    QString text;
    if (evaluate(text, roles, serverRequired)) {
        accept();
        return;
    }
    label->setText(text);
    updateButtons();
}

void LoginMsg::updateButtons()
{
    const FileUser user = loginMsgUser();
    if (isAnonymousLogin(user.login)) {
        butLogout->setEnabled(false);
        butLogin->setEnabled(true);
    } else {
        butLogout->setEnabled(true);
        butLogin->setEnabled(!user.remote);
    }
}

void LoginMsg::on_butLogin_clicked()
{
    // A cancelled login leaves this prompt open; only the login at start
    // ends the program when it is cancelled.
    if (MainWindow::exists())
        MainWindow::instance()->studentLogin();
    slot_eval();
}

void LoginMsg::on_butLogout_clicked()
{
    // The window's own logout: it pauses the title downloads while it asks
    // and ends the program when confirmed.
    if (MainWindow::exists())
        MainWindow::instance()->logoutAndQuit();
    updateButtons();
}

} // namespace vq

#include "moc_LoginMsg.cpp"
