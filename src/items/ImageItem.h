#ifndef VQ_IMAGEITEM_H
#define VQ_IMAGEITEM_H

#include "items/GraphicsFileProxyImageItem.h"

namespace vq {

// A picture of the page (type "image", and "text" shown as a picture).
class ImageItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    ImageItem(QGraphicsView *view, const FileItem &row);
    ~ImageItem() override;

    // The picture the detail window and image-map clicks depend on: for an
    // image its high-resolution file (src when there is none), none when
    // prev_img is "Y"; for a text shown as a picture its prev_img.
    QString prevImg() const override;
};

} // namespace vq

#endif
