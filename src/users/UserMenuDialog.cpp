#include "users/UserMenuDialog.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QAction *userMenuAction(const QString &name)
{
    return MainWindow::exists() ? MainWindow::instance()->formAction(name.toLatin1().constData()) : nullptr;
}

} // namespace

UserMenuDialog::UserMenuDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UserMenuDialog"));
    setWindowTitle(tr("Uživatel"));
    auto *layout = new QVBoxLayout(this);
    const QList<QPair<QString, QString>> commands = {
        {QStringLiteral("actionLogin"), tr("Přihlásit")},
        {QStringLiteral("actionUpdateAccount"), tr("Údaje o účtu")},
        {QStringLiteral("actionChangePasswd"), tr("Změnit heslo")},
        {QStringLiteral("actionSetPref"), tr("Nastavení")}};
    for (const auto &command : commands) {
        auto *button = new QPushButton(command.second, this);
        button->setObjectName(command.first);
        button->setMinimumHeight(48);
        layout->addWidget(button);
        commandButtons << button;
        const QString name = command.first;
        // The panel closes first; the command may run a dialog of its own.
        connect(button, &QPushButton::clicked, this, [this, name] {
            accept();
            if (QAction *action = userMenuAction(name))
                QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
        });
    }
    auto *close = new QPushButton(tr("Zavřít"), this);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

void UserMenuDialog::updateButtons()
{
    for (QPushButton *button : qAsConst(commandButtons)) {
        QAction *action = userMenuAction(button->objectName());
        button->setVisible(action && action->isEnabled());
    }
}

} // namespace vq

#include "moc_UserMenuDialog.cpp"
