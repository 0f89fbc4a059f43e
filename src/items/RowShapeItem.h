#ifndef VQ_ROWSHAPEITEM_H
#define VQ_ROWSHAPEITEM_H

#include "items/ShapeItem.h"

namespace vq {

// The shapes whose property dialog and row application are their own
// (rectangle, ellipse, line, polygon, polyline, arc) reach them alike: from
// the stored row for "Vlastnosti...", and from a given row for applyProp.
// Self is the concrete class; it provides
//   static void editPropFor(FileItem &row, Self *item);
//   static void applyRow(const FileItem &row, Self *item, bool save);
// A template cannot hold slots, so each class keeps its slots (editProp,
// editScript, editItemRestrSlot, slot_updateOverstrike) as one-line calls
// of the members here and in ShapeItem.
template <class QtShape, class Self>
class RowShapeItem : public ShapeItem<QtShape>
{
public:
    using ShapeItem<QtShape>::ShapeItem;

    void applyProp(const FileItem &row, bool save) override { Self::applyRow(row, self(), save); }

protected:
    // The property dialog on the row as it is stored now.
    void editStoredProp()
    {
        FileItem fresh = storedShapeRow(this->id);
        Self::editPropFor(fresh, self());
    }

private:
    Self *self() { return static_cast<Self *>(this); }
};

} // namespace vq

#endif
