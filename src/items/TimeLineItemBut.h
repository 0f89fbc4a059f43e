#ifndef VQ_TIMELINEITEMBUT_H
#define VQ_TIMELINEITEMBUT_H

#include <QGraphicsPixmapItem>

namespace vq {

// A scroll button of a timeline item (a child item of the timeline).
class TimeLineItemBut : public QGraphicsPixmapItem
{
public:
    explicit TimeLineItemBut(QGraphicsItem *parent = nullptr);
    ~TimeLineItemBut() override;
};

} // namespace vq

#endif
