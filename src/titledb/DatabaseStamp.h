// Whether a title's database may have changed between two moments: taken
// before something is read ahead and again when it is used, two equal
// stamps mean that nothing was written in between.
#ifndef VQ_DATABASESTAMP_H
#define VQ_DATABASESTAMP_H

#include <QtGlobal>

class QSqlDatabase;
class QSqlQuery;

namespace vq {

class DatabaseStamp
{
public:
    // The stamp of db now: the rows this connection has written (committed
    // or not), the commits of other connections and the schema version,
    // read through a statement that the caller keeps for db between stamps
    // (prepared here when it is not). An invalid stamp when the connection
    // gives none of them.
    static DatabaseStamp of(const QSqlDatabase &db, QSqlQuery &kept);

    bool isValid() const { return totalChanges >= 0; }
    // Equal only when both are valid and nothing changed between them.
    bool sameAs(const DatabaseStamp &other) const;

private:
    qint64 totalChanges = -1;
    qint64 dataVersion = -1;
    qint64 schemaVersion = -1;
};

} // namespace vq

#endif
