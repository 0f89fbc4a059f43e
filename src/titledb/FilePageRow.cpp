#include "titledb/FilePageRow.h"

#include "util/TitleLimits.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace vq {

namespace {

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

FilePageRow FilePageRow::fromQuery(const QSqlQuery &query)
{
    return fromRecord(query.record());
}

} // namespace vq
