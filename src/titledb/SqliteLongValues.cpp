/*
 * Finds the values of a row that exceed a length and builds select lists that leave them out.
 * Rowids come from sqliteRowIds; when sqliteRefusedLongValue reports a refusal for a row,
 * sqliteColumnsWithout gives the list to read it again.
 */
#include "titledb/SqliteLongValues.h"

#include "titledb/SqlText.h"
#include "titledb/SqliteStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace vq {

QStringList sqliteLongColumns(const QSqlDatabase &db, const char *table, qint64 rowId, const QStringList &columns,
                              qint64 limit)
{
    QStringList found;
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return found;
    for (const QString &column : columns) {
        // A handle on the value reads the row's header, never the value.
        sqlite3_blob *blob = nullptr;
        const QByteArray name = column.toUtf8();
        // The open fails on NULL, numbers and absent columns, so these are not found; a length
        // equal to the limit is not found either.
        if (sqlite3_blob_open(handle, "main", table, name.constData(), rowId, 0, &blob) == SQLITE_OK
            && sqlite3_blob_bytes(blob) > limit)
            found << column;
        // After a failed open blob is null, and closing null does nothing.
        sqlite3_blob_close(blob);
    }
    return found;
}

QStringList sqliteSelectColumns(const QString &selectList)
{
    QString list = selectList.trimmed();
    if (list.startsWith(QLatin1String("select ")))
        list.remove(0, int(qstrlen("select ")));
    QStringList names;
    for (const QString &name : list.split(QLatin1Char(',')))
        names << name.trimmed();
    return names;
}

QStringList sqliteColumnsWithout(const QSqlDatabase &db, const char *table, qint64 rowId, const QStringList &columns,
                                 qint64 limit, QStringList *unread)
{
    *unread = sqliteLongColumns(db, table, rowId, columns, limit);
    QStringList names = columns;
    // Replacing in place keeps the column positions: a, b, c with b too long gives a, NULL, c.
    for (QString &name : names) {
        if (unread->contains(name))
            name = QStringLiteral("NULL");
    }
    return names;
}

bool sqliteRowIds(const QSqlDatabase &db, const QString &rest, const QVariantList &values, QList<qint64> *rowIds)
{
    QSqlQuery ids(db);
    ids.setForwardOnly(true);
    if (!execBound(ids, QStringLiteral("select rowid") + rest, values))
        return false;
    while (ids.next())
        rowIds->append(ids.value(0).toLongLong());
    // next() returns false at the end and on an error alike; ids read before an error stay in
    // rowIds.
    return !ids.lastError().isValid();
}

bool sqliteRefusedLongValue(const QSqlQuery &query)
{
    // Qt's driver gives SQLite's own code as the native one.
    return query.lastError().nativeErrorCode() == QString::number(SQLITE_TOOBIG);
}

} // namespace vq
