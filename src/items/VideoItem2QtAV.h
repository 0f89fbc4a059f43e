#ifndef VQ_VIDEOITEM2QTAV_H
#define VQ_VIDEOITEM2QTAV_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// The audio buffer of the QtAV players in samples, from the INI file's
// "QtAVBufferSamples" (-1 when unset or not a whole number). Taken once, on
// first use; a value above 0 replaces the player's default buffer.
int qtAvBufferSamples();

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
