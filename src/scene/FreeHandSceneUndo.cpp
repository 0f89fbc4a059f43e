/*
 * Counts the free-hand undo steps and takes them back one at a time. A new step is drawn under
 * freeHandUndoCount + 1 before pushFreeHandUndo raises the count, so undoFreeHand passes the
 * current count to the layers and then lowers it. A pending ruler line goes first and uses up no
 * step.
 */
#include "scene/FreeHandScene.h"

#include "items/GraphicsFileItem.h"
#include "items/LineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandLayer.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>

namespace vq {

GraphicsFileItem *FreeHandScene::getFileItemById(int id) const
{
    return idIndex.find(id);
}

void FreeHandScene::pushFreeHandUndo()
{
    ++freeHandUndoCount;
    // Only the page editor's steps share the title's undo log.
    if (mainSceneFlag && openTitle)
        openTitle->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
}

void FreeHandScene::undoFreeHand()
{
    freeHandChangedFlag = true;
    if (cancelPendingLine())
        return;
    if (freeHandUndoCount <= 0)
        return;
    for (FreeHandLayer *layer : layerList)
        layer->undoStep(freeHandUndoCount);
    --freeHandUndoCount;
}

bool FreeHandScene::cancelPendingLine()
{
    strokeSource = -1;
    snapState = 0;
    if (!pendingRulerLine)
        return false;
    delete pendingRulerLine;
    pendingRulerLine = nullptr;
    freeHandChangedFlag = true;
    if (MainWindow::exists())
        MainWindow::instance()->refreshUndoActions();
    return true;
}

void FreeHandScene::resetFreeHandUndo()
{
    freeHandUndoCount = 0;
    // With the source at -1, the next segment opens a step of its own.
    strokeSource = -1;
    // What was drawn stays, but can no longer be taken back.
    for (FreeHandLayer *layer : layerList)
        layer->dropUndoHistory();
}

} // namespace vq
