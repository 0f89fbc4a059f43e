#include "titledb/DatabaseStamp.h"

#include "titledb/HandOverDriver.h"
#include "titledb/SqliteStatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

namespace vq {

namespace {

// The schema version, through a statement kept by the caller: Qt's driver
// owns it (the one a connection handed over holds) and finalises it when the
// connection closes, after which it is prepared anew. Reading it also brings the connection up to date with what
// other connections have committed.
bool databaseStampSchemaVersion(const QSqlDatabase &db, QSqlQuery &kept, qint64 *value)
{
    sqlite3_stmt *stmt = kept.driver() == HandOverDriver::queryDriver(db) ? sqliteStatementOf(kept) : nullptr;
    if (!stmt) {
        kept = QSqlQuery(db);
        kept.setForwardOnly(true);
        if (!kept.prepare(QStringLiteral("PRAGMA schema_version;")))
            return false;
        stmt = sqliteStatementOf(kept);
        if (!stmt)
            return false;
    }
    sqlite3_reset(stmt);
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok)
        *value = sqlite3_column_int64(stmt, 0);
    sqlite3_reset(stmt);
    return ok;
}

} // namespace

DatabaseStamp DatabaseStamp::of(const QSqlDatabase &db, QSqlQuery &kept)
{
    DatabaseStamp stamp;
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return stamp;
    // The schema version sees a new column; the data version (read after
    // it, so that it is current) every commit of this or another
    // connection; the change count every row written here, inside an open
    // transaction too.
    qint64 schema = 0;
    if (!databaseStampSchemaVersion(db, kept, &schema))
        return stamp;
    unsigned int data = 0;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &data) != SQLITE_OK)
        return stamp;
    stamp.totalChanges = sqlite3_total_changes64(handle);
    stamp.dataVersion = data;
    stamp.schemaVersion = schema;
    return stamp;
}

bool DatabaseStamp::sameAs(const DatabaseStamp &other) const
{
    return isValid() && other.isValid() && totalChanges == other.totalChanges && dataVersion == other.dataVersion
        && schemaVersion == other.schemaVersion;
}

} // namespace vq
