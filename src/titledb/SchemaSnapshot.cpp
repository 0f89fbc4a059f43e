#include "titledb/SchemaSnapshot.h"

#include "titledb/SqliteStatement.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

namespace {

// SQLite folds only ASCII letters when it compares names; a fold of other
// letters could take a foreign name for one of the program's.
QString foldName(const QString &name)
{
    QString folded = name;
    for (QChar &c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

} // namespace

SchemaSnapshot::SchemaSnapshot(const QSqlDatabase &db)
{
    handle = sqliteHandleOf(db);
    if (!handle)
        return;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "select type, name from main.sqlite_master where type in ('index', 'trigger')"
            " union all select 'temp', name from temp.sqlite_master;")))
        return;
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = foldName(query.value(1).toString());
        if (type == QLatin1String("index")) {
            indexes.insert(name);
        } else if (type == QLatin1String("trigger")) {
            triggers.insert(name);
        } else if (type == QLatin1String("temp")) {
            tempNames.insert(name);
        }
    }
    valid = query.lastError().type() == QSqlError::NoError;
}

namespace {

// A title's own schema is some 7 KB; a file of another program may hold any
// size of it, and such a text is neither read whole nor kept.
const int maxSchemaTextBytes = 256 * 1024;
// Room for the text of a title's schema, made at once.
const int schemaTextReserveBytes = 32 * 1024;

} // namespace

QByteArray SchemaSnapshot::schemaText(const QSqlDatabase &db)
{
    sqlite3 *connection = sqliteHandleOf(db);
    if (!connection)
        return QByteArray();
    // Each value with its length before it (the text stays in memory): no
    // two schemas give one text.
    QByteArray text;
    text.reserve(schemaTextReserveBytes);
    const auto readRows = [connection, &text](const char *sql, int columns) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW && text.size() <= maxSchemaTextBytes) {
            for (int i = 0; i < columns; ++i) {
                const char *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                const qint32 size = value ? sqlite3_column_bytes(statement, i) : -1;
                text.append(reinterpret_cast<const char *>(&size), sizeof size);
                text.append(value, value ? size : 0);
            }
        }
        sqlite3_finalize(statement);
        text += ';';
        return step == SQLITE_DONE;
    };
    // Each column through a "+" (the same values): SQLite then copies no
    // declared type and origin for it as it prepares the statement.
    if (!readRows("select +type, +name, +tbl_name, +sql from main.sqlite_master;", 4)
        || text.size() > maxSchemaTextBytes)
        return QByteArray();
    // A connection that never opened its temporary database has nothing in
    // it (whatever is made there opens it first): its read would add no
    // name, and asking would open it.
    if (sqlite3_db_filename(connection, "temp") == nullptr) {
        text += ';';
        return text;
    }
    if (!readRows("select name from temp.sqlite_master;", 1) || text.size() > maxSchemaTextBytes)
        return QByteArray();
    return text;
}

int SchemaSnapshot::schemaVersion(const QSqlDatabase &db)
{
    return sqliteIntOf(sqliteHandleOf(db), "PRAGMA main.schema_version;", -1);
}

SchemaSnapshot::Change SchemaSnapshot::describe(const QString &statement)
{
    static const QRegularExpression addColumn(QStringLiteral("^ALTER TABLE (\\w+)\\s+add (\\w+) "));
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+) \\("));
    static const QRegularExpression createIndex(QStringLiteral("^CREATE INDEX (\\w+)\\s+ON (\\w+)\\("));
    static const QRegularExpression createTrigger(
        QStringLiteral("^CREATE TRIGGER (\\w+) AFTER (?:UPDATE|INSERT) ON (\\w+)\\s"));
    static const QRegularExpression dropTrigger(QStringLiteral("^DROP TRIGGER main\\.(\\w+);\\s*$"));
    Change change;
    QRegularExpressionMatch match;
    if ((match = addColumn.match(statement)).hasMatch()) {
        change.kind = Change::AddColumn;
        change.name = foldName(match.captured(2));
    } else if ((match = createTable.match(statement)).hasMatch()) {
        change.kind = Change::CreateTable;
    } else if ((match = createIndex.match(statement)).hasMatch()) {
        change.kind = Change::CreateIndex;
        change.name = foldName(match.captured(1));
        change.table = foldName(match.captured(2));
        return change;
    } else if ((match = createTrigger.match(statement)).hasMatch()) {
        change.kind = Change::CreateTrigger;
        change.name = foldName(match.captured(1));
        change.table = foldName(match.captured(2));
        return change;
    } else if ((match = dropTrigger.match(statement)).hasMatch()) {
        change.kind = Change::DropMainTrigger;
        change.name = foldName(match.captured(1));
        return change;
    } else {
        return change;
    }
    change.table = foldName(match.captured(1));
    return change;
}

bool SchemaSnapshot::alreadyApplied(const Change &change) const
{
    if (!valid || tempNames.contains(change.table) || tempNames.contains(change.name))
        return false;
    switch (change.kind) {
    case Change::AddColumn:
        return hasColumn(change.table, change.name);
    case Change::CreateTable:
        return hasColumn(change.table, QString());
    case Change::CreateIndex:
        return indexes.contains(change.name);
    case Change::CreateTrigger:
        return triggers.contains(change.name);
    case Change::DropMainTrigger:
        return !triggers.contains(change.name);
    case Change::Other:
        break;
    }
    return false;
}

bool SchemaSnapshot::hasColumn(const QString &table, const QString &column) const
{
    return holds(handle, "main", table, column) == 1;
}

int SchemaSnapshot::holds(sqlite3 *connection, const char *schema, const QString &table, const QString &column)
{
    if (!connection)
        return -1;
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    const int code = sqlite3_table_column_metadata(connection, schema, tableName.constData(),
                                                   column.isNull() ? nullptr : columnName.constData(), nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        return 1;
    return code == SQLITE_ERROR ? 0 : -1;
}

} // namespace vq
