#ifndef VQ_EDITABLETEXTITEM_H
#define VQ_EDITABLETEXTITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A note whose text is edited on the page (type "note", preview image "N").
class EditableTextItem : public GraphicsFileItemGI
{
public:
    EditableTextItem(QGraphicsView *view, const FileItem &row, int editMode);
    ~EditableTextItem() override;

    int editMode;
};

} // namespace vq

#endif
