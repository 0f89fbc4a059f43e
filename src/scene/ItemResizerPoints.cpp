// Handles that move one defining point of an item: polygon and polyline
// vertices (added with Shift or Ctrl, removed over the quick panel's main
// button), arc ends and centre, a point item and the ends of a line in
// geometry mode.

#include "scene/ItemResizer.h"

#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "tools/InstrumentGeometry.h"
#include "tools/QuickPanel.h"
#include "items/ItemGeometry.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>

#include <cmath>

namespace vq {

namespace {

// A span kept below two full turns either way.
double arcSpanReduced(double span)
{
    if (span >= 720)
        span -= 360;
    else if (span <= -720)
        span += 360;
    return span;
}

// The shortest turn: between -180 and 180.
double arcShortestTurn(double d)
{
    return d - 360 * std::round(d / 360);
}

// A start angle from 0 up to 359.999.
double arcStartInRange(double start)
{
    if (start < 0)
        start += 360;
    if (start > 359.999)
        start = 359.999;
    return start;
}

// A span that draws something and is less than a whole circle.
double arcSpanClamped(double span)
{
    if (span >= 0)
        return qBound(0.001, span, 359.999);
    return qBound(-359.999, span, -0.001);
}

QPolygonF resizerShapePoints(PolyItem *polygon, PolyLineItem *polyline)
{
    return polyline ? polyline->points() : polygon->polygon();
}

void resizerSetShapePoints(PolyItem *polygon, PolyLineItem *polyline, const QPolygonF &points)
{
    if (polyline)
        polyline->setPoints(points);
    else
        polygon->setPoints(points);
}

} // namespace

void ItemResizer::moveHandlePoint(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (arc) {
        moveArcHandle(event);
    } else if (polygon || polyline) {
        QPolygonF points = resizerShapePoints(polygon, polyline);
        const int i = held;
        if (i < 0 || i >= points.size())
            return;
        if (modifierState & int(Qt::ShiftModifier | Qt::ControlModifier)) {
            // One new vertex per drag: the held one is doubled and the
            // handle drags the copy.
            modifierState = 0;
            points.append(points.last());
            for (int k = points.size() - 1; k > i; --k)
                points[k] = points[k - 1];
        }
        points[i] = sizedItem->mapFromScene(at);
        resizerSetShapePoints(polygon, polyline, points);
        if (points.size() > 3)
            QuickPanel::updateHover(event->screenPos());
    } else if (point) {
        sizedItem->setPos(at);
    } else if (line && geometryMode) {
        const QPointF p = line->mapFromScene(at);
        QLineF l = line->line();
        if (held == 0)
            l.setP1(p);
        else
            l.setP2(p);
        line->setLine(l);
        if (postprocessTarget)
            postprocessTarget->postprocess();
    }
}

void ItemResizer::moveArcHandle(QGraphicsSceneMouseEvent *event)
{
    if (held >= 2) {
        centreMoved = true;
        arc->setPos(arc->pos() + event->scenePos() - event->lastScenePos());
        return;
    }
    if (held < 0)
        return;
    const QPointF v = event->scenePos() - arc->scenePos();
    if (event->modifiers() & Qt::ControlModifier) {
        arc->setRadius(std::hypot(v.x(), v.y()));
        return;
    }
    if (v.isNull())
        return;
    // The pointer's direction from the centre in the arc's own
    // counter-clockwise degrees.
    double a = arc->rotation() - vectorAngle(v.x(), v.y());
    if (event->modifiers() & Qt::ShiftModifier)
        a = 45 * std::round(a / 45);
    double start;
    double span;
    arc->angles(start, span);
    if (held == 1) {
        const double d = arcShortestTurn(a - start - span);
        arc->setAngles(start, arcSpanReduced(span + d));
    } else {
        const double newStart = arcStartInRange(a - 360 * std::round(a / 360));
        const double d = arcShortestTurn(start - a);
        arc->setAngles(newStart, arcSpanReduced(span + d));
    }
}

void ItemResizer::releaseHandlePoint(QGraphicsSceneMouseEvent *event)
{
    if (arc) {
        if (held == 0 || held == 1) {
            double start;
            double span;
            arc->angles(start, span);
            const double clamped = arcSpanClamped(span);
            if (held == 1)
                arc->setAngles(start, clamped);
            else
                arc->setAngles(arcStartInRange(start + span - clamped), clamped);
        } else if (held >= 2 && centreMoved) {
            arc->snapEnds();
        }
        return;
    }
    if (!polygon && !polyline)
        return;
    if (file)
        ++file->suspendCount;
    QPolygonF points = resizerShapePoints(polygon, polyline);
    if (points.size() > 3 && held >= 0 && held < points.size() && event
        && QuickPanel::updateHover(event->screenPos())) {
        QuickPanel::updateHover(QPoint(-1000000000, -1000000000));
        points.remove(held);
    }
    // The item's origin goes to the middle of its shape, which stays where
    // it was drawn.
    if (!points.isEmpty()) {
        const QPointF c = points.boundingRect().center();
        sizedItem->setPos(sizedItem->mapToParent(c));
        translatePolygon(points, -c.x(), -c.y());
        resizerSetShapePoints(polygon, polyline, points);
    }
    if (file)
        --file->suspendCount;
}

} // namespace vq
