#ifndef VQ_SINGLECHOICEIMAGEITEM_H
#define VQ_SINGLECHOICEIMAGEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A single-choice question with pictures (type "singlechoice", script "##IMAGES##...").
class SingleChoiceImageItem : public GraphicsFileItemGI
{
public:
    SingleChoiceImageItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceImageItem() override;
};

} // namespace vq

#endif
