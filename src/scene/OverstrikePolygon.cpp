#include "scene/OverstrikePolygon.h"

#include <QGraphicsScene>
#include <QPen>

namespace vq {

OverstrikePolygon::OverstrikePolygon(QGraphicsItem *item_, const QPolygonF &polygon)
    : item(item_), itemPolygon(polygon)
{
    setAcceptedMouseButtons(Qt::NoButton);
    if (item && item->scene())
        item->scene()->addItem(this);
    replace();
}

void OverstrikePolygon::replace()
{
    QPen pen(QColor(Qt::yellow), 2);
    pen.setCosmetic(true);
    setPen(pen);
    if (!item)
        return;
    setZValue(item->zValue());
    if (item->parentItem() == parentItem())
        item->stackBefore(this);
    setPolygon(item->mapToScene(itemPolygon));
}

} // namespace vq
