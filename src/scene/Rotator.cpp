// The rotator's grips: the kind of item, the mode and the placement of the
// grips at every zoom. The turn itself is in RotatorTurn.cpp.

#include "scene/Rotator.h"

#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/ItemSizer.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"
#include "scene/TransformHandles.h"
#include "items/ItemGeometry.h"

#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QMetaObject>
#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace vq {

// Null until the first constructor runs, because a QCursor made from a pixmap needs the GUI
// application to exist, which static initialisation comes before.
QCursor *Rotator::resetCursor = nullptr;

namespace {

// The bars of the four corner brackets: rectangle in device pixels and the
// corner of the box it sits at (0 left or top, 1 right or bottom).
struct RotatorBar
{
    QRectF rect;
    int cornerX;
    int cornerY;
};

// Two bars share each corner and form an L: at the top left, bar 0 covers x -14 to 14 above the
// edge and bar 4 covers y -14 to 14 left of it. placeFrameGrips() pairs bars and grips by index,
// so both keep this order.
const RotatorBar rotatorBars[8] = {
    {QRectF(-14, -14, 28, 14), 0, 0}, {QRectF(-14, -14, 28, 14), 1, 0},
    {QRectF(-14, 0, 28, 14), 0, 1},   {QRectF(-14, 0, 28, 14), 1, 1},
    {QRectF(-14, -14, 14, 28), 0, 0}, {QRectF(-14, -14, 14, 28), 0, 1},
    {QRectF(0, -14, 14, 28), 1, 0},   {QRectF(0, -14, 14, 28), 1, 1},
};

// The integer part of a coordinate; a value off a whole number by rounding
// noise only (a box measured through a turn) counts as that number, so the
// brackets do not jump by a pixel.
int rotatorWholePart(double v)
{
    const double nearest = std::round(v);
    // 99.9999999 gives 100, while 99.7 gives 99 and -3.7 gives -3.
    if (std::fabs(v - nearest) < 1e-6)
        return int(nearest);
    return int(v);
}

} // namespace

// At most one of the kind pointers is set; vertexSource also marks a polygon, polyline or arc. A
// null holder or item leaves them all null, and update() then does nothing.
Rotator::Rotator(TransformHandles *holder, const QColor &gripColour, QObject *hoverTarget)
    : owner(holder), colour(gripColour), target(hoverTarget), turnedItem(holder ? holder->item() : nullptr)
{
    dragging = false;
    geometryMode = false;
    file = dynamic_cast<GraphicsFileItem *>(turnedItem);
    // The first matching kind wins.
    if ((line = dynamic_cast<QGraphicsLineItem *>(turnedItem))) {
    } else if ((ellipse = dynamic_cast<QGraphicsEllipseItem *>(turnedItem))) {
    } else if ((polygon = dynamic_cast<QGraphicsPolygonItem *>(turnedItem))) {
        vertexSource = polygon;
    } else if ((polyline = dynamic_cast<PolyLineItem *>(turnedItem))) {
        vertexSource = turnedItem;
    } else if ((arc = dynamic_cast<ArcItem *>(turnedItem))) {
        vertexSource = turnedItem;
    } else {
        group = dynamic_cast<QGraphicsItemGroup *>(turnedItem);
    }
    // Lines, polygons, polylines and arcs keep their origin: they turn about
    // a point of their geometry.
    if (turnedItem && !line && !vertexSource)
        centerTransformOrigin(turnedItem);
    window = MainWindow::existing();
    if (!resetCursor) {
        const QPixmap picture = QPixmap(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"))
                                    .scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A hot spot of -1, -1 means the middle of the picture.
        resetCursor = new QCursor(picture, -1, -1);
    }
}

Rotator::~Rotator()
{
    clearGrips();
}

void Rotator::addGripsToScene()
{
    QGraphicsScene *scene = turnedItem ? turnedItem->scene() : nullptr;
    for (QGraphicsItem *grip : qAsConst(gripList)) {
        grip->setCursor(*resetCursor);
        if (scene && grip->scene() != scene)
            scene->addItem(grip);
    }
}

void Rotator::clearGrips()
{
    // The list is emptied and each owner pointer cut before the deletes, so a grip's destructor
    // does not call forgetGrip() while the loop runs. Deleting a grip also takes it out of its
    // scene.
    const QList<QGraphicsItem *> list = gripList;
    gripList.clear();
    for (QGraphicsItem *grip : list) {
        if (auto *bar = dynamic_cast<RotatorRack *>(grip))
            bar->owner = nullptr;
        else if (auto *round = dynamic_cast<RotatorRoundRack *>(grip))
            round->owner = nullptr;
        delete grip;
    }
}

// The shorter list is what makes the next placement notice the loss: with 7 of 8 bars left,
// placeFrameGrips() builds all eight again.
void Rotator::forgetGrip(QGraphicsItem *grip)
{
    gripList.removeAll(grip);
}

void Rotator::hoverEntered()
{
    if (owner)
        owner->setPointerLeft(false);
}

void Rotator::hoverLeft()
{
    if (!target)
        return;
    if (owner)
        owner->setPointerLeft(true);
    // Queued, so the slot runs from the event loop after the grip's hover handler has returned. An
    // enter event that arrives before it sets the holder's flag back to false.
    QMetaObject::invokeMethod(target, "hoverLeavedSlot", Qt::QueuedConnection);
}

// press() uses the index for lines only, to find the opposite end, so a line asks for 0 and 1 and
// the other kinds give every grip 0.
void Rotator::addRoundGrips(int count, int firstIndex, int indexStep)
{
    for (int i = 0; i < count; ++i)
        gripList.append(new RotatorRoundRack(this, firstIndex + i * indexStep));
    addGripsToScene();
}

void Rotator::update(const QTransform &zoom, const QTransform &inverseZoom)
{
    if (!turnedItem)
        return;
    // The mode stays fixed during a drag, since changing it deletes the grips, among them the one
    // whose mouse handler is running.
    if (!dragging) {
        const bool wanted = MainWindow::isGeomMode() && (line || ellipse || vertexSource);
        if (wanted != geometryMode) {
            geometryMode = wanted;
            clearGrips();
        }
    }
    if (geometryMode)
        placeGeometryGrips();
    else
        placeFrameGrips();

    QPointF pivot = turnedItem->transformOriginPoint();
    // press() moves an arc's origin to this centre only for the turn and release() puts it back to
    // 0, 0, so between turns the pivot is worked out here.
    if (arc && !geometryMode)
        pivot = turnedItem->boundingRect().center();
    const QPointF c = turnedItem->mapToScene(pivot);
    for (QGraphicsItem *grip : qAsConst(gripList)) {
        grip->setTransform(inverseZoom);
        // A grip's rotation applies before its inverse zoom, so the origin is in the grip's own
        // pixels: at zoom 2, a pivot 50 units to the right becomes 100, 0. The grip's position
        // must be set by now, and drag() measures the pointer's direction about this point.
        grip->setTransformOriginPoint(zoom.map(c - grip->pos()));
    }
}

void Rotator::placeGeometryGrips()
{
    QGraphicsItem *item = turnedItem;
    if (line) {
        if (gripList.size() != 2) {
            clearGrips();
            addRoundGrips(2, 0, 1);
        }
        const QLineF l = line->line();
        gripList.at(0)->setPos(item->mapToScene(l.p1()));
        gripList.at(1)->setPos(item->mapToScene(l.p2()));
    } else if (ellipse) {
        if (gripList.size() != 4) {
            clearGrips();
            addRoundGrips(4, 0, 0);
        }
        const QRectF r = ellipse->rect();
        // The middles of the sides: a 40 by 20 rectangle at 0, 0 gives 20, 0 and 20, 20, then 0,
        // 10 and 40, 10.
        const QPointF places[4] = {QPointF(r.x() + r.width() / 2, r.y()),
                                   QPointF(r.x() + r.width() / 2, r.y() + r.height()),
                                   QPointF(r.x(), r.y() + r.height() / 2),
                                   QPointF(r.x() + r.width(), r.y() + r.height() / 2)};
        for (int i = 0; i < 4; ++i)
            gripList.at(i)->setPos(item->mapToScene(places[i]));
    } else if (arc) {
        if (gripList.size() != 2) {
            clearGrips();
            addRoundGrips(2, 0, 0);
        }
        QPointF start;
        QPointF end;
        arc->endPoints(start, end);
        gripList.at(0)->setPos(item->mapToScene(start));
        gripList.at(1)->setPos(item->mapToScene(end));
    } else if (polygon || polyline) {
        const QPolygonF points = polyline ? polyline->points() : polygon->polygon();
        // Only the difference is made or deleted: 3 grips for 5 points add 2.
        if (gripList.size() < points.size())
            addRoundGrips(points.size() - gripList.size(), 0, 0);
        while (gripList.size() > points.size()) {
            // The cast holds because update() clears the list when the mode changes, so it has
            // only round grips here.
            auto *grip = static_cast<RotatorRoundRack *>(gripList.takeLast());
            grip->owner = nullptr;
            delete grip;
        }
        for (int i = points.size() - 1; i >= 0; --i)
            gripList.at(i)->setPos(item->mapToScene(points.at(i)));
    }
}

void Rotator::placeFrameGrips()
{
    QGraphicsItem *item = turnedItem;
    // A grip deleted by the scene is made again with the others.
    if (gripList.size() != 8) {
        clearGrips();
        for (const RotatorBar &bar : rotatorBars) {
            auto *grip = new RotatorRack(this, colour);
            grip->setRect(bar.rect);
            gripList.append(grip);
        }
        addGripsToScene();
    }
    // The box is measured without the turn, because each bar gets the item's rotation below and
    // update() then sets the pivot it swings about.
    const QRectF box = group ? groupSceneRect(item)
                             : QRectF(unrotatedSceneTopLeft(item), sceneAxisSize(item));
    // Whole pixels, cut towards zero.
    const int x = rotatorWholePart(box.left());
    const int y = rotatorWholePart(box.top());
    // Reckoned from the cut left edge, not from the box's right: left 10.7 and width 50.5 give 10
    // and 60, where cutting 61.2 would give 61.
    const int x2 = rotatorWholePart(x + box.width());
    const int y2 = rotatorWholePart(y + box.height());
    for (int i = 0; i < 8; ++i) {
        QGraphicsItem *grip = gripList.at(i);
        grip->setPos(rotatorBars[i].cornerX ? x2 : x, rotatorBars[i].cornerY ? y2 : y);
        grip->setRotation(item->rotation());
    }
}

} // namespace vq
