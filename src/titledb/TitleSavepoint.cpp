#include "titledb/TitleSavepoint.h"

#include "titledb/KeptStatement.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteStatement.h"
#include "titledb/VarnelFile.h"

#include <QHash>
#include <QSqlDriver>

#include <sqlite3.h>

namespace vq {

namespace {

// Every savepoint gets a name of its own, so that a rollback of a nested one
// never reaches past its own beginning.
int titleSavepointSerial = 0;

// The failure that made the last savepoint of a connection roll back: its
// code, and the code the connection gave right after the rollback, which
// stays until something else fails there. A connection is used by one
// thread only, so each thread keeps its own.
struct SavepointRolledBack {
    int code = 0;
    int afterRollback = 0;
};

QHash<sqlite3 *, SavepointRolledBack> &savepointRolledBack()
{
    static thread_local QHash<sqlite3 *, SavepointRolledBack> failures;
    return failures;
}

// SQLite's code after a call that succeeded: a step that gave a row or
// finished counts as no failure.
int savepointFailureOnly(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_ROW || primary == SQLITE_DONE ? SQLITE_OK : code;
}

} // namespace

int TitleSavepoint::lastFailureCode(sqlite3 *handle)
{
    if (!handle)
        return SQLITE_OK;
    const int current = savepointFailureOnly(sqlite3_extended_errcode(handle));
    const auto found = savepointRolledBack().constFind(handle);
    if (found != savepointRolledBack().constEnd()
        && (current == SQLITE_OK || current == found->afterRollback))
        return found->code;
    return current;
}

sqlite3 *TitleSavepoint::handle() const
{
    const QSqlDriver *driver = base.driver();
    if (!driver)
        return nullptr;
    const QVariant value = driver->handle();
    if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(value.constData());
}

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
        code = outer->failureCode();
        return;
    }
    begin(name);
}

// Every statement runs on a copy of the base query: a copy that prepares or
// runs detaches onto a new result of the same connection.
void TitleSavepoint::begin(const QString &name)
{
    savepoint = name + QLatin1Char('_') + QString::number(++titleSavepointSerial);
    // A new operation: an earlier one's failure is no reason for it.
    if (!outer)
        savepointRolledBack().remove(handle());
    // What the operation writes into the open title reaches its undo log;
    // the triggers are made outside the savepoint, which may be taken back.
    if (!outer && openTitle && openTitle->hasConnection() && sqliteHandleOf(*openTitle->database) == handle())
        openTitle->readyUndoLogForWrites();
    QSqlQuery query = base;
    open = query.exec(QStringLiteral("SAVEPOINT ") + savepoint + QLatin1Char(';'));
    if (!open)
        failStep(query.lastError().text());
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
        failStep(result->lastError().text());
        return false;
    }
    for (const QVariant &value : values)
        result->addBindValue(value);
    if (!result->exec()) {
        failStep(result->lastError().text());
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
        failStep(error);
        return false;
    }
    for (const QVariant &value : values)
        query->addBindValue(value);
    const bool ran = query->exec();
    if (!ran)
        failStep(query->lastError().text());
    else if (insertId)
        *insertId = query->lastInsertId().toLongLong();
    // A kept statement is reset at once: it holds no rows and no lock.
    query->finish();
    return ran;
}

void TitleSavepoint::fail(const QString &reason)
{
    fail(reason, 0);
}

void TitleSavepoint::failStep(const QString &reason)
{
    // Read at once: the next call on the connection replaces it.
    sqlite3 *connection = handle();
    fail(reason, connection ? sqlite3_extended_errcode(connection) : 0);
}

void TitleSavepoint::fail(const QString &reason, int sqliteCode)
{
    if (!failure.isEmpty())
        return;
    failure = reason.isEmpty() ? QStringLiteral("failed") : reason;
    code = savepointFailureOnly(sqliteCode);
}

bool TitleSavepoint::finish()
{
    const bool wasOpen = open;
    const bool first = !finished;
    open = false;
    finished = true;
    if (wasOpen) {
        QSqlQuery query = base;
        if (failure.isEmpty() && query.exec(QStringLiteral("RELEASE ") + savepoint + QLatin1Char(';')))
            return true;
        if (failure.isEmpty())
            failStep(query.lastError().text());
        // Rolling back to the savepoint keeps the outer transaction; releasing
        // the emptied savepoint then removes it from the stack.
        query.exec(QStringLiteral("ROLLBACK TO ") + savepoint + QLatin1Char(';'));
        query.exec(QStringLiteral("RELEASE ") + savepoint + QLatin1Char(';'));
    }
    // A failed step fails the operation it belongs to; the operation's own
    // failure is kept for the caller, who reads it after the rollback.
    if (outer && !failure.isEmpty()) {
        outer->fail(failure, code);
    } else if (!outer && first && code != 0) {
        if (sqlite3 *connection = handle())
            savepointRolledBack().insert(connection,
                                        {code, savepointFailureOnly(sqlite3_extended_errcode(connection))});
    }
    return false;
}

} // namespace vq
