#ifndef VQ_STRIPSITEM_H
#define VQ_STRIPSITEM_H

#include <QGraphicsItem>

namespace vq {

// The placeholder of a row whose files are still being downloaded: a box of
// the row's size drawn with diagonal strips. It has no row of its own.
class StripsItem : public QGraphicsItem
{
public:
    StripsItem(int width, int height, QGraphicsItem *parent = nullptr);
    ~StripsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    QRectF box;
};

} // namespace vq

#endif
