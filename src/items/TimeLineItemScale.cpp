/*
 * Passes a finished background scaling to the item's acceptScaled, together with the picture it
 * was made for; an empty result or a null target ends the call with nothing handed over.
 */
#include "items/TimeLineItemScale.h"

#include "items/TimeLineItem.h"

namespace vq {

TimeLineItemScale::TimeLineItemScale(const QImage &source, const QSize &target, TimeLineItem *owner,
                                     QImage *picture)
    : ScaleCase(source, target, 1), item(owner), targetPicture(picture)
{
}

TimeLineItemScale::~TimeLineItemScale() = default;

void TimeLineItemScale::scaleDone(const QImage &result)
{
    if (result.width() < 1 || result.height() < 1 || !targetPicture)
        return;
    if (item)
        item->acceptScaled(targetPicture, result);
}

} // namespace vq

#include "moc_TimeLineItemScale.cpp"
