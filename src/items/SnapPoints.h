#ifndef VQ_SNAPPOINTS_H
#define VQ_SNAPPOINTS_H

#include <QList>
#include <QPointF>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;

namespace vq {

// The characteristic points of a shape item in scene coordinates: a point
// item's position, both ends of a line, the corners of a rectangle, the
// centre of an ellipse, the vertices of a polygon or polyline, the centre and
// both ends of an arc.
QList<QPointF> shapeSnapPoints(const QGraphicsItem *item);

// While the main window's snapping to points is on: moves the scene point to
// the nearest characteristic point of another shape item (skip is left out),
// or crossing of two line items, closer than 20 screen pixels and returns
// true; otherwise leaves it and returns false. At equal distance the point
// of the higher item wins.
bool snapToItemPoints(QGraphicsView *view, QGraphicsScene *scene, QPointF &point,
                      const QGraphicsItem *skip);

} // namespace vq

#endif
