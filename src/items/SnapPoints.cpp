/*
 * Pulls a scene point onto the closest notable point of the shapes around it. The scene first
 * supplies the items near the point, shapeSnapPoints() turns each into candidates, and line items
 * are also collected as segments whose crossings are tried in a second pass. Both passes share one
 * best distance and one offset, and the point itself moves only at the end, so every distance is
 * measured from the original position.
 */
#include "items/SnapPoints.h"

#include "items/ArcItem.h"
#include "items/EllipseItem.h"
#include "items/LineItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "scene/ShownPage.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>

#include <map>

namespace vq {

namespace {

double snapDistance2(const QPointF &a, const QPointF &b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

} // namespace

// The first cast that matches decides; null or an item of another class gives an empty list. A
// line yields exactly two points, from which snapToItemPoints() builds its segment.
QList<QPointF> shapeSnapPoints(const QGraphicsItem *item)
{
    QList<QPointF> points;
    if (const auto *point = dynamic_cast<const PointItem *>(item)) {
        points.append(point->scenePos());
    } else if (const auto *line = dynamic_cast<const LineItem *>(item)) {
        points.append(line->mapToScene(line->line().p1()));
        points.append(line->mapToScene(line->line().p2()));
    } else if (const auto *rect = dynamic_cast<const RectItem *>(item)) {
        const QRectF r = rect->rect();
        for (const QPointF &p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            points.append(rect->mapToScene(p));
    } else if (const auto *ellipse = dynamic_cast<const EllipseItem *>(item)) {
        points.append(ellipse->mapToScene(ellipse->rect().center()));
    } else if (const auto *polygon = dynamic_cast<const PolyItem *>(item)) {
        for (const QPointF &p : polygon->polygon())
            points.append(polygon->mapToScene(p));
    } else if (const auto *polyline = dynamic_cast<const PolyLineItem *>(item)) {
        for (const QPointF &p : polyline->points())
            points.append(polyline->mapToScene(p));
    } else if (const auto *arc = dynamic_cast<const ArcItem *>(item)) {
        QPointF start;
        QPointF end;
        arc->endPoints(start, end);
        points.append(arc->scenePos());
        points.append(arc->mapToScene(start));
        points.append(arc->mapToScene(end));
    }
    return points;
}

bool snapToItemPoints(QGraphicsView *view, QGraphicsScene *scene, QPointF &point,
                      const QGraphicsItem *skip)
{
    if (!scene || !shownpage::isSnapToPointsOn())
        return false;
    const QTransform viewTransform = view ? view->transform() : QTransform();
    double scale = viewTransform.m11();
    if (scale <= 0.0)
        scale = 1.0;
    // 20 screen pixels in scene units: 10 at a zoom of 2, 40 at a zoom of 0.5.
    const double r = 20.0 / scale;
    const QRectF square(point.x() - r, point.y() - r, 2 * r, 2 * r);
    // Bounding rectangles only preselect: a long diagonal line can be listed with both ends far
    // away, so the distance tests below still decide.
    const QList<QGraphicsItem *> near = scene->items(square, Qt::IntersectsItemBoundingRect,
                                                     Qt::DescendingOrder, viewTransform);
    const double radius2 = r * r;
    // Starts at the limit and gives way only to a strictly smaller distance, so a candidate
    // exactly 20 pixels away does not count and an unchanged value at the end means nothing was
    // found.
    double best = radius2;
    QPointF offset;
    // Line segments with the end of smaller x first, ordered by that x.
    std::multimap<double, QLineF> segments;
    for (const QGraphicsItem *item : near) {
        if (item == skip)
            continue;
        const QList<QPointF> points = shapeSnapPoints(item);
        for (const QPointF &candidate : points) {
            const double d = snapDistance2(point, candidate);
            if (d < best) {
                best = d;
                offset = candidate - point;
            }
        }
        if (dynamic_cast<const LineItem *>(item) && points.size() == 2) {
            const bool ordered = points.at(0).x() <= points.at(1).x();
            const QLineF segment = ordered ? QLineF(points.at(0), points.at(1))
                                           : QLineF(points.at(1), points.at(0));
            segments.emplace(segment.x1(), segment);
        }
    }
    // Crossings of two lines; segments whose x ranges do not overlap are
    // never tested.
    for (auto s = segments.begin(); s != segments.end(); ++s) {
        auto t = s;
        // The map is ordered by left end, so the first segment starting at or beyond the right end
        // of s finishes the loop: with s from x 0 to 10, one starting at 4 is tested, one at 10 is
        // not.
        for (++t; t != segments.end() && t->second.x1() < s->second.x2(); ++t) {
            QPointF crossing;
            if (s->second.intersects(t->second, &crossing) != QLineF::BoundedIntersection)
                continue;
            const double d = snapDistance2(point, crossing);
            if (d < best) {
                best = d;
                offset = crossing - point;
            }
        }
    }
    if (best == radius2)
        return false;
    point += offset;
    return true;
}

} // namespace vq
