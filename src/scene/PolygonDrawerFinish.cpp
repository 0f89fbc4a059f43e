#include "scene/PolygonDrawer.h"

namespace vq {

void PolygonDrawer::finishPolyline()
{
    // Filled in with the polygon tool's polyline item.
}

} // namespace vq
