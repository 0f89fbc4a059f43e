#ifndef VQ_GROUPNAMES_H
#define VQ_GROUPNAMES_H

#include <QList>
#include <QPair>
#include <QString>

class QSqlDatabase;

namespace vq {

// Every item group's id and name in one read, in the order of
// VarnelFile::groupIds, a name read as VarnelFile::getGroupName reads it.
// Connection null: the open title's. Defined beside groupIds
// (VarnelFileSingleReads.cpp).
QList<QPair<int, QString>> readGroupNames(QSqlDatabase *db = nullptr);

} // namespace vq

#endif
