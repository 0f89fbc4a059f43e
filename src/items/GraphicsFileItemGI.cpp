#include "items/GraphicsFileItemGI.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace vq {

GraphicsFileItemGI::GraphicsFileItemGI(QGraphicsView *view_, const FileItem &row)
    : QObject(nullptr), QGraphicsItem(nullptr),
      GraphicsFileItem(view_, row, this, this, true)
{
    setBox(QRectF(0.0, 0.0, row.width, row.height));
    setPos(row.left, row.top);
    setZValue(row.layer);
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked);
}

GraphicsFileItemGI::~GraphicsFileItemGI() = default;

QRectF GraphicsFileItemGI::boundingRect() const
{
    return box;
}

void GraphicsFileItemGI::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPen pen(QColor(128, 128, 128));
    pen.setCosmetic(true);
    pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
}

void GraphicsFileItemGI::setSize(int w, int h)
{
    setBox(QRectF(box.topLeft(), QSizeF(w, h)));
}

void GraphicsFileItemGI::setBox(const QRectF &rect)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y())
        && std::isfinite(rect.width()) && std::isfinite(rect.height());
    QRectF r = finite ? rect : QRectF();
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    if (r == box)
        return;
    prepareGeometryChange();
    box = r;
}

} // namespace vq

#include "moc_GraphicsFileItemGI.cpp"
