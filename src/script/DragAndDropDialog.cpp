#include "script/DragAndDropDialog.h"

namespace vq {

DragAndDropDialog::DragAndDropDialog(QWidget *parent)
    : GeneratorDialog(QStringLiteral("DragAndDropDialog"), tr("Přetahování"), parent)
{
}

DragAndDropDialog::~DragAndDropDialog() = default;

} // namespace vq

#include "moc_DragAndDropDialog.cpp"
