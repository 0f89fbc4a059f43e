#include "script/DropField.h"

namespace vq {

DropField::DropField(QWidget *parent)
    : GeneratorDialog(QStringLiteral("DropField"), tr("Pole pro přetažení"), parent)
{
}

DropField::~DropField() = default;

} // namespace vq

#include "moc_DropField.cpp"
