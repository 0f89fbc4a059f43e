/*
 * Holds the arc's geometry: the path, the end points, the extents and the region text, all derived
 * from radius, startAngle and spanAngle. The setters change those members and redraw through
 * rebuildPath, but only storeArc writes the result to the row and the title.
 */
#include "items/ArcItem.h"

#include "items/ShapeItemParts.h"
#include "titledb/VarnelFile.h"

#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

// The arc path on the circle around the origin; a span too small to draw
// keeps its sign at 1e-8 degrees.
QPainterPath arcItemPath(double r, double start, double span)
{
    if (std::fabs(span) < 1e-8)
        span = span < 0 ? -1e-8 : 1e-8;
    const QRectF circle(-r, -r, 2 * r, 2 * r);
    // A circle of radius 0 draws nothing; the path keeps the centre.
    QPainterPath path(QPointF(0.0, 0.0));
    path.arcMoveTo(circle, start);
    path.arcTo(circle, start, span);
    return path;
}

} // namespace

QString ArcItem::arcText(double r, double start, double span)
{
    // Six significant digits are kept, so 12.3456789 is written as 12.3457. As storeArc compares
    // these texts, a smaller change is not saved.
    return QStringLiteral("%1;%2;%3").arg(QString::number(r, 'g', 6), QString::number(start, 'g', 6),
                                          QString::number(span, 'g', 6));
}

void ArcItem::angles(double &start, double &span) const
{
    start = startAngle;
    span = spanAngle;
}

void ArcItem::setAngles(double start, double span)
{
    startAngle = start;
    spanAngle = span;
    rebuildPath();
}

void ArcItem::setRadius(double r)
{
    radius = qMax(0.1, r);
    rebuildPath();
}

void ArcItem::scaleRadius(double factor)
{
    // Going through setRadius keeps the lower bound: a factor of 0 gives radius 0.1.
    setRadius(factor * radius);
}

void ArcItem::rebuildPath()
{
    setShapePath(this, arcItemPath(radius, startAngle, spanAngle));
    postprocess();
}

void ArcItem::endPoints(QPointF &start, QPointF &end) const
{
    // The angles are negated below because y grows downwards in the scene. With radius 10 and
    // startAngle 90 the start is (0, -10), straight above the centre.
    const double a = qDegreesToRadians(startAngle);
    const double b = qDegreesToRadians(startAngle + spanAngle);
    start = QPointF(radius * std::cos(-a), radius * std::sin(-a));
    end = QPointF(radius * std::cos(-b), radius * std::sin(-b));
}

QPointF ArcItem::sceneStartPoint() const
{
    QPointF start;
    QPointF end;
    endPoints(start, end);
    return mapToScene(start);
}

QPointF ArcItem::sceneEndPoint() const
{
    QPointF start;
    QPointF end;
    endPoints(start, end);
    return mapToScene(end);
}

QRectF ArcItem::localArcRect() const
{
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    // Qt's rotation counts clockwise and arc angles counterclockwise, so turning is a subtraction:
    // start 90 with rotation 30 is drawn from 60. Turning the arc itself gives a tighter box than
    // turning its bounding rectangle.
    const double s = startAngle - rotation();
    QPainterPath turned;
    turned.arcMoveTo(circle, s);
    turned.arcTo(circle, s, spanAngle);
    return turned.boundingRect();
}

QRectF ArcItem::arcRect() const
{
    return localArcRect().translated(pos());
}

QRectF ArcItem::sceneArcRect() const
{
    return localArcRect().translated(scenePos());
}

void ArcItem::snapEnds()
{
    QPointF start;
    QPointF end;
    endPoints(start, end);
    // The origin stands for the centre, as the path is built around it.
    snapToPoints(QList<QPointF>{QPointF(0.0, 0.0), start, end});
}

void ArcItem::storeArc()
{
    const QString text = arcText(radius, startAngle, spanAngle);
    // An unchanged text ends here, so the title is not written to without need.
    if (text == region)
        return;
    region = text;
    if (openTitle)
        openTitle->setItemRegion(id, region);
}

} // namespace vq
