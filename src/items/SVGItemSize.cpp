/*
 * Stretches the item's bounding rectangle to width by height through its transform; a side of zero
 * length keeps scale 1.
 */
#include "items/SVGItem.h"

#include <QTransform>

namespace vq {

void SVGItem::applySize()
{
    const QRectF bounds = boundingRect();
    const double sx = bounds.width() != 0 ? width / bounds.width() : 1.0;
    const double sy = bounds.height() != 0 ? height / bounds.height() : 1.0;
    setTransform(QTransform::fromScale(sx, sy));
}

} // namespace vq
