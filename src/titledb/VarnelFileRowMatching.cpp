// Finding the same row in another title database: rows keep their owner and
// sync id when they are copied between titles, so the page merge and the
// title upgrade find a row again by them.

#include "titledb/VarnelFile.h"

#include "titledb/AuditItems.h"
#include "titledb/SqlText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

// The tables whose rows can be matched; only these names reach the SQL.
const QStringList &rowMatchTables()
{
    static const QStringList tables = {
        QStringLiteral("items"), QStringLiteral("item_groups"), QStringLiteral("documents"),
        QStringLiteral("pages"), QStringLiteral("photo_albums"), QStringLiteral("image_maps"),
        QStringLiteral("questions"), QStringLiteral("answers")};
    return tables;
}

// The reference columns that may narrow the match, each compared with an
// integer.
const QStringList &rowMatchColumns()
{
    static const QStringList columns = {
        QStringLiteral("quest_id"), QStringLiteral("item_id"), QStringLiteral("pg_id"),
        QStringLiteral("page_id"), QStringLiteral("doc_id"), QStringLiteral("group_id"),
        QStringLiteral("album_id"), QStringLiteral("image_id")};
    return columns;
}

} // namespace

int VarnelFile::findRowByAudit(const AuditItems &audit, const QString &table, QSqlDatabase *db,
                               const QString &matchColumn, int matchValue)
{
    if (!rowMatchTables().contains(table))
        return -1;
    if (!matchColumn.isEmpty() && !rowMatchColumns().contains(matchColumn))
        return -1;

    QString sql = QStringLiteral("select id\nfrom ") + table + QStringLiteral("\nwhere ifnull(created_by, '') = ?");
    if (!matchColumn.isEmpty())
        sql += QStringLiteral(" and (") + matchColumn + QStringLiteral(" = ?)");
    const bool bySyncId = !audit.syncId.isEmpty();
    sql += bySyncId ? QStringLiteral(" and sync_id = ?;") : QStringLiteral(" and id = ? and created_on = ?;");

    QSqlQuery query(db ? *db : QSqlDatabase::database());
    if (!query.prepare(sql))
        return -1;
    query.addBindValue(sqlTextValue(audit.createdBy));
    if (!matchColumn.isEmpty())
        query.addBindValue(matchValue);
    if (bySyncId) {
        const int end = audit.syncId.indexOf('\0');
        query.addBindValue(sqlTextValue(QString::fromLatin1(audit.syncId.constData(),
                                                            end < 0 ? audit.syncId.size() : end)));
    } else {
        query.addBindValue(audit.id);
        query.addBindValue(sqlTextValue(audit.createdOn));
    }
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace vq
