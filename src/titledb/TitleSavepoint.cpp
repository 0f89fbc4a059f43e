#include "titledb/TitleSavepoint.h"

#include <QSqlDriver>

namespace vq {

TitleSavepoint::TitleSavepoint(const QSqlDatabase &db, const QString &name)
    : base(db)
    , savepoint(name)
{
    if (!db.isValid() || !db.isOpen()) {
        failure = QStringLiteral("no open database");
        return;
    }
    begin();
}

TitleSavepoint::TitleSavepoint(const QSqlQuery &query, const QString &name)
    : base(query)
    , savepoint(name)
{
    if (!base.driver() || !base.driver()->isOpen()) {
        failure = QStringLiteral("no open database");
        return;
    }
    begin();
}

// Every statement runs on a copy of the base query: a copy that prepares or
// runs detaches onto a new result of the same connection.
void TitleSavepoint::begin()
{
    QSqlQuery query = base;
    open = query.exec(QStringLiteral("SAVEPOINT ") + savepoint + QLatin1Char(';'));
    if (!open)
        failure = query.lastError().text();
}

TitleSavepoint::~TitleSavepoint()
{
    if (open) {
        if (failure.isEmpty())
            failure = QStringLiteral("not finished");
        finish();
    }
}

bool TitleSavepoint::run(const QString &sql, const QVariantList &values, QSqlQuery *result)
{
    if (!failure.isEmpty())
        return false;
    QSqlQuery own = base;
    QSqlQuery &query = result ? *result : own;
    if (result)
        query = base;
    if (!query.prepare(sql)) {
        failure = query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        failure = query.lastError().text();
        return false;
    }
    return true;
}

void TitleSavepoint::fail(const QString &reason)
{
    if (failure.isEmpty())
        failure = reason.isEmpty() ? QStringLiteral("failed") : reason;
}

bool TitleSavepoint::finish()
{
    if (!open)
        return false;
    open = false;
    QSqlQuery query = base;
    if (failure.isEmpty() && query.exec(QStringLiteral("RELEASE ") + savepoint + QLatin1Char(';')))
        return true;
    if (failure.isEmpty())
        failure = query.lastError().text();
    // Rolling back to the savepoint keeps the outer transaction; releasing
    // the emptied savepoint then removes it from the stack.
    query.exec(QStringLiteral("ROLLBACK TO ") + savepoint + QLatin1Char(';'));
    query.exec(QStringLiteral("RELEASE ") + savepoint + QLatin1Char(';'));
    return false;
}

} // namespace vq
