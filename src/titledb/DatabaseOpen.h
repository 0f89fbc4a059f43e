#ifndef VQ_DATABASEOPEN_H
#define VQ_DATABASEOPEN_H

#include <QByteArray>
#include <QString>

class QSqlDatabase;

namespace vq {

// Why the database file must not be opened: one sentence for the user when
// a side file SQLite looks into beside it ("-journal", "-wal", "-shm") is
// there but no plain file (unplainDatabaseSideFile), else empty. SQLite
// opens such a name to look for a hot journal; a fifo there would block
// that open for ever.
QString databaseSideFileRefusal(const QString &databasePath);
// The same for a path whose encoded name (QFile::encodeName) the caller has
// already.
QString databaseSideFileRefusal(const QString &databasePath, const QByteArray &encodedPath);

// Opens the connection, its database name (and options) set, as
// QSqlDatabase::open does, unless databaseSideFileRefusal refuses its file.
// On false, failure takes the reason: the refusal, else the driver's error.
bool openDatabaseFile(QSqlDatabase &db, QString *failure = nullptr);

} // namespace vq

#endif
