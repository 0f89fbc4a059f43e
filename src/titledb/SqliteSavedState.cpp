#include "titledb/SqliteSavedState.h"

#include "titledb/SqliteStatement.h"

#include <sqlite3.h>

namespace vq {

namespace {

// Where the file's header tells its journal mode: the file format's write
// and read versions.
const int headerBytes = 100;
const int headerWriteVersion = 18;
const int headerReadVersion = 19;

// The pages the connection's temporary database holds in its transaction;
// -1 when that cannot be read.
int temporaryPageCount(sqlite3 *handle)
{
    return sqliteIntOf(handle, "PRAGMA temp.page_count;", -1);
}

// The objects (tables, indexes, triggers, views) of the connection's
// temporary database; -1 when that cannot be read.
int temporaryObjectCount(sqlite3 *handle)
{
    return sqliteIntOf(handle, "select count(*) from temp.sqlite_master;", -1);
}

} // namespace

bool sqliteKeepsWriteAheadLog(sqlite3 *handle)
{
    sqlite3_file *file = nullptr;
    sqlite3_int64 size = 0;
    if (!handle || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return false;
    if (size < headerBytes)
        return false;
    char header[headerBytes];
    return file->pMethods->xRead(file, header, headerBytes, 0) == SQLITE_OK
        && (header[headerWriteVersion] == 2 || header[headerReadVersion] == 2);
}

bool sqliteHoldsSavedState(sqlite3 *handle)
{
    if (!handle || sqlite3_txn_state(handle, "main") != SQLITE_TXN_WRITE)
        return false;
    sqlite3_file *journal = nullptr;
    return sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal
        && !journal->pMethods && !sqliteKeepsWriteAheadLog(handle);
}

bool sqliteTransactionIsEmpty(sqlite3 *handle)
{
    if (!sqliteHoldsSavedState(handle))
        return false;
    // A temporary database never opened on the connection holds nothing:
    // whatever makes a temporary object opens it first.
    if (!sqlite3_db_filename(handle, "temp"))
        return true;
    sqlite3_file *journal = nullptr;
    if (sqlite3_file_control(handle, "temp", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK || !journal)
        return false;
    if (!journal->pMethods)
        return true;
    // The journal of an empty temporary database is open from the
    // transaction's begin, which gives one that was opened before it (its
    // schema read) its first page: a table made since would have given it
    // more pages, a trigger a row of its schema.
    const int pages = temporaryPageCount(handle);
    return pages == 0 || (pages == 1 && temporaryObjectCount(handle) == 0);
}

} // namespace vq
