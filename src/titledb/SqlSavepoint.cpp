#include "titledb/SqlSavepoint.h"

#include <QSqlQuery>

namespace vq {

namespace {

// Nested savepoints get names of their own, so that a rollback never reaches
// past its own beginning.
int sqlSavepointSerial = 0;

} // namespace

SqlSavepoint::SqlSavepoint(QSqlQuery &query_)
    : query(query_), name(QStringLiteral("vq_step_%1").arg(++sqlSavepointSerial))
{
    open = query.exec(QStringLiteral("SAVEPOINT ") + name + QLatin1Char(';'));
}

SqlSavepoint::~SqlSavepoint()
{
    rollback();
}

bool SqlSavepoint::release()
{
    if (!open)
        return false;
    if (query.exec(QStringLiteral("RELEASE ") + name + QLatin1Char(';'))) {
        open = false;
        return true;
    }
    rollback();
    return false;
}

void SqlSavepoint::rollback()
{
    if (!open)
        return;
    open = false;
    query.finish();
    query.exec(QStringLiteral("ROLLBACK TO ") + name + QLatin1Char(';'));
    query.exec(QStringLiteral("RELEASE ") + name + QLatin1Char(';'));
}

} // namespace vq
