#include "titledb/SqliteRow.h"

#include "util/TitleLimits.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <climits>

#include <sqlite3.h>

namespace vq {

namespace {

// The column's value of the current row, asked of the statement once: each
// further call on the statement would take its connection's lock and check
// its state again, for every column of every row. The value is read at once
// and only by the thread that steps the statement.
sqlite3_value *sqliteRowValue(sqlite3_stmt *stmt, int column)
{
    return sqlite3_column_value(stmt, column);
}

// True when the bytes are ASCII and read as the string.
bool sqliteRowAsciiIs(const char *data, int bytes, const QString &string)
{
    if (bytes != string.size())
        return false;
    const QChar *chars = string.constData();
    for (int i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte >= 0x80 || chars[i].unicode() != byte)
            return false;
    }
    return true;
}

QString sqliteRowText(sqlite3_value *value)
{
    // The text first, then its length (the order SQLite asks for). Read as
    // the UTF-8 the title stores and converted once, here: SQLite's own
    // UTF-16 form of a long text would be one more copy of it, as large as
    // the string made from it.
    const unsigned char *data = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    if (!data)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(data), bytes);
}

QVariant sqliteRowVariant(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_value_blob(value));
        const int bytes = sqlite3_value_bytes(value);
        return QByteArray(data, bytes);
    }
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return sqliteRowText(value);
    }
}

} // namespace

QVariant SqliteRow::value(int column) const
{
    return sqliteRowVariant(sqliteRowValue(stmt, column));
}

int SqliteRow::toInt(int column) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return int(sqlite3_value_int64(value));
    case SQLITE_NULL:
        return 0;
    default:
        return sqliteRowVariant(value).toInt();
    }
}

QString SqliteRow::toString(int column) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT:
        return sqliteRowText(value);
    case SQLITE_NULL:
        return QString();
    default:
        return sqliteRowVariant(value).toString();
    }
}

QString SqliteRow::toString(int column, const QString *const *candidates, int count) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    const char *data = nullptr;
    int bytes = 0;
    // The digits as QString::number writes them.
    char digits[24];
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT:
        data = reinterpret_cast<const char *>(sqlite3_value_text(value));
        bytes = sqlite3_value_bytes(value);
        break;
    case SQLITE_INTEGER: {
        const std::to_chars_result written =
            std::to_chars(digits, digits + sizeof digits, qint64(sqlite3_value_int64(value)));
        if (written.ec == std::errc()) {
            data = digits;
            bytes = int(written.ptr - digits);
        }
        break;
    }
    case SQLITE_NULL:
        return QString();
    default:
        return sqliteRowVariant(value).toString();
    }
    for (int i = 0; data && i < count; ++i) {
        const QString &candidate = *candidates[i];
        if (!candidate.isNull() && sqliteRowAsciiIs(data, bytes, candidate))
            return candidate;
    }
    return sqlite3_value_type(value) == SQLITE_TEXT ? sqliteRowText(value) : sqliteRowVariant(value).toString();
}

QByteArray SqliteRow::toByteArray(int column) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return QByteArray();
    if (type == SQLITE_BLOB || type == SQLITE_TEXT) {
        const char *data = static_cast<const char *>(type == SQLITE_BLOB ? sqlite3_value_blob(value)
                                                                         : static_cast<const void *>(sqlite3_value_text(value)));
        const int bytes = sqlite3_value_bytes(value);
        // A text passes through a string on the way otherwise: only plain
        // ASCII comes out of that as it went in.
        const bool asIs = type == SQLITE_BLOB
            || std::all_of(data, data + bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (asIs)
            return QByteArray(data, bytes);
    }
    return sqliteRowVariant(value).toByteArray();
}

bool SqliteRow::isNumber(int column, qint64 number) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value) == number;
    case SQLITE_FLOAT:
        return sqlite3_value_double(value) == double(number);
    default:
        return false;
    }
}

int SqliteRow::toBoundedSize(int column, int limit) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return boundedSizeInteger(sqlite3_value_int64(value), limit);
    case SQLITE_NULL:
        return 0;
    default:
        return boundedSizeColumn(sqliteRowVariant(value), limit);
    }
}

bool SqliteRow::intInRange(int column, int *number) const
{
    sqlite3_value *value = sqliteRowValue(stmt, column);
    if (sqlite3_value_type(value) != SQLITE_INTEGER)
        return false;
    const sqlite3_int64 integer = sqlite3_value_int64(value);
    if (integer < INT_MIN || integer > INT_MAX)
        return false;
    *number = int(integer);
    return true;
}

bool SqliteRow::isNull(int column) const
{
    return sqlite3_value_type(sqliteRowValue(stmt, column)) == SQLITE_NULL;
}

int SqliteRow::columnCount() const
{
    return sqlite3_column_count(stmt);
}

} // namespace vq
