#ifndef VQ_SQLITELONGVALUES_H
#define VQ_SQLITELONGVALUES_H

#include <QStringList>

class QSqlDatabase;

namespace vq {

// The columns among those named whose value in the row of the table (by
// rowid, in the main database) is longer than limit bytes. SQLite tells a
// value's length from the row's header: no value is read into memory, so a
// row that a statement under SqliteLengthLimit refuses can be read again
// without its long values. A column that holds no text or blob in the row,
// or that the table lacks, is never among them.
QStringList sqliteLongColumns(const QSqlDatabase &db, const char *table, qint64 rowId, const QStringList &columns,
                              qint64 limit);

} // namespace vq

#endif
