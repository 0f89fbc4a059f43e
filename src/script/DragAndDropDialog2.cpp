#include "script/DragAndDropDialog2.h"

namespace vq {

DragAndDropDialog2::DragAndDropDialog2(QWidget *parent)
    : GeneratorDialog(QStringLiteral("DragAndDropDialog2"), tr("Přetahování na obrázkovou mapu"), parent)
{
}

DragAndDropDialog2::~DragAndDropDialog2() = default;

} // namespace vq

#include "moc_DragAndDropDialog2.cpp"
