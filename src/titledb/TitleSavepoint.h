#ifndef VQ_TITLESAVEPOINT_H
#define VQ_TITLESAVEPOINT_H

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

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

private:
    void begin(const QString &name);
    // Runs the statement kept for the text and resets it; the new row's id
    // goes to insertId when one is given.
    bool runKept(const QString &sql, const QVariantList &values, qint64 *insertId);

    QSqlQuery base;
    TitleSavepoint *outer = nullptr;
    QString savepoint;
    QString failure;
    bool open = false;
};

} // namespace vq

#endif
