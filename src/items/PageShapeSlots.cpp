/*
 * Forwards the menu slots shared by the page shapes to the file item part of the same object,
 * found by a cast at each call.
 */
#include "items/PageShapeSlots.h"

#include "items/GraphicsFileItem.h"

namespace vq {

PageShapeSlots::PageShapeSlots(QObject *parent)
    : QObject(parent)
{
}

PageShapeSlots::~PageShapeSlots() = default;

// The cast goes sideways between two bases, so it works only while the derived shape exists:
// inside this class's own constructor or destructor it would give null.
GraphicsFileItem *PageShapeSlots::shapeFile()
{
    // A sibling base of the same shape object: only shapes derive from this
    // class.
    GraphicsFileItem *item = dynamic_cast<GraphicsFileItem *>(this);
    Q_ASSERT(item);
    return item;
}

void PageShapeSlots::shiftFront() { shapeFile()->layerUp(); }
void PageShapeSlots::shiftBack() { shapeFile()->layerDown(); }
void PageShapeSlots::toBack() { shapeFile()->layerToBack(); }
void PageShapeSlots::toMiddle() { shapeFile()->layerToMiddle(); }
void PageShapeSlots::toFront() { shapeFile()->layerToFront(); }
void PageShapeSlots::lockAnonymous() { shapeFile()->lockItem(); }
void PageShapeSlots::unlockAnonymous() { shapeFile()->unlockItem(); }
void PageShapeSlots::setIgnoreMoveSlot() { shapeFile()->setIgnoreMove(); }
void PageShapeSlots::hideSlot() { shapeFile()->setItemVisible(false); }
void PageShapeSlots::unhideSlot() { shapeFile()->setItemVisible(true); }

} // namespace vq

#include "moc_PageShapeSlots.cpp"
