#include "titledb/SqliteLongValues.h"

#include "titledb/SqliteStatement.h"

#include <QSqlDatabase>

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
        if (sqlite3_blob_open(handle, "main", table, name.constData(), rowId, 0, &blob) == SQLITE_OK
            && sqlite3_blob_bytes(blob) > limit)
            found << column;
        sqlite3_blob_close(blob);
    }
    return found;
}

} // namespace vq
