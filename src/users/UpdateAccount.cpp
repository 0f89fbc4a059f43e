#include "users/UpdateAccount.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/FileUser.h"
#include "users/AccountDialogHeading.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QLineEdit *updateAccountAddRow(QWidget *parent, QGridLayout *grid, int row, const char *labelName,
                               const QString &labelText, const char *fieldName)
{
    auto *label = new QLabel(labelText, parent);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(fieldName));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QString updateAccountRefusalText(int code)
{
    switch (code) {
    case -1:
        return UpdateAccount::tr("Při měnění údajů se vyskytla neznámá chyba.");
    case -2:
        return UpdateAccount::tr("Měnění údajů skončilo chybou při zavírání databázového spojení.");
    case -3:
        return UpdateAccount::tr("Uživatel je neznámý nebo má jiné heslo.");
    case -9:
        return UpdateAccount::tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
    default:
        return UpdateAccount::tr("Měnění údajů skončilo neznámou chybou %1.").arg(code);
    }
}

} // namespace

UpdateAccount::UpdateAccount(QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    mainWindow = MainWindow::existing();
    floatkeyboard::setupButton(keybButton, false);
    loadAccount();
    for (QLineEdit *field : {leSurname, leAddrStreetName, leAddrStreetNum, leAddrCity, leAddrPostCode, lePhone})
        connect(field, &QLineEdit::textChanged, this, &UpdateAccount::slot_textChanged);
}

void UpdateAccount::buildForm()
{
    setObjectName(QStringLiteral("UpdateAccount"));
    setWindowTitle(tr("Změna údajů"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    AccountDialogHeading::add(this, outer, tr("Změna údajů"));
    auto *grid = new QGridLayout;
    leFirstName = updateAccountAddRow(this, grid, 0, "label_4", tr("Jméno:"), "leFirstName");
    leSurname = updateAccountAddRow(this, grid, 1, "label_5", tr("* Organizace/Příjmení:"), "leSurname");
    leAddrStreetName = updateAccountAddRow(this, grid, 2, "label_7", tr("* Ulice:"), "leAddrStreetName");
    leAddrStreetNum = updateAccountAddRow(this, grid, 3, "label_8", tr("* Číslo domu:"), "leAddrStreetNum");
    leAddrCity = updateAccountAddRow(this, grid, 4, "label_9", tr("* Město:"), "leAddrCity");
    leAddrPostCode = updateAccountAddRow(this, grid, 5, "label_10", tr("* PSČ:"), "leAddrPostCode");
    leAddrPostCode->setInputMask(QStringLiteral("99999"));
    leAddrPostCode->setMaxLength(5);
    lePhone = updateAccountAddRow(this, grid, 6, "label_11", tr("* Telefon:"), "lePhone");
    lePhone->setInputMask(QStringLiteral("999999999"));
    outer->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    buttons->addWidget(keybButton);
    buttons->addStretch();
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setEnabled(false);
    buttons->addWidget(butCancel);
    buttons->addWidget(butOK);
    outer->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

void UpdateAccount::loadAccount()
{
    if (!mainWindow || !mainWindow->wsClient)
        return;
    const FileUser user = mainWindow->currentUser();
    QList<GenericResult> results;
    GenericRequestFields fields;
    QPointer<UpdateAccount> self(this);
    const int checked = ServiceWait::genericRequest(this, mainWindow->wsClientHandle(), nullptr, results,
                                                    user.passwd, user.login, {QStringLiteral("getAccount")}, fields);
    if (!self || checked != 0)
        return;
    const QString text = results.value(0).str;
    if (text.isEmpty()) {
        prompts::critical(this, tr("Chyba"),
                             tr("Pro uživatele %1 se nepodařilo získat stávající údaje.")
                                 .arg(user.login2.isEmpty() ? user.login : user.login2),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    fillFromAccountText(text);
    slot_textChanged();
}

void UpdateAccount::fillFromAccountText(const QString &text)
{
    // Read from the end: the first name may itself hold "#".
    QString rest = text;
    const QList<QLineEdit *> fromEnd{nullptr,    leAddrPostCode, leAddrCity, leAddrStreetNum,
                                     leAddrStreetName, lePhone,  leSurname};
    for (QLineEdit *field : fromEnd) {
        const int hash = rest.lastIndexOf(QLatin1Char('#'));
        if (hash < 0)
            break;
        if (field)
            field->setText(rest.mid(hash + 1));
        rest.truncate(hash);
    }
    leFirstName->setText(rest);
}

void UpdateAccount::slot_textChanged()
{
    bool filled = true;
    for (QLineEdit *field : {leSurname, leAddrStreetName, leAddrStreetNum, leAddrCity, leAddrPostCode, lePhone})
        filled = filled && !field->text().isEmpty();
    butOK->setEnabled(filled);
}

void UpdateAccount::on_butCancel_clicked()
{
    reject();
}

void UpdateAccount::on_butOK_clicked()
{
    if (!mainWindow)
        return;
    const FileUser user = mainWindow->currentUser();
    const QStringList fields{leFirstName->text(), leSurname->text(), lePhone->text(), leAddrStreetName->text(),
                             leAddrStreetNum->text(), leAddrCity->text(), leAddrPostCode->text()};
    const QString login = user.login;
    const QString password = user.passwd;
    // OK waits with the call, so that the change is not sent twice.
    QPointer<UpdateAccount> self(this);
    butOK->setEnabled(false);
    int code = 0;
    const int asked = ServiceWait::askCode(
        this, mainWindow->wsClientHandle(), code, [login, password, fields](WsClient &client, int &answer) {
            return client.updateAccount(answer, password, login, fields.at(0), fields.at(1), fields.at(2),
                                        fields.at(3), fields.at(4), fields.at(5), fields.at(6));
        });
    if (!self || !MainWindow::exists())
        return;
    slot_textChanged();
    if (asked < 0)
        return;
    if (asked == 0) {
        NetErrMsg::showErrorCode(code, this, false);
        return;
    }
    if (code != 0) {
        prompts::critical(this, tr("Chyba změny údajů"), updateAccountRefusalText(code), QMessageBox::Ok,
                             QMessageBox::NoButton);
        return;
    }
    prompts::information(this, tr("Úspěšně změněno"), tr("Údaje byly úspěšně změněny."), QMessageBox::Ok,
                            QMessageBox::NoButton);
    accept();
}

bool UpdateAccount::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_UpdateAccount.cpp"
