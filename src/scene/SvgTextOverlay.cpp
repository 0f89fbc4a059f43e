#include "scene/SvgTextOverlay.h"

#include "scene/ItemSizer.h"

namespace vq {

SvgTextItem *svgTextOverlay(GraphicsFileItem *picture)
{
    // The same text layer that a resize of the picture carries along.
    return ItemSizer::findTextLayer(picture);
}

} // namespace vq
