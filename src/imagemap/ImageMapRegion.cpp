/*
 * Turns region text into cycles of points and back, tests whether a position lies in them and
 * moves, scales or maps them. In the text "|" separates cycles, ";" points and "," the two
 * coordinates; parsing and writing share this form, so a region can be stored and read again. A
 * cycle carries the id of its region and its position in it, both -1 style placeholders until
 * adoptSavedRows puts in the ids of the saved rows. The changes to shape work in place on
 * whole-number points.
 */
#include "imagemap/ImageMapRegion.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace vq {

namespace {

// The points of one cycle's text, "x,y" parts joined by ";" (empty parts
// passed over); false at the first part that is not two base-10 integers.
// The parts are read where they stand, never copied into lists: a region's
// text comes from the title and may be long.
bool regionReadPoints(const QStringRef &text, QList<QPoint> &points)
{
    // The loop runs up to and including the size, so an empty last part is met and passed over;
    // after the last part start is size + 1 and the loop ends.
    int start = 0;
    while (start <= text.size()) {
        int end = text.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = text.size();
        const QStringRef part = text.mid(start, end - start);
        start = end + 1;
        if (part.isEmpty())
            continue;
        const int comma = part.indexOf(QLatin1Char(','));
        // Exactly one comma is accepted. On false the points read so far stay in the list: "1,2;3"
        // leaves (1,2), so the callers clear it.
        if (comma < 0 || part.indexOf(QLatin1Char(','), comma + 1) >= 0)
            return false;
        bool okX = false;
        bool okY = false;
        const int x = part.left(comma).toInt(&okX, 10);
        const int y = part.mid(comma + 1).toInt(&okY, 10);
        if (!okX || !okY)
            return false;
        points.append(QPoint(x, y));
    }
    return true;
}

} // namespace

ImageMapCycle::ImageMapCycle(int regionId_, int index_)
    : regionId(regionId_), index(index_)
{
}

ImageMapCycle::ImageMapCycle(int regionId_, int index_, const QList<QPoint> &points_)
    : regionId(regionId_), index(index_), points(points_)
{
}

ImageMapCycle::ImageMapCycle(int regionId_, int index_, const QString &text)
    : regionId(regionId_), index(index_)
{
    // Text with any bad part gives a cycle without points, not a partial outline.
    if (!regionReadPoints(QStringRef(&text), points))
        points.clear();
}

bool ImageMapCycle::contains(double x, double y) const
{
    const int n = points.size();
    if (n < 3)
        return false;
    // Odd-even rule: parity flips for each edge that spans x and runs at or above the point, with
    // y growing downwards. In the square from (0,0) to (10,10), the point (5,5) flips at the top
    // edge (50 >= 0) but not at the bottom one (-50 >= 0), so it is inside.
    bool parity = false;
    // The closing edge first, then the others from the last point back.
    for (int k = 0; k < n; ++k) {
        const QPoint a = k == 0 ? points.at(0) : points.at(n - k);
        const QPoint b = k == 0 ? points.at(n - 1) : points.at(n - k - 1);
        // A vertical edge has no height at x to compare with, so it does not change parity; a
        // point lying on it counts as inside.
        if (a.x() == b.x()) {
            if (x == a.x() && y >= std::min(a.y(), b.y()) && y <= std::max(a.y(), b.y()))
                return true;
            continue;
        }
        const QPoint l = a.x() < b.x() ? a : b;
        const QPoint r = a.x() < b.x() ? b : a;
        const double w = r.x() - l.x();
        // The left end of an edge does not count as a crossing while its right end does, so a
        // corner where the outline runs on to the right is crossed once, not twice.
        if (x == l.x()) {
            if (y == l.y())
                return true;
            continue;
        }
        if (x < l.x() || x - l.x() > w)
            continue;
        if ((y - l.y()) * w >= (r.y() - l.y()) * (x - l.x()))
            parity = !parity;
    }
    return parity;
}

void ImageMapCycle::translate(int dx, int dy)
{
    for (QPoint &p : points)
        p += QPoint(dx, dy);
}

// Scales about the origin and rounds, so scaling back may not restore a point: 5 by 0.5 gives 3,
// and 3 by 2 gives 6.
void ImageMapCycle::scale(double sx, double sy)
{
    for (QPoint &p : points)
        p = QPoint(int(std::round(p.x() * sx)), int(std::round(p.y() * sy)));
}

void ImageMapCycle::map(const QTransform &matrix)
{
    for (QPoint &p : points)
        p = matrix.map(p);
}

bool ImageMapCycle::isRectangle(int kind) const
{
    // Also keeps makeRectangle, which returns on true, from taking the first point of an empty
    // list.
    if (points.size() <= 1)
        return true;
    if (points.size() != 4)
        return false;
    const QPoint &p0 = points.at(0);
    const QPoint &p1 = points.at(1);
    const QPoint &p2 = points.at(2);
    const QPoint &p3 = points.at(3);
    // The four corners may run either way round, starting with a vertical or a horizontal side.
    const bool verticalFirst = p0.x() == p1.x() && p1.y() == p2.y() && p2.x() == p3.x() && p3.y() == p0.y();
    const bool horizontalFirst = p0.y() == p1.y() && p1.x() == p2.x() && p2.y() == p3.y() && p3.x() == p0.x();
    if (!verticalFirst && !horizontalFirst)
        return false;
    if (kind != ImageMapKindPage)
        return true;
    const int width = p2.x() - p0.x();
    const int height = p2.y() - p0.y();
    // Accepted before the division by the width.
    if (width == 0 || height == 0)
        return true;
    // Pages lie in a grid of 24 columns: the height is a whole number of
    // column widths, within half a pixel.
    const double m = 24.0 / std::abs(width);
    // Height in column widths. Width 240 and height 100 give 10 and pass; height 104 gives 10.4,
    // which is off by 0.4 where half a pixel allows 0.05.
    const double o = std::abs(height) * m;
    const double r = std::round(o);
    if (r == 0)
        return false;
    return std::fabs(o - r) <= m * 0.5;
}

void ImageMapCycle::makeRectangle(int kind)
{
    if (isRectangle(kind))
        return;
    int minX = points.first().x();
    int maxX = minX;
    int minY = points.first().y();
    int maxY = minY;
    for (const QPoint &p : qAsConst(points)) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The height is brought to the nearest whole number of columns, at least one: width 240 and
    // height 104 become height 100. The top stays and the bottom moves.
    if (kind == ImageMapKindPage && maxX != minX && maxY != minY) {
        const double g = 24.0 / (maxX - minX);
        int k = int(std::round((maxY - minY) * g));
        if (k == 0)
            k = 1;
        maxY = minY + int(std::round(k / g));
    }
    points = {QPoint(minX, minY), QPoint(minX, maxY), QPoint(maxX, maxY), QPoint(maxX, minY)};
}

QString regionToText(const ImageMapCycle &cycle)
{
    QString out;
    for (int i = 0; i < cycle.points.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(';');
        out += QStringLiteral("%1,%2").arg(cycle.points.at(i).x()).arg(cycle.points.at(i).y());
    }
    return out;
}

QList<ImageMapAction> ImageMapRegion::actionsAt(double x, double y) const
{
    // One cycle that contains the point is enough for the whole action list; an inner cycle cuts
    // no hole in an outer one.
    for (int i = cycles.size() - 1; i >= 0; --i) {
        if (cycles.at(i).contains(x, y))
            return actionList;
    }
    return QList<ImageMapAction>();
}

QString ImageMapRegion::text() const
{
    QStringList parts;
    // A cycle without points leaves an empty part, which parseRegionCycles passes over.
    for (const ImageMapCycle &cycle : cycles)
        parts.append(regionToText(cycle));
    return parts.join(QLatin1Char('|'));
}

void ImageMapRegion::transform(const QTransform &matrix)
{
    mapCycles(cycles, matrix);
}

void ImageMapRegion::translate(QList<ImageMapRegion> &regions, int dx, int dy)
{
    for (int i = regions.size() - 1; i >= 0; --i)
        translateCycles(regions[i].cycles, dx, dy);
}

// rowIds must be in the order of regions. If the counts differ, nothing is changed. Cycles are
// renumbered from 0 by their place in the region.
bool ImageMapRegion::adoptSavedRows(QList<ImageMapRegion> &regions, const QList<int> &rowIds)
{
    if (rowIds.size() != regions.size())
        return false;
    for (int i = 0; i < regions.size(); ++i) {
        ImageMapRegion &region = regions[i];
        region.setId(rowIds.at(i));
        for (int k = 0; k < region.cycles.size(); ++k) {
            region.cycles[k].regionId = rowIds.at(i);
            region.cycles[k].index = k;
        }
    }
    return true;
}

// Ids and order count as well as shape, so the same outline under another row id is not equal.
bool ImageMapRegion::operator==(const ImageMapRegion &other) const
{
    if (rowId != other.rowId || actionList != other.actionList || type != other.type
        || order != other.order || cycles.size() != other.cycles.size())
        return false;
    for (int i = 0; i < cycles.size(); ++i) {
        const ImageMapCycle &a = cycles.at(i);
        const ImageMapCycle &b = other.cycles.at(i);
        if (a.regionId != b.regionId || a.index != b.index || a.points != b.points)
            return false;
    }
    return true;
}

void parseRegionCycles(QList<ImageMapCycle> &cycles, int regionId, const QString &text)
{
    cycles.clear();
    int start = 0;
    while (start <= text.size()) {
        int end = text.indexOf(QLatin1Char('|'), start);
        if (end < 0)
            end = text.size();
        const QStringRef part = text.midRef(start, end - start);
        start = end + 1;
        if (part.isEmpty())
            continue;
        const int index = cycles.size();
        // The index counts the cycles kept, not the parts: "1,1||3,3" gives 0 and 1. A negative
        // region id means an unsaved region, whose cycles get -1.
        ImageMapCycle cycle(regionId, regionId < 0 ? -1 : index);
        if (!regionReadPoints(part, cycle.points) || cycle.points.isEmpty()) {
            // One bad part empties the whole list, as does a part such as ";" that holds no point.
            cycles.clear();
            return;
        }
        cycles.append(cycle);
    }
}

void translateCycles(QList<ImageMapCycle> &cycles, int dx, int dy)
{
    for (ImageMapCycle &cycle : cycles)
        cycle.translate(dx, dy);
}

void mapCycles(QList<ImageMapCycle> &cycles, const QTransform &matrix)
{
    for (ImageMapCycle &cycle : cycles)
        cycle.map(matrix);
}

void scaleCycles(QList<ImageMapCycle> &cycles, double sx, double sy)
{
    for (ImageMapCycle &cycle : cycles)
        cycle.scale(sx, sy);
}

} // namespace vq
