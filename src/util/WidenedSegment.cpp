/*
 * Outlines a segment thickened by a square, with one vertex order for a segment whose y grows from
 * left to right and another for the rest.
 */
#include "util/WidenedSegment.h"

namespace vq {

QPolygonF widenedSegmentHexagon(QPointF &corner1, QPointF &corner2, double x1, double y1,
                                double x2, double y2, double width)
{
    // L is the left end; on a vertical segment the second end.
    const bool firstIsLeft = x1 < x2;
    const QPointF left = firstIsLeft ? QPointF(x1, y1) : QPointF(x2, y2);
    const QPointF right = firstIsLeft ? QPointF(x2, y2) : QPointF(x1, y1);
    const double g = width / 2;
    QPolygonF hexagon;
    // From (0, 0) to (10, 5) with width 2, g is 1 and the corners are (-1, -1) and (11, 6).
    if (right.y() > left.y()) {
        hexagon << QPointF(left.x() + g, left.y() - g) << QPointF(left.x() - g, left.y() - g)
                << QPointF(left.x() - g, left.y() + g) << QPointF(right.x() - g, right.y() + g)
                << QPointF(right.x() + g, right.y() + g) << QPointF(right.x() + g, right.y() - g);
        corner1 = QPointF(left.x() - g, left.y() - g);
        corner2 = QPointF(right.x() + g, right.y() + g);
    } else {
        // Horizontal segments come here too: (0, 0) to (10, 0) with width 2 still gives six
        // points, of which (9, -1) and (1, 1) lie on straight edges.
        hexagon << QPointF(right.x() + g, right.y() + g) << QPointF(right.x() + g, right.y() - g)
                << QPointF(right.x() - g, right.y() - g) << QPointF(left.x() - g, left.y() - g)
                << QPointF(left.x() - g, left.y() + g) << QPointF(left.x() + g, left.y() + g);
        corner1 = QPointF(left.x() - g, left.y() + g);
        corner2 = QPointF(right.x() + g, right.y() - g);
    }
    return hexagon;
}

} // namespace vq
