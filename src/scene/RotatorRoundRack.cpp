/*
 * Passes the mouse events of one round grip to its rotator, with its index on the press, until the
 * rotator clears the owner pointer.
 */
#include "scene/RotatorRoundRack.h"

#include "scene/Rotator.h"

#include <QBrush>
#include <QColor>
#include <QPen>

namespace vq {

RotatorRoundRack::RotatorRoundRack(Rotator *rotator, int gripIndex) : owner(rotator), index(gripIndex)
{
    setZValue(908);
    const QColor clear(0, 0, 0, 0);
    setPen(QPen(clear));
    setBrush(QBrush(clear, Qt::SolidPattern));
    // Centred on 0, 0, so the grip's position is the geometry point itself.
    setRect(-14, -14, 28, 28);
    // Without hover events these grips, unlike the bars, never report the pointer's coming and
    // going.
    setAcceptHoverEvents(false);
    setAcceptedMouseButtons(Qt::LeftButton);
}

RotatorRoundRack::~RotatorRoundRack()
{
    if (owner)
        owner->forgetGrip(this);
}

void RotatorRoundRack::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    if (owner)
        owner->press(index);
}

void RotatorRoundRack::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (owner)
        owner->drag(this, event);
}

void RotatorRoundRack::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (owner)
        owner->release();
}

} // namespace vq
