#ifndef VQ_TITLESAVEPOINT_H
#define VQ_TITLESAVEPOINT_H

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace vq {

// Runs the statements of one operation all or nothing: a savepoint nests in
// the title's open transaction (or makes one of its own on a connection that
// has none). Statements run through run(); the first that fails is kept as
// the reason, later ones are skipped, and finish() or the destructor then
// rolls everything back to the state before the savepoint.
class TitleSavepoint
{
public:
    TitleSavepoint(const QSqlDatabase &db, const QString &name);
    // On the connection of a query the caller hands over.
    TitleSavepoint(const QSqlQuery &query, const QString &name);
    // A step of the outer operation: it rolls back its own part on failure
    // and hands its reason to the outer one, which then fails as a whole.
    // Nothing is run when the outer one has failed already.
    TitleSavepoint(TitleSavepoint &outer, const QString &name);
    ~TitleSavepoint();
    TitleSavepoint(const TitleSavepoint &) = delete;
    TitleSavepoint &operator=(const TitleSavepoint &) = delete;

    // Prepares (without a result asked for: takes the statement kept prepared
    // for the text on this connection), binds the values in order and runs
    // the statement; false (and nothing run) once an earlier step failed. The query that ran is left in
    // result when one is given (for its rows or its last insert id).
    bool run(const QString &sql, const QVariantList &values = QVariantList(),
             QSqlQuery *result = nullptr);
    // Runs an insert on the statement kept for the text, as run() does; the
    // new row's id, 0 when the insert failed or made no row (the operation
    // then fails).
    qint64 runInsert(const QString &sql, const QVariantList &values);
    // Marks the operation failed for a reason of the caller's.
    void fail(const QString &reason);
    // True while every step so far succeeded.
    bool ok() const { return failure.isEmpty(); }
    // Keeps the work when every step succeeded, else rolls it back; true
    // when the work was kept.
    bool finish();
    // Why the operation failed: the database's report of the failed step.
    QString reason() const { return failure; }
    // SQLite's extended result code of the step that failed, read when it
    // failed, before any rollback; 0 when the operation did not fail in
    // SQLite (or has not failed).
    int failureCode() const { return code; }

    // What a caller reads once an operation on the connection returned
    // false: the extended code of the step that made the last savepoint
    // there roll back, as long as the connection has reported no other
    // failure since; otherwise the connection's own last code. The rollback
    // itself makes SQLite forget the failure, so its own code no longer
    // tells it. The record goes when the next savepoint begins there.
    static int lastFailureCode(sqlite3 *handle);

private:
    void begin(const QString &name);
    // The failed step's reason, with the code the connection gives for it.
    void failStep(const QString &reason);
    void fail(const QString &reason, int sqliteCode);
    sqlite3 *handle() const;
    // Runs the statement kept for the text and resets it; the new row's id
    // goes to insertId when one is given.
    bool runKept(const QString &sql, const QVariantList &values, qint64 *insertId);

    QSqlQuery base;
    TitleSavepoint *outer = nullptr;
    QString savepoint;
    QString failure;
    int code = 0;
    bool open = false;
    // The failure is recorded for lastFailureCode once, at the first finish.
    bool finished = false;
};

} // namespace vq

#endif
