#include "users/ShareSettings.h"

#include "ui_ShareSettings.h"

namespace vq {

ShareSettings::ShareSettings(QWidget *parent)
    : QDialog(parent), ui(new Ui::ShareSettings)
{
    ui->setupUi(this);
}

ShareSettings::~ShareSettings()
{
    delete ui;
}

bool ShareSettings::isShared() const
{
    return ui->shareLayer->isChecked();
}

void ShareSettings::setShared(bool shared)
{
    ui->shareLayer->setChecked(shared);
}

bool ShareSettings::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ShareSettings.cpp"
