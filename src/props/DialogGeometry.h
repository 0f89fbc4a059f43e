#ifndef VQ_DIALOGGEOMETRY_H
#define VQ_DIALOGGEOMETRY_H

#include "titledb/FileItem.h"

namespace vq {

// A row's place between it and a property dialog. The item, rectangle and
// link dialogs are separate classes that name these fields alike, so the
// copy is written once over the dialog type.

// Position, size and layer, for the kinds whose dialog hides the angle.
template <class Dialog>
void showBoxAndLayer(Dialog &dialog, const FileItem &row)
{
    dialog.setLeft(row.left);
    dialog.setTop(row.top);
    dialog.setItemWidth(row.width);
    dialog.setItemHeight(row.height);
    dialog.setLayer(row.layer);
}

template <class Dialog>
void takeBoxAndLayer(const Dialog &dialog, FileItem &row)
{
    row.left = dialog.left();
    row.top = dialog.top();
    row.width = dialog.itemWidth();
    row.height = dialog.itemHeight();
    row.layer = dialog.layer();
}

// Position, size, layer and angle.
template <class Dialog>
void showGeometry(Dialog &dialog, const FileItem &row)
{
    showBoxAndLayer(dialog, row);
    dialog.setAngle(row.angle);
}

template <class Dialog>
void takeGeometry(const Dialog &dialog, FileItem &row)
{
    takeBoxAndLayer(dialog, row);
    row.angle = dialog.angle();
}

} // namespace vq

#endif
