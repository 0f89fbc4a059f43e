/*
 * Passes the scroll area's paint requests to the item's paintViewport and its scroll changes to
 * syncFromScrollBars, until forgetItem clears the pointer.
 */
#include "items/TimeLineItemASA.h"

#include "items/TimeLineItem.h"

namespace vq {

TimeLineItemASA::TimeLineItemASA(TimeLineItem *owner)
    : item(owner)
{
    setFrameShape(QFrame::NoFrame);
}

TimeLineItemASA::~TimeLineItemASA() = default;

void TimeLineItemASA::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintViewport(event);
}

void TimeLineItemASA::scrollContentsBy(int, int)
{
    if (item)
        item->syncFromScrollBars();
}

} // namespace vq

#include "moc_TimeLineItemASA.cpp"
