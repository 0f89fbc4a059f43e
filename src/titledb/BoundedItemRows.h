// Rows of a title's items read with no value longer than a title's text: a
// title written by another program may hold one of any size.
#ifndef VQ_BOUNDEDITEMROWS_H
#define VQ_BOUNDEDITEMROWS_H

#include "titledb/SqlText.h"
#include "titledb/SqliteLengthLimit.h"
#include "titledb/SqliteLongValues.h"
#include "util/TitleLimits.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace vq {

// Every row of the columns of table items and the condition (which begins
// with its own line break), the values bound, as make(query, unread) gives
// it, with no value longer than maxItemTextBytes read: a row holding such
// values is read again by itself with NULL in their place, and unread names
// those columns. False when the statement could not run.
template <class Row, class Make>
bool readBoundedItemRows(const QSqlDatabase &db, const QStringList &columns, const QString &condition,
                         const QVariantList &values, QList<Row> *rows, Make make)
{
    const SqliteLengthLimit bounded(db, maxItemTextBytes);
    const QString select = QStringLiteral("select ") + columns.join(QStringLiteral(", "));
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        const bool ran = execBound(query, select + condition, values);
        while (ran && query.next())
            rows->append(make(query, QStringList()));
        if (!sqliteRefusedLongValue(query))
            return ran;
    }
    rows->clear();
    QList<qint64> rowIds;
    if (!sqliteRowIds(db, condition, values, &rowIds))
        return false;
    const QString byRowId = QStringLiteral("\nfrom items\nwhere rowid = ?");
    for (const qint64 rowId : qAsConst(rowIds)) {
        {
            QSqlQuery one(db);
            one.setForwardOnly(true);
            if (execBound(one, select + byRowId, {rowId}) && one.next()) {
                rows->append(make(one, QStringList()));
                continue;
            }
            if (!sqliteRefusedLongValue(one))
                continue;
        }
        QStringList unread;
        const QStringList shortened = sqliteColumnsWithout(db, "items", rowId, columns, maxItemTextBytes, &unread);
        QSqlQuery again(db);
        again.setForwardOnly(true);
        if (execBound(again, QStringLiteral("select ") + shortened.join(QStringLiteral(", ")) + byRowId, {rowId})
            && again.next())
            rows->append(make(again, unread));
    }
    return true;
}

} // namespace vq

#endif
