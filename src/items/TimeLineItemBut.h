#ifndef VQ_TIMELINEITEMBUT_H
#define VQ_TIMELINEITEMBUT_H

#include <QGraphicsPixmapItem>

namespace vq {

class TimeLineItem;

// A zoom button of a time line (index 0 zoom in, 1 zoom out), a child item
// of the time line. It takes every mouse event, so none reaches the item or
// the page.
class TimeLineItemBut : public QGraphicsPixmapItem
{
public:
    explicit TimeLineItemBut(TimeLineItem *owner = nullptr, int index = 0, const QPixmap &picture = QPixmap());
    ~TimeLineItemBut() override;

    int index() const { return buttonIndex; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    TimeLineItem *owner;
    int buttonIndex;
};

} // namespace vq

#endif
