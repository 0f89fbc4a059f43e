#ifndef VQ_AUDIOITEM_H
#define VQ_AUDIOITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A sound with its play icon (type "audio").
class AudioItem : public GraphicsFileItemGI
{
public:
    AudioItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~AudioItem() override;
};

} // namespace vq

#endif
