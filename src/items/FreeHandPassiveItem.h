#ifndef VQ_FREEHANDPASSIVEITEM_H
#define VQ_FREEHANDPASSIVEITEM_H

#include "items/GraphicsFileProxyImageItem.h"

namespace vq {

// A stored free-hand drawing (type "freehand") shown as a plain picture that
// takes no click and no menu: what lies beneath gets them.
class FreeHandPassiveItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    FreeHandPassiveItem(QGraphicsView *view, const FileItem &row);
    ~FreeHandPassiveItem() override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
};

} // namespace vq

#endif
