#ifndef VQ_FREEHANDPASSIVEITEM_H
#define VQ_FREEHANDPASSIVEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// Another user's stored free-hand drawing shown as a picture (type "freehand").
class FreeHandPassiveItem : public GraphicsFileItemGI
{
public:
    FreeHandPassiveItem(QGraphicsView *view, const FileItem &row);
    ~FreeHandPassiveItem() override;
};

} // namespace vq

#endif
