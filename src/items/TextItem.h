#ifndef VQ_TEXTITEM_H
#define VQ_TEXTITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// Formatted text shown in a web view (type "text").
class TextItem : public GraphicsFileItemGI
{
public:
    TextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~TextItem() override;
};

} // namespace vq

#endif
