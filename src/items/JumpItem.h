#ifndef VQ_JUMPITEM_H
#define VQ_JUMPITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An icon that jumps to another page (type "jump").
class JumpItem : public GraphicsFileItemGI
{
public:
    JumpItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~JumpItem() override;
};

} // namespace vq

#endif
