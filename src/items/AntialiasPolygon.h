#ifndef VQ_ANTIALIASPOLYGON_H
#define VQ_ANTIALIASPOLYGON_H

#include <QGraphicsPolygonItem>

namespace vq {

// A QGraphicsPolygonItem drawn with antialiasing; the painter's hints are set back on
// afterwards. Nothing else differs from the Qt item.
class AntialiasPolygon : public QGraphicsPolygonItem
{
public:
    using QGraphicsPolygonItem::QGraphicsPolygonItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
};

} // namespace vq

#endif
