#include "items/PageShapeSlots.h"

#include "items/GraphicsFileItem.h"

namespace vq {

PageShapeSlots::PageShapeSlots(QObject *parent)
    : QObject(parent)
{
}

PageShapeSlots::~PageShapeSlots() = default;

GraphicsFileItem *PageShapeSlots::shapeFile()
{
    // A sibling base of the same shape object.
    return dynamic_cast<GraphicsFileItem *>(this);
}

void PageShapeSlots::shiftFront()
{
    if (GraphicsFileItem *item = shapeFile())
        item->layerUp();
}

void PageShapeSlots::shiftBack()
{
    if (GraphicsFileItem *item = shapeFile())
        item->layerDown();
}

void PageShapeSlots::toBack()
{
    if (GraphicsFileItem *item = shapeFile())
        item->layerToBack();
}

void PageShapeSlots::toMiddle()
{
    if (GraphicsFileItem *item = shapeFile())
        item->layerToMiddle();
}

void PageShapeSlots::toFront()
{
    if (GraphicsFileItem *item = shapeFile())
        item->layerToFront();
}

void PageShapeSlots::lockAnonymous()
{
    if (GraphicsFileItem *item = shapeFile())
        item->lockItem();
}

void PageShapeSlots::unlockAnonymous()
{
    if (GraphicsFileItem *item = shapeFile())
        item->unlockItem();
}

void PageShapeSlots::setIgnoreMoveSlot()
{
    if (GraphicsFileItem *item = shapeFile())
        item->setIgnoreMove();
}

void PageShapeSlots::hideSlot()
{
    if (GraphicsFileItem *item = shapeFile())
        item->setItemVisible(false);
}

void PageShapeSlots::unhideSlot()
{
    if (GraphicsFileItem *item = shapeFile())
        item->setItemVisible(true);
}

} // namespace vq

#include "moc_PageShapeSlots.cpp"
