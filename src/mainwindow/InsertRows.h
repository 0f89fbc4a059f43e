#ifndef VQ_INSERTROWS_H
#define VQ_INSERTROWS_H

#include "titledb/FileItem.h"

#include <QString>

class QGraphicsItem;

namespace vq {

// The items row of an insert action: id and page -1 (the active page),
// layer 112, pen width 1, snap accept "2" and revoke "1", the move limits
// open, visible; every other text empty and number 0.
FileItem newInsertRow(const QString &type, int left, int top, int width, int height,
                      const QString &src);

// Writes the row on the active page of the open title (the id goes into the
// row), sets its author to the current user and, with makeItem, has the item
// factory put its item on the page scene and the preview dock hear of new
// media rows. Returns the page item (null when none was made); ok tells
// whether the row was written.
QGraphicsItem *insertRowOnPage(FileItem &row, bool makeItem, bool *ok = nullptr);

// True for the row types the media tab of the preview dock shows.
bool isPreviewMediaType(const QString &type);

} // namespace vq

#endif
