/*
 * Pure conversions of values into SQL text or bindable variants; execBound alone touches a query.
 */
#include "titledb/SqlText.h"

#include "util/TextFunctions.h"

#include <QSqlQuery>

namespace vq {

QString sqlQuoted(const QString &text)
{
    return QLatin1Char('\'') + escapeSqlQuotes(text) + QLatin1Char('\'');
}

QString sqlIntOrNull(int value, int absent)
{
    return value == absent ? QStringLiteral("null") : QString::number(value);
}

QVariant sqlTextValue(const QString &text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

QVariant sqlIntOrNullValue(int value, int absent)
{
    return value == absent ? QVariant(QVariant::Int) : QVariant(value);
}

QString sqlLikeLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size());
    for (const QChar c : text) {
        // The backslash is escaped too, or one in the text would take the next character as
        // escaped: 5%_a becomes 5\%\_a.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal;
}

bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    // addBindValue fills placeholders by position, so the values must follow the order of the
    // question marks.
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace vq
