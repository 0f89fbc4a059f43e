#ifndef VQ_VQITEM_H
#define VQ_VQITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A link to another title (type "vq").
class VQItem : public GraphicsFileItemGI
{
public:
    VQItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~VQItem() override;
};

} // namespace vq

#endif
