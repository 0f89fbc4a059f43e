/*
 * Finds the column conditions inside a table's find text, rewrites them in place and tests cells
 * against them. findMarkers() scans the text with the filter pattern of DataTable, and both
 * parseFindText() and setFindConditionText() build on it, so they agree on where a condition
 * starts and ends. Columns count from 1 in the text but from 0 in FindCondition, and the shift
 * happens in parseFindText().
 */
#include "users/table/FindCondition.h"

#include "users/table/DataTable.h"

#include <QRegExp>

namespace vq {

namespace {

// A condition marker of a find text: where it starts (its leading white
// space included), where its value starts, its column number and operator.
struct FindMarker
{
    int start = 0;
    int valueStart = 0;
    int number = 0;
    QString op;
};

// The markers whose column number is at most columnCount, in text order.
QList<FindMarker> findMarkers(const QString &text, int columnCount)
{
    QList<FindMarker> markers;
    QRegExp expression(DataTable::filterExpression);
    int from = 0;
    while (from <= text.size()) {
        // CaretAtZero ties a caret in the pattern to the start of the whole text, not to the place
        // where this search begins.
        const int at = expression.indexIn(text, from, QRegExp::CaretAtZero);
        // An empty match would leave the position where it is and loop forever, so it ends the
        // scan.
        if (at < 0 || expression.matchedLength() <= 0)
            break;
        from = at + expression.matchedLength();
        bool ok = false;
        const int number = expression.cap(1).toInt(&ok, 10);
        // A number too large for int fails the conversion as well. The skipped marker then belongs
        // to the value or free text before it.
        if (!ok || number > columnCount)
            continue;
        FindMarker marker;
        marker.start = at;
        marker.valueStart = from;
        marker.number = number;
        marker.op = expression.cap(2);
        markers.append(marker);
    }
    return markers;
}

bool findTextReadsAsInteger(const QString &text, qlonglong &number)
{
    bool ok = false;
    number = text.toLongLong(&ok, 10);
    return ok;
}

} // namespace

bool isFindOperator(const QString &op)
{
    return op == QLatin1String("=") || op == QLatin1String("<") || op == QLatin1String(">")
           || op == QLatin1String("<=") || op == QLatin1String(">=");
}

bool FindCondition::matches(const QString &cell, const QSet<int> &exactMatchColumns,
                            const QMap<int, int> &numericColumns) const
{
    if (op == QLatin1String("=")) {
        if (exactMatchColumns.contains(column))
            return cell.toLower() == value.toLower();
        return cell.contains(value, Qt::CaseInsensitive);
    }
    if (!isFindOperator(op))
        return false;
    int order = 0;
    qlonglong cellNumber = 0;
    qlonglong valueNumber = 0;
    // A column missing from numericColumns may still compare as numbers; only an explicit 0 forces
    // text. It matters for "10" against "9": greater as integers, but less as texts.
    const bool textColumn = numericColumns.contains(column) && numericColumns.value(column) == 0;
    if (!textColumn && findTextReadsAsInteger(cell, cellNumber) && findTextReadsAsInteger(value, valueNumber))
        order = cellNumber < valueNumber ? -1 : (cellNumber > valueNumber ? 1 : 0);
    else
        order = QString::localeAwareCompare(cell.toLower(), value.toLower());
    if (op == QLatin1String("<"))
        return order < 0;
    if (op == QLatin1String(">"))
        return order > 0;
    if (op == QLatin1String("<="))
        return order <= 0;
    return order >= 0;
}

QList<FindCondition> parseFindText(const QString &text, int columnCount, QString &freeText)
{
    QList<FindCondition> conditions;
    const QList<FindMarker> markers = findMarkers(text, columnCount);
    freeText = markers.isEmpty() ? text : text.left(markers.first().start);
    for (int i = 0; i < markers.size(); ++i) {
        const FindMarker &marker = markers.at(i);
        // In "ann 2<=5 3=x", with markers starting at 3 and 8, the first value starts at 7 and is
        // "5", and the free text is "ann".
        const int end = i + 1 < markers.size() ? markers.at(i + 1).start : text.size();
        const QString value = text.mid(marker.valueStart, end - marker.valueStart);
        if (!value.isEmpty())
            conditions.append(FindCondition(marker.number - 1, marker.op, value));
    }
    return conditions;
}

void setFindConditionText(QString &text, int columnCount, int columnNumber, const QString &op,
                          const QString &value)
{
    if (!isFindOperator(op))
        return;
    const QList<FindMarker> markers = findMarkers(text, columnCount);
    QList<QPair<int, int>> spans; // start, length
    for (int i = 0; i < markers.size(); ++i) {
        const FindMarker &marker = markers.at(i);
        if (marker.number != columnNumber || marker.op != op)
            continue;
        const int end = i + 1 < markers.size() ? markers.at(i + 1).start : text.size();
        spans.append(qMakePair(marker.start, end - marker.start));
    }
    // With a new value the first matching span stays, to be overwritten below; without one, none
    // is kept.
    const int firstKept = value.isEmpty() ? 0 : 1;
    // Removing from the back keeps the offsets of the earlier spans valid.
    for (int i = spans.size() - 1; i >= firstKept; --i)
        text.remove(spans.at(i).first, spans.at(i).second);
    if (value.isEmpty())
        return;
    const QString condition = QString::number(columnNumber) + op + value;
    if (spans.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += condition;
        return;
    }
    const QPair<int, int> first = spans.first();
    // The span includes the white space before the marker, so one blank goes back in unless the
    // condition opens the text.
    text.replace(first.first, first.second, first.first == 0 ? condition : QLatin1Char(' ') + condition);
}

} // namespace vq
