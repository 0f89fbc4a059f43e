// What a connection's open transaction has written so far, asked of SQLite
// without a statement.
#ifndef VQ_SQLITESAVEDSTATE_H
#define VQ_SQLITESAVEDSTATE_H

struct sqlite3;

namespace vq {

// True when the connection's main file keeps its commits in a write-ahead
// log (its header's read or write version is 2): its own bytes are then not
// the whole of what was saved, and no journal tells what a transaction
// wrote.
bool sqliteKeepsWriteAheadLog(sqlite3 *handle);

// True when the connection holds its main file's write lock in a
// transaction that has written nothing into it yet (a rollback journal file
// whose journal is not open): no other connection can write into the file
// while it does, and the file holds the saved state as it is.
bool sqliteHoldsSavedState(sqlite3 *handle);

// True when, besides that, nothing was written into the connection's
// temporary tables in the transaction (the temporary database was never
// opened, its journal is not open, or it holds no page beyond the first and
// no object at all): its commit and its rollback would both leave
// everything as it is.
bool sqliteTransactionIsEmpty(sqlite3 *handle);

} // namespace vq

#endif
