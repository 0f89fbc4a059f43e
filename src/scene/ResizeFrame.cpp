/*
 * Places the resize handles of one item and passes their mouse events on to the ItemResizer.
 * update() creates the handles that the item's kind needs and then positions them by list index,
 * so the order of creation and the order of the places must agree. A drag runs through
 * rackPressed, rackMoved and rackReleased; frameState is -1 during it, 1 for the update on release
 * and 0 afterwards. Calls made by these handlers can delete the frame, so they check a
 * ResizeFrameWatch before touching a member again.
 */
#include "scene/ResizeFrame.h"

#include "items/ArcItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/ItemResizer.h"
#include "scene/Rack.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QString>
#include <QTransform>

namespace vq {

namespace {

// Notes whether the frame is deleted while one of its handlers calls out;
// watches nest, and a deletion reaches every enclosing watch.
class ResizeFrameWatch
{
public:
    // Puts its own flag into the frame's slot and keeps the pointer found there, so the innermost
    // watch is the one the destructor of the frame reaches.
    explicit ResizeFrameWatch(bool *&slot) : watched(&slot), previous(slot) { slot = &gone; }
    ~ResizeFrameWatch()
    {
        // The slot is a member of the frame, so it is restored only while the frame exists. After
        // a deletion the news goes to the enclosing watch instead, which lives further up the
        // stack.
        if (!gone)
            *watched = previous;
        else if (previous)
            *previous = true;
    }
    bool frameDeleted() const { return gone; }

private:
    bool **watched;
    bool *previous;
    bool gone = false;
};

} // namespace

ResizeFrame::ResizeFrame(TransformHandles *holder, bool alwaysKeepAspect, const QColor &colour_,
                         bool handlesInside_)
    : mainWindow(MainWindow::existing()), owner(holder),
      sizer(new ItemResizer(holder->item(), alwaysKeepAspect)), colour(colour_),
      handlesInside(handlesInside_)
{
}

ResizeFrame::~ResizeFrame()
{
    if (deletedFlag)
        *deletedFlag = true;
    delete sizer;
    sizer = nullptr;
    deleteRacks();
}

void ResizeFrame::forgetRack(Rack *rack)
{
    // Called by a handle that something else deletes, so that no dangling pointer stays in the
    // list.
    handles.removeAll(rack);
}

void ResizeFrame::deleteRacks()
{
    const QList<Rack *> list = handles;
    // Emptying the list and clearing each owner before the delete keeps the destructor of Rack
    // from calling back into forgetRack.
    handles.clear();
    for (Rack *rack : list) {
        rack->owner = nullptr;
        delete rack;
    }
}

Rack *ResizeFrame::addTurningRack(double angle, int code, bool centred)
{
    auto *rack = new Rack(this, angle, colour, code);
    // Half of the 7 pixel picture, which puts its middle on the position instead of its top-left
    // corner.
    if (centred)
        rack->setOffset(-3.5, -3.5);
    handles.append(rack);
    if (QGraphicsScene *scene = owner->item()->scene())
        scene->addItem(rack);
    return rack;
}

Rack *ResizeFrame::addPointRack(int code)
{
    auto *rack = new Rack(this, colour, code);
    handles.append(rack);
    if (QGraphicsScene *scene = owner->item()->scene())
        scene->addItem(rack);
    return rack;
}

QPolygonF ResizeFrame::vertexPoints() const
{
    QGraphicsItem *item = owner->item();
    if (auto *arc = dynamic_cast<ArcItem *>(item)) {
        QPointF start;
        QPointF end;
        arc->endPoints(start, end);
        QPolygonF points;
        points << start << end;
        // In geometry mode the origin of the arc's own coordinates becomes a third handle.
        if (geometryMode)
            points << QPointF(0, 0);
        return points;
    }
    if (auto *polyline = dynamic_cast<PolyLineItem *>(item))
        return polyline->points();
    if (auto *polygon = dynamic_cast<PolyItem *>(item))
        return polygon->polygon();
    return QPolygonF();
}

void ResizeFrame::update(const QTransform &zoom, const QTransform &inverseZoom, double unitsPerPixel)
{
    QGraphicsItem *item = owner->item();
    if (!item || !item->scene())
        return;
    // The side of a handle in scene units: at 0.5 units per pixel it is 3.5.
    const double f = 7 * unitsPerPixel;
    auto *rectItem = dynamic_cast<QGraphicsRectItem *>(item);
    auto *ellipseItem = dynamic_cast<QGraphicsEllipseItem *>(item);
    auto *arcItem = dynamic_cast<ArcItem *>(item);
    const bool vertexKind = sizer->isVertexKind();

    // The handle set is swapped only outside a drag, since deleting it during one would delete the
    // handle that is receiving the mouse events.
    if (frameState == 0) {
        const bool geometry = MainWindow::isGeomMode()
                              && (sizer->isLine() || rectItem || ellipseItem || arcItem);
        if (geometry != geometryMode) {
            geometryMode = geometry;
            deleteRacks();
        }
    }

    if (vertexKind) {
        const QPolygonF points = vertexPoints();
        // The number of handles follows the number of vertices, and each handle's code is the
        // index of its vertex. Surplus ones go from the end, so the remaining codes stay right.
        while (handles.size() > points.size()) {
            Rack *rack = handles.takeLast();
            rack->owner = nullptr;
            delete rack;
        }
        while (handles.size() < points.size())
            addPointRack(handles.size());
        for (int i = handles.size() - 1; i >= 0; --i)
            handles.at(i)->setPos(item->mapToScene(points.at(i)));
    } else if (sizer->isPoint()) {
        if (handles.isEmpty())
            addPointRack(0);
        handles.first()->setPos(item->scenePos());
    } else if (geometryMode && sizer->isLine()) {
        auto *lineItem = dynamic_cast<QGraphicsLineItem *>(item);
        if (handles.isEmpty()) {
            addPointRack(0);
            addPointRack(1);
        }
        if (lineItem && handles.size() >= 2) {
            handles.at(0)->setPos(item->mapToScene(lineItem->line().p1()));
            handles.at(1)->setPos(item->mapToScene(lineItem->line().p2()));
        }
    } else if (geometryMode && (rectItem || ellipseItem)) {
        // Left, right, top and bottom come first, then the corners or the ellipse's centre; places
        // below lists the points in this same order.
        if (handles.isEmpty()) {
            addTurningRack(0, 1, true);
            addTurningRack(0, 5, true);
            addTurningRack(90, 7, true);
            addTurningRack(90, 3, true);
            if (rectItem) {
                addTurningRack(45, 0, true);
                addTurningRack(135, 2, true);
                addTurningRack(135, 6, true);
                addTurningRack(45, 4, true);
            } else {
                addPointRack(-1);
            }
        }
        const QRectF r = rectItem ? rectItem->rect() : ellipseItem->rect();
        const double x = r.x();
        const double y = r.y();
        const double w = r.width();
        const double h = r.height();
        QList<QPointF> places;
        places << QPointF(x, y + h / 2) << QPointF(x + w, y + h / 2) << QPointF(x + w / 2, y)
               << QPointF(x + w / 2, y + h);
        if (rectItem)
            places << QPointF(x, y) << QPointF(x, y + h) << QPointF(x + w, y) << QPointF(x + w, y + h);
        else
            places << QPointF(x + w / 2, y + h / 2);
        for (int i = 0; i < handles.size() && i < places.size(); ++i) {
            handles.at(i)->setPos(item->mapToScene(places.at(i)));
            handles.at(i)->setHandleRotation(item->rotation());
        }
    } else {
        if (handles.isEmpty()) {
            addTurningRack(45, 0, false);
            addTurningRack(0, 1, false);
            addTurningRack(135, 2, false);
            addTurningRack(135, 6, false);
            addTurningRack(0, 5, false);
            addTurningRack(45, 4, false);
            // A web view has just six handles, and the size check further down leaves out the two
            // middle places for it.
            if (!sizer->isWebView()) {
                addTurningRack(90, 7, false);
                addTurningRack(90, 3, false);
            }
        }
        const QRectF r = sizer->itemRect(true);
        const double x = r.x();
        const double y = r.y();
        const double w = r.width();
        const double h = r.height();
        bool inside = insideDecision;
        // During a drag the last decision is kept, so the handles do not jump outside when the
        // item shrinks below their size.
        if (frameState != -1) {
            inside = handlesInside && w > f && h > f;
            insideDecision = inside;
        }
        // The picture hangs right and down from its position, hence the asymmetry. With x 100, w
        // 50 and f 7, left and right are 93 and 150 outside the item, 100 and 143 inside, and
        // middleX is 121.5.
        const double left = inside ? x : x - f;
        const double top = inside ? y : y - f;
        const double right = inside ? x + w - f : x + w;
        const double bottom = inside ? y + h - f : y + h;
        const double middleX = x + (w - f) / 2;
        const double middleY = y + (h - f) / 2;
        QList<QPointF> places;
        places << QPointF(left, top) << QPointF(left, middleY) << QPointF(left, bottom)
               << QPointF(right, top) << QPointF(right, middleY) << QPointF(right, bottom);
        if (handles.size() > 6)
            places << QPointF(middleX, top) << QPointF(middleX, bottom);
        const QPointF origin = item->mapToScene(item->transformOriginPoint());
        for (int i = 0; i < handles.size() && i < places.size(); ++i) {
            Rack *rack = handles.at(i);
            rack->setPos(places.at(i));
            // The places are those of the unturned box; turning each handle about the item's
            // origin carries it to the turned corner or side. The distance goes through zoom
            // because the handle's own units are scaled by inverseZoom: at a zoom of 2, 30 scene
            // units become 60.
            rack->setTransformOriginPoint(zoom.map(origin - rack->pos()));
            rack->setHandleRotation(item->rotation());
        }
    }

    for (Rack *rack : qAsConst(handles))
        rack->setTransform(inverseZoom);
}

QRect ResizeFrame::itemRect() const
{
    return sizer->pixelRect();
}

GraphicsFileItem *ResizeFrame::fileItem() const
{
    return sizer ? sizer->fileItem() : nullptr;
}

void ResizeFrame::rackPressed(QGraphicsSceneMouseEvent *event, int code)
{
    ResizeFrameWatch watch(deletedFlag);
    // Set before the calls below, so an update they cause already leaves the handle set and the
    // inside decision alone.
    frameState = -1;
    owner->setDragging(true);
    sizer->press(int(event->modifiers()), geometryMode, code);
}

void ResizeFrame::rackMoved(QGraphicsSceneMouseEvent *event)
{
    ResizeFrameWatch watch(deletedFlag);
    sizer->mouseMove(event);
    // If the frame is gone, sizer and owner are gone as members too, so nothing but the local
    // watch may be used.
    if (watch.frameDeleted())
        return;
    // Vertex shapes and points show no size. For other items 120.4 by 80.6 is shown as "120, 81".
    if (!sizer->isVertexKind() && !sizer->isPoint()) {
        const QRectF r = sizer->itemRect(true);
        const QString text = QStringLiteral("%1, %2").arg(qRound(r.width())).arg(qRound(r.height()));
        if (mainWindow) {
            if (VarnelScene *scene = mainWindow->varnelScene())
                scene->showToolMessage(text);
        }
        if (watch.frameDeleted())
            return;
    }
    owner->update(true);
}

void ResizeFrame::rackReleased(QGraphicsSceneMouseEvent *event)
{
    ResizeFrameWatch watch(deletedFlag);
    owner->setDragging(false);
    sizer->release(event, false);
    // Writing the result may end with the item's handles removed.
    if (watch.frameDeleted())
        return;
    // With 1 the update decides anew whether the handles fit inside but still does not swap the
    // handle set, as the released handle's event is still being handled. Only the 0 set at the end
    // allows a swap.
    frameState = 1;
    owner->update(true);
    if (watch.frameDeleted())
        return;
    frameState = 0;
}

} // namespace vq
