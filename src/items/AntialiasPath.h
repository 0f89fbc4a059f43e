#ifndef VQ_ANTIALIASPATH_H
#define VQ_ANTIALIASPATH_H

#include <QGraphicsPathItem>

namespace vq {

// A QGraphicsPathItem drawn with antialiasing; the painter's hints are set back on
// afterwards. Nothing else differs from the Qt item.
class AntialiasPath : public QGraphicsPathItem
{
public:
    using QGraphicsPathItem::QGraphicsPathItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
};

} // namespace vq

#endif
