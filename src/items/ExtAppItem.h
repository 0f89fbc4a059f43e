#ifndef VQ_EXTAPPITEM_H
#define VQ_EXTAPPITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An icon that opens a file or program outside the page (type "extapp").
class ExtAppItem : public GraphicsFileItemGI
{
public:
    ExtAppItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~ExtAppItem() override;
};

} // namespace vq

#endif
