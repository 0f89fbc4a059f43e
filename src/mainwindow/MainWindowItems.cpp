// The main window's part in the life of page items: deferred post-processing,
// saving moved positions, and what it is told when the undo log changed rows.

#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItem>
#include <QMetaObject>
#include <QTimer>

#include <cmath>

namespace vq {

namespace {

// Writes where a page item now stands: polygons and polylines their points,
// lines their start and end vector, anything else its position. p is the
// position to store (already rounded as the caller's rule says).
void mainWindowItemsStorePos(GraphicsFileItem *item, const QPointF &p, bool truncate)
{
    if (auto *polygon = dynamic_cast<PolyItem *>(item)) {
        polygon->storePoints();
        return;
    }
    if (auto *polyline = dynamic_cast<PolyLineItem *>(item)) {
        polyline->storePoints();
        return;
    }
    if (!openTitle)
        return;
    if (auto *line = dynamic_cast<LineItem *>(item)) {
        const QPointF end = line->line().p2() - line->line().p1();
        int width = 0;
        int height = 0;
        roundLineVector(end.x(), end.y(), width, height);
        openTitle->setItemGeometry(item->id, int(std::lround(p.x())), int(std::lround(p.y())), width, height);
        return;
    }
    // Halves away from zero (qRound takes -2.5 to -2).
    const int left = int(truncate ? std::trunc(p.x()) : std::lround(p.x()));
    const int top = int(truncate ? std::trunc(p.y()) : std::lround(p.y()));
    openTitle->setItemPos(item->id, left, top);
    item->left = left;
    item->top = top;
}

// What the window keeps of an item beside the title (its time line's
// drawing, typed answer, saved detail views) goes with the item.
void mainWindowItemsForget(MainWindow &window, int id)
{
    // The time line's drawing stays alive only while an item of the scene
    // still holds it.
    window.timeLineDrawings.remove(id);
    window.textFieldValues.remove(id);
    // Saved detail views that show the item no longer fit the page.
    if (openTitle) {
        QList<QPair<QList<int>, QByteArray>> &states = openTitle->itemDetailStates;
        for (int i = states.size() - 1; i >= 0; --i)
            if (states.at(i).first.contains(id))
                states.removeAt(i);
    }
}

} // namespace

void MainWindow::schedulePostprocessing(GraphicsFileItem *item)
{
    if (!item)
        return;
    if (immediatePostprocessing) {
        item->doPostprocess();
        return;
    }
    // A repeated request moves the item to the end; it is never queued twice.
    postprocessingQueue.removeOne(item);
    if (postprocessingQueue.isEmpty())
        QMetaObject::invokeMethod(this, "slot_postprocessing", Qt::QueuedConnection);
    postprocessingQueue.append(item);
}

void MainWindow::removePostprocessingItem(GraphicsFileItem *item)
{
    postprocessingQueue.removeOne(item);
}

void MainWindow::slot_postprocessing()
{
    // One item per pass of the event loop: slow re-rendering is spread out.
    if (postprocessingQueue.isEmpty())
        return;
    GraphicsFileItem *item = postprocessingQueue.takeFirst();
    item->doPostprocess();
    if (!postprocessingQueue.isEmpty())
        QTimer::singleShot(0, this, &MainWindow::slot_postprocessing);
}

GraphicsFileItem *MainWindow::itemById(int id) const
{
    FreeHandScene *scene = pageScene();
    return scene ? scene->getFileItemById(id) : nullptr;
}

QList<GraphicsFileItem *> MainWindow::pageFileItems() const
{
    QList<GraphicsFileItem *> items;
    FreeHandScene *scene = pageScene();
    if (!scene)
        return items;
    const QList<QGraphicsItem *> all = scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *drawn : all) {
        if (auto *item = dynamic_cast<GraphicsFileItem *>(drawn))
            items.append(item);
    }
    return items;
}

void MainWindow::itemPosChanged()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected) {
        if (ItemGroup *group = dynamic_cast<ItemGroup *>(graphics)) {
            // Every member is written, whether the group moved or not.
            if (group->isIgnoreMove())
                continue;
            const QList<QGraphicsItem *> children = group->childItems();
            for (QGraphicsItem *child : children)
                if (GraphicsFileItem *item = dynamic_cast<GraphicsFileItem *>(child))
                    mainWindowItemsStorePos(item, unrotatedPos(child), false);
            continue;
        }
        GraphicsFileItem *item = dynamic_cast<GraphicsFileItem *>(graphics);
        if (!item || !item->isPositionChanged())
            continue;
        item->setPositionChanged(false);
        if (item->ignoreMove)
            continue;
        mainWindowItemsStorePos(item, graphics->pos(), true);
    }
}

void MainWindow::itemCreationRedone(int id)
{
    tellItemViews(id, ItemNews::CreationRedone);
    emit itemBookkeeping(QStringLiteral("creationRedone"), id);
}

void MainWindow::itemCreationUndone(int id)
{
    removePostprocessingItem(itemById(id));
    mainWindowItemsForget(*this, id);
    tellItemViews(id, ItemNews::CreationUndone);
    emit itemBookkeeping(QStringLiteral("creationUndone"), id);
}

void MainWindow::itemRemoved(int id)
{
    ++itemRemovalCount[id];
    mainWindowItemsForget(*this, id);
    // The item's current record counts the removal until an undo brings
    // the item back (itemUndeleted, MainWindowPageReset.cpp).
    const auto records = itemTable.find(id);
    if (records != itemTable.end() && !records->isEmpty())
        ++records->last().deletedCount;
    // The lists mark the item's rows as gone until an undo brings it back.
    tellItemViews(id, ItemNews::Removed);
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
    squashItemTable();
}

} // namespace vq
