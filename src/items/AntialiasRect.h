#ifndef VQ_ANTIALIASRECT_H
#define VQ_ANTIALIASRECT_H

#include <QGraphicsRectItem>

namespace vq {

// A QGraphicsRectItem drawn with antialiasing; the painter's hints are set back on
// afterwards. Nothing else differs from the Qt item.
class AntialiasRect : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
};

} // namespace vq

#endif
