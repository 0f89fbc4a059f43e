#include "scene/TransformHandles.h"

#include "items/GraphicsFileItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPen>

namespace vq {

TransformHandles::TransformHandles(QGraphicsItem *item_, bool withResizeFrame, int resizeMode,
                                   bool withRotator_, const QColor &frameColour, int frameOption_,
                                   const QColor &rotatorColour_, QObject *hoverTarget)
    : item(item_), fileItem(dynamic_cast<GraphicsFileItem *>(item_)), mode(resizeMode),
      withRotator(withRotator_), rotatorColour(rotatorColour_), frameOption(frameOption_),
      target(hoverTarget)
{
    if (withResizeFrame && item && item->scene()) {
        frame = new QGraphicsRectItem;
        QPen pen(frameColour.isValid() ? frameColour : QColor(Qt::black));
        pen.setCosmetic(true);
        pen.setStyle(Qt::DashLine);
        frame->setPen(pen);
        frame->setBrush(Qt::NoBrush);
        frame->setAcceptedMouseButtons(Qt::NoButton);
        item->scene()->addItem(frame);
    }
    update(true);
}

TransformHandles::~TransformHandles()
{
    delete frame;
}

void TransformHandles::update(bool force)
{
    if (busy && !force)
        return;
    if (!frame || !item)
        return;
    frame->setRect(item->sceneBoundingRect());
    frame->setZValue(item->zValue() + 0.5);
}

QRect TransformHandles::itemRect() const
{
    if (!item)
        return QRect();
    const QRectF r = frame ? frame->rect() : item->sceneBoundingRect();
    return QRect(qRound(r.left()), qRound(r.top()), qRound(r.width()), qRound(r.height()));
}

void TransformHandles::setBusy(bool busy_)
{
    busy = busy_;
    if (fileItem)
        fileItem->setHandlesBusy(busy_);
}

} // namespace vq
