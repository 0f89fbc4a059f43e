#include "items/ArcItem.h"

#include "titledb/VarnelFile.h"

#include <QtMath>

#include <cmath>

namespace vq {

QString ArcItem::arcText(double r, double start, double span)
{
    return QStringLiteral("%1;%2;%3").arg(QString::number(r), QString::number(start),
                                          QString::number(span));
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
    postprocess();
}

void ArcItem::setRadius(double r)
{
    radius = qMax(0.1, r);
    const double a = std::fabs(radius);
    setBox(QRectF(-a, -a, 2 * a, 2 * a));
    postprocess();
}

void ArcItem::scaleRadius(double factor)
{
    setRadius(factor * radius);
}

QRectF ArcItem::arcRect() const
{
    return boundingRect().translated(pos());
}

QRectF ArcItem::sceneArcRect() const
{
    return boundingRect().translated(scenePos());
}

void ArcItem::endPoints(QPointF &start, QPointF &end) const
{
    const double a = qDegreesToRadians(startAngle);
    const double b = qDegreesToRadians(startAngle + spanAngle);
    start = QPointF(radius * std::cos(a), -radius * std::sin(a));
    end = QPointF(radius * std::cos(b), -radius * std::sin(b));
}

void ArcItem::storeArc()
{
    const QString text = arcText(radius, startAngle, spanAngle);
    if (text == region)
        return;
    region = text;
    if (openTitle && id > 0)
        openTitle->setItemRegion(id, region);
}

} // namespace vq
