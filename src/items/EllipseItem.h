#ifndef VQ_ELLIPSEITEM_H
#define VQ_ELLIPSEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An ellipse (type "ellipse").
class EllipseItem : public GraphicsFileItemGI
{
public:
    EllipseItem(QGraphicsView *view, const FileItem &row);
    ~EllipseItem() override;
};

} // namespace vq

#endif
