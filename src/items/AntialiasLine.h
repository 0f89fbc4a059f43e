#ifndef VQ_ANTIALIASLINE_H
#define VQ_ANTIALIASLINE_H

#include <QGraphicsLineItem>

namespace vq {

// A QGraphicsLineItem drawn with antialiasing; the painter's hints are set back on
// afterwards. Nothing else differs from the Qt item.
class AntialiasLine : public QGraphicsLineItem
{
public:
    using QGraphicsLineItem::QGraphicsLineItem;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
};

} // namespace vq

#endif
