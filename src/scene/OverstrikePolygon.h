#ifndef VQ_OVERSTRIKEPOLYGON_H
#define VQ_OVERSTRIKEPOLYGON_H

#include <QGraphicsPolygonItem>
#include <QPolygonF>

namespace vq {

// A yellow highlight polygon over a part of an item (points in the item's
// coordinates), drawn on the item's scene just above it.
class OverstrikePolygon : public QGraphicsPolygonItem
{
public:
    OverstrikePolygon(QGraphicsItem *item, const QPolygonF &polygon);

    // Follows the item after it moved.
    void replace();

private:
    QGraphicsItem *item;
    QPolygonF itemPolygon;
};

} // namespace vq

#endif
