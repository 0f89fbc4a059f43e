// The script API's operations on the items of the shown page.

#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "items/GraphicsFileItem.h"
#include "items/ImageItem.h"
#include "items/LineItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "tools/InstrumentGeometry.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QLineF>
#include <QMetaObject>

#include <cmath>

namespace vq {

namespace {

// Carries out script commands on single items: showing and hiding, placing, turning, scaling,
// layers, actions, scripts and snap marks. Some commands work only on items already on the page,
// while showing, running and swapping visibility first build a missing item from its title row.
// Most changes touch only the page item; the script and the hidden state are also passed to the
// open title. Unknown ids are ignored.
FreeHandScene *itemsScene()
{
    return shownpage::scene();
}

GraphicsFileItem *pageItem(int itemId)
{
    FreeHandScene *scene = itemsScene();
    return scene ? scene->getFileItemById(itemId) : nullptr;
}

QGraphicsItem *drawnItem(int itemId)
{
    GraphicsFileItem *item = pageItem(itemId);
    return item ? item->graphicsItem() : nullptr;
}

// The page item, built from its row (of any page) when it is not on the page.
GraphicsFileItem *pageItemOrBuilt(int itemId)
{
    if (GraphicsFileItem *item = pageItem(itemId))
        return item;
    FreeHandScene *scene = itemsScene();
    if (!scene || !openTitle)
        return nullptr;
    const FileItem row = VarnelFile::getItem(itemId);
    // A row with another id means that the asked one was not found, so nothing is built from it.
    if (row.id != itemId)
        return nullptr;
    return dynamic_cast<GraphicsFileItem *>(openTitle->createSceneItem(scene, row));
}

} // namespace

// With duplicate names the first item in the window's order wins; -1 means that no item has the
// name.
int ScriptFunc::getIdByName(const QString &itemName)
{
    if (!MainWindow::exists())
        return -1;
    for (GraphicsFileItem *item : MainWindow::instance()->fileItems()) {
        if (item->name == itemName)
            return item->id;
    }
    return -1;
}

void ScriptFunc::hide(int itemId)
{
    GraphicsFileItem *item = pageItem(itemId);
    QGraphicsItem *drawn = item ? item->graphicsItem() : nullptr;
    if (!drawn || !drawn->scene())
        return;
    // The dialog is closed while the item is still in its scene. After that the item leaves the
    // page at once, and only its deletion waits for the event loop.
    item->closeOpenDialog();
    drawn->scene()->removeItem(drawn);
    // Deleted later: the item may be the one whose script runs.
    MainWindow *window = MainWindow::instance();
    window->scheduleGraphicsItemDeletion(drawn);
    QMetaObject::invokeMethod(window, "slot_deleteScheduledGraphicsItems", Qt::QueuedConnection);
}

// Hiding takes the item off the page rather than making it invisible, so showing it may mean
// building it again from its row.
void ScriptFunc::show(int itemId)
{
    if (GraphicsFileItem *item = pageItemOrBuilt(itemId))
        item->graphicsItem()->setVisible(true);
}

void ScriptFunc::showAt(int itemId, int x, int y, int width, int height)
{
    GraphicsFileItem *item = pageItemOrBuilt(itemId);
    QGraphicsItem *drawn = item ? item->graphicsItem() : nullptr;
    if (!drawn)
        return;
    drawn->setPos(x, y);
    if (auto *image = dynamic_cast<ImageItem *>(item)) {
        // Images and rectangles get a real new size; other kinds are stretched by a transform
        // instead.
        image->setSize(width, height);
    } else if (auto *rect = dynamic_cast<RectItem *>(item)) {
        // The rectangle starts at 0, 0 because the position set above already carries its place.
        rect->setRect(0, 0, width, height);
    } else {
        // The factors come from the present drawn size: 50 by 20 asked to be 100 by 60 gives 2 and
        // 3, multiplied onto the transform that the item already has.
        const QRectF bounds = drawn->sceneBoundingRect();
        // A flat item cannot be stretched to a size: it keeps its own.
        if (bounds.width() > 0 && bounds.height() > 0)
            drawn->setTransform(QTransform::fromScale(width / bounds.width(), height / bounds.height()), true);
    }
    drawn->setVisible(true);
}

void ScriptFunc::move(int itemId, double dx, double dy)
{
    GraphicsFileItem *item = pageItem(itemId);
    if (!item)
        return;
    QGraphicsItem *drawn = item->graphicsItem();
    drawn->setPos(drawn->pos() + QPointF(dx, dy));
    // A drag in progress goes on from the moved place.
    item->shiftPressOffset(dx, dy);
}

void ScriptFunc::pos(int itemId, double x, double y)
{
    if (QGraphicsItem *drawn = drawnItem(itemId))
        drawn->setPos(x, y);
}

// The angle is relative, and a positive one turns counterclockwise, since Qt's rotation grows
// clockwise and the angle is subtracted: 30 from a rotation of 10 gives -20. A line is turned by
// computing new end points around its middle instead.
void ScriptFunc::rotate(int itemId, double angle)
{
    GraphicsFileItem *item = pageItem(itemId);
    if (!item)
        return;
    QGraphicsItem *drawn = item->graphicsItem();
    if (auto *line = dynamic_cast<LineItem *>(item)) {
        const QPointF p1 = drawn->mapToParent(line->line().p1());
        const QPointF p2 = drawn->mapToParent(line->line().p2());
        const QPointF c = (p1 + p2) / 2.0;
        // From here on v and length describe half the line, from its middle to its second end.
        const QPointF v = p2 - c;
        const double length = std::hypot(v.x(), v.y());
        // A line without length has no direction to turn.
        if (length == 0)
            return;
        const double d = (vectorAngle(v.x(), v.y()) - angle) * 3.141592653589793 / 180.0;
        const double cs = std::cos(d);
        const double sn = std::sin(d);
        // The position carries the first end, and the line then runs from 0, 0 over its full
        // length. A line from (0, 0) to (100, 0) turned by 90 has its middle at (50, 0), so it is
        // placed at (50, 50) and runs to (0, -100) in its own coordinates, ending at (50, -50).
        drawn->setPos(c - length * QPointF(cs, sn));
        line->setLine(0, 0, 2 * length * cs, 2 * length * sn);
        line->postprocess();
        return;
    }
    const double turned = drawn->rotation() - angle;
    // Polygons and paths turn around their own transform origin point; the other kinds go through
    // the shared helper.
    if (dynamic_cast<QGraphicsPolygonItem *>(drawn) || dynamic_cast<QGraphicsPathItem *>(drawn))
        drawn->setRotation(turned);
    else
        setItemRotation(drawn, turned);
}

void ScriptFunc::scale(int itemId, double factor)
{
    GraphicsFileItem *item = pageItem(itemId);
    if (!item)
        return;
    // The factor multiplies the present transform, so two calls with 2 make the item four times as
    // large. The press offset is scaled along for a drag in progress.
    item->graphicsItem()->setTransform(QTransform::fromScale(factor, factor), true);
    item->scalePressOffset(factor);
}

void ScriptFunc::action(int itemId)
{
    if (GraphicsFileItem *item = pageItemOrBuilt(itemId))
        item->doAction(false);
}

void ScriptFunc::setLayer(int itemId, int layer)
{
    if (QGraphicsItem *drawn = drawnItem(itemId))
        drawn->setZValue(layer);
}

void ScriptFunc::switchLayer(int item1Id, int item2Id)
{
    QGraphicsItem *first = drawnItem(item1Id);
    QGraphicsItem *second = drawnItem(item2Id);
    if (!first || !second)
        return;
    // Kept before the first item is overwritten, or both would end on the same layer.
    const double z1 = first->zValue();
    first->setZValue(second->zValue());
    second->setZValue(int(z1));
}

// Both items are found or built before either changes; if one cannot be had, neither is touched.
void ScriptFunc::switchVisibility(int item1Id, int item2Id)
{
    GraphicsFileItem *first = pageItemOrBuilt(item1Id);
    GraphicsFileItem *second = pageItemOrBuilt(item2Id);
    if (!first || !second)
        return;
    const bool firstVisible = first->graphicsItem()->isVisible();
    first->graphicsItem()->setVisible(second->graphicsItem()->isVisible());
    second->graphicsItem()->setVisible(firstVisible);
}

// Works from the title row, so the picture need not be on the shown page. A missing row or another
// kind of item is ignored.
void ScriptFunc::edit(int itemId, bool autoSave, bool undoLog)
{
    const FileItem row = VarnelFile::getItem(itemId);
    if (row.id != itemId || row.FileItem::type != itemkind::image)
        return;
    ImageItem::editImage(row.id, row.getCreatedBy(), row.FileItem::type, row.src, row.highresImg, row.prevImg, row.home,
                         autoSave, undoLog);
}

void ScriptFunc::setItemScript(int itemId, const QString &script)
{
    if (!openTitle)
        return;
    openTitle->setItemScript(itemId, script);
    // The page item holds its own copy of the script, which must follow the title's or it would
    // keep running the old one.
    if (GraphicsFileItem *item = pageItem(itemId))
        item->script = script;
}

void ScriptFunc::setItemHidden(int itemId)
{
    // Hiding does nothing for an item that is not on the page, but the title is still told, so
    // items of other pages can be hidden too.
    hide(itemId);
    if (openTitle)
        openTitle->setItemHidden(itemId, false);
}

// Only the page item is changed here; the title is not told.
void ScriptFunc::setSnapMark(int itemId, int snapMark)
{
    if (GraphicsFileItem *item = pageItem(itemId))
        item->snapMark = snapMark;
}

int ScriptFunc::getSnapMark(int itemId)
{
    GraphicsFileItem *item = pageItem(itemId);
    // Here -1 stands for an item that is not on the page.
    return item ? item->snapMark : -1;
}

} // namespace vq
