#ifndef VQ_STRIPSITEM_H
#define VQ_STRIPSITEM_H

#include <QGraphicsItem>
#include <QPointer>

class QGraphicsView;

namespace vq {

// The placeholder of a web or game row whose files are still being fetched:
// a box of the row's size covered with the checker pattern, whose squares
// keep 8 pixels of the screen at every zoom of the view. It has no row, menu
// or events of its own.
class StripsItem : public QGraphicsItem
{
public:
    StripsItem(QGraphicsView *view, int width, int height);
    ~StripsItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // The view's horizontal scale; 1 without a view or for a scale that is
    // not a positive finite number.
    double viewScale() const;

private:
    QPointer<QGraphicsView> view;
    int width = 0;
    int height = 0;
};

} // namespace vq

#endif
