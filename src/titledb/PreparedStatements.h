// Statements prepared once on a connection and used again: the page loader
// asks for the same statement on every page turn, and parsing it again each
// time is a tenth of the turn.
#ifndef VQ_PREPAREDSTATEMENTS_H
#define VQ_PREPAREDSTATEMENTS_H

#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>

class QSqlDatabase;

namespace vq {

class PreparedStatements
{
public:
    // The statement of sql on db, prepared (forward only) or taken from the
    // store; an inactive query when it does not prepare. The caller holds it
    // alone until it gives it back, so a load that starts inside another
    // (an item that opens an event loop) prepares a statement of its own.
    QSqlQuery take(const QSqlDatabase &db, const QString &sql);
    // Puts a statement taken for sql back, finished, for the next take.
    void giveBack(const QString &sql, QSqlQuery &query);
    // Drops every statement; called before the connection closes.
    void clear();
    int size() const { return statements.size(); }

private:
    // The driver the statements belong to (the connection's, or the one a
    // connection handed over holds): when the connection was replaced or
    // closed the store starts again.
    QPointer<const QSqlDriver> driver;
    QHash<QString, QSqlQuery> statements;
};

} // namespace vq

#endif
