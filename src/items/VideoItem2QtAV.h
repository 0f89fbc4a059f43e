#ifndef VQ_VIDEOITEM2QTAV_H
#define VQ_VIDEOITEM2QTAV_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A video played by the program's own player (type "video2").
class VideoItem2QtAV : public GraphicsFileItemGI
{
public:
    VideoItem2QtAV(QGraphicsView *view, const FileItem &row, int homeHint);
    ~VideoItem2QtAV() override;

    int homeHint;
};

} // namespace vq

#endif
