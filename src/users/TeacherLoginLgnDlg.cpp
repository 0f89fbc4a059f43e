#include "users/TeacherLoginLgnDlg.h"

#include "app/Prompts.h"
#include "users/TeacherLoginOtherWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vq {

TeacherLoginLgnDlg::TeacherLoginLgnDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TeacherLoginLgnDlg"));
    setWindowTitle(tr("Přihlášení"));
    resize(420, 100);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    form = new TeacherLoginOtherWidget(this);
    verticalLayout->insertWidget(0, form);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    cbRemember = new QCheckBox(tr("Zapamatovat"), this);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    horizontalLayout->addWidget(cbRemember);
    horizontalLayout->addStretch();
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setAutoDefault(false);
    horizontalLayout->addWidget(butCancel);
    butLogin = new QPushButton(tr("Přihlásit"), this);
    butLogin->setObjectName(QStringLiteral("butLogin"));
    butLogin->setDefault(true);
    horizontalLayout->addWidget(butLogin);
    verticalLayout->addLayout(horizontalLayout);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
    QMetaObject::connectSlotsByName(this);
}

void TeacherLoginLgnDlg::setLogin(const QString &login)
{
    form->setLogin(login);
}

void TeacherLoginLgnDlg::setRememberedPassword(const QString &password)
{
    form->setPassword(password);
    cbRemember->setChecked(!password.isEmpty());
}

QString TeacherLoginLgnDlg::login() const
{
    return form->login();
}

QString TeacherLoginLgnDlg::password() const
{
    return form->password();
}

bool TeacherLoginLgnDlg::remember() const
{
    return cbRemember->isChecked();
}

void TeacherLoginLgnDlg::on_butLogin_clicked()
{
    if (form->login().isEmpty()) {
        prompts::warning(this, tr("Přihlášení"), tr("Zadejte, prosím, přihlašovací jméno."));
        form->focusLogin();
        return;
    }
    if (form->password().isEmpty()) {
        prompts::warning(this, tr("Přihlášení"), tr("Zadejte, prosím, heslo."));
        form->focusPassword();
        return;
    }
    accept();
}

void TeacherLoginLgnDlg::showEvent(QShowEvent *event)
{
    form->setFocus();
    form->focusPassword();
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_TeacherLoginLgnDlg.cpp"
