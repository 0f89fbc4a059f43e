#include "users/UpdateAccount.h"

#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/WsClient.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QLineEdit *updateAccountField(QWidget *parent, const char *objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

} // namespace

UpdateAccount::UpdateAccount(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateAccount"));
    setWindowTitle(tr("Údaje účtu"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    name = updateAccountField(this, "name");
    surname = updateAccountField(this, "surname");
    phone = updateAccountField(this, "phone");
    addrStreetName = updateAccountField(this, "addrStreetName");
    addrStreetNum = updateAccountField(this, "addrStreetNum");
    addrCity = updateAccountField(this, "addrCity");
    addrPostCode = updateAccountField(this, "addrPostCode");
    form->addRow(tr("Jméno:"), name);
    form->addRow(tr("Příjmení:"), surname);
    form->addRow(tr("Telefon:"), phone);
    form->addRow(tr("Ulice:"), addrStreetName);
    form->addRow(tr("Číslo:"), addrStreetNum);
    form->addRow(tr("Město:"), addrCity);
    form->addRow(tr("PSČ:"), addrPostCode);
    outer->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(butCancel);
    buttons->addWidget(butOK);
    outer->addLayout(buttons);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);

    if (!MainWindow::exists() || !MainWindow::instance()->wsClient)
        return;
    MainWindow *window = MainWindow::instance();
    const FileUser user = window->currentUser();
    QList<GenericResult> results;
    GenericRequestFields fields;
    if (window->wsClient->genericRequestChecked(nullptr, this, results, user.passwd, user.login,
                                                {QStringLiteral("getAccount")}, fields)
            != 0
        || results.isEmpty() || results.first().users.isEmpty())
        return;
    const UserRec &account = results.first().users.first();
    name->setText(account.name);
    surname->setText(account.surName);
    phone->setText(account.phone);
    addrStreetName->setText(account.addrStreetName);
    addrStreetNum->setText(account.addrStreetNum);
    addrCity->setText(account.addrCity);
    addrPostCode->setText(account.addrPostCode);
    accountRead = true;
}

void UpdateAccount::on_butOK_clicked()
{
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    const FileUser user = window->currentUser();
    int code = 0;
    if (!window->wsClient
        || !window->wsClient->updateAccount(code, user.passwd, user.login, name->text(), surname->text(),
                                            phone->text(), addrStreetName->text(), addrStreetNum->text(),
                                            addrCity->text(), addrPostCode->text())) {
        NetErrMsg::showErrorCode(window->wsClient ? code : WsClient::noConnectionCode, this, false);
        return;
    }
    if (code != 0) {
        MainWindow::critical(this, tr("Chyba"), tr("Údaje účtu se nepodařilo uložit - chyba %1.").arg(code),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    accept();
}

bool UpdateAccount::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_UpdateAccount.cpp"
