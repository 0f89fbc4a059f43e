#include "titledb/PreparedStatements.h"

#include "titledb/HandOverDriver.h"

#include <QSqlDatabase>

namespace vq {

namespace {

// Owner filters differ by the number of layers shown, so a few texts are
// normal; more than this means something builds texts it should bind.
const int preparedStatementsLimit = 16;

} // namespace

QSqlQuery PreparedStatements::take(const QSqlDatabase &db, const QString &sql)
{
    // The statements of a connection handed over belong to the driver it
    // holds, not to the connection's own.
    const QSqlDriver *current = HandOverDriver::queryDriver(db);
    if (driver != current) {
        statements.clear();
        driver = current;
    }
    QSqlQuery query = statements.take(sql);
    if (query.lastQuery() == sql && query.driver() == driver.data())
        return query;
    query = QSqlQuery(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return QSqlQuery();
    return query;
}

void PreparedStatements::giveBack(const QString &sql, QSqlQuery &query)
{
    query.finish();
    if (!driver || query.driver() != driver.data() || query.lastQuery() != sql)
        return;
    if (statements.size() >= preparedStatementsLimit && !statements.contains(sql))
        statements.clear();
    statements.insert(sql, query);
    query = QSqlQuery();
}

void PreparedStatements::clear()
{
    statements.clear();
    driver.clear();
}

} // namespace vq
