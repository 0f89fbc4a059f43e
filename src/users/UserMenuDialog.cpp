#include "users/UserMenuDialog.h"

#include "mainwindow/LoginNames.h"
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"
#include "titledb/FileUser.h"
#include "util/WebAddress.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

QString loginRoleOf(const FileUser &user)
{
    if (user.login.isEmpty() || isAnonymousLogin(user.login))
        return QString();
    return user.role;
}

QString currentLoginRole()
{
    return MainWindow::exists() ? loginRoleOf(MainWindow::instance()->currentUser()) : QString();
}

UserMenuDialog::UserMenuDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UserMenuDialog"));
    resize(400, 370);
    auto *row = new QHBoxLayout(this);
    row->addStretch();
    column = new QVBoxLayout;
    row->addLayout(column);
    row->addStretch();
    column->addStretch();
    butLogout = addButton("butLogout", tr("Odhlásit se"));
    butProfile = addButton("butProfile", tr("Profil uživatele"));
    butSettings = addButton("butSettings", tr("Nastavení"));
    butPasswd = addButton("butPasswd", tr("Změna hesla"));
    butChngLogin2 = addButton("butChngLogin2", tr("Změna přihlašovacího emailu"));
    butChngLogin2->setMinimumWidth(0);
    butAdmin = addButton("butAdmin", tr("Změna admina"));
    butAdministration = addButton("butAdministration", tr("Administrace"));
    column->addStretch();
    QMetaObject::connectSlotsByName(this);
    updateButtons();
}

QPushButton *UserMenuDialog::addButton(const char *name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setMinimumWidth(160);
    column->addWidget(button);
    return button;
}

void UserMenuDialog::updateButtons()
{
    const QString role = currentLoginRole();
    const bool loggedIn = !role.isEmpty();
    const bool admin = role == QLatin1String("admin");
    if (!loggedIn) {
        butLogout->setText(tr("Přihlásit se"));
        butLogout->setVisible(true);
    } else {
        butLogout->setText(tr("Odhlásit se"));
        butLogout->setVisible(role != QLatin1String("student"));
        butAdmin->setText(admin ? tr("Podřadit pod administrátora") : tr("Změna admina"));
    }
    for (QPushButton *button : {butProfile, butSettings, butPasswd, butAdmin})
        button->setVisible(loggedIn);
    butAdministration->setVisible(admin);
    butChngLogin2->setVisible(true);
}

void UserMenuDialog::showEvent(QShowEvent *event)
{
    QPushButton *measured = butLogout->isVisibleTo(this) ? butLogout : butProfile;
    column->setSpacing(measured->sizeHint().height());
    QDialog::showEvent(event);
}

void UserMenuDialog::runAction(QAction *Ui::MainWindow::*member)
{
    if (MainWindow::exists())
        if (QAction *action = MainWindow::instance()->uiAction(member))
            action->trigger();
    updateButtons();
}

void UserMenuDialog::on_butLogout_clicked()
{
    const QString role = currentLoginRole();
    if (role.isEmpty())
        runAction(&Ui::MainWindow::actionLogin);
    else if (role != QLatin1String("student"))
        runAction(&Ui::MainWindow::actionLogout);
}

void UserMenuDialog::on_butProfile_clicked()
{
    if (!currentLoginRole().isEmpty())
        runAction(&Ui::MainWindow::actionUpdateAccount);
}

void UserMenuDialog::on_butSettings_clicked()
{
    if (!currentLoginRole().isEmpty())
        runAction(&Ui::MainWindow::actionSetPref);
}

void UserMenuDialog::on_butPasswd_clicked()
{
    if (!currentLoginRole().isEmpty())
        runAction(&Ui::MainWindow::actionChangePasswd);
}

void UserMenuDialog::on_butAdministration_clicked()
{
    if (currentLoginRole() == QLatin1String("admin"))
        runAction(&Ui::MainWindow::actionAdministration);
}

void UserMenuDialog::on_butChngLogin2_clicked()
{
    openAccountPage(QStringLiteral("changelogin2"));
}

void UserMenuDialog::on_butAdmin_clicked()
{
    openAccountPage(QStringLiteral("changeadm"));
}

void UserMenuDialog::openAccountPage(const QString &account)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The account pages are always asked for over HTTPS, whatever the
    // configured site address says.
    QUrl page(MainWindow::accountPageUrl(account));
    page.setScheme(QStringLiteral("https"));
    openWebAddress(page);
    QApplication::restoreOverrideCursor();
    // The browser comes to the front once the panel is gone.
    if (MainWindow::exists())
        QMetaObject::invokeMethod(MainWindow::instance(), "lower", Qt::QueuedConnection);
    close();
}

} // namespace vq

#include "moc_UserMenuDialog.cpp"
