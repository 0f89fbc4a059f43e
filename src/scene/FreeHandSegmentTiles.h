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

// Cuts the segment p1-p2 (layer pixels) to the tiles first to last (both
// inclusive) grown by margin on every side; false when nothing of it lies
// there. Ink of a pen no wider than twice the margin looks the same inside
// the tiles, and far-off or huge points cost no more than the tiles.
bool clipSegmentToTiles(QPointF &p1, QPointF &p2, double margin, const QPoint &firstTile,
                        const QPoint &lastTile);

} // namespace vq

#endif
