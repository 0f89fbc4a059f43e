#include "titledb/FileDocument.h"

#include "titledb/VarnelFileCache.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

FileDocument FileDocument::load(const QSqlDatabase &db, int documentId)
{
    FileDocument record;
    QSqlQuery query(db);
    static const QStringList columns = {
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("desc"),
        QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("dbl_pg"),
        QStringLiteral("txt2img"), QStringLiteral("start_page"), QStringLiteral("created_by"),
        QStringLiteral("styles"), QStringLiteral("assoc_vq_file"), QStringLiteral("created_on"),
        QStringLiteral("updated_on"), QStringLiteral("bgcol1")};
    query.prepare(QStringLiteral("select ") + titleSelectList(db, QStringLiteral("documents"), columns)
                  + QStringLiteral("\nfrom documents\nwhere id = ?;"));
    query.addBindValue(documentId);
    if (!query.exec() || !query.next())
        return record;
    record.id = query.value(0).toInt();
    record.name = query.value(1).toString();
    record.desc = query.value(2).toString();
    record.width = query.value(3).toInt();
    record.height = query.value(4).toInt();
    record.dblPg = query.value(5).toInt() != 0;
    record.txt2img = query.value(6).toInt() != 0;
    record.startPage = query.value(7).isNull() ? 1 : query.value(7).toInt();
    record.createdBy = query.value(8).toString();
    record.styles = query.value(9).toString();
    record.assocVqFile = query.value(10).toString();
    record.createdOn = query.value(11).toString();
    record.updatedOn = query.value(12).toString();
    record.bgcol1 = query.value(13).toString();
    return record;
}

} // namespace vq
