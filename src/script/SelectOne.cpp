#include "script/SelectOne.h"

namespace vq {

SelectOne::SelectOne(QWidget *parent)
    : GeneratorDialog(QStringLiteral("SelectOne"), tr("Výběr jedné možnosti"), parent)
{
}

SelectOne::~SelectOne() = default;

} // namespace vq

#include "moc_SelectOne.cpp"
