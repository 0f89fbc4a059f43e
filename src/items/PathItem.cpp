#include "items/PathItem.h"

#include <QPolygonF>
#include <QStringList>

namespace vq {

namespace {

// The point of one "x,y" field; (0, 0) when the field is no such pair.
QPointF pathItemPoint(const QString &field)
{
    const QStringList xy = field.split(QLatin1Char(','));
    if (xy.size() != 2)
        return QPointF();
    bool okX = false;
    bool okY = false;
    const double x = xy.at(0).toDouble(&okX);
    const double y = xy.at(1).toDouble(&okY);
    return okX && okY ? QPointF(x, y) : QPointF();
}

} // namespace

PathItem::PathItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    const QStringList fields = row.script.mid(8).split(QLatin1Char('#'));
    controlPoint1 = pathItemPoint(fields.value(0));
    controlPoint2 = pathItemPoint(fields.value(1));
    endPoint = pathItemPoint(fields.value(2));
    const QPolygonF points({QPointF(0.0, 0.0), controlPoint1, controlPoint2, endPoint});
    setBox(points.boundingRect());
}

PathItem::~PathItem() = default;

} // namespace vq
