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

    // The property dialog of an animated picture: its name, place, size,
    // angle and layer. The picture itself is not exchanged here: a new one
    // would have to be checked for being animated, which only inserting
    // does. The row is changed in place; item may be none.
    static void editPropFor(FileItem &row, AnimGifItem *item);
};

} // namespace vq

#endif
