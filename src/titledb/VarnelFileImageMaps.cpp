// The image maps of picture items (table image_maps) and the references of
// items to their cycles (items.im_id: "R" for cycle 0 of row R, "R#k" for
// cycle k).

#include "titledb/VarnelFile.h"

#include "imagemap/ImageMapRegion.h"
#include "app/Prompts.h"
#include "titledb/KeptStatement.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteLengthLimit.h"
#include "titledb/SyncId.h"
#include "titledb/TitleSavepoint.h"

#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

namespace {

// The numbers of a column that holds them joined by ","; empty parts are
// skipped, a part that is no number gives ok false at its place.
QList<QPair<int, bool>> imageMapsNumbers(const QVariant &value)
{
    QList<QPair<int, bool>> numbers;
    const QStringList parts = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok, 10);
        numbers.append(qMakePair(n, ok));
    }
    return numbers;
}

// Pair i takes id i and group i; an id that is no number goes with its
// group, a missing group or one that is no number gives 2.
QList<ImageMapAction> imageMapsActions(const QVariant &ids, const QVariant &groups)
{
    const QList<QPair<int, bool>> idNumbers = imageMapsNumbers(ids);
    const QList<QPair<int, bool>> groupNumbers = imageMapsNumbers(groups);
    QList<ImageMapAction> actions;
    for (int i = 0; i < idNumbers.size(); ++i) {
        if (!idNumbers.at(i).second)
            continue;
        ImageMapAction action;
        action.id = idNumbers.at(i).first;
        const bool hasGroup = i < groupNumbers.size() && groupNumbers.at(i).second;
        action.group = hasGroup ? groupNumbers.at(i).first : 2;
        actions.append(action);
    }
    return actions;
}

// One field of every action in decimal, joined by ",".
QString imageMapsJoined(const QList<ImageMapAction> &actions, int ImageMapAction::*field)
{
    QStringList parts;
    for (const ImageMapAction &action : actions)
        parts << QString::number(action.*field);
    return parts.join(QLatin1Char(','));
}

int imageMapsInt(const QVariant &value)
{
    bool ok = false;
    const int n = value.toString().toInt(&ok, 10);
    return ok ? n : 0;
}

// The region of one row. Every column of it may hold a text of any size in
// a hostile title: it is fetched under maxRegionTextBytes, and a longer row
// is a region of its id alone.
ImageMapRegion imageMapsReadRow(const QSqlDatabase &connection, qint64 rowId)
{
    ImageMapRegion region;
    region.setId(int(rowId));
    SqliteLengthLimit bounded(connection, maxRegionTextBytes);
    QSqlQuery query(connection);
    if (!bounded.isActive()
        || !execBound(query,
                      QStringLiteral("select region, action_id, action_type, action_group, ord\n"
                                     "from image_maps\nwhere id = ?;"),
                      {rowId})
        || !query.next())
        return region;
    parseRegionCycles(region.cycles, region.id(), query.value(0).toString());
    region.setActions(imageMapsActions(query.value(1), query.value(3)));
    region.setActionType(imageMapsInt(query.value(2)));
    region.setOrd(imageMapsInt(query.value(4)));
    return region;
}

// The columns of one row as a copy writes them, appended to values. They
// are fetched under maxRegionTextBytes, as the reader fetches them: a longer
// row is copied as the region the reader makes of it, without cycles or
// actions. False when the row could not be read for another reason.
bool imageMapsCopyValues(const QSqlDatabase &connection, qint64 rowId, QVariantList &values)
{
    SqliteLengthLimit bounded(connection, maxRegionTextBytes);
    QSqlQuery *read = bounded.isActive()
        ? KeptStatement::take(QSqlQuery(connection),
                              QStringLiteral("select region, action_id, action_type, action_group, ord\n"
                                             "from image_maps\nwhere id = ?;"))
        : nullptr;
    if (!read)
        return false;
    read->addBindValue(rowId);
    const bool found = read->exec() && read->next();
    if (found) {
        values << sqlTextValue(read->value(0).toString()) << sqlTextValue(read->value(1).toString())
               << imageMapsInt(read->value(2)) << sqlTextValue(read->value(3).toString())
               << imageMapsInt(read->value(4));
    }
    const bool tooLong = read->lastError().nativeErrorCode() == QString::number(SQLITE_TOOBIG);
    read->finish();
    if (found)
        return true;
    if (!tooLong)
        return false;
    values << sqlTextValue(QString()) << sqlTextValue(QString()) << 0 << sqlTextValue(QString()) << 0;
    return true;
}

// The rows of the item's map; false when the select failed.
bool imageMapsRead(int itemId, const QSqlDatabase &connection, QList<ImageMapRegion> &regions)
{
    regions.clear();
    if (!connection.isValid() || !connection.isOpen())
        return false;
    // The ids first (the primary key is always an integer), then each row.
    // Every picture of a page asks, most of them for no rows: the select is
    // kept prepared.
    QSqlQuery *query = KeptStatement::take(QSqlQuery(connection),
                                           QStringLiteral("select id from image_maps\nwhere image_id = ? order by id;"));
    if (!query)
        return false;
    query->addBindValue(itemId);
    if (!query->exec()) {
        query->finish();
        return false;
    }
    QList<qint64> rowIds;
    while (query->next())
        rowIds.append(query->value(0).toLongLong());
    query->finish();
    for (const qint64 rowId : qAsConst(rowIds))
        regions.append(imageMapsReadRow(connection, rowId));
    return true;
}

bool imageMapsHasRow(const QList<ImageMapRegion> &regions, int rowId)
{
    for (const ImageMapRegion &region : regions) {
        for (const ImageMapCycle &cycle : region.cycles) {
            if (cycle.regionId == rowId)
                return true;
        }
    }
    return false;
}

bool imageMapsHasKey(const QList<ImageMapRegion> &regions, int rowId, int index)
{
    for (const ImageMapRegion &region : regions) {
        for (const ImageMapCycle &cycle : region.cycles) {
            if (cycle.regionId == rowId && cycle.index == index)
                return true;
        }
    }
    return false;
}

int imageMapsIndexOfRow(const QList<ImageMapRegion> &stored, int rowId)
{
    for (int i = 0; i < stored.size(); ++i) {
        if (stored.at(i).id() == rowId)
            return i;
    }
    return -1;
}

// The row a region may keep: one of its cycles came from it, no earlier
// region took it and all its cycles from it stand at their old positions.
// 0 when the region needs a new row.
int imageMapsKeptRow(const ImageMapRegion &region, const QList<int> &taken)
{
    int candidate = 0;
    for (int i = region.cycles.size() - 1; i >= 0; --i) {
        const int rowId = region.cycles.at(i).regionId;
        if (rowId <= 0)
            continue;
        if (taken.contains(rowId))
            return 0;
        bool inPlace = true;
        for (int k = 0; k < region.cycles.size(); ++k) {
            const ImageMapCycle &cycle = region.cycles.at(k);
            if (cycle.regionId == rowId && cycle.index != k)
                inPlace = false;
        }
        if (inPlace)
            candidate = rowId;
    }
    return candidate;
}

// The references of every stored cycle in the region follow it to its
// position in row T (cycles of row T itself stay where they are).
bool imageMapsFollowCycles(TitleSavepoint &work, const ImageMapRegion &region, int rowId)
{
    for (int k = region.cycles.size() - 1; k >= 0; --k) {
        const ImageMapCycle &cycle = region.cycles.at(k);
        if (cycle.regionId <= 0 || cycle.regionId == rowId)
            continue;
        if (!VarnelFile::remapImageMapRef(work, rowId, k, cycle.regionId, cycle.index))
            return false;
    }
    return true;
}

// The columns of a kept row that differ from the region, with their values.
QString imageMapsChanges(const ImageMapRegion &region, const ImageMapRegion &stored,
                         QVariantList &values)
{
    QStringList assignments;
    if (region.text() != stored.text()) {
        assignments << QStringLiteral("region = ?");
        values << sqlTextValue(region.text());
    }
    if (actionIdsText(region.actions()) != actionIdsText(stored.actions())) {
        assignments << QStringLiteral("action_id = ?");
        values << sqlTextValue(actionIdsText(region.actions()));
    }
    if (region.actionType() != stored.actionType()) {
        assignments << QStringLiteral("action_type = ?");
        values << region.actionType();
    }
    if (actionGroupsText(region.actions()) != actionGroupsText(stored.actions())) {
        assignments << QStringLiteral("action_group = ?");
        values << sqlTextValue(actionGroupsText(region.actions()));
    }
    if (region.ord() != stored.ord()) {
        assignments << QStringLiteral("ord = ?");
        values << region.ord();
    }
    return assignments.join(QStringLiteral(", "));
}

bool imageMapsInsert(TitleSavepoint &work, int itemId, const ImageMapRegion &region, const QString &user,
                     const QByteArray &syncId, int &rowId)
{
    QSqlQuery insert;
    if (!work.run(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, action_group, "
                                 "ord, created_by, sync_id)\nvalues(?, ?, ?, ?, ?, ?, ?, ?);"),
                  {itemId, sqlTextValue(region.text()), sqlTextValue(actionIdsText(region.actions())),
                   region.actionType(), sqlTextValue(actionGroupsText(region.actions())), region.ord(),
                   sqlTextValue(user), syncIdValue(syncId)},
                  &insert))
        return false;
    rowId = imageMapsInt(insert.lastInsertId());
    return true;
}

// The connection a write runs on. On the open title only while it is
// writable, and the change is marked before anything is written.
bool imageMapsWriteConnection(VarnelFile *title, QSqlDatabase *db, QSqlDatabase &connection)
{
    connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    if (db)
        return true;
    if (!title->checkWritable())
        return false;
    title->setUnsaved(-1);
    return true;
}

// Steps 1 to 3 of a save: rows no cycle comes from go, references to
// cycles that are gone become NULL, keys that name no stored cycle are
// forgotten. S keeps the rows that stay.
bool imageMapsDropVanished(TitleSavepoint &work, QList<ImageMapRegion> &regions,
                           QList<ImageMapRegion> &stored)
{
    for (int i = stored.size() - 1; i >= 0; --i) {
        if (imageMapsHasRow(regions, stored.at(i).id()))
            continue;
        if (!VarnelFile::deleteImageMap(work, stored.at(i).id()))
            return false;
        stored.removeAt(i);
    }
    for (int i = stored.size() - 1; i >= 0; --i) {
        const ImageMapRegion &row = stored.at(i);
        for (int k = row.cycles.size() - 1; k >= 0; --k) {
            const ImageMapCycle &cycle = row.cycles.at(k);
            if (!imageMapsHasKey(regions, cycle.regionId, cycle.index)
                && !VarnelFile::remapImageMapRef(work, -1, -1, cycle.regionId, cycle.index))
                return false;
        }
    }
    for (int i = regions.size() - 1; i >= 0; --i) {
        for (int k = regions[i].cycles.size() - 1; k >= 0; --k) {
            ImageMapCycle &cycle = regions[i].cycles[k];
            if (cycle.index < 0)
                continue;
            const int at = imageMapsIndexOfRow(stored, cycle.regionId);
            if (at < 0 || stored.at(at).cycles.size() <= cycle.index) {
                cycle.regionId = -1;
                cycle.index = -1;
            }
        }
    }
    return true;
}

} // namespace

QString actionIdsText(const QList<ImageMapAction> &actions)
{
    return imageMapsJoined(actions, &ImageMapAction::id);
}

QString actionGroupsText(const QList<ImageMapAction> &actions)
{
    return imageMapsJoined(actions, &ImageMapAction::group);
}

QList<ImageMapRegion> VarnelFile::readImageMap(int itemId, QSqlDatabase *db)
{
    QList<ImageMapRegion> regions;
    imageMapsRead(itemId, VarnelFile::connectionFor(db), regions);
    return regions;
}

QList<int> VarnelFile::saveImageMap(int itemId, QList<ImageMapRegion> &regions, QSqlDatabase *db)
{
    // Any answer whose length differs from the regions' count says "not saved".
    const QList<int> notSaved = regions.isEmpty() ? QList<int>{0} : QList<int>();
    QSqlDatabase connection;
    if (!checkItemOwner(itemId, db) || !imageMapsWriteConnection(this, db, connection))
        return notSaved;
    const QList<ImageMapRegion> given = regions;
    TitleSavepoint work(connection, QStringLiteral("vq_save_image_map"));
    QList<ImageMapRegion> stored;
    if (!work.ok() || !imageMapsRead(itemId, connection, stored))
        return notSaved;
    const QString user = currentUser();
    QList<int> result;
    QList<int> kept;
    bool ok = imageMapsDropVanished(work, regions, stored);
    for (int i = 0; ok && i < regions.size(); ++i) {
        const int rowId = imageMapsKeptRow(regions.at(i), result);
        if (rowId > 0) {
            kept.append(i);
            result.append(rowId);
            continue;
        }
        int newRow = 0;
        ok = imageMapsInsert(work, itemId, regions.at(i), user, QByteArray(), newRow) && newRow > 0
            && imageMapsFollowCycles(work, regions.at(i), newRow);
        result.append(newRow);
    }
    for (int n = 0; ok && n < kept.size(); ++n) {
        const ImageMapRegion &region = regions.at(kept.at(n));
        const int rowId = result.at(kept.at(n));
        const int at = imageMapsIndexOfRow(stored, rowId);
        QVariantList values;
        const QString changes = imageMapsChanges(region, stored.at(at), values);
        if (!changes.isEmpty()) {
            values << rowId;
            ok = work.run(QStringLiteral("update image_maps set ") + changes + QStringLiteral(" where id = ?;"),
                          values);
        }
        ok = ok && imageMapsFollowCycles(work, region, rowId);
        stored.removeAt(at);
    }
    for (int i = stored.size() - 1; ok && i >= 0; --i)
        ok = work.run(QStringLiteral("delete from image_maps where id = ?;"), {stored.at(i).id()});
    if (!ok)
        work.fail(QStringLiteral("no new row"));
    if (!work.finish()) {
        regions = given;
        return notSaved;
    }
    return result;
}

bool VarnelFile::checkImageMapOwner(int rowId, QSqlDatabase *db)
{
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    QString owner;
    if (connection.isValid() && connection.isOpen()) {
        QSqlQuery query(connection);
        if (execBound(query, QStringLiteral("select created_by from image_maps where id = ?;"), {rowId})
            && query.next())
            owner = query.value(0).toString();
    }
    if (owner.isEmpty() || owner == currentUser())
        return true;
    if (!quiet)
        prompts::information(prompts::dialogParent(), tr("Chyba"),
                             tr("Obrázkovou mapu vlastní jiný uživatel, změny nebudou uloženy."),
                             QMessageBox::Ok);
    return false;
}

int VarnelFile::insertImageMapRow(int itemId, const ImageMapRegion &region, QSqlDatabase *db,
                                  const QByteArray &syncId)
{
    if (!checkItemOwner(itemId, db))
        return -1;
    QSqlDatabase connection;
    if (!imageMapsWriteConnection(this, db, connection))
        return -1;
    TitleSavepoint work(connection, QStringLiteral("vq_insert_map_row"));
    int rowId = 0;
    imageMapsInsert(work, itemId, region, currentUser(), syncId, rowId);
    return work.finish() ? rowId : -1;
}

bool VarnelFile::updateImageMapRow(const ImageMapRegion &region, QSqlDatabase *db)
{
    if (!checkImageMapOwner(region.id(), db))
        return false;
    QSqlDatabase connection;
    if (!imageMapsWriteConnection(this, db, connection))
        return false;
    QSqlQuery query(connection);
    return execBound(query,
                         QStringLiteral("update image_maps set\nregion = ?, action_id = ?, action_type = ?, "
                                        "action_group = ?, ord = ?\nwhere id = ?;"),
                         {sqlTextValue(region.text()), sqlTextValue(actionIdsText(region.actions())),
                          region.actionType(), sqlTextValue(actionGroupsText(region.actions())), region.ord(),
                          region.id()});
}

bool VarnelFile::deleteImageMapRow(int rowId, QSqlDatabase *db)
{
    if (!checkImageMapOwner(rowId, db))
        return false;
    QSqlDatabase connection;
    if (!imageMapsWriteConnection(this, db, connection))
        return false;
    TitleSavepoint work(connection, QStringLiteral("vq_delete_map_row"));
    deleteImageMap(work, rowId);
    return work.finish();
}

bool VarnelFile::copyImageMap(int sourceId, int targetId)
{
    QSqlDatabase connection;
    if (!imageMapsWriteConnection(this, nullptr, connection))
        return false;
    QSqlQuery *read = KeptStatement::take(QSqlQuery(connection),
                                          QStringLiteral("select id from image_maps\nwhere image_id = ? order by id;"));
    if (!read)
        return false;
    read->addBindValue(sourceId);
    if (!read->exec()) {
        read->finish();
        return false;
    }
    QList<qint64> rowIds;
    while (read->next())
        rowIds.append(read->value(0).toLongLong());
    read->finish();
    // The rows are read to the end before the first copy is written.
    QList<QVariantList> rows;
    for (const qint64 rowId : qAsConst(rowIds)) {
        QVariantList row{targetId};
        if (!imageMapsCopyValues(connection, rowId, row))
            return false;
        rows.append(row);
    }
    TitleSavepoint work(connection, QStringLiteral("vq_copy_image_map"));
    // The copies have no owner: every user may change them later.
    for (const QVariantList &row : qAsConst(rows)) {
        work.run(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                "action_group, ord, sync_id)\nvalues (?, ?, ?, ?, ?, ?, ?);\n"),
                 row + QVariantList{syncIdValue(QByteArray())});
    }
    return work.finish();
}

void VarnelFile::moveImageMaps(int sourceId, int targetId)
{
    if (!checkItemOwner(sourceId) || !checkItemOwner(targetId))
        return;
    QSqlDatabase connection;
    if (!imageMapsWriteConnection(this, nullptr, connection))
        return;
    QSqlQuery query(connection);
    execBound(query, QStringLiteral("update image_maps set image_id = ? where image_id = ?;"),
                  {targetId, sourceId});
}

bool VarnelFile::removeImageMapTarget(QList<int> &imageIds, QSqlQuery &query, int targetId, bool group)
{
    QList<int> changed = imageIds;
    TitleSavepoint work(query, QStringLiteral("vq_map_target"));
    if (!removeImageMapTarget(changed, work, targetId, group) || !work.finish())
        return false;
    imageIds = changed;
    return true;
}

bool VarnelFile::removeImageMapTarget(QList<int> &imageIds, TitleSavepoint &work, int targetId, bool group)
{
    const QString target = QString::number(targetId);
    QSqlQuery find;
    if (!work.run(QStringLiteral("select id, image_id, action_id, action_group from image_maps\n"
                                 " where ','||action_id||',' like ?;"),
                  {QString(QStringLiteral("%,") + target + QStringLiteral(",%"))}, &find))
        return false;
    struct Changed {
        int rowId;
        QString ids;
        QString groups;
    };
    QList<Changed> changed;
    QList<int> images = imageIds;
    // Read to the end before the first write.
    while (find.next()) {
        QStringList ids = find.value(2).toString().split(QLatin1Char(','));
        QStringList groups = find.value(3).toString().split(QLatin1Char(','));
        bool removed = false;
        for (int i = ids.size() - 1; i >= 0; --i) {
            if (ids.at(i) != target)
                continue;
            const bool hasGroup = i < groups.size();
            const QString entry = hasGroup ? groups.at(i) : QString();
            const bool drop = group ? entry == QLatin1String("1")
                                    : (!hasGroup || entry == QLatin1String("0") || entry == QLatin1String("2"));
            if (!drop)
                continue;
            ids.removeAt(i);
            if (hasGroup)
                groups.removeAt(i);
            removed = true;
        }
        if (!removed)
            continue;
        changed.append({imageMapsInt(find.value(0)), ids.join(QLatin1Char(',')), groups.join(QLatin1Char(','))});
        const int imageId = imageMapsInt(find.value(1));
        if (!images.contains(imageId))
            images.append(imageId);
    }
    find.finish();
    for (int i = changed.size() - 1; i >= 0; --i) {
        if (!work.run(QStringLiteral("update image_maps set action_id = ?, action_group = ?\n where id = ?;"),
                      {sqlTextValue(changed.at(i).ids), sqlTextValue(changed.at(i).groups),
                       changed.at(i).rowId}))
            return false;
    }
    imageIds = images;
    return true;
}

bool VarnelFile::deleteImageMap(TitleSavepoint &work, int rowId)
{
    const QString row = QString::number(rowId);
    // The row's references go with it: the id alone or followed by "#".
    return work.run(QStringLiteral("update items set im_id = NULL where im_id = ? or im_id like ?;"),
                    {row, QString(row + QStringLiteral("#%"))})
        && work.run(QStringLiteral("delete from image_maps where id = ?;"), {rowId});
}

bool VarnelFile::deleteImageMapsOfImage(TitleSavepoint &work, int itemId)
{
    QSqlQuery select;
    if (!work.run(QStringLiteral("select id from image_maps where image_id = ?;"), {itemId}, &select))
        return false;
    QList<int> rows;
    while (select.next())
        rows.append(imageMapsInt(select.value(0)));
    select.finish();
    for (const int rowId : qAsConst(rows)) {
        if (!deleteImageMap(work, rowId))
            return false;
    }
    return true;
}

bool VarnelFile::remapImageMapRef(TitleSavepoint &work, int newRowId, int newCycle, int oldRowId,
                                  int oldCycle)
{
    QVariant value;   // null: the cycle is gone
    if (newCycle >= 0) {
        QString text;
        if (newRowId > 0) {
            text = QString::number(newRowId);
            if (newCycle > 0)
                text += QLatin1Char('#') + QString::number(newCycle);
        }
        value = sqlTextValue(text);
    }
    const QString oldKey = QString::number(oldRowId) + QLatin1Char('#') + QString::number(oldCycle);
    // Cycle 0 is named both ways.
    if (oldCycle == 0)
        return work.run(QStringLiteral("update items set im_id = ? where im_id = ? or im_id = ?;"),
                        {value, oldKey, QString::number(oldRowId)});
    return work.run(QStringLiteral("update items set im_id = ? where im_id = ?;"), {value, oldKey});
}

} // namespace vq
