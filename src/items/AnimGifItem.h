#ifndef VQ_ANIMGIFITEM_H
#define VQ_ANIMGIFITEM_H

#include "items/GraphicsFileProxyImageItem.h"

namespace vq {

// An animated GIF picture (type "image" whose source ends "gif").
// Shown as its picture through the picture item base.
class AnimGifItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    AnimGifItem(QGraphicsView *view, const FileItem &row);
    ~AnimGifItem() override;
};

} // namespace vq

#endif
