#include "script/DropField.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

DropField::DropField(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DropField"));
    setWindowTitle(tr("Pole pro přetažení"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Pole pro přetažení")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DropField::~DropField() = default;

} // namespace vq

#include "moc_DropField.cpp"
