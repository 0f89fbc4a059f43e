#ifndef VQ_IMAGEITEM_H
#define VQ_IMAGEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A picture of the page (type "image", and "text" shown as a picture).
class ImageItem : public GraphicsFileItemGI
{
public:
    ImageItem(QGraphicsView *view, const FileItem &row);
    ~ImageItem() override;
};

} // namespace vq

#endif
