#ifndef VQ_OVERSTRIKEPOLYGON_H
#define VQ_OVERSTRIKEPOLYGON_H

#include "items/Antialiased.h"
#include "scene/Overstrike.h"

#include <QList>
#include <QPointF>

namespace vq {

// A yellow outline over a part of an item (points in the item's coordinates),
// a top-level item on the item's scene drawn right above the item.
class OverstrikePolygon : public AntialiasPolygon, public Overstrike
{
public:
    OverstrikePolygon(QGraphicsItem *item, const QList<QPointF> &points);
    ~OverstrikePolygon() override;

    // Follows the item's present place, turn, scale and z value.
    void refresh();

private:
    QList<QPointF> points;
};

} // namespace vq

#endif
