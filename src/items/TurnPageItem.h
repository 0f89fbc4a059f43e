#ifndef VQ_TURNPAGEITEM_H
#define VQ_TURNPAGEITEM_H

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPointF>

namespace vq {

// The picture of the page-turn animation of the page scene; its position is
// a property so that a property animation can move it.
class TurnPageItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)

public:
    explicit TurnPageItem(QObject *parent);
    ~TurnPageItem() override;
};

} // namespace vq

#endif
