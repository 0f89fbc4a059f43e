/*
 * Puts a yellow frame on the scene of the highlighted item and, if asked, blinks it from a timer
 * the frame owns. The pen defined here is shared with the polygon overlay.
 */
#include "scene/OverstrikeFrameAround.h"
#include "util/TimeScale.h"

#include <QBasicTimer>
#include <QBrush>
#include <QGraphicsScene>
#include <QPen>
#include <QTimerEvent>

namespace vq {

QPen overstrikePen(double width)
{
    QPen pen(QBrush(Qt::yellow, Qt::SolidPattern), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

OverstrikeFrameAround::OverstrikeFrameAround(QGraphicsItem *item, int penWidth, bool blink)
    : AntialiasRect(nullptr), Overstrike(item), QObject(nullptr)
{
    // Without an item or its scene the frame belongs to no scene, and its creator has to delete
    // it.
    if (item && item->scene())
        item->scene()->addItem(this);
    setPen(overstrikePen(double(penWidth)));
    if (blink) {
        blinkTimer = new QBasicTimer;
        blinkTimer->start(scaledMs(100), this);
    }
}

OverstrikeFrameAround::~OverstrikeFrameAround()
{
    if (blinkTimer) {
        if (blinkTimer->isActive())
            blinkTimer->stop();
        delete blinkTimer;
        blinkTimer = nullptr;
    }
}

void OverstrikeFrameAround::timerEvent(QTimerEvent *event)
{
    // Only the frame's own timer toggles it; other timer events go on to QObject.
    if (blinkTimer && event->timerId() == blinkTimer->timerId())
        setVisible(!isVisible());
    else
        QObject::timerEvent(event);
}

} // namespace vq
