#ifndef VQ_SQLTEXT_H
#define VQ_SQLTEXT_H

#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlQuery;

namespace vq {

// The forms in which values reach the title database. Values are bound
// wherever a statement can take them (QSqlQuery::bindValue); the text forms
// serve the few places that must put a value into SQL text, and go through
// sqlQuoted, the one quoting helper.
//
// An owner column (created_by, locked_by) that holds NULL, as titles of older
// versions and other tools leave it, means the same as '' (no owner):
// statements compare ifnull(column, '') with bound texts that are never null.

// The text between single quotes with every single quote doubled; an empty
// or null text gives ''.
QString sqlQuoted(const QString &text);

// "null" when the value equals the absent value, else its decimal digits.
// Serves the movement limits of items (left/top absent at INT_MIN,
// right/bottom at INT_MAX).
QString sqlIntOrNull(int value, int absent);

// A text to bind: never null, so that an empty text is stored as '' and not
// as NULL.
QVariant sqlTextValue(const QString &text);

// An int to bind, or a null int when it equals the absent value.
QVariant sqlIntOrNullValue(int value, int absent);

// A text that LIKE matches only literally: "%", "_" and the escape
// character "\" each get a "\" before them. The statement says
// "like ? escape '\'".
QString sqlLikeLiteral(const QString &text);

// Prepares the statement on the query, binds the values in order and runs
// it; false when any of that failed (the query's lastError says why).
bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList());

} // namespace vq

#endif
