#ifndef VQ_ALBUMITEM_H
#define VQ_ALBUMITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An icon that opens a photo album (type "album").
class AlbumItem : public GraphicsFileItemGI
{
public:
    AlbumItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~AlbumItem() override;
};

} // namespace vq

#endif
