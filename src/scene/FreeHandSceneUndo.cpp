#include "scene/FreeHandScene.h"

#include "items/GraphicsFileItem.h"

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
    if (freeHandUndoCount > 0)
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
}

} // namespace vq
