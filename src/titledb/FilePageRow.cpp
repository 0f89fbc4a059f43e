#include "titledb/FilePageRow.h"

#include "util/TitleLimits.h"

#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

int pageRowSide(const QVariant &value)
{
    const int side = value.toInt();
    return side > maxPageSide ? -1 : side;
}

} // namespace

QString FilePageRow::columnList()
{
    return QStringLiteral("id, ord, name, doc_id, master_id, grid_type, "
                          "exc, hidden, sub, cat_id, icon, scale, unit, width, height, fit_height, "
                          "created_by, created_on, updated_on, sync_id");
}

FilePageRow FilePageRow::fromQuery(const QSqlQuery &query)
{
    FilePageRow row;
    row.id = query.value(0).toInt();
    row.ord = query.value(1).toInt();
    row.name = query.value(2).toString();
    row.docId = query.value(3).toInt();
    row.masterId = query.value(4).toInt();
    row.gridType = query.value(5).toInt();
    row.exc = query.value(6).toInt() == 1;
    row.hidden = query.value(7).toInt() == 1;
    row.sub = query.value(8).toString();
    row.catId = query.value(9).toInt();
    row.icon = query.value(10).toString();
    row.scale = query.value(11).toString();
    row.unit = query.value(12).toString();
    row.width = pageRowSide(query.value(13));
    row.height = pageRowSide(query.value(14));
    row.fitHeight = query.value(15).toInt();
    row.createdBy = query.value(16).toString();
    row.createdOn = query.value(17).toString();
    row.updatedOn = query.value(18).toString();
    row.syncId = query.value(19).toByteArray();
    return row;
}

} // namespace vq
