#include "tools/InstrumentGeometry.h"

#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

namespace {

// Twice the signed area of (b - a, c - a); positive on the inner side of an
// edge a -> b of an outline that runs clockwise on the screen.
double edgeCross(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

QList<QPointF> areaCorners(const QRectF &area)
{
    const double right = area.left() + area.width();
    const double bottom = area.top() + area.height();
    return {QPointF(area.left(), area.top()), QPointF(right, area.top()), QPointF(area.left(), bottom),
            QPointF(right, bottom)};
}

// Whether every corner lies outside the edge from a to b (strictly, or with
// a cross product that is not positive).
bool cornersOutsideEdge(const QList<QPointF> &corners, const InstrumentVertex *a, const InstrumentVertex *b,
                        bool strict)
{
    for (const QPointF &c : corners) {
        const double cross = edgeCross(a->sceneX, a->sceneY, b->sceneX, b->sceneY, c.x(), c.y());
        if (strict ? cross >= 0 : cross > 0)
            return false;
    }
    return true;
}

double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double ex = b.x() - a.x();
    const double ey = b.y() - a.y();
    const double length2 = ex * ex + ey * ey;
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((p.x() - a.x()) * ex + (p.y() - a.y()) * ey) / length2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * ex), p.y() - (a.y() + t * ey));
}

// The extremes of the outline and the spread of the vertices on them.
struct OutlineExtent {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // y range of the vertices at least x, at greatest x; x range at least y,
    // at greatest y.
    double minXLow = 0, minXHigh = 0, maxXLow = 0, maxXHigh = 0;
    double minYLow = 0, minYHigh = 0, maxYLow = 0, maxYHigh = 0;
};

OutlineExtent outlineExtent(const InstrumentOutline &outline)
{
    OutlineExtent e;
    const InstrumentVertex *first = outline.first();
    e.minX = e.maxX = first->sceneX;
    e.minY = e.maxY = first->sceneY;
    for (const InstrumentVertex *v : outline) {
        e.minX = std::min(e.minX, v->sceneX);
        e.maxX = std::max(e.maxX, v->sceneX);
        e.minY = std::min(e.minY, v->sceneY);
        e.maxY = std::max(e.maxY, v->sceneY);
    }
    const double inf = std::numeric_limits<double>::infinity();
    e.minXLow = e.maxXLow = e.minYLow = e.maxYLow = inf;
    e.minXHigh = e.maxXHigh = e.minYHigh = e.maxYHigh = -inf;
    for (const InstrumentVertex *v : outline) {
        if (v->sceneX == e.minX) {
            e.minXLow = std::min(e.minXLow, v->sceneY);
            e.minXHigh = std::max(e.minXHigh, v->sceneY);
        }
        if (v->sceneX == e.maxX) {
            e.maxXLow = std::min(e.maxXLow, v->sceneY);
            e.maxXHigh = std::max(e.maxXHigh, v->sceneY);
        }
        if (v->sceneY == e.minY) {
            e.minYLow = std::min(e.minYLow, v->sceneX);
            e.minYHigh = std::max(e.minYHigh, v->sceneX);
        }
        if (v->sceneY == e.maxY) {
            e.maxYLow = std::min(e.maxYLow, v->sceneX);
            e.maxYHigh = std::max(e.maxYHigh, v->sceneX);
        }
    }
    return e;
}

// A move along one axis towards the area: the component across is held in
// the band that keeps the facing vertices [low, high] beside the area
// [areaLow, areaHigh].
void clampAcross(double &d, double low, double high, double areaLow, double areaHigh)
{
    if (d < 0)
        d = std::max(d, std::min(areaLow - high, 0.0));
    else if (d > 0)
        d = std::min(d, std::max(areaHigh - low, 0.0));
}

// The move of an outline that lies off a corner of the area, past the
// outline edge with every corner of the area outside it.
void clipMoveOffCorner(double &dx, double &dy, const QRectF &area, const OutlineExtent &e,
                       const InstrumentVertex *a, const InstrumentVertex *b)
{
    const double right = area.left() + area.width();
    const double bottom = area.top() + area.height();
    // The corner nearest to the edge's line, first of right-bottom,
    // left-bottom, right-top, left-top.
    const QPointF candidates[4] = {QPointF(right, bottom), QPointF(area.left(), bottom), QPointF(right, area.top()),
                                   QPointF(area.left(), area.top())};
    const double ex = b->sceneX - a->sceneX;
    const double ey = b->sceneY - a->sceneY;
    const double length = std::hypot(ex, ey);
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const double cross = edgeCross(a->sceneX, a->sceneY, b->sceneX, b->sceneY, candidates[i].x(),
                                       candidates[i].y());
        const double distance = length > 0 ? std::fabs(cross) / length
                                           : std::hypot(candidates[i].x() - a->sceneX, candidates[i].y() - a->sceneY);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    const QPointF k = candidates[nearest];
    const bool rightCorner = nearest == 0 || nearest == 2;
    const bool bottomCorner = nearest == 0 || nearest == 1;
    if (rightCorner ? dx > 0 : dx < 0)
        dx = 0;
    if (bottomCorner ? dy > 0 : dy < 0)
        dy = 0;
    if (dx == 0 && dy == 0)
        return;
    const QPointF p1 = rightCorner ? QPointF(e.minX, (e.minXLow + e.minXHigh) / 2)
                                   : QPointF(e.maxX, (e.maxXLow + e.maxXHigh) / 2);
    const QPointF p2 = bottomCorner ? QPointF((e.minYLow + e.minYHigh) / 2, e.minY)
                                    : QPointF((e.maxYLow + e.maxYHigh) / 2, e.maxY);
    // Q: where the line through K along the move meets the line P1 P2.
    double mx = 0;
    double my = 0;
    const double fx = p2.x() - p1.x();
    const double fy = p2.y() - p1.y();
    const double denominator = dx * fy - dy * fx;
    if (denominator != 0) {
        const double s = ((p1.x() - k.x()) * fy - (p1.y() - k.y()) * fx) / denominator;
        const QPointF q(k.x() + s * dx, k.y() + s * dy);
        if (std::isfinite(q.x()) && std::isfinite(q.y()) && q.x() >= e.minX && q.x() <= e.maxX
            && q.y() >= e.minY && q.y() <= e.maxY) {
            mx = std::fabs(q.x() - k.x());
            my = std::fabs(q.y() - k.y());
        }
    }
    const double w = area.width();
    const double h = area.height();
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    double limitX;
    double limitY;
    if (w * ay > ax * h) {
        limitX = ax * h / ay + mx;
        limitY = h + my;
    } else {
        limitX = w + mx;
        limitY = ax > 0 ? w * ay / ax + my : h + my;
    }
    if (ax > limitX)
        dx = std::copysign(limitX, dx);
    if (ay > limitY)
        dy = std::copysign(limitY, dy);
}

} // namespace

double vectorAngle(double dx, double dy)
{
    static const double degPerRad = 180.0 / M_PI;
    // Whole parts compared in double: no overflow for huge components.
    if (std::fabs(std::trunc(dx)) < std::fabs(std::trunc(dy)))
        return (dy < 0 ? 270.0 : 90.0) - std::atan(dx / dy) * degPerRad;
    if (dx == 0)
        return 0.0;
    const double a = std::atan(dy / dx) * degPerRad;
    if (dx < 0)
        return a + 180.0;
    if (dy < 0)
        return a + 360.0;
    return a;
}

void setRotationNormalized(QGraphicsItem *item, double angle)
{
    if (!item || !std::isfinite(angle))
        return;
    // One exact remainder instead of repeated subtraction, which would never
    // end for huge angles.
    double b = std::fmod(std::fabs(angle), 360.0);
    if (b > 180)
        b -= 360;
    if (angle < 0)
        b = -b;
    if (b <= -180)
        b += 360;
    item->setRotation(b);
}

bool svgItemOpaqueAt(QGraphicsSvgItem *item, const QPointF &point)
{
    if (!item)
        return false;
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.setPixel(0, 0, 0);
    {
        QPainter painter(&pixel);
        painter.setWorldTransform(QTransform::fromTranslate(-point.x(), -point.y()));
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
    }
    return pixel.pixel(0, 0) > 0xFFFFFFu;
}

QRectF visibleSceneArea(QGraphicsView *view)
{
    if (!view)
        return QRectF();
    const QRect contents = view->contentsRect();
    int w = contents.width();
    int h = contents.height();
    if (view->verticalScrollBar() && view->verticalScrollBar()->isVisible())
        w -= view->verticalScrollBar()->width();
    if (view->horizontalScrollBar() && view->horizontalScrollBar()->isVisible())
        h -= view->horizontalScrollBar()->height();
    const int m = std::max(0, std::min(50, (std::min(w, h) - 1) / 2));
    const QPointF first = view->mapToScene(QPoint(contents.left() + m, contents.top() + m));
    const QPointF second = view->mapToScene(QPoint(contents.left() + w - m - 1, contents.top() + h - m - 1));
    return QRectF(first, second);
}

bool isOutsideArea(const QRectF &area, const InstrumentOutline &outline)
{
    if (outline.size() < 3)
        return true;
    const OutlineExtent e = outlineExtent(outline);
    const double right = area.left() + area.width();
    const double bottom = area.top() + area.height();
    if (area.left() > e.maxX || e.minX > right || area.top() > e.maxY || e.minY > bottom)
        return true;
    const QList<QPointF> corners = areaCorners(area);
    for (int i = 0; i < outline.size(); ++i) {
        if (cornersOutsideEdge(corners, outline.at(i), outline.at((i + 1) % outline.size()), true))
            return true;
    }
    return false;
}

double clipMoveToArea(double &dx, double &dy, const QRectF &area, const InstrumentOutline &outline)
{
    if (outline.size() < 3 || !std::isfinite(dx) || !std::isfinite(dy)) {
        dx = 0;
        dy = 0;
        return -2;
    }
    const OutlineExtent e = outlineExtent(outline);
    const double right = area.left() + area.width();
    const double bottom = area.top() + area.height();
    if (e.maxX <= area.left()) {
        dx = dx < 0 ? 0 : std::min(dx, right - e.maxX);
        clampAcross(dy, e.maxXLow, e.maxXHigh, area.top(), bottom);
        return area.top() - e.maxXHigh <= 0 && 0 <= bottom - e.maxXLow ? area.left() - e.maxX : -2;
    }
    if (e.minX >= right) {
        dx = dx > 0 ? 0 : std::max(dx, area.left() - e.minX);
        clampAcross(dy, e.minXLow, e.minXHigh, area.top(), bottom);
        return area.top() - e.minXHigh <= 0 && 0 <= bottom - e.minXLow ? e.minX - right : -2;
    }
    if (e.maxY <= area.top()) {
        dy = dy < 0 ? 0 : std::min(dy, bottom - e.maxY);
        clampAcross(dx, e.maxYLow, e.maxYHigh, area.left(), right);
        return area.left() - e.maxYHigh <= 0 && 0 <= right - e.maxYLow ? area.top() - e.maxY : -2;
    }
    if (e.minY >= bottom) {
        dy = dy > 0 ? 0 : std::max(dy, area.top() - e.minY);
        clampAcross(dx, e.minYLow, e.minYHigh, area.left(), right);
        return area.left() - e.minYHigh <= 0 && 0 <= right - e.minYLow ? e.minY - bottom : -2;
    }
    const QList<QPointF> corners = areaCorners(area);
    const int n = outline.size();
    for (int i = n - 1; i >= 0; --i) {
        const InstrumentVertex *a = outline.at(i);
        const InstrumentVertex *b = outline.at((i + 1) % n);
        if (cornersOutsideEdge(corners, a, b, false)) {
            clipMoveOffCorner(dx, dy, area, e, a, b);
            return -2;
        }
    }
    double cx = dx;
    double cy = dy;
    clipMoveAtCorner(cx, cy, area, outline);
    const bool shorter = std::fabs(dx) > std::fabs(dy) ? std::fabs(cx) < std::fabs(dx) : std::fabs(cy) < std::fabs(dy);
    if (shorter) {
        dx = cx;
        dy = cy;
    }
    return -1;
}

void clipMoveAtCorner(double &dx, double &dy, const QRectF &area, const InstrumentOutline &outline)
{
    // The moved outline touches the area while no axis separates them; the
    // axes are the area's two and the normals of the outline's edges. On
    // each axis the touching moves form an interval around the start, so
    // the largest part of the move is the least of the upper bounds.
    if (outline.size() < 3 || !std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0))
        return;
    QList<QPointF> axes{QPointF(1, 0), QPointF(0, 1)};
    for (int i = 0; i < outline.size(); ++i) {
        const InstrumentVertex *a = outline.at(i);
        const InstrumentVertex *b = outline.at((i + 1) % outline.size());
        const QPointF normal(-(b->sceneY - a->sceneY), b->sceneX - a->sceneX);
        if (normal.x() != 0 || normal.y() != 0)
            axes.append(normal);
    }
    const QList<QPointF> corners = areaCorners(area);
    double t = 1;
    for (const QPointF &axis : qAsConst(axes)) {
        const double step = dx * axis.x() + dy * axis.y();
        if (step == 0)
            continue;
        double outlineLow = std::numeric_limits<double>::infinity();
        double outlineHigh = -outlineLow;
        for (const InstrumentVertex *v : outline) {
            const double p = v->sceneX * axis.x() + v->sceneY * axis.y();
            outlineLow = std::min(outlineLow, p);
            outlineHigh = std::max(outlineHigh, p);
        }
        double areaLow = std::numeric_limits<double>::infinity();
        double areaHigh = -areaLow;
        for (const QPointF &c : corners) {
            const double p = c.x() * axis.x() + c.y() * axis.y();
            areaLow = std::min(areaLow, p);
            areaHigh = std::max(areaHigh, p);
        }
        // Moving up the axis the outline's low end must stay at or below
        // the area's high end; moving down, its high end at or above the
        // area's low end.
        const double bound = step > 0 ? (areaHigh - outlineLow) / step : (areaLow - outlineHigh) / step;
        if (std::isfinite(bound))
            t = std::min(t, bound);
    }
    t = std::max(t, 0.0);
    dx *= t;
    dy *= t;
}

double outlineDistance(const QRectF &area, const InstrumentOutline &outline, double gap)
{
    if (gap >= 0)
        return gap;
    if (outline.size() < 3)
        return 0;
    const QList<QPointF> corners = areaCorners(area);
    const int n = outline.size();
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        const InstrumentVertex *a = outline.at(i);
        const InstrumentVertex *b = outline.at((i + 1) % n);
        if (!cornersOutsideEdge(corners, a, b, false))
            continue;
        for (const QPointF &c : corners)
            best = std::min(best, segmentDistance(c, QPointF(a->sceneX, a->sceneY), QPointF(b->sceneX, b->sceneY)));
    }
    if (std::isfinite(best))
        return best;
    // No edge of the outline separates it from the area: either they
    // overlap, or only a side of the area separates them; the distance is
    // then that between the vertices and the area's sides.
    if (!isOutsideArea(area, outline))
        return 0;
    for (int i = 0; i < n; ++i) {
        const InstrumentVertex *a = outline.at(i);
        const InstrumentVertex *b = outline.at((i + 1) % n);
        const QPointF pa(a->sceneX, a->sceneY);
        const QPointF pb(b->sceneX, b->sceneY);
        for (const QPointF &c : corners)
            best = std::min(best, segmentDistance(c, pa, pb));
        for (int k = 0; k < 4; ++k) {
            const QPointF s = corners.at(k == 0 ? 0 : k == 1 ? 1 : k == 2 ? 3 : 2);
            const QPointF t = corners.at(k == 0 ? 1 : k == 1 ? 3 : k == 2 ? 2 : 0);
            best = std::min(best, segmentDistance(pa, s, t));
        }
    }
    return std::isfinite(best) ? best : 0;
}

} // namespace vq
