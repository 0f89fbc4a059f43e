#ifndef VQ_SQLITELONGVALUES_H
#define VQ_SQLITELONGVALUES_H

#include <QList>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;
class QSqlQuery;

namespace vq {

// The columns among those named whose value in the row of the table (by
// rowid, in the main database) is longer than limit bytes. SQLite tells a
// value's length from the row's header: no value is read into memory, so a
// row that a statement under SqliteLengthLimit refuses can be read again
// without its long values. A column that holds no text or blob in the row,
// or that the table lacks, is never among them.
QStringList sqliteLongColumns(const QSqlDatabase &db, const char *table, qint64 rowId, const QStringList &columns,
                              qint64 limit);

// The column names of a select list of plain names ("select a, b, c").
QStringList sqliteSelectColumns(const QString &selectList);

// The columns named, with NULL in place of each that sqliteLongColumns
// finds in the row: a select list that reads the row without its long
// values. The columns so left out in unread.
QStringList sqliteColumnsWithout(const QSqlDatabase &db, const char *table, qint64 rowId, const QStringList &columns,
                                 qint64 limit, QStringList *unread);

// The rowids of "select rowid" and rest (its from, where and order, which
// begin with their own line break), the values bound; false when the
// statement fails. Under SqliteLengthLimit it reads no long value unless
// rest itself names one.
bool sqliteRowIds(const QSqlDatabase &db, const QString &rest, const QVariantList &values, QList<qint64> *rowIds);

// True when the query's statement stopped at a value longer than the
// connection's length limit (SqliteLengthLimit), when it ran or stepped.
bool sqliteRefusedLongValue(const QSqlQuery &query);

} // namespace vq

#endif
