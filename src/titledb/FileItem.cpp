#include "titledb/FileItem.h"

#include <QStringList>

namespace vq {

QPolygonF FileItem::regionPolygon() const
{
    QPolygonF points;
    const QStringList parts = region.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList xy = part.split(QLatin1Char(','));
        if (xy.size() != 2)
            continue;
        bool okX = false;
        bool okY = false;
        const double x = xy.at(0).toDouble(&okX);
        const double y = xy.at(1).toDouble(&okY);
        if (okX && okY)
            points.append(QPointF(x, y));
    }
    return points;
}

} // namespace vq
