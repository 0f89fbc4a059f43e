/*
 * Outlines part of an item with a polygon in scene coordinates, worked out again from the item's
 * own points at each refresh.
 */
#include "scene/OverstrikePolygon.h"

#include "scene/OverstrikeFrameAround.h"

#include <QGraphicsScene>
#include <QPen>
#include <QPolygonF>

namespace vq {

OverstrikePolygon::OverstrikePolygon(QGraphicsItem *item_, const QList<QPointF> &points_)
    : AntialiasPolygon(nullptr), Overstrike(item_)
{
    if (item_ && item_->scene())
        item_->scene()->addItem(this);
    points = points_;
    refresh();
}

OverstrikePolygon::~OverstrikePolygon() = default;

void OverstrikePolygon::refresh()
{
    setPen(overstrikePen(2.0));
    QGraphicsItem *highlighted = item();
    if (!highlighted)
        return;
    setZValue(highlighted->zValue());
    // With equal z values the stacking order decides, and stackBefore works only between siblings,
    // hence the test for the same scene and parent.
    if (highlighted->scene() && highlighted->scene() == scene()
        && highlighted->parentItem() == parentItem())
        highlighted->stackBefore(this);
    QPolygonF polygon;
    for (const QPointF &point : qAsConst(points))
        polygon.append(highlighted->mapToScene(point));
    setPolygon(polygon);
}

} // namespace vq
