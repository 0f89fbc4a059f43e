#include "titledb/TitleSavepoint.h"

#include "titledb/KeptStatement.h"
#include "titledb/SqlText.h"

#include <QSqlDriver>

namespace vq {

namespace {

// Every savepoint gets a name of its own, so that a rollback of a nested one
// never reaches past its own beginning.
int titleSavepointSerial = 0;

} // namespace

TitleSavepoint::TitleSavepoint(const QSqlDatabase &db, const QString &name)
    : base(db)
{
    if (!db.isValid() || !db.isOpen()) {
        failure = QStringLiteral("no open database");
        return;
    }
    begin(name);
}

TitleSavepoint::TitleSavepoint(const QSqlQuery &query, const QString &name)
    : base(query)
{
    if (!base.driver() || !base.driver()->isOpen()) {
        failure = QStringLiteral("no open database");
        return;
    }
    begin(name);
}

TitleSavepoint::TitleSavepoint(TitleSavepoint &outer_, const QString &name)
    : base(outer_.base)
    , outer(&outer_)
{
    if (!outer->ok()) {
        failure = outer->reason();
        return;
    }
    begin(name);
}

// Every statement runs on a copy of the base query: a copy that prepares or
// runs detaches onto a new result of the same connection.
void TitleSavepoint::begin(const QString &name)
{
    savepoint = name + QLatin1Char('_') + QString::number(++titleSavepointSerial);
    QSqlQuery query = base;
    open = query.exec(QStringLiteral("SAVEPOINT ") + savepoint + QLatin1Char(';'));
    if (!open)
        fail(query.lastError().text());
}

TitleSavepoint::~TitleSavepoint()
{
    if (open && failure.isEmpty())
        failure = QStringLiteral("not finished");
    finish();
}

bool TitleSavepoint::run(const QString &sql, const QVariantList &values, QSqlQuery *result)
{
    if (!failure.isEmpty())
        return false;
    if (!result)
        return runKept(sql, values, nullptr);
    *result = base;
    if (!result->prepare(sql)) {
        fail(result->lastError().text());
        return false;
    }
    for (const QVariant &value : values)
        result->addBindValue(value);
    if (!result->exec()) {
        fail(result->lastError().text());
        return false;
    }
    return true;
}

qint64 TitleSavepoint::runInsert(const QString &sql, const QVariantList &values)
{
    qint64 id = 0;
    if (!failure.isEmpty() || !runKept(sql, values, &id))
        return 0;
    if (id < 1) {
        fail(QStringLiteral("no new row"));
        return 0;
    }
    return id;
}

bool TitleSavepoint::runKept(const QString &sql, const QVariantList &values, qint64 *insertId)
{
    QString error;
    QSqlQuery *query = KeptStatement::take(base, sql, &error);
    if (!query) {
        fail(error);
        return false;
    }
    for (const QVariant &value : values)
        query->addBindValue(value);
    const bool ran = query->exec();
    if (!ran)
        fail(query->lastError().text());
    else if (insertId)
        *insertId = query->lastInsertId().toLongLong();
    // A kept statement is reset at once: it holds no rows and no lock.
    query->finish();
    return ran;
}

void TitleSavepoint::fail(const QString &reason)
{
    if (failure.isEmpty())
        failure = reason.isEmpty() ? QStringLiteral("failed") : reason;
}

bool TitleSavepoint::finish()
{
    const bool wasOpen = open;
    open = false;
    if (wasOpen) {
        QSqlQuery query = base;
        if (failure.isEmpty() && query.exec(QStringLiteral("RELEASE ") + savepoint + QLatin1Char(';')))
            return true;
        if (failure.isEmpty())
            fail(query.lastError().text());
        // Rolling back to the savepoint keeps the outer transaction; releasing
        // the emptied savepoint then removes it from the stack.
        query.exec(QStringLiteral("ROLLBACK TO ") + savepoint + QLatin1Char(';'));
        query.exec(QStringLiteral("RELEASE ") + savepoint + QLatin1Char(';'));
    }
    // A failed step fails the operation it belongs to.
    if (outer && !failure.isEmpty())
        outer->fail(failure);
    return false;
}

} // namespace vq
