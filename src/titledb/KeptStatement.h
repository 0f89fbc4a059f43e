// Statements kept prepared per connection and text for the whole thread:
// the small statements that an operation runs again and again (a member
// update, a map row, one column of a row) are parsed once.
#ifndef VQ_KEPTSTATEMENT_H
#define VQ_KEPTSTATEMENT_H

#include <QSqlQuery>
#include <QString>

namespace vq {

class KeptStatement
{
public:
    // The statement of sql on the connection of base, prepared (forward
    // only) or taken from the store; null when it does not prepare (error
    // then holds the database's report). A kept statement whose connection
    // was removed, closed or opened again is prepared anew. The caller runs
    // it at once and finishes it before anything else may ask for the same
    // text: a kept statement holds no rows and no lock between uses.
    static QSqlQuery *take(const QSqlQuery &base, const QString &sql, QString *error = nullptr);
};

} // namespace vq

#endif
