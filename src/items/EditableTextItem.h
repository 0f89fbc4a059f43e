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

    // Opens a stored note for typing: a left double click at its position
    // plus (1, 1) and the keyboard focus. Nothing for a row not written.
    void startEditing();
    // A double click opened the note for typing.
    bool isEditing() const { return editing; }

    int editMode;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool editing = false;
};

} // namespace vq

#endif
