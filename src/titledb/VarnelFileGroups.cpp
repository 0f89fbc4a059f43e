// Item groups of the open title or of another title file: creating a group
// from items, the group owner check, its column setters and its deletion.

#include "titledb/VarnelFile.h"

#include "titledb/SqlText.h"
#include "titledb/SyncId.h"
#include "titledb/TitleSavepoint.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <climits>

namespace vq {

namespace {

// The page of the first member item, -1 when the group has none.
int groupFirstMemberPage(const QSqlDatabase &connection, int groupId)
{
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select pg_id from items where group_id=?;")))
        return -1;
    query.addBindValue(groupId);
    if (!query.exec() || !query.next())
        return -1;
    bool ok = false;
    const int pageId = query.value(0).toInt(&ok);
    return ok ? pageId : 0;
}

// One column of a group row under the owner check. On the open title the
// change is marked before the statement, or, for a change the page preview
// shows (memberPage), after it succeeded, on the page of a member item.
// True when the statement ran.
bool groupColumnSet(VarnelFile *title, int groupId, const char *column, const QVariant &value,
                    QSqlDatabase *db, bool memberPage)
{
    if (!title->checkGroupOwner(groupId, db))
        return false;
    if (!db) {
        if (!title->checkWritable())
            return false;
        if (!memberPage)
            title->setUnsaved(-1);
    }
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    QSqlQuery query(connection);
    const bool written = execBound(
        query, QStringLiteral("update item_groups\nset %1 = ?\nwhere id = ?;").arg(QLatin1String(column)),
        {value, groupId});
    if (written && !db && memberPage)
        title->setUnsaved(groupFirstMemberPage(connection, groupId));
    return written;
}

} // namespace

int VarnelFile::insertWithMembers(const QSqlDatabase &connection, const QString &insertSql,
                                  const QVariantList &values, const QString &memberUpdate,
                                  const QList<int> &itemIds)
{
    TitleSavepoint work(connection, QStringLiteral("vq_new_collection"));
    const qint64 newId = work.runInsert(insertSql, values);
    if (newId < 1 || newId > INT_MAX) {
        work.fail(QStringLiteral("no new row"));
        return 0;
    }
    for (const int itemId : itemIds)
        work.run(memberUpdate, {newId, itemId});
    return work.finish() ? int(newId) : 0;
}

int VarnelFile::createGroup(const QList<int> &itemIds, int layer, bool deactivated, bool ignoreMove,
                            const QString &name, const QString &script, QSqlDatabase *db,
                            const QByteArray &syncId)
{
    if (!db) {
        if (!checkWritable())
            return 0;
        setUnsaved(-1);
    }
    // A failed insert makes no group: no item is put into a group 0.
    return insertWithMembers(connectionFor(db),
                             QStringLiteral("insert into item_groups(name, layer, deactivated, ignore_move, "
                                            "script, created_by, sync_id)\nvalues(?, ?, ?, ?, ?, ?, ?);"),
                             {sqlTextValue(name), layer, deactivated ? 1 : 0, ignoreMove ? 1 : 0,
                              sqlTextValue(script), sqlTextValue(currentUser()), syncIdValue(syncId)},
                             QStringLiteral("update items\nset group_id = ?\nwhere id = ?;"), itemIds);
}

bool VarnelFile::checkGroupOwner(int groupId, QSqlDatabase *db)
{
    const QString owner = getGroupOwner(groupId, db);
    if (owner.isEmpty() || owner == currentUser())
        return true;
    // Refusals on sub-pages stay silent.
    if (pageSub(activePageId_).isEmpty())
        warnNotOwner(tr("Skupinu vlastní jiný uživatel, změny nebudou uloženy."));
    return false;
}

bool VarnelFile::setGroupScript(int groupId, const QString &script, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "script", sqlTextValue(script), db, false);
}

bool VarnelFile::setGroupIgnoreMove(int groupId, bool ignoreMove, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "ignore_move", ignoreMove ? 1 : 0, db, false);
}

bool VarnelFile::setGroupLocked(int groupId, bool locked, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "locked", locked ? 1 : 0, db, false);
}

bool VarnelFile::setGroupDeactivated(int groupId, bool deactivated, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "deactivated", deactivated ? 1 : 0, db, false);
}

bool VarnelFile::setGroupName(int groupId, const QString &name, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "name", sqlTextValue(name), db, false);
}

bool VarnelFile::setGroupHidden(int groupId, bool visible, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "hidden", visible ? 0 : 1, db, true);
}

bool VarnelFile::setGroupLayer(int groupId, int layer, QSqlDatabase *db)
{
    return groupColumnSet(this, groupId, "layer", layer, db, true);
}

bool VarnelFile::deleteGroupRows(QList<int> &imageIds, QSqlQuery &query, int groupId)
{
    // Members, row and map targets go together or not at all: members never
    // leave a group whose row stays.
    TitleSavepoint work(query, QStringLiteral("vq_delete_group"));
    work.run(QStringLiteral("update items\nset group_id = NULL\nwhere group_id = ?;"), {groupId});
    work.run(QStringLiteral("delete from item_groups\nwhere id = ?;"), {groupId});
    QList<int> changed = imageIds;
    removeImageMapTarget(changed, work, groupId, true);
    if (!work.finish())
        return false;
    imageIds = changed;
    return true;
}

bool VarnelFile::deleteGroup(int groupId, QSqlDatabase *db)
{
    if (!checkGroupOwner(groupId, db))
        return false;
    if (!db && !checkWritable())
        return false;
    QSqlQuery query(connectionFor(db));
    QList<int> imageIds;
    if (!deleteGroupRows(imageIds, query, groupId))
        return false;
    if (!db) {
        setUnsaved(-1);
        reloadImageMaps(imageIds);
    }
    groupDetailStates.remove(groupId);
    return true;
}

} // namespace vq
