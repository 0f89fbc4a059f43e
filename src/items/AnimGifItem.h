#ifndef VQ_ANIMGIFITEM_H
#define VQ_ANIMGIFITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An animated GIF picture (type "image" whose source ends "gif").
class AnimGifItem : public GraphicsFileItemGI
{
public:
    AnimGifItem(QGraphicsView *view, const FileItem &row);
    ~AnimGifItem() override;
};

} // namespace vq

#endif
