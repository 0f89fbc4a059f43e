#include "titledb/TitleSavepoint.h"

#include "titledb/SqlText.h"

#include <QHash>
#include <QPair>
#include <QSqlDriver>
#include <QSqlResult>

#include <sqlite3.h>

namespace vq {

namespace {

// Every savepoint gets a name of its own, so that a rollback of a nested one
// never reaches past its own beginning.
int titleSavepointSerial = 0;

// Statements run without a result asked for (member updates, map rows, ...)
// stay prepared per connection driver and text, so that an operation run
// many times prepares each of its statements once. A kept query whose
// driver is gone or whose statement was finalised (the connection closed)
// is prepared again. Connections belong to one thread: so does the store.
const int titleSavepointKeptLimit = 64;

sqlite3_stmt *titleSavepointStatementOf(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

// The prepared query for the text on the base's connection; null when it
// does not prepare (error then holds the database's report).
QSqlQuery *titleSavepointKeptQuery(const QSqlQuery &base, const QString &sql, QString &error)
{
    thread_local QHash<QPair<const QSqlDriver *, QString>, QSqlQuery> kept;
    const QPair<const QSqlDriver *, QString> key(base.driver(), sql);
    auto it = kept.find(key);
    if (it != kept.end() && it->driver() == base.driver() && titleSavepointStatementOf(*it))
        return &it.value();
    if (it != kept.end())
        kept.erase(it);
    QSqlQuery query = base;
    if (!query.prepare(sql)) {
        error = query.lastError().text();
        return nullptr;
    }
    if (kept.size() >= titleSavepointKeptLimit)
        kept.clear();
    return &kept.insert(key, query).value();
}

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
    QSqlQuery *query = result;
    if (result) {
        *result = base;
        if (!result->prepare(sql)) {
            fail(result->lastError().text());
            return false;
        }
    } else {
        QString error;
        query = titleSavepointKeptQuery(base, sql, error);
        if (!query) {
            fail(error);
            return false;
        }
    }
    for (const QVariant &value : values)
        query->addBindValue(value);
    const bool ran = query->exec();
    if (!ran)
        fail(query->lastError().text());
    // A kept statement is reset at once: it holds no rows and no lock.
    if (!result)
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
