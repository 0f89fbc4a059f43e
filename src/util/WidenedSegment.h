#ifndef VQ_WIDENEDSEGMENT_H
#define VQ_WIDENEDSEGMENT_H

#include <QPointF>
#include <QPolygonF>

namespace vq {

// The segment (x1, y1)-(x2, y2) swept by an axis-parallel square of side
// width centred on it, as six vertices. corner1 and corner2 become opposite
// corners of its bounding box: corner1 on the left end, corner2 on the right.
QPolygonF widenedSegmentHexagon(QPointF &corner1, QPointF &corner2, double x1, double y1,
                                double x2, double y2, double width);

} // namespace vq

#endif
