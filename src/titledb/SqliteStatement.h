// Statements run by hand on the handle that Qt's SQLite driver prepared: the
// loops that bind or read many values skip the driver's copy of each value.
#ifndef VQ_SQLITESTATEMENT_H
#define VQ_SQLITESTATEMENT_H

#include <QVariant>

class QSqlDatabase;
class QSqlDriver;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace vq {

// The statement under a prepared query; null when the query has none (its
// connection was closed, which finalises it).
sqlite3_stmt *sqliteStatementOf(const QSqlQuery &query);

// The connection behind a driver of Qt's SQLite plugin; null for another.
sqlite3 *sqliteHandleOfDriver(const QSqlDriver *driver);
// The SQLite connection under a Qt connection; null for a closed or
// invalid connection or another driver.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);

// The data version of the connection's main file (SQLite's file control):
// it changes with every commit to the file, of this connection or another;
// another's is seen once a transaction of this one has begun. False when
// the connection cannot tell.
bool sqliteDataVersion(sqlite3 *connection, unsigned int *version);

// The number in the first column of the first row of one statement run on
// the connection (a pragma that reads a setting, a count); absent when it
// gives none.
int sqliteIntOf(sqlite3 *connection, const char *sql, int absent);

// Binds values in order with the types Qt's driver gives them: null, bytes
// as a blob, int and bool as int, double, 64-bit integers, anything else as
// UTF-16 text (an empty text as '', never null). False when the number of
// values is not the statement's number of parameters or a bind fails.
bool bindSqliteValues(sqlite3_stmt *stmt, const QVariantList &values);

} // namespace vq

#endif
