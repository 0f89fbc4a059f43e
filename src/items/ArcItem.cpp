#include "items/ArcItem.h"

#include <QStringList>

#include <cmath>

namespace vq {

ArcItem::ArcItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    parseArcRegion(row.region, radius, startAngle, spanAngle);
    const double r = std::fabs(radius);
    setBox(QRectF(-r, -r, 2 * r, 2 * r));
}

ArcItem::~ArcItem() = default;

void ArcItem::parseArcRegion(const QString &region, double &r, double &start, double &span)
{
    r = start = span = 0;
    const QStringList parts = region.split(QLatin1Char(';'));
    if (parts.size() < 3)
        return;
    bool ok[3] = {false, false, false};
    const double values[3] = {parts.at(0).toDouble(&ok[0]), parts.at(1).toDouble(&ok[1]),
                              parts.at(2).toDouble(&ok[2])};
    if (!(ok[0] && ok[1] && ok[2]))
        return;
    r = values[0];
    start = values[1];
    span = values[2];
}

} // namespace vq
