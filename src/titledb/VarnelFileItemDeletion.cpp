// Deleting items with everything that refers to them: their image maps, the
// entries of other maps' action lists and the links of questions and answers.

#include "titledb/VarnelFile.h"

#include "titledb/ItemKinds.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleSavepoint.h"

#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

// Removes items rows together with what refers to them and announces each removal once the
// database work has succeeded. deleteItem checks the owner first, while deleteOwnPageItems selects
// rows by their creator; both then go through the same removeItemRow, whose savepoint encloses the
// inner step that runs the statements. Signals and the change mark belong to the title's own
// connection: with a db passed in, only rows change.
bool VarnelFile::deleteItem(int id, QSqlDatabase *db)
{
    if (!checkItemOwner(id, db))
        return false;
    QString type;
    return removeItemRow(id, db, 0, type);
}

bool VarnelFile::removeItemRow(int id, QSqlDatabase *db, int pageId, QString &type)
{
    QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    if (!db && !checkWritable())
        return false;
    // This read has to come before the delete, because page and type are gone with the row. A
    // caller that knows both spares it; with a db they stay unfilled, since nothing is announced.
    if (!db && (pageId == 0 || type.isEmpty())) {
        QSqlQuery query(connection);
        if (!execBound(query, QStringLiteral("select pg_id, type from items where id=?;"), {id}) || !query.next())
            return false;
        pageId = query.value(0).toInt();
        type = query.value(1).toString();
    }
    TitleSavepoint work(connection, QStringLiteral("vq_remove_item_row"));
    QList<int> imageIds;
    if (!removeItemRow(work, id, imageIds) || !work.finish())
        return false;
    if (!db)
        itemRowRemoved(id, pageId, type, imageIds);
    return true;
}

bool VarnelFile::removeItemRow(TitleSavepoint &work, int id, QList<int> &imageIds)
{
    // The rows that refer to the item go with it, or, when one statement
    // fails, none of the item's rows changes and the caller's work fails.
    // After a failed statement the later ones are not run.
    TitleSavepoint step(work, QStringLiteral("vq_remove_item"));
    // Gathered in a copy, so that the caller's list is unchanged when the step fails.
    QList<int> changed = imageIds;
    deleteImageMapsOfImage(step, id);
    step.run(QStringLiteral("delete from items\nwhere id = ?;"), {id});
    removeImageMapTarget(changed, step, id, false);
    step.run(QStringLiteral("update questions\nset item_id = NULL\nwhere item_id = ?;"), {id});
    step.run(QStringLiteral("update answers\nset item_id = NULL\nwhere item_id = ?;"), {id});
    if (!step.finish())
        return false;
    imageIds = changed;
    return true;
}

void VarnelFile::itemRowRemoved(int id, int pageId, const QString &type, const QList<int> &imageIds)
{
    setUnsaved(pageId);
    emit TitleChanges::instance()->itemRemoved(id);
    reloadImageMaps(imageIds);
    if (type == itemkind::jump)
        emit TitleChanges::instance()->itemListsChanged();
}

void VarnelFile::reloadImageMaps(const QList<int> &imageIds)
{
    for (const int imageId : imageIds)
        emit TitleChanges::instance()->imageMapChanged(imageId);
}

bool VarnelFile::deleteOwnPageItems(int pageId)
{
    QSqlDatabase connection = VarnelFile::connectionFor(nullptr);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QSqlQuery query(connection);
    // An item with an empty or null created_by counts as the user's own.
    if (!query.prepare(QStringLiteral("select id, type from items where pg_id = ?"
                                      "   and ifnull(created_by, '') in ('', ?);")))
        return false;
    query.addBindValue(pageId);
    query.addBindValue(sqlTextValue(currentUser()));
    if (!query.exec())
        return false;
    QList<QPair<int, QString>> own;
    while (query.next())
        own.append(qMakePair(query.value(0).toInt(), query.value(1).toString()));
    // The select is finished before the first delete, so none runs over rows being removed.
    query.finish();

    emit TitleChanges::instance()->itemListsHeld();
    bool ok = true;
    // Each item has its own savepoint: the first failure ends the loop, and the items removed
    // before it stay removed.
    for (int i = own.size() - 1; ok && i >= 0; --i)
        ok = removeItemRow(own.at(i).first, nullptr, pageId, own[i].second);
    // Reached after a failure too, so the lists are not left held.
    emit TitleChanges::instance()->itemListsReleased();
    return ok;
}

} // namespace vq
