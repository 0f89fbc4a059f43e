// Dropping the free-hand drawing of a page scene when another title is opened.
#include "scene/FreeHandScene.h"

namespace vq {

void FreeHandScene::clearFreeHandStrokes()
{
    QRectF area;
    for (const FreeHandLayer &layer : freeHandLayers)
        for (const FreeHandDrawing &drawing : layer.pages)
            area = area.united(drawing.area);
    freeHandLayers.clear();
    freeHandUndoCount = 0;
    if (!area.isEmpty())
        update(area);
}

} // namespace vq
