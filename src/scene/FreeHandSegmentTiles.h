#ifndef VQ_FREEHANDSEGMENTTILES_H
#define VQ_FREEHANDSEGMENTTILES_H

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>

namespace vq {

// The tiles (column, row) met by the segment p1-p2 (layer pixels) widened by
// a square of side width; the widened segment goes to hexagon and two
// opposite corners of its bounding box to corner1 and corner2.
QList<QPoint> freeHandSegmentTiles(const QPointF &p1, const QPointF &p2, double width,
                                   QPolygonF &hexagon, QPointF &corner1, QPointF &corner2);

} // namespace vq

#endif
