#ifndef VQ_ANTIALIASELLIPSE_H
#define VQ_ANTIALIASELLIPSE_H

#include <QGraphicsEllipseItem>

namespace vq {

// A QGraphicsEllipseItem drawn with antialiasing; the painter's hints are set back on
// afterwards. Nothing else differs from the Qt item.
class AntialiasEllipse : public QGraphicsEllipseItem
{
public:
    using QGraphicsEllipseItem::QGraphicsEllipseItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
};

} // namespace vq

#endif
