// The fill tool on the free-hand drawing: a region enclosed by strokes, or
// the stroke under the pointer recoloured.
#include "scene/FreeHandScene.h"

#include "items/FreeHandItem.h"
#include "scene/FreeHandLayer.h"

namespace vq {

void FreeHandScene::fillFreeHandRegion(const QString &user, int pageId, const QRect &area, const quint32 *mask,
                                       const QColor &color)
{
    freeHandChangedFlag = true;
    finishStroke(pageId);
    FreeHandLayer *layer = layerFor(user);
    if (layer->fillMask(pageId, area, mask, color, freeHandUndoCount + 1))
        pushFreeHandUndo();
}

bool FreeHandScene::fillFreeHandAt(int pageId, const QPointF &point, const QColor &color)
{
    if (!freeHandPainter)
        return false;
    FreeHandLayer *layer = nullptr;
    FreeHandTileColumn *column = nullptr;
    FreeHandTile *tile = freeHandPainter->tileAt(point, &layer, &column);
    if (!tile || !layer || !column)
        return false;
    freeHandChangedFlag = true;
    finishStroke(pageId);
    if (layer->recolorAt(pageId, column, tile, point, color, freeHandUndoCount + 1))
        pushFreeHandUndo();
    return true;
}

} // namespace vq
