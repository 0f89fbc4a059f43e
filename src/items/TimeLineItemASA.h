#ifndef VQ_TIMELINEITEMASA_H
#define VQ_TIMELINEITEMASA_H

#include <QAbstractScrollArea>

namespace vq {

class TimeLineItem;

// The scroll area of a time line: it only supplies the scroll bars and hands
// its paint and scroll notifications back to the item, which paints the
// strip and keeps the scroll state itself.
class TimeLineItemASA : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TimeLineItemASA(TimeLineItem *item);
    ~TimeLineItemASA() override;
    // The item is going: events that still reach the area before it is
    // deleted are no longer handed on.
    void forgetItem() { item = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TimeLineItem *item;
};

} // namespace vq

#endif
