/*
 * Turns presses on a zoom button into zoomStep calls on the owning item and accepts the mouse
 * events that follow.
 */
#include "items/TimeLineItemBut.h"

#include "items/TimeLineItem.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

TimeLineItemBut::TimeLineItemBut(TimeLineItem *owner_, int index, const QPixmap &picture)
    : QGraphicsPixmapItem(picture, owner_), owner(owner_), buttonIndex(index)
{
}

TimeLineItemBut::~TimeLineItemBut() = default;

void TimeLineItemBut::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (owner)
        owner->zoomStep(buttonIndex);
}

// Qt sends the second press of a quick pair here, so without this step fast clicking would lose
// every other zoom step.
void TimeLineItemBut::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (owner)
        owner->zoomStep(buttonIndex);
}

void TimeLineItemBut::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void TimeLineItemBut::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

} // namespace vq
