/*
 * Works out which 256-pixel tiles a pen segment touches. clipSegmentToTiles() shortens a segment
 * to a range of tiles by narrowing the stretch t0 to t1 of it, one edge at a time.
 * freeHandSegmentTiles() widens a segment to a hexagon and walks the rows of its bounding box,
 * testing tiles against the hexagon where the box spans several rows and columns. The two share no
 * state.
 */
#include "scene/FreeHandSegmentTiles.h"

#include "items/FreeHandTile.h"
#include "util/WidenedSegment.h"

namespace vq {

namespace {

// Lists the tiles of the row from column `from` to the right while they meet
// the hexagon, up to column `last`.
void listMeetingRun(QList<QPoint> &tiles, int from, int last, int row, const QPolygonF &hexagon)
{
    for (int column = from; column <= last && !tileMissesPolygon(column, row, hexagon); ++column)
        tiles << QPoint(column, row);
}

// One edge of the Liang-Barsky clip: narrows [t0, t1] where p * t <= q holds.
bool clipSegmentEdge(double p, double q, double &t0, double &t1)
{
    // The segment runs parallel to this edge: there is nothing to divide by, and q alone tells the
    // side it lies on.
    if (p == 0)
        return q >= 0;
    const double r = q / p;
    // A negative p means the segment enters across this edge, which can only raise t0; a positive
    // one means it leaves, which can only lower t1.
    if (p < 0) {
        if (r > t1)
            return false;
        t0 = qMax(t0, r);
    } else {
        if (r < t0)
            return false;
        t1 = qMin(t1, r);
    }
    return true;
}

} // namespace

bool clipSegmentToTiles(QPointF &p1, QPointF &p2, double margin, const QPoint &firstTile,
                        const QPoint &lastTile)
{
    const double left = 256.0 * firstTile.x() - margin;
    const double top = 256.0 * firstTile.y() - margin;
    // The last tile is inclusive, hence the added 1: tiles 0 to 1 with a margin of 10 span -10 to
    // 522. Adding in double keeps a huge index from overflowing int.
    const double right = 256.0 * (double(lastTile.x()) + 1.0) + margin;
    const double bottom = 256.0 * (double(lastTile.y()) + 1.0) + margin;
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    double t0 = 0.0;
    double t1 = 1.0;
    // For x from -100 to 900 and bounds -10 to 522, t0 becomes 0.09 and t1 0.622, so the ends move
    // to -10 and 522. On failure both points stay as they were.
    if (!clipSegmentEdge(-dx, p1.x() - left, t0, t1) || !clipSegmentEdge(dx, right - p1.x(), t0, t1)
        || !clipSegmentEdge(-dy, p1.y() - top, t0, t1) || !clipSegmentEdge(dy, bottom - p1.y(), t0, t1))
        return false;
    // p2 is worked out from the old start, which the next line overwrites.
    const QPointF start = p1;
    p1 = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    p2 = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

QList<QPoint> freeHandSegmentTiles(const QPointF &p1, const QPointF &p2, double width,
                                   QPolygonF &hexagon, QPointF &corner1, QPointF &corner2)
{
    hexagon = widenedSegmentHexagon(corner1, corner2, p1.x(), p1.y(), p2.x(), p2.y(), width);
    const QPoint first = tileIndex(corner1.x(), corner1.y());
    const QPoint last = tileIndex(corner2.x(), corner2.y());
    QList<QPoint> tiles;
    // In a box one tile high or wide the hexagon reaches every tile, so no test is needed.
    if (first.y() == last.y()) {
        for (int column = first.x(); column <= last.x(); ++column)
            tiles << QPoint(column, first.y());
        return tiles;
    }
    // Rows may run down or up, but columns are only walked to the right.
    const int dir = last.y() > first.y() ? 1 : -1;
    if (first.x() == last.x()) {
        for (int row = first.y(); row != last.y() + dir; row += dir)
            tiles << QPoint(first.x(), row);
        return tiles;
    }
    // Only tiles along the widened segment: each row's run starts at or
    // right of where the previous row's run started.
    tiles << first;
    listMeetingRun(tiles, first.x() + 1, last.x(), first.y(), hexagon);
    int start = first.x();
    for (int row = first.y() + dir; row != last.y(); row += dir) {
        int column = start;
        while (column <= last.x() && tileMissesPolygon(column, row, hexagon))
            ++column;
        // A row without a hit leaves start alone for the next row.
        if (column > last.x())
            continue;
        start = column;
        tiles << QPoint(column, row);
        listMeetingRun(tiles, column + 1, last.x(), row, hexagon);
    }
    // The corner tile is added here, so the loops below stop short of last.x() and do not list it
    // twice.
    tiles << last;
    int column = start;
    while (column < last.x() && tileMissesPolygon(column, last.y(), hexagon))
        ++column;
    // After the first hit the row is filled up to the corner tile without more tests.
    for (; column < last.x(); ++column)
        tiles << QPoint(column, last.y());
    return tiles;
}

} // namespace vq
