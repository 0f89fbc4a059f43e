#ifndef VQ_GRAPHICSFILEITEM_H
#define VQ_GRAPHICSFILEITEM_H

#include "items/GraphicsItemExtension.h"
#include "titledb/FileItem.h"

namespace vq {

// The base of every page item that has a row in table items: the item
// interface plus a copy of the row, kept in step with the database.
class GraphicsFileItem : public GraphicsItemExtension, public FileItem
{
public:
    GraphicsFileItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *graphicsItem,
                     QObject *notifyObject, bool rotatable);
    ~GraphicsFileItem() override;

    // True when the row names no owner or the logged-in user owns it.
    bool isOwnItem() const override;
};

} // namespace vq

#endif
