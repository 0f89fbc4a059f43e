#ifndef VQ_NOTEITEM_H
#define VQ_NOTEITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A note icon that opens its text (type "note").
class NoteItem : public GraphicsFileItemGI
{
public:
    NoteItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~NoteItem() override;
};

} // namespace vq

#endif
