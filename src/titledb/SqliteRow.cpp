#include "titledb/SqliteRow.h"

#include <QByteArray>

#include <sqlite3.h>

namespace vq {

QString SqliteRow::text(int column) const
{
    // The text first, then its length (the order SQLite asks for). Read as
    // the UTF-8 the title stores and converted once, here: SQLite's own
    // UTF-16 form of a long text would be one more copy of it, as large as
    // the string made from it.
    const unsigned char *data = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (!data)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(data), bytes);
}

QVariant SqliteRow::value(int column) const
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        return QByteArray(data, bytes);
    }
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return text(column);
    }
}

int SqliteRow::toInt(int column) const
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return int(sqlite3_column_int64(stmt, column));
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toInt();
    }
}

QString SqliteRow::toString(int column) const
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_NULL:
        return QString();
    default:
        return value(column).toString();
    }
}

int SqliteRow::columnCount() const
{
    return sqlite3_column_count(stmt);
}

} // namespace vq
