#include "items/PolyItem.h"

#include "util/ItemGeometry.h"

#include <QPolygonF>
#include <QtMath>

namespace vq {

PolyItem::PolyItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    placeOnRegion();
}

PolyItem::~PolyItem() = default;

QRectF PolyItem::regionBounds(const FileItem &row)
{
    const QPolygonF points = row.regionPolygon();
    if (points.isEmpty())
        return QRectF();
    return points.boundingRect();
}

QPointF PolyItem::regionCentreOffset(FileItem &row)
{
    const QRectF box = regionBounds(row);
    row.width = qRound(box.width());
    row.height = qRound(box.height());
    return QPointF(-box.width() / 2.0, -box.height() / 2.0);
}

void PolyItem::placeOnRegion()
{
    const QRectF box = regionBounds(*this);
    const QPointF offset = regionCentreOffset(*this);
    setPos(box.center());
    setBox(QRectF(offset, box.size()));
    shapePoints = regionPolygon();
    translatePolygon(shapePoints, -box.center().x(), -box.center().y());
}

} // namespace vq
