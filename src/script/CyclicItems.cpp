#include "script/CyclicItems.h"

namespace vq {

CyclicItems::CyclicItems(MainWindow *, QWidget *parent)
    : GeneratorDialog(QStringLiteral("CyclicItems"), tr("Postupně zobrazované položky"), parent)
{
}

CyclicItems::~CyclicItems() = default;

} // namespace vq

#include "moc_CyclicItems.cpp"
