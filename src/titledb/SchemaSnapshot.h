// What the schema of a title connection already holds (index and trigger
// names read in one query, tables and columns asked of SQLite's own copy of
// the schema), so that the schema upgrade can pass over the statements that
// would only fail because their change is there.
#ifndef VQ_SCHEMASNAPSHOT_H
#define VQ_SCHEMASNAPSHOT_H

#include <QByteArray>
#include <QSet>
#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace vq {

class SchemaSnapshot
{
public:
    // The one change a statement of the upgrade list makes.
    struct Change
    {
        enum Kind { Other, AddColumn, CreateTable, CreateIndex, CreateTrigger, DropMainTrigger };
        Kind kind = Other;
        QString table; // lower case, as SQLite compares names
        QString name;  // the column, index or trigger
    };

    // Reads the names of the main schema's indexes and triggers and of the
    // temporary schema; tables and columns are asked of SQLite's own copy of
    // the schema when needed. A failed read leaves it answering no.
    explicit SchemaSnapshot(const QSqlDatabase &db);

    static Change describe(const QString &statement);

    // The whole of the connection's schema as one text: every row of the
    // main schema (each value with its length, so that no two schemas give
    // the same text) and the names of the temporary one.
    // Whatever the upgrade finds depends on that text alone. Empty when it
    // cannot be read or is longer than 256 KB.
    static QByteArray schemaText(const QSqlDatabase &db);
    // The file's schema version (PRAGMA schema_version), which every change
    // of the schema raises; -1 when it cannot be read.
    static int schemaVersion(const QSqlDatabase &db);
    // What SQLite's own copy of the connection's schema says of the table
    // (a null column) or of its column, with SQLite's comparison of names:
    // 1 there, 0 not there (a view is no table), -1 when it cannot tell (the
    // schema does not read, a library without that call). In the schema
    // named, or in the first that holds the table when schema is null.
    static int holds(sqlite3 *connection, const char *schema, const QString &table,
                     const QString &column = QString());

    // True only when the statement would fail to compile on the connection
    // as it was read because its change is already there (or, for a drop,
    // there is nothing to drop). A name the temporary schema also holds
    // could send an unqualified statement there: such statements are not
    // answered.
    bool alreadyApplied(const Change &change) const;

    // After a change to the schema nothing more is answered from memory.
    void forget() { valid = false; }

private:
    bool hasColumn(const QString &table, const QString &column) const;

    bool valid = false;
    sqlite3 *handle = nullptr;
    QSet<QString> indexes;
    QSet<QString> triggers;
    QSet<QString> tempNames;
};

} // namespace vq

#endif
