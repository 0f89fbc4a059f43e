#ifndef VQ_FREEHANDPASSIVEITEM_H
#define VQ_FREEHANDPASSIVEITEM_H

#include "items/GraphicsFileProxyImageItem.h"

namespace vq {

// Another user's stored free-hand drawing shown as a picture (type "freehand").
// Shown as its picture through the picture item base.
class FreeHandPassiveItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    FreeHandPassiveItem(QGraphicsView *view, const FileItem &row);
    ~FreeHandPassiveItem() override;
};

} // namespace vq

#endif
