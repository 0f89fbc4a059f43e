// Lists of item rows of a title, read whole by their filters.
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vq {

QList<FileItem> VarnelFile::readItems(int id, int pageId, const QString &type, const QString &srcPattern,
                                      const QString &namePattern, QSqlDatabase *db)
{
    QList<FileItem> rows;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return rows;
    // Every filter is a bound value; an unset one adds no condition.
    QStringList conditions;
    QVariantList values;
    if (id != -1) {
        conditions << QStringLiteral("id = ?");
        values << id;
    }
    if (pageId != -1) {
        conditions << QStringLiteral("pg_id = ?");
        values << pageId;
    }
    if (!type.isNull()) {
        conditions << QStringLiteral("type = ?");
        values << type;
    }
    if (!srcPattern.isNull()) {
        conditions << QStringLiteral("src like ?");
        values << srcPattern;
    }
    if (!namePattern.isNull()) {
        conditions << QStringLiteral("name like ?");
        values << namePattern;
    }
    QString sql = QStringLiteral("select id from items");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by id");
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return rows;
    for (const QVariant &value : qAsConst(values))
        query.addBindValue(value);
    if (!query.exec())
        return rows;
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    query.finish();
    for (int rowId : qAsConst(ids)) {
        const FileItem row = getItem(rowId, db);
        if (row.id == rowId)
            rows << row;
    }
    return rows;
}

} // namespace vq
