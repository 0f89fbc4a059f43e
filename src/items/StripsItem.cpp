#include "items/StripsItem.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace vq {

StripsItem::StripsItem(int width, int height, QGraphicsItem *parent)
    : QGraphicsItem(parent), box(0.0, 0.0, std::max(0, width), std::max(0, height))
{
}

StripsItem::~StripsItem() = default;

QRectF StripsItem::boundingRect() const
{
    return box;
}

void StripsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(QColor(200, 200, 200), Qt::BDiagPattern));
    painter->drawRect(box);
}

} // namespace vq
