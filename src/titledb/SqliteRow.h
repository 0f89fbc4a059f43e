// The current row of a statement stepped by hand, read column by column with
// the values Qt's SQLite driver would give, without its copy of the whole row.
#ifndef VQ_SQLITEROW_H
#define VQ_SQLITEROW_H

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace vq {

class SqliteRow
{
public:
    explicit SqliteRow(sqlite3_stmt *statement) : stmt(statement) {}

    // The column as the driver reads it under its default precision: a blob
    // as bytes, an integer as a 64-bit integer, a real as a double, text as
    // text and null as a null text.
    QVariant value(int column) const;
    // value(column).toInt() and value(column).toString(), made straight from
    // the column for the usual types.
    int toInt(int column) const;
    QString toString(int column) const;
    // toString(column), or the first of the count strings at candidates
    // that is the string it would make (the same bytes of ASCII text, or an
    // integer's digits): the rows of a page repeat their kinds, colours and
    // owners, and a string shared is neither converted nor allocated again.
    QString toString(int column, const QString *const *candidates, int count) const;
    // value(column).toByteArray(), and boundedSizeColumn(value(column),
    // limit), made straight from the column for the usual types.
    QByteArray toByteArray(int column) const;
    // True where "column = number" holds in SQL: an integer or a real of
    // that value, never a text.
    bool isNumber(int column, qint64 number) const;
    int toBoundedSize(int column, int limit) const;
    // True when the column holds an integer within the range of an int,
    // which is then given; false for any other value (null too).
    bool intInRange(int column, int *number) const;
    bool isNull(int column) const;
    int columnCount() const;

private:
    sqlite3_stmt *stmt;
};

} // namespace vq

#endif
