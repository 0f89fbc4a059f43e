#include "items/PolyItem.h"

namespace vq {

void PolyItem::setPoints(const QPolygonF &points)
{
    shapePoints = points;
    setBox(points.isEmpty() ? QRectF() : points.boundingRect());
    postprocess();
}

} // namespace vq
