#ifndef VQ_JUMPSOURCES_H
#define VQ_JUMPSOURCES_H

#include <QList>
#include <QString>

class QSqlDatabase;

namespace vq {

// Where a jump stands and the target its src names.
struct JumpSource
{
    int pageId = 0;
    QString src;
};

// The jumps of the title (of that page when pageId is not negative), in
// order of id, the two columns read as VarnelFile::readItems reads them: all
// that the lists of jump targets use. Connection null: the open title's.
// Defined beside readItems (VarnelFileItemLists.cpp).
QList<JumpSource> readJumpSources(int pageId = -1, QSqlDatabase *db = nullptr);

} // namespace vq

#endif
