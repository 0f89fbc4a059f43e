#ifndef VQ_LINEITEM_H
#define VQ_LINEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A straight line (type "line").
class LineItem : public GraphicsFileItemGI
{
public:
    LineItem(QGraphicsView *view, const FileItem &row);
    ~LineItem() override;
};

} // namespace vq

#endif
