#ifndef VQ_RECTITEM_H
#define VQ_RECTITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A rectangle (type "rect").
class RectItem : public GraphicsFileItemGI
{
public:
    RectItem(QGraphicsView *view, const FileItem &row);
    ~RectItem() override;
};

} // namespace vq

#endif
