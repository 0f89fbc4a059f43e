#include "users/ShareSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vq {

ShareSettings::ShareSettings(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Sdílení"));
    auto *layout = new QVBoxLayout(this);
    checkBox = new QCheckBox(tr("Ostatní uživatelé vidí mé poznámky a kresby v tomto titulu"), this);
    layout->addWidget(checkBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vq

#include "moc_ShareSettings.cpp"
