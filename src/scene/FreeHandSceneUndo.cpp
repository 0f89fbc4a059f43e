#include "scene/FreeHandScene.h"

#include "items/GraphicsFileItem.h"
#include "scene/FreeHandLayer.h"

#include <QGraphicsItem>

namespace vq {

GraphicsFileItem *FreeHandScene::getFileItemById(int id) const
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        GraphicsFileItem *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (fileItem && fileItem->id == id)
            return fileItem;
    }
    return nullptr;
}

void FreeHandScene::undoFreeHand()
{
    if (freeHandUndoCount <= 0)
        return;
    for (FreeHandLayer *layer : layerList)
        layer->undoStep(freeHandUndoCount);
    --freeHandUndoCount;
}

bool FreeHandScene::cancelPendingLine()
{
    // Strokes are finished as they are drawn here: none is ever pending.
    return false;
}

void FreeHandScene::resetFreeHandUndo()
{
    freeHandUndoCount = 0;
    // What was drawn stays, but can no longer be taken back.
    for (FreeHandLayer *layer : layerList)
        layer->dropUndoHistory();
}

} // namespace vq
