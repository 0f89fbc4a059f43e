/*
 * Shows one account record in a form: setUser writes the record's values into the widgets as text,
 * the creation time by way of createdText.
 */
#include "net/dialogs/AdminToolUs.h"

#include "net/GenericRequest.h"

#include "ui_AdminToolUs.h"

namespace vq {

AdminToolUs::AdminToolUs() : QDialog(nullptr), ui(new Ui::AdminToolUs)
{
    ui->setupUi(this);
}

AdminToolUs::~AdminToolUs()
{
    delete ui;
}

QString AdminToolUs::createdText(const QString &created)
{
    if (created.size() < 8)
        return created;
    // isDigit also accepts the digits of other scripts, hence the second test for ASCII.
    for (int i = 0; i < 8; ++i) {
        if (!created.at(i).isDigit() || created.at(i).unicode() > 0x7f)
            return created;
    }
    // From "20240315" this joins "15", "03" and "2024" to "15.03.2024".
    return created.mid(6) + QLatin1Char('.') + created.mid(4, 2) + QLatin1Char('.') + created.left(4);
}

void AdminToolUs::setUser(const UserRec &user)
{
    ui->id->setText(QString::number(user.id));
    ui->login->setText(user.login2);
    ui->name->setText(user.name);
    ui->surname->setText(user.surName);
    ui->ic->setText(user.ico);
    ui->dic->setText(user.dic);
    ui->streetName->setText(user.addrStreetName);
    ui->streetNum->setText(user.addrStreetNum);
    ui->city->setText(user.addrCity);
    ui->postCode->setText(user.addrPostCode);
    ui->phone->setText(user.phone);
    ui->role->setText(user.userRole);
    ui->created->setText(createdText(user.created));
    ui->online->setText(user.online ? tr("Ano") : tr("ne"));
    ui->butClose->setFocus(Qt::OtherFocusReason);
}

} // namespace vq

#include "moc_AdminToolUs.cpp"
