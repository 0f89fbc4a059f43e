#include "scene/Rack.h"

#include "scene/ResizeFrame.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace vq {

const QPointF rackHandleFractions[8] = {QPointF(0.0, 0.0), QPointF(0.0, 0.5), QPointF(0.0, 1.0),
                                        QPointF(0.5, 1.0), QPointF(1.0, 1.0), QPointF(1.0, 0.5),
                                        QPointF(1.0, 0.0), QPointF(0.5, 0.0)};

Rack::Rack(ResizeFrame *frame, double angle, const QColor &colour, int code)
    : owner(frame), offsetAngle(angle - 22.5), handleCode(code)
{
    drawHandlePicture(colour);
    // Only the left button drags a handle: a right click belongs to the
    // context menu, which would otherwise take the release of a started drag.
    setAcceptedMouseButtons(Qt::LeftButton);
    setRotation(1);
    setHandleRotation(0);
}

Rack::Rack(ResizeFrame *frame, const QColor &colour, int code)
    : owner(frame), handleCode(code)
{
    drawHandlePicture(colour);
    setAcceptedMouseButtons(Qt::LeftButton);
    setOffset(-3.5, -3.5);
    if (handleCode >= 0)
        setCursor(Qt::SizeAllCursor);
}

Rack::~Rack()
{
    // The scene may delete a handle before its frame (clearing a page).
    if (owner)
        owner->forgetRack(this);
}

void Rack::drawHandlePicture(const QColor &colour)
{
    setZValue(909);
    QPixmap picture(7, 7);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setPen(colour);
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(0, 0, 6, 6));
        painter.drawRect(QRect(1, 1, 4, 4));
    }
    setPixmap(picture);
    setTransformationMode(Qt::SmoothTransformation);
}

void Rack::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const bool antialiased = painter->renderHints().testFlag(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsPixmapItem::paint(painter, option, widget);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void Rack::setHandleRotation(double angle)
{
    if (rotation() == angle)
        return;
    setRotation(angle);
    if (handleCode < 0)
        return;
    // The same as adding 360 while negative, without looping on huge values.
    double x = std::fmod(angle, 360.0);
    if (x < 0)
        x += 360;
    x += offsetAngle;
    while (x >= 135)
        x -= 180;
    if (x < 45)
        setCursor(x > 0 ? Qt::SizeFDiagCursor : Qt::SizeHorCursor);
    else
        setCursor(x > 90 ? Qt::SizeBDiagCursor : Qt::SizeVerCursor);
}

GraphicsFileItem *Rack::fileItem() const
{
    return owner ? owner->fileItem() : nullptr;
}

void Rack::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler is not called: the press stays accepted, so the
    // handle gets the moves and the release.
    if (handleCode >= 0 && owner)
        owner->rackPressed(event, handleCode);
}

void Rack::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (handleCode >= 0 && owner)
        owner->rackMoved(event);
}

void Rack::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The release may end with this handle deleted; nothing follows the call.
    if (handleCode >= 0 && owner)
        owner->rackReleased(event);
}

} // namespace vq
