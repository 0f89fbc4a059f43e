#include "items/OCRItem.h"

#include "util/ItemGeometry.h"

namespace vq {

void OCRItem::setSize(int w, int h)
{
    GraphicsFileItemGI::setSize(qMax(9, w), qMax(9, h));
}

void OCRItem::applySize()
{
    if (!group())
        centerTransformOrigin(this);
}

} // namespace vq
