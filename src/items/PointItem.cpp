#include "items/PointItem.h"

namespace vq {

namespace {
const double pointItemHalfSize = 5.0;
}

PointItem::PointItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    // The row's size plays no part for a point; a point is always inactive.
    width = 0;
    height = 0;
    deactivated = true;
    setBox(QRectF(-pointItemHalfSize, -pointItemHalfSize, 2 * pointItemHalfSize,
                  2 * pointItemHalfSize));
}

PointItem::~PointItem() = default;

} // namespace vq
