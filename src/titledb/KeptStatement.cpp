#include "titledb/KeptStatement.h"

#include "titledb/SqliteStatement.h"

#include <QHash>
#include <QPair>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVariant>


namespace vq {

namespace {

// Texts are constants of the program; more than this means some caller
// builds texts that change, and the store starts again.
const int keptStatementLimit = 128;

} // namespace

QSqlQuery *KeptStatement::take(const QSqlQuery &base, const QString &sql, QString *error)
{
    // Connections belong to one thread: so does the store.
    thread_local QHash<QPair<const QSqlDriver *, QString>, QSqlQuery> kept;
    const QSqlDriver *driver = base.driver();
    const QPair<const QSqlDriver *, QString> key(driver, sql);
    auto it = kept.find(key);
    // A driver deleted and another made at its address: the kept query's
    // own driver pointer was cleared with the old one.
    if (it != kept.end() && driver && it->driver() == driver && sqliteStatementOf(*it))
        return &it.value();
    if (it != kept.end())
        kept.erase(it);
    QSqlQuery query = base;
    if (!driver || !query.prepare(sql)) {
        if (error)
            *error = driver ? query.lastError().text() : QStringLiteral("no open database");
        return nullptr;
    }
    query.setForwardOnly(true);
    if (kept.size() >= keptStatementLimit)
        kept.clear();
    return &kept.insert(key, query).value();
}

} // namespace vq
