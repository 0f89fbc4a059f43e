// Deleting items with everything that refers to them: their image maps, the
// entries of other maps' action lists and the links of questions and answers.

#include "titledb/VarnelFile.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/SqlSavepoint.h"
#include "titledb/SqlText.h"

#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

bool itemDeletionExec(QSqlQuery &query, const QString &sql, int id)
{
    if (!query.prepare(sql))
        return false;
    query.addBindValue(id);
    return query.exec();
}

// The rows that refer to the item go with it, all in one step; the image
// items whose maps lost the item are added to imageIds.
bool itemDeletionSteps(QSqlQuery &query, int id, QList<int> &imageIds)
{
    SqlSavepoint step(query);
    const bool ok = step.isOpen() && VarnelFile::deleteItemImageMaps(query, id)
        && itemDeletionExec(query, QStringLiteral("delete from items\nwhere id = ?;"), id)
        && VarnelFile::removeImageMapTarget(imageIds, query, id, false)
        && itemDeletionExec(query, QStringLiteral("update questions\nset item_id = NULL\nwhere item_id = ?;"), id)
        && itemDeletionExec(query, QStringLiteral("update answers\nset item_id = NULL\nwhere item_id = ?;"), id);
    return ok && step.release();
}

} // namespace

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
    QSqlQuery query(connection);
    if (!db && (pageId == 0 || type.isEmpty())) {
        if (!itemDeletionExec(query, QStringLiteral("select pg_id, type from items where id=?;"), id)
            || !query.next())
            return false;
        pageId = query.value(0).toInt();
        type = query.value(1).toString();
        query.finish();
    }
    QList<int> imageIds;
    if (!itemDeletionSteps(query, id, imageIds))
        return false;
    if (db)
        return true;
    setUnsaved(pageId);
    if (MainWindow::exists()) {
        MainWindow *window = MainWindow::instance();
        window->itemRemoved(id);
        for (const int imageId : qAsConst(imageIds))
            window->reloadImageMap(imageId);
    }
    if (type == QLatin1String("jump"))
        PreviewDock::refreshCatLists();
    return true;
}

bool VarnelFile::deleteOwnPageItems(int pageId)
{
    QSqlDatabase connection = VarnelFile::connectionFor(nullptr);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select id, type from items where pg_id = ?   and (created_by is null "
                                      "or created_by = '' or created_by = ?);")))
        return false;
    query.addBindValue(pageId);
    query.addBindValue(sqlTextValue(currentUser()));
    if (!query.exec())
        return false;
    QList<QPair<int, QString>> own;
    while (query.next())
        own.append(qMakePair(query.value(0).toInt(), query.value(1).toString()));
    query.finish();

    PreviewDock::holdCatListRefresh();
    bool ok = true;
    for (int i = own.size() - 1; ok && i >= 0; --i)
        ok = removeItemRow(own.at(i).first, nullptr, pageId, own[i].second);
    PreviewDock::releaseCatListRefresh();
    return ok;
}

} // namespace vq
