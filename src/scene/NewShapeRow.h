#ifndef VQ_NEWSHAPEROW_H
#define VQ_NEWSHAPEROW_H

#include "titledb/FileItem.h"

#include <QString>

namespace vq {

// The row of an item drawn on the page: id -1 on the active page of the open
// title, layer 112, the home flag of the open title, snap accept "2" and
// revoke "1", the move limits open; colours empty, pen width 1 and every
// other text empty and number 0 until the caller sets them.
FileItem newShapeRow(const QString &type, int left, int top, int width, int height);

// The palette tool bar's pen or brush colour as "#AARRGGBB" and its pen
// width; black, white and 1 without a main window.
QString palettePenColourText();
QString paletteBrushColourText();
int palettePenWidth();

// Tells the user that a new item could not be written into the title, and
// why when the title knows (a full disk).
void reportUnsavedShape();

} // namespace vq

#endif
