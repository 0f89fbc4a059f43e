#ifndef VQ_FINDCONDITION_H
#define VQ_FINDCONDITION_H

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace vq {

// One column condition of a table's find text, such as "2<=5": the data
// column (counted from 0), the operator and the value.
class FindCondition
{
public:
    FindCondition() = default;
    FindCondition(int column, const QString &op, const QString &value)
        : column(column), op(op), value(value)
    {
    }

    // Whether a cell text satisfies the condition. "=" is a substring test
    // ignoring case, or whole-text equality ignoring case on the exact
    // columns; the order operators compare integers when both texts read as
    // such (unless the column is marked 0 in numericColumns), else the
    // lower-cased texts by the current locale. Every character is literal.
    bool matches(const QString &cell, const QSet<int> &exactMatchColumns,
                 const QMap<int, int> &numericColumns) const;

    bool operator==(const FindCondition &other) const
    {
        return column == other.column && op == other.op && value == other.value;
    }

    int column = 0;
    QString op;
    QString value;
};

// True for "=", "<", ">", "<=" and ">=".
bool isFindOperator(const QString &op);

// Splits a find text into its free text (before the first condition, not
// trimmed) and its conditions, in text order. Column numbers above
// columnCount stay plain text; conditions with an empty value are dropped.
QList<FindCondition> parseFindText(const QString &text, int columnCount, QString &freeText);

// Writes the condition "<columnNumber><op><value>" into a find text in place
// of the conditions of that column with that operator (appended when there
// is none); an empty value removes them. An unknown operator changes nothing.
void setFindConditionText(QString &text, int columnCount, int columnNumber, const QString &op,
                          const QString &value);

} // namespace vq

#endif
