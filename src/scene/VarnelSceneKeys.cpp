// Keys on the page: the arrows move the selection and save it; an item
// being worked on with the keyboard focus keeps its keys.
#include "scene/VarnelScene.h"

#include "scene/FocusItemKeys.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QKeyEvent>

namespace vq {

namespace {

// Writes the item's new place: the region of polygons and polylines, the
// position (cut toward zero) of every other item, a curve included.
void storeMovedItem(QGraphicsItem *item, FileItem *row)
{
    if (row->type == itemkind::poly) {
        if (auto *poly = dynamic_cast<PolyItem *>(item))
            poly->storePoints();
        return;
    }
    if (row->type == itemkind::polyline && !row->scriptText().startsWith(QLatin1String("##PATH##"))) {
        if (auto *polyline = dynamic_cast<PolyLineItem *>(item))
            polyline->storePoints();
        return;
    }
    const QPointF at = item->scenePos();
    if (openTitle)
        openTitle->setItemPos(row->id, int(at.x()), int(at.y()));
}

} // namespace

bool VarnelScene::keysGoToFocusItem() const
{
    QGraphicsItem *focused = focusItem();
    return focused && (focused->isSelected() || selectedItems().isEmpty());
}

void VarnelScene::keyPressEvent(QKeyEvent *event)
{
    if (keysGoToFocusItem()) {
        showKeyStatusText();
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    QPointF delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = QPointF(-step, 0);
        break;
    case Qt::Key_Right:
        delta = QPointF(step, 0);
        break;
    case Qt::Key_Up:
        delta = QPointF(0, -step);
        break;
    case Qt::Key_Down:
        delta = QPointF(0, step);
        break;
    default:
        break;
    }
    if (!delta.isNull())
        moveSelectionBy(delta);
    showKeyStatusText();
    // The page view neither scrolls nor acts on keys meant for the selection.
    event->accept();
}

void VarnelScene::moveSelectionBy(const QPointF &delta)
{
    const QList<QGraphicsItem *> selection = selectedItems();
    for (QGraphicsItem *item : selection) {
        if (auto *row = dynamic_cast<FileItem *>(item)) {
            if (row->isLocked())
                continue;
            item->setPos(item->pos() + delta);
            if (!row->isIgnoreMove())
                storeMovedItem(item, row);
        } else if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            group->setPos(group->pos() + delta);
            if (group->isIgnoreMove())
                continue;
            const QList<QGraphicsItem *> children = group->childItems();
            for (QGraphicsItem *child : children) {
                if (auto *childRow = dynamic_cast<FileItem *>(child))
                    storeMovedItem(child, childRow);
            }
        }
    }
}

void VarnelScene::showKeyStatusText()
{
    const QList<QGraphicsItem *> selection = selectedItems();
    if (selection.size() != 1) {
        showStatusMessage(QString());
        return;
    }
    auto *pageItem = dynamic_cast<GraphicsFileItem *>(selection.first());
    if (!pageItem || pageItem->isHandleDragging() || pageItem->isLocked())
        return;
    const QPointF at = selection.first()->scenePos();
    showStatusMessage(QString::number(int(at.x())) + QStringLiteral(", ") + QString::number(int(at.y())));
}

bool VarnelScene::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneDrop:
    case QEvent::KeyPress: {
        // What one press, release, key or drop writes (a resize writes the
        // place and the size, a move every selected item) is one undo step.
        UndoStep step;
        return FreeHandScene::event(event);
    }
    default:
        break;
    }
    if (event->type() != QEvent::ShortcutOverride || !focusItem())
        return FreeHandScene::event(event);
    // A game or a player lets the program's shortcuts fire over it; a text
    // being typed into keeps them.
    if (keysGoToFocusItem() && focusItemKeepsKey(focusItem(), static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace vq
