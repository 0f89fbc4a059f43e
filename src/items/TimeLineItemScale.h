#ifndef VQ_TIMELINEITEMSCALE_H
#define VQ_TIMELINEITEMSCALE_H

#include "util/ScaleCase.h"

namespace vq {

class TimeLineItem;

// A background scaling of a time line's strip or drawing layer: a smooth
// scaling to the target size (aspect ratio ignored) whose result replaces
// the target picture, a field of the item, and repaints the item. The item
// cancels the job before it replaces or frees the target.
class TimeLineItemScale : public ScaleCase
{
    Q_OBJECT

public:
    TimeLineItemScale(const QImage &source, const QSize &target, TimeLineItem *item, QImage *targetPicture);

protected:
    ~TimeLineItemScale() override;
    void scaleDone(const QImage &result) override;

private:
    TimeLineItem *item;
    QImage *targetPicture;
};

} // namespace vq

#endif
