#ifndef VQ_OBJECTLISTITEMS_H
#define VQ_OBJECTLISTITEMS_H

#include "titledb/FileItem.h"

#include <QList>
#include <QString>

class QSqlDatabase;

namespace vq {

// The items of the title as the object manager's rows and filters use them,
// with VarnelFile::readItems' filters of page and type and in order of id:
// id, page, type, position, src, preview, name, hidden, author, home,
// album, region and high-resolution picture, each read as readItems reads
// it; the other fields keep their defaults. A title that readItems reads as
// no rows reads so here too. Connection null: the open title's. Defined
// beside readItems (VarnelFileItemLists.cpp).
QList<FileItem> readObjectListItems(int pageId = -1, const QString &type = QString(), QSqlDatabase *db = nullptr);

} // namespace vq

#endif
