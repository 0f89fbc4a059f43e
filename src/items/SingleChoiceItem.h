#ifndef VQ_SINGLECHOICEITEM_H
#define VQ_SINGLECHOICEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A single-choice question (type "singlechoice").
class SingleChoiceItem : public GraphicsFileItemGI
{
public:
    SingleChoiceItem(QGraphicsView *view, const FileItem &row);
    ~SingleChoiceItem() override;
};

} // namespace vq

#endif
