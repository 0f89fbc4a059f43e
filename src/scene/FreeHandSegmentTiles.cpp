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

} // namespace

QList<QPoint> freeHandSegmentTiles(const QPointF &p1, const QPointF &p2, double width,
                                   QPolygonF &hexagon, QPointF &corner1, QPointF &corner2)
{
    hexagon = widenedSegmentHexagon(corner1, corner2, p1.x(), p1.y(), p2.x(), p2.y(), width);
    const QPoint first = tileIndex(corner1.x(), corner1.y());
    const QPoint last = tileIndex(corner2.x(), corner2.y());
    QList<QPoint> tiles;
    if (first.y() == last.y()) {
        for (int column = first.x(); column <= last.x(); ++column)
            tiles << QPoint(column, first.y());
        return tiles;
    }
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
        if (column > last.x())
            continue;
        start = column;
        tiles << QPoint(column, row);
        listMeetingRun(tiles, column + 1, last.x(), row, hexagon);
    }
    tiles << last;
    int column = start;
    while (column < last.x() && tileMissesPolygon(column, last.y(), hexagon))
        ++column;
    for (; column < last.x(); ++column)
        tiles << QPoint(column, last.y());
    return tiles;
}

} // namespace vq
