// The main window's part in the life of page items: deferred post-processing,
// saving moved positions, and what it is told when the undo log changed rows.

#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/ItemGroup.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QMetaObject>

namespace vq {

namespace {

// Saves the page position of one moved file item and keeps its row copy in
// step, unless the row asks not to keep position changes.
void mainWindowItemsSavePos(GraphicsFileItem *item)
{
    if (item->ignoreMove)
        return;
    const QPointF pos = item->graphicsItem()->scenePos();
    const int left = qRound(pos.x());
    const int top = qRound(pos.y());
    if (openTitle)
        openTitle->setItemPos(item->id, left, top);
    item->left = left;
    item->top = top;
    // Polygons and polylines keep their points on the page: they move too.
    if (auto *polygon = dynamic_cast<PolyItem *>(item))
        polygon->storePoints();
    else if (auto *polyline = dynamic_cast<PolyLineItem *>(item))
        polyline->storePoints();
}

} // namespace

void MainWindow::schedulePostprocessing(GraphicsFileItem *item)
{
    if (!item || postprocessingQueue.contains(item))
        return;
    const bool first = postprocessingQueue.isEmpty();
    postprocessingQueue.append(item);
    if (first)
        QMetaObject::invokeMethod(this, "slot_postprocessing", Qt::QueuedConnection);
}

void MainWindow::removePostprocessingItem(GraphicsFileItem *item)
{
    postprocessingQueue.removeAll(item);
}

void MainWindow::slot_postprocessing()
{
    const QList<GraphicsFileItem *> batch = postprocessingQueue;
    postprocessingQueue.clear();
    for (GraphicsFileItem *item : batch)
        item->doPostprocess();
}

GraphicsFileItem *MainWindow::itemById(int id) const
{
    FreeHandScene *scene = pageScene();
    return scene ? scene->getFileItemById(id) : nullptr;
}

void MainWindow::itemPosChanged()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected) {
        if (ItemGroup *group = dynamic_cast<ItemGroup *>(graphics)) {
            if (!group->isPositionChanged())
                continue;
            group->setPositionChanged(false);
            const QList<QGraphicsItem *> children = group->childItems();
            for (QGraphicsItem *child : children) {
                if (GraphicsFileItem *item = dynamic_cast<GraphicsFileItem *>(child)) {
                    item->setPositionChanged(false);
                    mainWindowItemsSavePos(item);
                }
            }
            continue;
        }
        GraphicsFileItem *item = dynamic_cast<GraphicsFileItem *>(graphics);
        if (!item || !item->isPositionChanged())
            continue;
        item->setPositionChanged(false);
        mainWindowItemsSavePos(item);
    }
}

void MainWindow::itemChanged(const FileItem &row)
{
    emit itemBookkeeping(QStringLiteral("changed"), row.id);
}

void MainWindow::itemCreationRedone(int id)
{
    emit itemBookkeeping(QStringLiteral("creationRedone"), id);
}

void MainWindow::itemCreationUndone(int id)
{
    removePostprocessingItem(itemById(id));
    emit itemBookkeeping(QStringLiteral("creationUndone"), id);
}

void MainWindow::itemRemoved(int id)
{
    ++itemRemovalCount[id];
    // The item's current record counts the removal until an undo brings
    // the item back (itemUndeleted, MainWindowPageReset.cpp).
    const auto records = itemTable.find(id);
    if (records != itemTable.end() && !records->isEmpty())
        ++records->last().deletedCount;
    emit itemBookkeeping(QStringLiteral("removed"), id);
}

void MainWindow::reloadImageMap(int id)
{
    if (GraphicsFileItem *item = itemById(id))
        item->setImageMaps(VarnelFile::readImageMap(id));
}

void MainWindow::undoFill()
{
    if (fillUndoCount > 0)
        --fillUndoCount;
    // The newest stored picture version goes with its undo marker; its item
    // shows the picture it had before.
    const int itemId = popFillUndo();
    GraphicsFileItem *item = itemId >= 0 ? itemById(itemId) : nullptr;
    if (auto *pixmapItem = dynamic_cast<GraphicsFilePixmapItem *>(item))
        pixmapItem->resetPixmap();
    else if (item)
        item->refresh();
}

void MainWindow::resetFillUndo()
{
    fillUndoCount = 0;
}

} // namespace vq
