#ifndef VQ_VIDEOITEM_H
#define VQ_VIDEOITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A video shown by the Flash player (type "video").
class VideoItem : public GraphicsFileItemGI
{
public:
    VideoItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~VideoItem() override;
};

} // namespace vq

#endif
