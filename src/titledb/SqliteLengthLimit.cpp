/*
 * Lowers one connection's length limit for a scope; sqlite3_limit returns the value it replaces,
 * so nested objects must end in reverse order.
 */
#include "titledb/SqliteLengthLimit.h"

#include "titledb/SqliteStatement.h"

#include <QSqlDatabase>

#include <sqlite3.h>

namespace vq {

SqliteLengthLimit::SqliteLengthLimit(const QSqlDatabase &db, int limit) : handle(sqliteHandleOf(db))
{
    if (handle)
        previous = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, limit);
}

SqliteLengthLimit::~SqliteLengthLimit()
{
    if (handle)
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, previous);
}

} // namespace vq
