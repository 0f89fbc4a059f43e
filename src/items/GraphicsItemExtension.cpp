/*
 * Gives a drawn item its shared mouse behaviour: selection with resize handles, dragging with
 * snapping, clicks, and highlights under the pointer. A press records the selection, the grip
 * point and the positions; moves turn it into a drag once it is long enough; the release settles
 * the selection and then deletes, reports the move or runs the click. pressState carries this
 * through: bit 1 means selected before the press, bit 2 means moved. notePressSelection therefore
 * has to run before itemMousePress, which selects the item. Hovering runs beside this with its own
 * frame, polygons and handles, and itemChanged keeps them in step with the item.
 */
#include "items/GraphicsItemExtension.h"
#include "script/ScriptFunc.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
// The tool bar header keeps a guarded QToolBar pointer: the class must be complete.
#include <QToolBar>
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/ItemIdIndex.h"
#include "scene/OverstrikeFrameAround.h"
#include "scene/OverstrikePolygon.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "items/ItemGeometry.h"
#include "items/SnapPoints.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QMetaObject>

#include <cmath>
#include <limits>

namespace vq {

// One flag for all items, set by itemMouseMove when an unlocked item is really dragged.
bool itemDraggedSincePress = false;

namespace {

// The main window's drawing tool bar, when there is one.
GraphicsToolBar *extensionToolBar()
{
    if (!MainWindow::exists())
        return nullptr;
    // Searched afresh on each call through all descendants of the window; null when there is no
    // such bar.
    return MainWindow::instance()->findChild<GraphicsToolBar *>();
}

// A missing tool bar counts as tool 0, the tool in which hover handles are allowed.
int extensionCurrentTool()
{
    GraphicsToolBar *bar = extensionToolBar();
    return bar ? bar->tool() : 0;
}

// Tool 16 switches click actions off whatever the tool bar's option says; without a tool bar they
// stay on.
bool extensionActionOnClickOff()
{
    GraphicsToolBar *bar = extensionToolBar();
    return bar && (bar->isActionOnClickOff() || bar->tool() == 16);
}

// The main window's "actionShowOverstrike"; highlights are shown while it is
// checked, and always where the window has no such action.
bool extensionShowOverstrike()
{
    if (!MainWindow::exists())
        return true;
    QAction *action = MainWindow::instance()->findChild<QAction *>(QStringLiteral("actionShowOverstrike"));
    return !action || action->isChecked();
}

// The result is always above zero, so callers may divide by it. A view turned by 90 degrees has
// m11 = 0 and is treated as scale 1.
double extensionViewScale(QGraphicsView *view)
{
    const double s = view ? view->transform().m11() : 1.0;
    return s > 0.0 ? s : 1.0;
}

} // namespace

// The pointers passed in are kept but not owned; the destructor deletes only the frame, polygons,
// actions and handles. The mouse handlers use the drawn item untested, so it must not be null.
GraphicsItemExtension::GraphicsItemExtension(QGraphicsView *view_, QGraphicsItem *graphicsItem_,
                                             GraphicsFileItem *fileItem_, ItemGroup *itemGroup_,
                                             QObject *notifyObject_, bool rotatable_)
    : rotatable(rotatable_), view(view_), drawnItem(graphicsItem_), fileItem(fileItem_),
      groupItem(itemGroup_), notifyObject(notifyObject_)
{
    mainWindow = MainWindow::existing();
}

GraphicsItemExtension::~GraphicsItemExtension()
{
    removeOverstrikeFrame();
    deleteOverstrikePolygons();
    delete hideActionObject;
    delete unhideActionObject;
    removeRacks();
}

QAction *GraphicsItemExtension::hideAction()
{
    // Both actions are made together on the first request, so testing one pointer covers both.
    // They have no parent, which leaves their deletion to the destructor.
    if (!hideActionObject) {
        hideActionObject = new QAction(tr("Skrýt"), nullptr);
        unhideActionObject = new QAction(tr("Odkrýt trvale"), nullptr);
        updateHideActions();
    }
    return hideActionObject;
}

QAction *GraphicsItemExtension::unhideAction()
{
    // Called for its side effect of creating the pair.
    hideAction();
    return unhideActionObject;
}

QGraphicsView *GraphicsItemExtension::pageView() const
{
    return view;
}

// Does nothing at this level; finishPress calls it for a click of kind 1.
void GraphicsItemExtension::doAction(bool)
{
}

bool GraphicsItemExtension::isPrevImgEmpty() const
{
    // With false here, the hover code decides by imageMaps alone whether to show regions or a
    // frame.
    return false;
}

bool GraphicsItemExtension::isActionOnClickOff()
{
    return extensionActionOnClickOff();
}

void GraphicsItemExtension::notePressSelection()
{
    pressState = drawnItem && drawnItem->isSelected() ? 1 : 0;
    dragStarted = false;
}

// Taking the shift off the grip offset moves the item by that shift on the next followMouse: with
// offset 30 and dx 5 the offset becomes 25 and the item lands 5 further right. Before a drag
// starts the offset is left alone.
void GraphicsItemExtension::shiftPressOffset(double dx, double dy)
{
    if (dragStarted)
        pressOffset -= QPointF(dx, dy);
}

void GraphicsItemExtension::scalePressOffset(double factor)
{
    if (dragStarted)
        pressOffset *= factor;
}

// True only when this call made the handles; existing ones, hover handles included, are kept and
// give false.
bool GraphicsItemExtension::attachRacks()
{
    if (handles)
        return false;
    handles = new TransformHandles(drawnItem, true, false, rotatable, QColor(0, 0, 0, 255), false,
                                   QColor(0, 0, 0, 0), nullptr);
    return true;
}

void GraphicsItemExtension::updateRacks()
{
    if (handles)
        handles->update(false);
}

void GraphicsItemExtension::removeRacks()
{
    // The pointer must be cleared along with the object, since the rest of the class takes a
    // non-null value as handles being shown.
    delete handles;
    handles = nullptr;
}

bool GraphicsItemExtension::hasHoverRacks() const
{
    // Selection handles have a resize frame and hover handles do not, which is how the two kinds
    // sharing one pointer are told apart.
    return handles && !handles->hasResizeFrame();
}

void GraphicsItemExtension::updateHoverRacks()
{
    // Bit 4 of ortogMove asks for hover handles: 5 has it, 3 does not. Handles already there are
    // only marked as having the pointer back. When the conditions fail, only hover handles are
    // removed and selection handles stay.
    if (hovering && fileItem && (fileItem->ortogMove & 4) && extensionCurrentTool() == 0) {
        if (!handles)
            handles = new TransformHandles(drawnItem, false, false, true, QColor(), false,
                                           QColor(0, 0, 0, 64), notifyObject);
        else
            handles->setPointerLeft(false);
    } else if (hasHoverRacks()) {
        removeRacks();
    }
}

void GraphicsItemExtension::refreshHoverRacks()
{
    // Acts only while the mark set by itemHoverLeave stands. If the pointer has come back
    // meanwhile, updateHoverRacks has cleared the mark and the handles stay.
    if (handles && handles->pointerLeft())
        updateHoverRacks();
}

void GraphicsItemExtension::showOverstrikeFrame(int penWidth, bool blink)
{
    // The pen width and blinking count only when the frame is created; an existing frame is just
    // placed again.
    if (!overstrikeFrame)
        overstrikeFrame = new OverstrikeFrameAround(drawnItem, penWidth, blink);
    placeOverstrikeFrame();
}

void GraphicsItemExtension::placeOverstrikeFrame()
{
    if (!overstrikeFrame || !drawnItem)
        return;
    // One screen pixel in scene units: at a view scale of 2 this is 0.5, so the gap looks the same
    // at every zoom.
    const double m = 1.0 / extensionViewScale(view);
    QRectF r;
    if (groupItem) {
        r = childrenFrameSceneRect(drawnItem);
    } else {
        // The rectangle is taken without rotation, because the frame is turned below by the item's
        // own angle around the rectangle's centre.
        r = unrotatedSceneRect(drawnItem);
    }
    overstrikeFrame->setTransformOriginPoint(r.center());
    overstrikeFrame->setRect(QRectF(r.left() - m, r.top() - m, r.width() + m, r.height() + m));
    overstrikeFrame->setRotation(drawnItem->rotation());
    overstrikeFrame->setZValue(drawnItem->zValue());
    // stackBefore works only between siblings. With equal z values it puts the item under the
    // frame, which keeps the frame visible.
    if (overstrikeFrame->parentItem() == drawnItem->parentItem())
        drawnItem->stackBefore(overstrikeFrame);
}

void GraphicsItemExtension::removeOverstrikeFrame()
{
    delete overstrikeFrame;
    overstrikeFrame = nullptr;
}

void GraphicsItemExtension::deleteOverstrikePolygons()
{
    qDeleteAll(overstrikePolygons);
    overstrikePolygons.clear();
}

void GraphicsItemExtension::updateOverstrike()
{
    if (overstrikeFrame)
        placeOverstrikeFrame();
    for (OverstrikePolygon *polygon : qAsConst(overstrikePolygons))
        polygon->refresh();
}

void GraphicsItemExtension::itemChanged(QGraphicsItem::GraphicsItemChange change, const QVariant &value)
{
    // The index is told before the early returns below, so it also learns of the first scene
    // change and of changes made while suspended.
    if (change == QGraphicsItem::ItemSceneHasChanged && fileItem)
        ItemIdIndex::noteSceneChange(fileItem);
    // Changes made before the item first gets a scene belong to its construction and are ignored;
    // the first scene change only opens the gate.
    if (!inScene) {
        if (change == QGraphicsItem::ItemSceneHasChanged)
            inScene = true;
        return;
    }
    // A suspension mutes everything below, the handles on selection as well as the highlights.
    if (suspendCount != 0)
        return;
    switch (change) {
    case QGraphicsItem::ItemPositionHasChanged:
        positionChanged = true;
        updateRacks();
        Q_FALLTHROUGH();
    case QGraphicsItem::ItemTransformHasChanged:
    case QGraphicsItem::ItemZValueHasChanged:
    case QGraphicsItem::ItemRotationHasChanged:
    case QGraphicsItem::ItemTransformOriginPointHasChanged: {
        // Only a highlight shown has to follow; a page of items being built
        // queues nothing.
        QGraphicsItemGroup *qtGroup = drawnItem ? drawnItem->group() : nullptr;
        // A member's move can change the extent of its group, so the group's highlight is
        // refreshed instead of the item's own. The queued call runs from the event loop, after the
        // change is complete.
        if (qtGroup) {
            ItemGroup *group = dynamic_cast<ItemGroup *>(qtGroup);
            if (group && group->hasOverstrike())
                QMetaObject::invokeMethod(group, "slot_updateOverstrike", Qt::QueuedConnection);
        } else if (notifyObject && hasOverstrike()) {
            QMetaObject::invokeMethod(notifyObject, "slot_updateOverstrike", Qt::QueuedConnection);
        }
        break;
    }
    case QGraphicsItem::ItemVisibleHasChanged:
        // Hiding drops the highlights; showing the item again does not restore them.
        if (!value.toBool()) {
            removeOverstrikeFrame();
            deleteOverstrikePolygons();
        }
        break;
    case QGraphicsItem::ItemSelectedHasChanged: {
        const bool selected = value.canConvert<bool>() && value.toBool();
        if (!selected) {
            removeRacks();
            break;
        }
        if (isLocked())
            break;
        // With tool 7 only file items carrying the NoFill entry get handles.
        if (extensionCurrentTool() == 7 && (!fileItem || !fileItem->hasProp(QStringLiteral("NoFill"))))
            break;
        if (!isOwnItem())
            break;
        if (handles && handles->hasResizeFrame())
            break;
        // Whatever handles are left at this point are hover handles, which the full set replaces.
        removeRacks();
        handles = new TransformHandles(drawnItem, true, false, rotatable, QColor(0, 0, 0, 255), false,
                                       QColor(0, 0, 0, 0), nullptr);
        break;
    }
    default:
        break;
    }
}

bool GraphicsItemExtension::itemMousePress(QGraphicsSceneMouseEvent *event)
{
    // An ignored press is passed on by Qt to the item beneath.
    if (displayCopy) {
        event->ignore();
        return false;
    }
    QGraphicsScene *scene = drawnItem->scene();
    // Pressing an item that is already selected keeps the whole selection, so that several items
    // can be dragged together; Ctrl keeps it too.
    if (pressState == 0 && !(event->modifiers() & Qt::ControlModifier) && scene)
        scene->clearSelection();
    drawnItem->setSelected(true);
    pressPos = drawnItem->pos();
    // The grip point relative to the item's position; followMouse subtracts it so that the item
    // does not jump to the pointer.
    pressOffset = event->scenePos() - drawnItem->pos();
    pressSelection.clear();
    pressSelectionPos.clear();
    // Taken after the selection has settled. The two lists run in parallel, and finishPress uses
    // them to put the items back.
    if (scene) {
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *item : selected) {
            pressSelection.append(item);
            pressSelectionPos.append(item->pos());
        }
    }
    // True only for a left press outside hand-scrolling.
    return event->button() == Qt::LeftButton
           && !(view && view->dragMode() == QGraphicsView::ScrollHandDrag);
}

bool GraphicsItemExtension::itemMouseMove(QGraphicsSceneMouseEvent *event)
{
    if (innerGrab) {
        // Something inside the item is being dragged: the press counts as moved, so it will not
        // end as a click, but the item itself stays.
        pressState |= 2;
        return false;
    }
    const QPoint s = event->screenPos();
    if (!dragStarted) {
        const QPoint start = event->buttonDownScreenPos(Qt::LeftButton);
        // With a start distance of 10, a move of (6, 7) is about 9.2 long and is ignored, while
        // (6, 8) is exactly 10 and starts the drag.
        if (QLineF(start, s).length() < QApplication::startDragDistance())
            return false;
        // Set before the drag script runs, so that the id is already in place for it.
        if (fileItem)
            ScriptFunc::lastDragId = fileItem->id;
        if (openTitle)
            openTitle->runOnDragScript();
        dragStarted = true;
    }
    // A locked item has still run the drag script, and its release will run the drop script, but
    // it is not marked as moved and stays where it is.
    if (isLocked()) {
        event->accept();
        return false;
    }
    pressState |= 2;
    if (drawnItem->isSelected() && isOwnItem())
        QuickPanel::updateHover(s);
    itemDraggedSincePress = true;
    return true;
}

void GraphicsItemExtension::followMouse(QGraphicsSceneMouseEvent *event)
{
    const QPointF target = event->scenePos() - pressOffset;
    const QPointF old = drawnItem->pos();
    drawnItem->setPos(qRound(target.x()), qRound(target.y()));

    VarnelScene *scene = dynamic_cast<VarnelScene *>(drawnItem->scene());
    // Snapping needs the handles, because the rectangle to align is read from them.
    if (scene && handles && MainWindow::isSnapToPointsOn()) {
        const QRect r = handles->itemRect();
        const int left = r.left();
        const int top = r.top();
        const int right = r.left() + r.width() - 1;
        const int bottom = r.top() + r.height() - 1;
        const int px = qRound(drawnItem->pos().x());
        const int py = qRound(drawnItem->pos().y());
        QList<double> horizontal;
        QList<double> vertical;
        scene->alignToGuideLines(horizontal, vertical);
        // Finds the smallest shift that brings either edge to a line; 20 is the limit, so only
        // lines nearer than that count. For edges 100 and 149 and a line at 155, d is 55 and d2 is
        // 55 - 50 = 5; the shift of 5 puts the far edge at 154, right beside the line.
        auto snapOffset = [](const QList<double> &lines, int low, int high) {
            int best = 20;
            for (const double line : lines) {
                const int position = static_cast<int>(line);
                const int d = position - low;
                if (std::abs(d) < std::abs(best))
                    best = d;
                const int d2 = d - (high - low + 1);
                if (std::abs(d2) < std::abs(best))
                    best = d2;
            }
            return std::abs(best) < 20 ? best : 0;
        };
        const int newTop = top + snapOffset(horizontal, top, bottom);
        const int newLeft = left + snapOffset(vertical, left, right);
        // The handle rectangle and the item's position need not coincide, so their distance is
        // taken off again.
        drawnItem->setPos(newLeft - (left - px), newTop - (top - py));
    }

    // Measured after rounding and snapping, so the other selected items move by the same amount
    // and keep their distances.
    const QPointF delta = drawnItem->pos() - old;
    if (QGraphicsScene *s = drawnItem->scene()) {
        const QList<QGraphicsItem *> selected = s->selectedItems();
        for (QGraphicsItem *item : selected) {
            if (item != drawnItem)
                item->setPos(item->pos() + delta);
        }
    }
}

// Tries each of the item's points and moves the whole item by the shortest offset found, so its
// shape is kept. The points are in item coordinates.
void GraphicsItemExtension::snapToPoints(const QList<QPointF> &points)
{
    QGraphicsScene *scene = drawnItem ? drawnItem->scene() : nullptr;
    if (!scene)
        return;
    double bestDistance = std::numeric_limits<double>::max();
    QPointF bestOffset;
    bool found = false;
    for (const QPointF &p : points) {
        const QPointF q = drawnItem->mapToScene(p);
        QPointF snapped = q;
        if (!snapToItemPoints(view, scene, snapped, drawnItem))
            continue;
        const QPointF offset = snapped - q;
        const double d = offset.x() * offset.x() + offset.y() * offset.y();
        if (d < bestDistance) {
            bestDistance = d;
            bestOffset = offset;
            found = true;
        }
    }
    // A zero offset means that the best point already lies on its target; leaving here avoids a
    // needless position change.
    if (!found || bestOffset.isNull())
        return;
    drawnItem->setPos(drawnItem->pos() + bestOffset);
}

void GraphicsItemExtension::finishPress(QGraphicsSceneMouseEvent *event)
{
    if (displayCopy) {
        clickKind = 0;
        return;
    }
    const bool moved = (pressState & 2) != 0;
    // A press without movement settles the selection: with Ctrl it is toggled against the state
    // before the press, otherwise the item ends up selected.
    if (!moved) {
        if (event->modifiers() & Qt::ControlModifier)
            drawnItem->setSelected(pressState == 0);
        else
            drawnItem->setSelected(true);
    }
    // Taken and cleared before any action runs, so one click cannot be carried out twice.
    const int kind = clickKind;
    clickKind = 0;

    // A release on the quick panel deletes the selection. The items first go back to where they
    // were pressed, and the deletion is queued so that it runs after this handler has finished.
    if (!innerGrab && drawnItem->isSelected() && isOwnItem() && QuickPanel::updateHover(event->screenPos())) {
        for (int i = pressSelection.size() - 1; i >= 0; --i)
            pressSelection.at(i)->setPos(pressSelectionPos.at(i));
        if (mainWindow)
            QMetaObject::invokeMethod(mainWindow, "on_actionDelete_triggered", Qt::QueuedConnection);
        QuickPanel::updateHover(QPoint(-1000000000, -1000000000));
        pressSelection.clear();
        pressSelectionPos.clear();
    } else {
        pressSelection.clear();
        pressSelectionPos.clear();
        if (positionChanged && !noPosReport && mainWindow)
            mainWindow->itemPosChanged();
        const QPoint press = event->buttonDownScreenPos(Qt::LeftButton);
        const QPoint release = event->screenPos();
        // The distance is checked besides the moved flag, because a locked item never gets that
        // flag: dragging it 10 pixels or more is still no click.
        if (kind != 0 && !moved && std::abs(release.y() - press.y()) < 10
            && std::abs(release.x() - press.x()) < 10) {
            if (kind == 1)
                doAction(false);
            else if (fileItem)
                fileItem->runScript(fileItem->script);
        }
    }
    // Pairs with the drag script: each drag that started ends with the drop script, even when the
    // item was locked or is about to be deleted.
    if (dragStarted) {
        dragStarted = false;
        if (openTitle)
            openTitle->runOnDropScript();
    }
}

void GraphicsItemExtension::itemMouseRelease(QGraphicsSceneMouseEvent *event)
{
    // Asked before finishPress ends the press, since the answer decides afterwards whether the
    // item was dropped on others.
    const bool moved = wasMoved();
    finishPress(event);
    if (moved)
        dropOnItemsBelow(event);
}

void GraphicsItemExtension::itemHoverEnter(const QPointF &p)
{
    if (groupItem) {
        // Inside the group's bounds but outside its children's frame, the pointer belongs to
        // whatever lies below, so the group gives up its own hover and passes it on.
        if (!childrenFrameRect(drawnItem).contains(p)) {
            itemHoverLeave();
            const QPointF q = drawnItem->mapToScene(p);
            QGraphicsScene *scene = drawnItem->scene();
            const QList<QGraphicsItem *> under = scene
                ? scene->items(q, Qt::IntersectsItemShape, Qt::DescendingOrder,
                               view ? view->transform() : QTransform())
                : QList<QGraphicsItem *>();
            // The items come topmost first. Those down to the group itself are skipped, then the
            // first one that has this extension and is in no group takes the hover.
            bool afterSelf = false;
            for (QGraphicsItem *item : under) {
                if (!afterSelf) {
                    afterSelf = item == drawnItem;
                    continue;
                }
                if (item->group())
                    continue;
                GraphicsItemExtension *ext = dynamic_cast<GraphicsItemExtension *>(item);
                if (!ext)
                    continue;
                if (item != hoveredChild) {
                    leaveHoveredChild();
                    hoveredChild = item;
                    hoveredChildExt = ext;
                }
                ext->itemHoverEnter(item->mapFromScene(q));
                return;
            }
            leaveHoveredChild();
            return;
        }
        leaveHoveredChild();
    }
    if (!hovering) {
        hovering = true;
        // Remembers a frame shown for another reason, so that itemHoverLeave does not remove it.
        frameBeforeHover = overstrikeFrame != nullptr;
        if (extensionShowOverstrike() && !extensionActionOnClickOff()) {
            if (imageMaps.isEmpty() || isPrevImgEmpty()) {
                // Deactivated items, group members and web items get no hover frame, and an svg
                // item gets one only when it has a script to run.
                bool frame = !(isDeactivated() || frameBeforeHover || drawnItem->group());
                if (frame && fileItem) {
                    if (fileItem->FileItem::type == itemkind::web)
                        frame = false;
                    else if (fileItem->FileItem::type == itemkind::svg)
                        frame = !fileItem->script.isEmpty();
                }
                if (frame)
                    showOverstrikeFrame(2, false);
            } else {
                itemHoverMove(p);
            }
        }
    } else {
        itemHoverMove(p);
    }
    updateHoverRacks();
}

void GraphicsItemExtension::itemHoverMove(const QPointF &p)
{
    // The outlines are rebuilt on each move; clearing them first also covers the case where the
    // pointer has left a region.
    deleteOverstrikePolygons();
    if (imageMaps.isEmpty() || !extensionShowOverstrike() || extensionActionOnClickOff() || isPrevImgEmpty())
        return;
    // A scale of zero is replaced by 1, as the next lines divide by it. With scale 2 and offset
    // 10, item x = 120 becomes map x = 120 / 2 + 10 = 70, and the outline below turns 70 back into
    // (70 - 10) * 2 = 120.
    const double sx = mapScale.x() != 0.0 ? mapScale.x() : 1.0;
    const double sy = mapScale.y() != 0.0 ? mapScale.y() : 1.0;
    const double mx = p.x() / sx + mapOffset.x();
    const double my = p.y() / sy + mapOffset.y();
    for (const ImageMapRegion &region : qAsConst(imageMaps)) {
        const QList<ImageMapAction> actions = region.actionsAt(mx, my);
        bool named = false;
        // Only actions of group 0 or 1 make a region light up; regions with other actions alone
        // stay unmarked.
        for (const ImageMapAction &action : actions)
            named = named || action.group == 0 || action.group == 1;
        if (!named)
            continue;
        // All outlines of the region are drawn, not just the one under the pointer.
        for (const ImageMapCycle &cycle : region.cycles) {
            QPolygonF polygon;
            for (const QPoint &point : cycle.points)
                polygon.append(QPointF((point.x() - mapOffset.x()) * sx, (point.y() - mapOffset.y()) * sy));
            overstrikePolygons.append(new OverstrikePolygon(drawnItem, polygon.toList()));
        }
    }
}

void GraphicsItemExtension::itemHoverLeave()
{
    if (!hovering) {
        // A group that is not hovered itself may have passed the hover to an item below, which has
        // to be told now.
        leaveHoveredChild();
    } else {
        hovering = false;
        deleteOverstrikePolygons();
        if (!frameBeforeHover)
            removeOverstrikeFrame();
    }
    if (hasHoverRacks() && notifyObject) {
        // The handles are only marked here and the rest is left to a queued call, so a pointer
        // that returns in time can keep them.
        handles->setPointerLeft(true);
        QMetaObject::invokeMethod(notifyObject, "hoverLeavedSlot", Qt::QueuedConnection);
    }
}

void GraphicsItemExtension::leaveHoveredChild()
{
    if (!hoveredChild)
        return;
    QGraphicsScene *scene = drawnItem ? drawnItem->scene() : nullptr;
    // The child may have been deleted since it was stored, so its address is first looked up among
    // the scene's items and used only if found. Both pointers are cleared either way.
    if (scene && scene->items().contains(hoveredChild) && hoveredChildExt)
        hoveredChildExt->itemHoverLeave();
    hoveredChild = nullptr;
    hoveredChildExt = nullptr;
}

} // namespace vq
