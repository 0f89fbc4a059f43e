/*
 * Passes the mouse and hover events of one bar to its rotator, and does nothing once the owner
 * pointer is null. The rotator clears that pointer before it deletes a bar; a bar deleted in
 * another way takes itself off the rotator's list.
 */
#include "scene/RotatorRack.h"

#include "scene/Rotator.h"

#include <QBrush>
#include <QColor>
#include <QPen>

namespace vq {

RotatorRack::RotatorRack(Rotator *rotator, const QColor &colour) : owner(rotator)
{
    setZValue(908);
    // A pen without a brush paints no outline, and its width of 0 adds nothing to the bar's
    // bounds.
    setPen(QPen(QBrush(), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    setBrush(QBrush(colour, Qt::SolidPattern));
    setAcceptHoverEvents(true);
    // A right click belongs to the item's context menu.
    setAcceptedMouseButtons(Qt::LeftButton);
}

RotatorRack::~RotatorRack()
{
    // The scene may delete a grip before its rotator (clearing a page).
    if (owner)
        owner->forgetGrip(this);
}

GraphicsFileItem *RotatorRack::fileItem() const
{
    return owner ? owner->fileItem() : nullptr;
}

void RotatorRack::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    if (owner)
        owner->hoverEntered();
}

void RotatorRack::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    if (owner)
        owner->hoverLeft();
}

void RotatorRack::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    // The index matters only for a line in geometry mode, which has round grips, so 0 does for
    // every bar.
    if (owner)
        owner->press(0);
}

void RotatorRack::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (owner)
        owner->drag(this, event);
}

void RotatorRack::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (owner)
        owner->release();
}

} // namespace vq
