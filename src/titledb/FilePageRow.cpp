#include "titledb/FilePageRow.h"

#include "util/TitleLimits.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace vq {

namespace {

int pageRowSide(const QVariant &value)
{
    const int side = value.toInt();
int pageRowInt(const QSqlRecord &record, const char *column)
{
    bool ok = false;
    const int number = record.value(QLatin1String(column)).toInt(&ok);
    return ok ? number : 0;
}

QString pageRowText(const QSqlRecord &record, const char *column)
{
    const QVariant value = record.value(QLatin1String(column));
    return value.isNull() ? QString() : value.toString();
}

// A page side beyond what the dialogs allow reads as "the document's size".
int pageRowSide(const QSqlRecord &record, const char *column)
{
    const int side = pageRowInt(record, column);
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
                          "exc, hidden, sub, cat_id, icon, scale, unit, width, height, fit_height, created_by, "
                          "created_on, updated_on, sync_id");
}

FilePageRow FilePageRow::fromRecord(const QSqlRecord &record)
{
    FilePageRow row;
    row.id = pageRowInt(record, "id");
    row.ord = pageRowInt(record, "ord");
    row.masterId = pageRowInt(record, "master_id");
    row.hidden = pageRowInt(record, "hidden") == 1;
    row.sub = pageRowText(record, "sub");
    row.name = pageRowText(record, "name");
    row.catId = pageRowInt(record, "cat_id");
    row.gridType = pageRowInt(record, "grid_type");
    row.exc = pageRowInt(record, "exc") == 1;
    row.icon = pageRowText(record, "icon");
    row.scale = pageRowText(record, "scale");
    row.unit = pageRowText(record, "unit");
    row.width = pageRowSide(record, "width");
    row.height = pageRowSide(record, "height");
    row.fitHeight = pageRowInt(record, "fit_height");
    row.createdBy = pageRowText(record, "created_by");
    row.createdOn = pageRowText(record, "created_on");
    row.updatedOn = pageRowText(record, "updated_on");
    row.syncId = record.value(QLatin1String("sync_id")).toByteArray();
    row.docId = pageRowInt(record, "doc_id");
    return row;
}

} // namespace vq
