#ifndef VQ_TIMELINEITEM_H
#define VQ_TIMELINEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A strip of pictures that scrolls (type "timeline").
class TimeLineItem : public GraphicsFileItemGI
{
public:
    TimeLineItem(QGraphicsView *view, const FileItem &row);
    ~TimeLineItem() override;
};

} // namespace vq

#endif
