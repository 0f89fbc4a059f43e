/*
 * Clips a closed outline to the box from (0, 0) to (width, height) and gives back whole-pixel
 * points. Each edge is cut on its own and appends to one list, which is then cleared of equal
 * neighbours and of box corners lying on a straight stretch. Where the outline runs outside, the
 * corners it passes are put in, so the result follows the border instead of cutting across the
 * box. The merge must come before the corner pass, which compares a corner with its direct
 * neighbours.
 */
#include "imagemap/ImageMapRingClip.h"

#include "imagemap/ImageMapDialogPoint.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// corner is true for a point that stands on a box corner merely because the outline passed it;
// clipDropNeedlessCorners removes such points before any other.
struct ClipPoint {
    QPoint p;
    bool corner = false;
};

struct ClipBox {
    double w = 1;
    double h = 1;
    bool inside(double x, double y) const { return x >= 0 && x <= w && y >= 0 && y <= h; }
};

// A crossing rounded (halves away from zero) and kept within the box.
QPoint clipRounded(const ClipBox &box, double x, double y)
{
    const double rx = std::min(std::max(std::round(x), 0.0), box.w);
    const double ry = std::min(std::max(std::round(y), 0.0), box.h);
    return QPoint(int(rx), int(ry));
}

// Narrows [t0, t1] to the parameters t of the edge that meet every
// condition p * t <= q of bounds (pairs (p, q)); false when none is left.
bool clipRange(const double (&bounds)[4][2], int count, double &t0, double &t1)
{
    for (int i = 0; i < count; ++i) {
        const double p = bounds[i][0];
        const double q = bounds[i][1];
        // With p at 0 the edge runs parallel to this bound, so the condition holds for all t or
        // for none. A negative p turns the inequality round on division, which makes q / p a lower
        // limit.
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        const double r = q / p;
        if (p < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    return t0 <= t1;
}

// The corners of the box whose outer zones the part [lo, hi] of the edge
// passes, in the order the edge meets them.
void clipPassedCorners(const ClipBox &box, const QPoint &a, const QPoint &b, double lo, double hi,
                       QList<ClipPoint> &out)
{
    if (hi < lo)
        return;
    const double dx = double(b.x()) - a.x();
    const double dy = double(b.y()) - a.y();
    struct Hit {
        double t;
        QPoint corner;
    };
    QVector<Hit> hits;
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            // Zone x <= 0 (or >= w) and y <= 0 (or >= h).
            const double xs = cx == 0 ? 1 : -1;
            const double ys = cy == 0 ? 1 : -1;
            const double xq = cx == 0 ? -a.x() : a.x() - box.w;
            const double yq = cy == 0 ? -a.y() : a.y() - box.h;
            // In a 100 x 100 box the edge (-20, 10) to (10, -20) has x <= 0 up to t = 2/3 and y <=
            // 0 from t = 1/3 on, so it passes corner (0, 0) at t = 1/3 although it never meets the
            // box.
            const double bounds[4][2] = {{xs * dx, xq}, {ys * dy, yq}, {0, 0}, {0, 0}};
            double t0 = lo;
            double t1 = hi;
            if (clipRange(bounds, 2, t0, t1))
                hits.append({t0, QPoint(cx == 0 ? 0 : int(box.w), cy == 0 ? 0 : int(box.h))});
        }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &l, const Hit &r) { return l.t < r.t; });
    for (const Hit &hit : hits)
        out.append({hit.corner, true});
}

// Where the edge enters (or leaves) the box, on the line through its
// unrounded start with its unrounded direction; the rounded edge's own
// crossing when that line misses the box (the rounding moved it in).
QPoint clipCrossing(const ClipBox &box, const QPointF &ua, const QPointF &ub, const QPoint &a, const QPoint &b,
                    double rounded, bool entry)
{
    const double dx = ub.x() - ua.x();
    const double dy = ub.y() - ua.y();
    const double bounds[4][2] = {{-dx, ua.x()}, {dx, box.w - ua.x()}, {-dy, ua.y()}, {dy, box.h - ua.y()}};
    // The range starts practically unlimited, not at [0, 1]: rounding may have moved an end across
    // the border, and the unrounded line then meets the box beyond that end.
    double t0 = -1e300;
    double t1 = 1e300;
    if (clipRange(bounds, 4, t0, t1) && std::isfinite(entry ? t0 : t1)) {
        const double t = entry ? t0 : t1;
        return clipRounded(box, ua.x() + t * dx, ua.y() + t * dy);
    }
    return clipRounded(box, a.x() + rounded * (double(b.x()) - a.x()), a.y() + rounded * (double(b.y()) - a.y()));
}

// Adds the edge's start or its entry, and its exit when it leaves, with the corners passed before
// and after. An end inside the box is not added, since the next edge starts with it.
void clipEdge(const ClipBox &box, const QPointF &ua, const QPointF &ub, QList<ClipPoint> &out)
{
    // Inside and outside, and the corners passed, are judged on the rounded ends.
    const QPoint a(qRound(ua.x()), qRound(ua.y()));
    const QPoint b(qRound(ub.x()), qRound(ub.y()));
    const double dx = double(b.x()) - a.x();
    const double dy = double(b.y()) - a.y();
    const double bounds[4][2] = {{-dx, double(a.x())}, {dx, box.w - a.x()},
                                 {-dy, double(a.y())}, {dy, box.h - a.y()}};
    double t0 = 0;
    double t1 = 1;
    if (!clipRange(bounds, 4, t0, t1)) {
        clipPassedCorners(box, a, b, 0, 1, out);
        return;
    }
    if (box.inside(a.x(), a.y())) {
        out.append({a, false});
    } else {
        clipPassedCorners(box, a, b, 0, t0, out);
        const QPoint entry = clipCrossing(box, ua, ub, a, b, t0, true);
        // An entry that rounds onto a corner passes that corner.
        const bool onCorner = (entry.x() == 0 || entry.x() == int(box.w))
                              && (entry.y() == 0 || entry.y() == int(box.h));
        out.append({entry, onCorner});
    }
    if (!box.inside(b.x(), b.y())) {
        out.append({clipCrossing(box, ua, ub, a, b, t1, false), false});
        clipPassedCorners(box, a, b, t1, 1, out);
    }
}

// Equal neighbours become one point; the last and the first count as neighbours because the ring
// is closed. The survivor stays a corner only if both were, so an outline point lying on a box
// corner is not taken for a needless one.
void clipMerge(QList<ClipPoint> &points)
{
    auto mergeInto = [](ClipPoint &survivor, const ClipPoint &gone) {
        survivor.corner = survivor.corner && gone.corner;
    };
    while (points.size() > 1 && points.last().p == points.first().p) {
        mergeInto(points.first(), points.last());
        points.removeLast();
    }
    for (int i = points.size() - 2; i >= 0; --i) {
        if (points.at(i).p == points.at(i + 1).p) {
            mergeInto(points[i], points.at(i + 1));
            points.removeAt(i + 1);
        }
    }
    if (points.size() > 1 && points.at(0).p == points.at(1).p) {
        mergeInto(points[1], points.at(0));
        points.removeFirst();
    }
}

// A corner is needless when both neighbours share its x or both share its y, as (0, 0) between (0,
// 50) and (0, 80), where the border would run out to it and back.
void clipDropNeedlessCorners(QList<ClipPoint> &points)
{
    for (int i = points.size() - 1; i >= 0 && points.size() >= 3; --i) {
        // One round can remove two points, which may leave i past the end.
        if (i >= points.size())
            i = points.size() - 1;
        if (!points.at(i).corner)
            continue;
        const int n = points.size();
        const int before = (i + n - 1) % n;
        const int after = (i + 1) % n;
        const QPoint p = points.at(i).p;
        const QPoint b = points.at(before).p;
        const QPoint a = points.at(after).p;
        const bool onX = p.x() == b.x() && a.x() == p.x();
        const bool onY = p.y() == b.y() && a.y() == p.y();
        if (!onX && !onY)
            continue;
        points.removeAt(i);
        if (points.size() < 3)
            break;
        const int m = points.size();
        const int pb = (i + m - 1) % m;
        const int pa = i % m;
        // Without the corner its neighbours can coincide, as when the outline leaves and comes
        // back at (0, 50). One of them goes, the corner-flagged one by preference.
        if (points.at(pb).p == points.at(pa).p) {
            if (points.at(pb).corner)
                points.removeAt(pb);
            else
                points.removeAt(pa);
        }
    }
}

} // namespace

QList<QPoint> clipRingPoints(const QList<QPointF> &ring, int width, int height)
{
    QList<QPoint> result;
    if (ring.isEmpty())
        return result;
    if (ring.size() == 1) {
        result.append(QPoint(qRound(ring.first().x()), qRound(ring.first().y())));
        return result;
    }
    ClipBox box;
    // A width or height below 1 counts as 1, so the box keeps an extent.
    box.w = std::max(width, 1);
    box.h = std::max(height, 1);
    QList<ClipPoint> points;
    for (int i = 0; i < ring.size(); ++i) {
        const QPointF a = ring.at(i);
        const QPointF b = ring.at((i + 1) % ring.size());
        // An edge whose rounded ends coincide adds nothing.
        if (QPoint(qRound(a.x()), qRound(a.y())) != QPoint(qRound(b.x()), qRound(b.y())))
            clipEdge(box, a, b, points);
    }
    clipMerge(points);
    clipDropNeedlessCorners(points);
    for (const ClipPoint &point : points)
        result.append(point.p);
    return result;
}

QList<QPoint> clipRingPoints(const QList<QPoint> &ring, int width, int height)
{
    QList<QPointF> exact;
    for (const QPoint &p : ring)
        exact.append(QPointF(p));
    return clipRingPoints(exact, width, height);
}

// Follows next until it is back at head or meets null, and hands on the unrounded positions, which
// clipCrossing needs. A null head gives a cycle without points whose region id and index are -1.
ImageMapCycle cycleFromRing(ImageMapDialogPoint *head, int width, int height)
{
    if (!head)
        return ImageMapCycle();
    ImageMapCycle cycle(head->regionId, head->cycleIndex);
    cycle.firstHandle = head;
    QList<QPointF> ring;
    const ImageMapDialogPoint *h = head;
    do {
        ring.append(h->pos());
        h = h->next;
    } while (h && h != head);
    cycle.points = clipRingPoints(ring, width, height);
    return cycle;
}

} // namespace vq
