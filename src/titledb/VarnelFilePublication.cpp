// Who made the rows of the open title, and handing the title over to one
// author (publication) and back (restoration).

#include "titledb/VarnelFile.h"

#include "app/UserPref.h"
#include "app/Prompts.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitlePreference.h"
#include "titledb/TitleSavepoint.h"
#include "users/SessionUser.h"

#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// An items row that restoration removes.
struct PublicationItem
{
    int id;
    int pageId;
    QString type;
    // The image items whose maps lost the item.
    QList<int> imageIds;
};

void publicationClearStrokes()
{
    if (FreeHandScene *scene = shownpage::scene())
        scene->clearFreeHandStrokes();
}

} // namespace

QMultiMap<QString, QString> VarnelFile::otherAuthors()
{
    if (!otherAuthorsLoaded) {
        otherAuthorsLoaded = true;
        otherAuthorsMap.clear();
        const QString login = sessionuser::login();
        QSqlQuery query(connectionFor(nullptr));
        if (query.prepare(QStringLiteral("select distinct created_by, type from items where ifnull(created_by, '') <> ''"
                                         "   and created_by <> 'Anonymous'"
                                         "   and created_by <> ?   and type <> 'freehand';"))) {
            query.addBindValue(sqlTextValue(login));
            if (query.exec()) {
                while (query.next())
                    otherAuthorsMap.insert(query.value(0).toString(), query.value(1).toString());
            }
        }
    }
    return otherAuthorsMap;
}

bool VarnelFile::publishTitle(const QString &user)
{
    if (!database || !checkWritable())
        return false;
    const QVariant owner = sqlTextValue(user);
    TitleSavepoint work(*database, QStringLiteral("vq_publish_title"));
    work.run(QStringLiteral("delete from items where type = 'freehand';"));
    for (const char *table : {"pages", "items", "item_groups", "image_maps", "photo_albums"})
        work.run(QStringLiteral("update %1 set created_by = ?;").arg(QLatin1String(table)), {owner});
    work.run(QStringLiteral("update preferences set created_by = '';"));
    // The publisher's quick-launch buttons are switched on in the title; a
    // key that another user owned keeps its value.
    const QStringList parts = storedUserPref().split(QLatin1Char('#'));
    for (const QString &key : parts) {
        if (!work.ok() || !key.startsWith(QLatin1String("qp")))
            continue;
        const TitlePreference *preference = preferenceCache.value(key, nullptr);
        if (preference && !preference->createdBy.isEmpty() && preference->createdBy != currentUser())
            continue;
        if (!setPreference(key, QStringLiteral("1")))
            work.fail(lastError().text());
    }
    work.run(QStringLiteral("update preferences set created_by = ?;"), {owner});
    work.run(QStringLiteral("update items set ignore_move = 1 where ifnull(locked_by, '') = '';"));
    work.run(QStringLiteral("update item_groups set ignore_move = 1 where locked = 0;"));
    work.run(QStringLiteral("update documents set created_by = ?, created_on = datetime('now'), updated_on = null;"),
             {owner});
    work.run(QStringLiteral("delete from users;\n"));
    if (!work.finish()) {
        readPreferences();
        if (!quiet)
            prompts::critical(prompts::dialogParent(), tr("Chyba"),
                              tr("Titul se nepodařilo vypublikovat.") + QLatin1Char('\n') + work.reason(),
                              QMessageBox::Ok);
        return false;
    }
    setUnsaved(-1);
    publicationClearStrokes();
    reloadDocument();
    reloadPageCache();
    readPreferences();
    return commitChanges();
}

bool VarnelFile::restorePublication()
{
    // Only a title with a named publisher can be restored.
    if (!database || document_.createdBy.isEmpty() || !checkWritable())
        return false;
    const QVariant publisher = sqlTextValue(document_.createdBy);
    TitleSavepoint work(*database, QStringLiteral("vq_restore_publication"));
    QSqlQuery select;
    QList<PublicationItem> removed;
    if (work.run(QStringLiteral("select id, pg_id, type from items where type = 'freehand'"
                                "    or ifnull(created_by, '') <> ?;"),
                 {publisher}, &select)) {
        while (select.next())
            removed.append({select.value(0).toInt(), select.value(1).toInt(), select.value(2).toString(), {}});
        select.finish();
    }
    for (int i = removed.size() - 1; i >= 0 && work.ok(); --i)
        removeItemRow(work, removed.at(i).id, removed[i].imageIds);
    work.run(QStringLiteral("delete from pages where ifnull(created_by, '') <> ?;"),
             {publisher});
    if (!work.finish()) {
        if (!quiet)
            prompts::critical(prompts::dialogParent(), tr("Chyba"),
                              tr("Vypublikovaný stav titulu se nepodařilo obnovit.") + QLatin1Char('\n')
                                  + work.reason(),
                              QMessageBox::Ok);
        return false;
    }
    // The rows are gone: the window, the lists and the maps follow.
    publicationClearStrokes();
    emit TitleChanges::instance()->itemListsHeld();
    for (int i = removed.size() - 1; i >= 0; --i) {
        const PublicationItem &item = removed.at(i);
        itemRowRemoved(item.id, item.pageId, item.type, item.imageIds);
    }
    emit TitleChanges::instance()->itemListsReleased();
    setUnsaved(-1);
    reloadPageCache();
    return commitChanges();
}

} // namespace vq
