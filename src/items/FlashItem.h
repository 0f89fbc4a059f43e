#ifndef VQ_FLASHITEM_H
#define VQ_FLASHITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A Flash animation (type "flash").
class FlashItem : public GraphicsFileItemGI
{
public:
    FlashItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~FlashItem() override;
};

} // namespace vq

#endif
