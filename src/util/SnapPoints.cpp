/*
 * Moves a point onto the nearest characteristic point of a nearby scene item, when snapping is
 * switched on. One function lists an item's points in scene coordinates, the other searches the
 * items round the point and rewrites it only on a hit.
 */
#include "util/SnapPoints.h"

#include "mainwindow/MainWindow.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>

namespace vq {

QList<QPointF> shapeSnapPoints(const QGraphicsItem *item)
{
    // Items of other kinds give an empty list and so never attract the point; an ellipse offers
    // just its centre.
    QList<QPointF> points;
    if (const auto *rect = dynamic_cast<const QGraphicsRectItem *>(item)) {
        const QRectF r = rect->rect();
        for (const QPointF &p : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
            points.append(rect->mapToScene(p));
    } else if (const auto *ellipse = dynamic_cast<const QGraphicsEllipseItem *>(item)) {
        points.append(ellipse->mapToScene(ellipse->rect().center()));
    } else if (const auto *line = dynamic_cast<const QGraphicsLineItem *>(item)) {
        points.append(line->mapToScene(line->line().p1()));
        points.append(line->mapToScene(line->line().p2()));
    } else if (const auto *polygon = dynamic_cast<const QGraphicsPolygonItem *>(item)) {
        for (const QPointF &p : polygon->polygon())
            points.append(polygon->mapToScene(p));
    }
    return points;
}

bool snapToItemPoints(QGraphicsView *view, QGraphicsScene *scene, QPointF &point,
                      const QGraphicsItem *skip)
{
    if (!scene || !MainWindow::isSnapToPointsOn())
        return false;
    double scale = view ? view->transform().m11() : 1.0;
    if (scale <= 0.0)
        scale = 1.0;
    // 20 pixels on the screen whatever the zoom: at scale 2 this is 10 scene units.
    const double r = 20.0 / scale;
    const QRectF square(point.x() - r, point.y() - r, 2 * r, 2 * r);
    const QList<QGraphicsItem *> near = scene->items(square, Qt::IntersectsItemBoundingRect);
    // The square only preselects by bounding rectangle; the distance decides. Starting at r with a
    // strict comparison leaves out points exactly r away, and of equally near ones the first found
    // wins.
    double best = r;
    QPointF bestPoint;
    bool found = false;
    for (const QGraphicsItem *item : near) {
        if (item == skip)
            continue;
        const QList<QPointF> points = shapeSnapPoints(item);
        for (const QPointF &candidate : points) {
            const double d = QLineF(point, candidate).length();
            if (d < best) {
                best = d;
                bestPoint = candidate;
                found = true;
            }
        }
    }
    if (found)
        point = bestPoint;
    return found;
}

} // namespace vq
