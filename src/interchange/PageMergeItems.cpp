// The content of one merged page: its properties and letters, the deletion
// of target items and groups the source no longer has, groups, albums and
// items, the ids inside copied texts and the page preview.

#include "interchange/PageMerge.h"
#include "interchange/PageMergeItemsRun.h"
#include "interchange/PageMergeLogin.h"

#include "imagemap/ImageMapRegion.h"
#include "interchange/ItemFileCopier.h"
#include "interchange/SourceTitle.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QSqlDatabase>

#include <algorithm>

namespace vq {

namespace {

// Shares the "vq::PageMerge" translation context with the other parts of the merge; messages with
// %1 are translated first and get their argument afterwards.
QString mergeItemsText(const char *text)
{
    return QCoreApplication::translate("vq::PageMerge", text);
}

// A text that reads as one decimal integer.
bool mergeItemsDecimal(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

int PageMerge::lastIndexOfItem(const FileItem &item, const QList<FileItem> &list)
{
    return lastIndexOfSameRow(item, list);
}

// Filtered-out items are skipped before anything is recorded, so their regions count for nothing
// and their group or album counts only if a handled item shares it. The engine is used just for
// its user map.
void PageMerge::collectChangedOwners(QMap<QString, int> &owners, QList<QString> &unknownTypes,
                                     const QHash<QString, int> *typeFilter, const PageMerge *engine,
                                     const QDateTime &changedFrom, const QDateTime &changedTo, int pageId,
                                     QSqlDatabase *sourceDb)
{
    // The map serves as a set: a second change by the same owner overwrites the same key with 1.
    // Item, region, group and album audits all pass through this one test.
    const auto record = [&](const AuditItems &row) {
        const QString key = ownerKey(row.createdBy);
        if (engine->userMap.contains(key) && row.changedBetween(changedFrom, changedTo))
            owners.insert(key, 1);
    };
    // Many items can share one group or album; these lists make its audit be read once per page.
    QList<int> groupsSeen;
    QList<int> albumsSeen;
    for (const FileItem &item : VarnelFile::readItems(-1, pageId, QString(), QString(), QString(), sourceDb)) {
        if (typeFilter) {
            const auto entry = typeFilter->constFind(item.type);
            if (entry == typeFilter->constEnd()) {
                if (!unknownTypes.contains(item.type))
                    unknownTypes.append(item.type);
                continue;
            }
            if (entry.value() == 0)
                continue;
        }
        record(item);
        for (const ImageMapRegion &region : VarnelFile::readImageMap(item.id, sourceDb)) {
            AuditItems audit;
            if (VarnelFile::readAudit(audit, region.id(), QStringLiteral("image_maps"), sourceDb))
                record(audit);
        }
        AuditItems audit;
        if (item.groupId > 0 && !groupsSeen.contains(item.groupId)) {
            groupsSeen.append(item.groupId);
            if (VarnelFile::readAudit(audit, item.groupId, QStringLiteral("item_groups"), sourceDb))
                record(audit);
        }
        if (item.albumId > 0 && !albumsSeen.contains(item.albumId)) {
            albumsSeen.append(item.albumId);
            if (VarnelFile::readAudit(audit, item.albumId, QStringLiteral("photo_albums"), sourceDb))
                record(audit);
        }
    }
}

// The order of the steps carries the result. Source items are read before deletion, which compares
// against them; target items are read after it, so no deleted row is taken for a counterpart.
// Groups are mapped before items, which need their target ids, while new groups and albums come
// after items, because they are created from finished member ids. The first error ends the page,
// leaving earlier writes in the open transaction.
QString PageMerge::mergeItems(const ImportVQBalancedSortTreePage &sourcePage,
                              const ImportVQBalancedSortTreePage &targetPage, bool subPage)
{
    ItemsRun run;
    run.s = sourcePage;
    run.t = targetPage;
    run.subPage = subPage;
    QSqlDatabase *sourceConnection = sourceDb();

    QString error = mergePageProperties(run);
    if (!error.isEmpty())
        return error;

    // Letters come as a pair. An empty first string means the source has none, and the target's
    // letters then stay as they are. This step does not depend on the owner and period test of the
    // page properties.
    const QStringList letters = VarnelFile::getLetterCoords(run.s.id, sourceConnection);
    if (letters.size() == 2 && !letters.at(0).isEmpty()
        && file->setLetterCoords(letters.at(0), letters.at(1), run.t.id, target) < 0)
        return mergeItemsText("Nepodařilo se zapsat písmena stránky.");

    run.sourceItems = VarnelFile::readItems(-1, run.s.id, QString(), QString(), QString(), sourceConnection);

    if (deleting) {
        error = deleteTargetItems(run);
        if (!error.isEmpty())
            return error;
    }
    // Read again after the deletions: deleteTargetGroups uses this list to see which groups still
    // have members, and mergeOneItem to find counterparts.
    run.targetItems = VarnelFile::readItems(-1, run.t.id, QString(), QString(), QString(), target);
    if (deleting) {
        error = deleteTargetGroups(run);
        if (!error.isEmpty())
            return error;
    }
    error = mapSourceGroups(run);
    if (!error.isEmpty())
        return error;

    // OCR items name the items they read: those are in the item map first.
    for (const bool ocrPass : {false, true}) {
        for (const FileItem &row : run.sourceItems) {
            if ((row.type == itemkind::ocr) != ocrPass)
                continue;
            // Works on a copy, because mergeOneItem overwrites the group, album, src and id with
            // target values. The rows in sourceItems must keep their source ids, by which
            // createPlannedGroups and createPlannedAlbums find the members.
            FileItem item = row;
            error = mergeOneItem(run, item);
            if (!error.isEmpty())
                return error;
        }
    }
    error = createPlannedGroups(run);
    if (error.isEmpty())
        error = createPlannedAlbums(run);
    if (!error.isEmpty())
        return error;

    error = mergeImageMaps(run);
    if (!error.isEmpty())
        return error;

    // Copied texts may name items or groups that were handled later than the text itself, so their
    // ids are translated only now, when the item and group maps for this page are filled.
    if (!remapItemIdRefs(run.idRefs, run.groupScripts, itemMap, run.groupMap, file, target))
        return mergeItemsText("Nepodařilo se přepsat čísla položek a skupin v kopírovaných textech.");

    // Sub-pages are left out here. For a top-level page, mode 4 takes over the source's preview if
    // it has one; otherwise a page whose look changed loses its old preview, so that no outdated
    // picture stays.
    if (!run.subPage) {
        const QPixmap preview = mode == 4 ? VarnelFile::getPagePreview(run.s.id, sourceConnection) : QPixmap();
        if (!preview.isNull() && preview.width() > 0 && preview.height() > 0) {
            if (!file->setPagePreview(run.t.id, preview, target))
                return mergeItemsText("Nepodařilo se uložit náhled stránky.");
        } else if (run.pageChanged && !VarnelFile::deletePagePreview(run.t.id, target)) {
            return mergeItemsText("Nepodařilo se smazat náhled stránky.");
        }
    }
    return QString();
}

// Writes just the properties that differ, and only if the source page belongs to a mapped user and
// changed within the period. The first failed setter turns written false, which short-circuits all
// later ones and gives a single error at the end.
QString PageMerge::mergePageProperties(ItemsRun &run)
{
    const ImportVQBalancedSortTreePage &s = run.s;
    const ImportVQBalancedSortTreePage &t = run.t;
    if (!isMappedSource(s) || !changed(s))
        return QString();
    PageMergeLogin as(file, loginFor(s));
    // A page the login may not change is passed over, as the owner check says.
    if (!file->checkPageOwnerIn(t.id, target))
        return QString();
    bool written = true;
    if (s.name != t.name)
        written = file->setPageName(t.id, s.name, target);
    // Grid, scale with unit, and size mark the page as changed, which makes mergeItems drop the
    // old preview. A new name, category or icon does not: renaming a page alone keeps its preview.
    if (written && s.gridType != t.gridType) {
        written = file->setPageGridType(t.id, s.gridType, target);
        run.pageChanged = true;
    }
    if (written && s.exc != t.exc)
        written = file->setPageExc(t.id, s.exc, target);
    if (written && s.hidden != t.hidden)
        written = file->setPageHidden(t.id, s.hidden, target);
    if (written && s.catId != t.catId)
        written = file->setPageCategory(t.id, s.catId, target);
    if (written && s.icon != t.icon)
        written = file->setPageIconData(t.id, s.icon, target);
    if (written && (s.scale != t.scale || s.unit != t.unit)) {
        written = file->setPageScaleUnit(t.id, s.scale, s.unit, target);
        run.pageChanged = true;
    }
    if (written && (s.width != t.width || s.height != t.height || s.fitHeight != t.fitHeight)) {
        written = file->setPageSize(t.id, s.width, s.height, s.fitHeight, target);
        run.pageChanged = true;
    }
    return written ? QString() : mergeItemsText("Nepodařilo se zapsat vlastnosti stránky.");
}

// An item goes only if it passes every test: a type handled by the filter, a mapped owner,
// creation within the deletion period, no counterpart among the source items and no image-map
// region that holds it back. Along the way it collects the groups that deleteTargetGroups will
// look at next.
QString PageMerge::deleteTargetItems(ItemsRun &run)
{
    for (const FileItem &x : VarnelFile::readItems(-1, run.t.id, QString(), QString(), QString(), target)) {
        // An unlisted type reads as 0 here and is left alone, like one switched off; it is not
        // recorded as unknown at this point.
        if (typeFilter && typeFilter->value(x.type, 0) == 0)
            continue;
        bool groupDeletable = false;
        // Judges the group even if the item itself then stays. A group that qualifies by owner and
        // period is stored once in deletableGroups, and the lookup first saves reading its audit
        // for each further member.
        if (x.groupId > 0) {
            if (lastIndexOfId(run.deletableGroups, x.groupId) >= 0) {
                groupDeletable = true;
            } else {
                AuditItems group;
                if (VarnelFile::readAudit(group, x.groupId, QStringLiteral("item_groups"), target)
                    && isMappedTarget(group) && deletable(group)) {
                    group.id = x.groupId;
                    run.deletableGroups.append(group);
                    groupDeletable = true;
                }
            }
        }
        // A region changed at or after the end of the deletion period keeps its item: with
        // createdTo at 12:00, a region changed at 12:00 keeps it, one changed at 11:59 does not.
        // An invalid latest means there are no regions to date.
        QDateTime latest;
        if (!isMappedTarget(x) || !deletable(x) || lastIndexOfItem(x, run.sourceItems) >= 0
            || !checkImageMaps(&latest, mappedTargets, x.id, target)
            || (latest.isValid() && latest >= createdTo))
            continue;
        bool deleted = false;
        {
            // The regions are emptied before the item is deleted, both under the item owner's
            // login. The block ends that login's guard before the result is examined.
            PageMergeLogin as(file, x.createdBy);
            QList<ImageMapRegion> none;
            file->saveImageMap(x.id, none, target);
            deleted = file->deleteItem(x.id, target);
        }
        if (!deleted)
            return mergeItemsText("Nepodařilo se smazat položku id=%1.").arg(x.id);
        // Remembers the group of a deleted item when the group did not qualify by itself; if no
        // item is left in it, deleteTargetGroups may still remove it.
        run.pageChanged = true;
        if (x.groupId > 0 && !groupDeletable && !run.groupsOfDeleted.contains(x.groupId))
            run.groupsOfDeleted.append(x.groupId);
    }
    return QString();
}

// Two kinds of groups are candidates: those that met the owner and period tests in
// deleteTargetItems, and those emptied by its deletions. Either kind stays if the source page has
// an item in the same group row.
QString PageMerge::deleteTargetGroups(ItemsRun &run)
{
    QSqlDatabase *sourceConnection = sourceDb();
    for (const int groupId : run.groupsOfDeleted) {
        const bool used = std::any_of(run.targetItems.cbegin(), run.targetItems.cend(),
                                      [groupId](const FileItem &item) { return item.groupId == groupId; });
        AuditItems group;
        if (used || !VarnelFile::readAudit(group, groupId, QStringLiteral("item_groups"), target))
            continue;
        group.id = groupId;
        const QString key = ownerKey(group.createdBy);
        // The deletion period is not asked here, since the group has just lost its last item on
        // this page. An empty owner key is accepted without an entry in mappedTargets, and the id
        // check avoids listing a group twice.
        if ((key.isEmpty() || mappedTargets.contains(key)) && lastIndexOfId(run.deletableGroups, groupId) < 0)
            run.deletableGroups.append(group);
    }
    // Groups are gathered through the source items, each audit read once. They are compared as
    // rows and not by id, because the ids of the two databases are unrelated.
    QList<AuditItems> sourceGroups;
    QList<int> seen;
    for (const FileItem &item : run.sourceItems) {
        if (item.groupId <= 0 || seen.contains(item.groupId))
            continue;
        seen.append(item.groupId);
        AuditItems group;
        if (VarnelFile::readAudit(group, item.groupId, QStringLiteral("item_groups"), sourceConnection)) {
            group.id = item.groupId;
            sourceGroups.append(group);
        }
    }
    for (const AuditItems &group : run.deletableGroups) {
        if (lastIndexOfSameRow(group, sourceGroups) >= 0)
            continue;
        PageMergeLogin as(file, group.createdBy);
        // A group this login may not change is passed over without an error; only a failed
        // deletion stops the page.
        if (!file->checkGroupOwner(group.id, target))
            continue;
        if (!file->deleteGroup(group.id, target))
            return mergeItemsText("Nepodařilo se smazat skupinu id=%1.").arg(group.id);
        run.pageChanged = true;
    }
    return QString();
}

// Sorts the groups of the source items into those with a target row, which go into groupMap and
// are updated if changed, and those without one, which wait in groupsToCreate. Nothing is created
// here, because the members do not have target ids yet.
QString PageMerge::mapSourceGroups(ItemsRun &run)
{
    QSqlDatabase *sourceConnection = sourceDb();
    for (const FileItem &item : run.sourceItems) {
        if (item.groupId <= 0)
            continue;
        // One handled item is enough to allow a group: false is entered only if there is no entry
        // yet, while true overwrites. Members with the filter values 0, 1, 0 therefore end as
        // allowed, in whatever order they come.
        if (typeFilter && typeFilter->value(item.type, 0) == 0) {
            if (!run.groupAllowed.contains(item.groupId))
                run.groupAllowed.insert(item.groupId, false);
        } else {
            run.groupAllowed.insert(item.groupId, true);
        }
    }
    for (auto entry = run.groupAllowed.constBegin(); entry != run.groupAllowed.constEnd(); ++entry) {
        const int g = entry.key();
        AuditItems audit;
        // A group whose audit cannot be read is neither mapped nor planned; its items then get the
        // group id -1.
        if (!VarnelFile::readAudit(audit, g, QStringLiteral("item_groups"), sourceConnection))
            continue;
        audit.id = g;
        const bool mapped = entry.value() && isMappedSource(audit);
        const int tg = VarnelFile::findRowByAudit(audit, QStringLiteral("item_groups"), target);
        if (tg < 1) {
            if (mapped)
                run.groupsToCreate.insert(g, audit);
            continue;
        }
        // The pair is recorded before the owner and period tests, so items and copied texts can
        // refer to a group whose own properties are not touched.
        run.groupMap.insert(g, tg);
        if (!mapped || !changed(audit))
            continue;
        PageMergeLogin as(file, audit.createdBy);
        if (!file->checkGroupOwner(tg, target))
            continue;
        // Each property is read from both databases and written only if it differs. Once a write
        // fails, the remaining ones are skipped and the failure is reported after the last.
        bool written = true;
        const bool visible = VarnelFile::groupVisible(g, sourceConnection);
        if (visible != VarnelFile::groupVisible(tg, target)) {
            written = file->setGroupHidden(tg, visible, target);
            run.pageChanged = true;
        }
        const bool locked = VarnelFile::groupLocked(g, sourceConnection);
        if (written && locked != VarnelFile::groupLocked(tg, target))
            written = file->setGroupLocked(tg, locked, target);
        const QString name = VarnelFile::getGroupName(g, sourceConnection);
        if (written && name != VarnelFile::getGroupName(tg, target))
            written = file->setGroupName(tg, name, target);
        const int layer = VarnelFile::groupLayer(g, sourceConnection);
        if (written && layer != VarnelFile::groupLayer(tg, target)) {
            written = file->setGroupLayer(tg, layer, target);
            run.pageChanged = true;
        }
        const bool deactivated = VarnelFile::groupDeactivated(g, sourceConnection);
        if (written && deactivated != VarnelFile::groupDeactivated(tg, target))
            written = file->setGroupDeactivated(tg, deactivated, target);
        const bool ignoreMove = VarnelFile::groupIgnoreMove(g, sourceConnection);
        if (written && ignoreMove != VarnelFile::groupIgnoreMove(tg, target))
            written = file->setGroupIgnoreMove(tg, ignoreMove, target);
        const QString script = VarnelFile::getGroupScript(g, sourceConnection);
        if (written && script != VarnelFile::getGroupScript(tg, target))
            written = file->setGroupScript(tg, script, target);
        if (!written)
            return mergeItemsText("Nepodařilo se zapsat vlastnosti skupiny id=%1.").arg(tg);
        // Queued even if the script was not rewritten just now, with the target group and its
        // owner, so that remapItemIdRefs can translate the ids in it.
        if (!script.isEmpty())
            run.groupScripts.append({tg, audit.createdBy, script});
    }
    return QString();
}

// Maps one source item to its target row, writing it if a mapped user changed it within the
// period. An unchanged item is not written, yet its counterpart enters itemMap and its group or
// album may be planned if that changed itself. The item passed in is altered, so it must be a
// copy.
QString PageMerge::mergeOneItem(ItemsRun &run, FileItem &item)
{
    QSqlDatabase *sourceConnection = sourceDb();
    const int sourceId = item.id;
    int counterpart = lastIndexOfItem(item, run.targetItems);
    int writtenId = counterpart >= 0 ? run.targetItems.at(counterpart).id : -1;

    // A type left alone still gets its counterpart mapped, so that other items and texts naming it
    // can be translated.
    if (!passesFilter(item.type, true)) {
        if (writtenId != -1)
            itemMap.insert(sourceId, writtenId);
        return QString();
    }
    const bool itemChanged = isMappedSource(item) && changed(item);
    if (itemChanged && item.srcUnread) {
        unreadTexts.append(sourceId);
        if (writtenId != -1)
            itemMap.insert(sourceId, writtenId);
        return QString();
    }
    run.processed.append(sourceId);

    // While a new group is only planned, the item carries -1 and is put into the group later by
    // createPlannedGroups. Planning needs a change in the item or in the group; an untouched group
    // with untouched items is not created.
    if (item.groupId > 0) {
        const int g = item.groupId;
        const int tg = run.groupMap.value(g, -1);
        if (tg < 0 && run.groupsToCreate.contains(g) && !run.plannedGroups.contains(g)) {
            const AuditItems &group = run.groupsToCreate[g];
            if (itemChanged || changed(group))
                run.plannedGroups.insert(g, qMakePair(ownerKey(group.createdBy), group.syncId));
        }
        item.groupId = tg;
    }
    // Albums are looked up when first met and not in advance as groups are. The map belongs to the
    // engine and not to the page run, so an album resolved on one page is found again on another.
    if (item.albumId > 0) {
        const int a = item.albumId;
        int ta = albumMap.value(a, -1);
        AuditItems album;
        if (ta < 0 && !run.plannedAlbums.contains(a)
            && VarnelFile::readAudit(album, a, QStringLiteral("photo_albums"), sourceConnection)) {
            album.id = a;
            const int found = VarnelFile::findRowByAudit(album, QStringLiteral("photo_albums"), target);
            if (found < 1) {
                if (isMappedSource(album) && (itemChanged || changed(album)))
                    run.plannedAlbums.insert(a, qMakePair(ownerKey(album.createdBy), album.syncId));
            } else {
                albumMap.insert(a, found);
                ta = found;
                const QString name = VarnelFile::getAlbumName(a, sourceConnection);
                if (isMappedSource(album) && changed(album) && name != VarnelFile::getAlbumName(found, target)) {
                    PageMergeLogin as(file, album.createdBy);
                    if (file->checkAlbumOwner(found, target) && !file->setAlbumName(found, name, target))
                        return mergeItemsText("Nepodařilo se přejmenovat album id=%1.").arg(found);
                }
            }
        }
        item.albumId = ta;
    }

    if (itemChanged) {
        int value = 0;
        // A jump names a page by number. If pageOrdMap has an entry, src becomes the present ord
        // of the page it gives, read from the target; without an entry it becomes "-1". A src that
        // is not a decimal integer is left unchanged.
        if (item.type == itemkind::jump && mergeItemsDecimal(item.src, value)) {
            item.src = pageOrdMap.contains(value)
                           ? QString::number(VarnelFile::readPageOrd(pageOrdMap.value(value), target))
                           : QStringLiteral("-1");
        } else if (item.type == itemkind::ocr && mergeItemsDecimal(item.src, value)
                   && itemMap.contains(value)) {
            // Source id 15 mapped to 230 turns "15" into "230". This is why OCR items take the
            // second pass in mergeItems: the item they read must be in the map by now.
            item.src = QString::number(itemMap.value(value));
        }

        if (mode == 2) {
            bool copyFiles = true;
            if (item.type == itemkind::freehand) {
                // The drawing goes into the user's drawing on the target page.
                FreehandWrite write = FreehandWrite::Insert;
                int chosen = -1;
                const QString error = mergeFreehand(run, item, counterpart, chosen, write);
                if (!error.isEmpty())
                    return error;
                run.pageChanged = true;
                if (write == FreehandWrite::Skip)
                    return QString();
                // mergeFreehand may pick another row than the one first matched, or none, so
                // counterpart and id are set again. After Update the united picture is already on
                // disk and named in src; copying files would replace it with the source's drawing.
                counterpart = write == FreehandWrite::Insert ? -1 : chosen;
                writtenId = counterpart >= 0 ? run.targetItems.at(counterpart).id : -1;
                copyFiles = write != FreehandWrite::Update;
            }
            const SourceTitle openTitleSource;
            // Passes the counterpart's current src along, or an empty string for a new row. The
            // copier gets the item itself and runs before the row is written, so the insert or
            // update below stores whatever src it holds by then.
            const QString error =
                copyFiles ? copyItemFilesFromSource(item, source ? *source : openTitleSource, targetFolder, target,
                                                    counterpart >= 0 ? run.targetItems.at(counterpart).src
                                                                     : QString(),
                                                    false)
                          : QString();
            if (!error.isEmpty())
                return error;
        }

        QString login;
        // A new row is written under the login chosen for its owner, whose users row must exist
        // first. An existing row is written under its own owner's login and keeps its id and page.
        if (counterpart < 0) {
            login = loginFor(item);
            if (!ensureUser(missingUsers, login, file, sourceConnection, target))
                return mergeItemsText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
            PageMergeLogin as(file, login);
            QByteArray syncId = item.syncId;
            const int newId = file->insertItem(item, run.t.id, target, &syncId);
            if (newId < 1)
                return mergeItemsText("Nepodařilo se vytvořit položku.");
            // Membership is set by separate calls after the insert. Planned groups and albums
            // still read -1 here and are skipped, as their creation takes in the members.
            if (item.groupId > 0 && !file->setItemGroup(newId, item.groupId, target))
                return mergeItemsText("Položku id=%1 se nepodařilo zařadit do skupiny.").arg(newId);
            if (item.albumId > 0 && !file->setItemAlbum(newId, item.albumId, target))
                return mergeItemsText("Položku id=%1 se nepodařilo zařadit do alba.").arg(newId);
            writtenId = newId;
        } else {
            const FileItem &other = run.targetItems.at(counterpart);
            login = other.createdBy;
            item.id = other.id;
            item.pgId = other.pgId;
            PageMergeLogin as(file, login);
            // An item this login may not change is passed over without an error; only a failed
            // update stops the merge.
            if (file->checkItemOwner(item.id, target) && !file->updateItem(item, target))
                return mergeItemsText("Nepodařilo se aktualizovat položku id=%1.").arg(item.id);
        }
        // Notes the ids inside the item's texts together with the row and login to rewrite them
        // under. The translation waits until mergeItems has handled all items and groups.
        item.appendIdRefs(run.idRefs, writtenId, login);
        run.pageChanged = true;
    }
    if (writtenId != -1)
        itemMap.insert(sourceId, writtenId);
    return QString();
}

// Runs after the items because createGroup takes target ids. Members are found by source group id
// in the untouched sourceItems; one without a target row is left out. Of three members with one
// unmapped, two remain and the group is created; with two unmapped, it is not.
QString PageMerge::createPlannedGroups(ItemsRun &run)
{
    QSqlDatabase *sourceConnection = sourceDb();
    for (auto entry = run.plannedGroups.constBegin(); entry != run.plannedGroups.constEnd(); ++entry) {
        const int g = entry.key();
        QList<int> members;
        for (const FileItem &item : run.sourceItems) {
            if (item.groupId == g && itemMap.contains(item.id))
                members.append(itemMap.value(item.id));
        }
        // A group of one item is no group.
        if (members.size() < 2)
            continue;
        // The planned pair holds the owner key and the sync id. The key leads through the user map
        // to the target login, and the sync id goes to createGroup.
        const QString login = userMap.value(entry.value().first);
        if (!ensureUser(missingUsers, login, file, sourceConnection, target))
            return mergeItemsText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
        const QString script = VarnelFile::getGroupScript(g, sourceConnection);
        PageMergeLogin as(file, login);
        const int newId = file->createGroup(members, VarnelFile::groupLayer(g, sourceConnection),
                                            VarnelFile::groupDeactivated(g, sourceConnection),
                                            VarnelFile::groupIgnoreMove(g, sourceConnection),
                                            VarnelFile::getGroupName(g, sourceConnection), script, target,
                                            entry.value().second);
        if (newId < 1)
            return mergeItemsText("Nepodařilo se vytvořit skupinu.");
        if (!file->setGroupHidden(newId, VarnelFile::groupVisible(g, sourceConnection), target)
            || !file->setGroupLocked(newId, VarnelFile::groupLocked(g, sourceConnection), target))
            return mergeItemsText("Nepodařilo se zapsat vlastnosti skupiny id=%1.").arg(newId);
        // Enters the new group in the map before mergeItems translates copied texts, so references
        // to it resolve as they do for groups that already existed.
        run.groupMap.insert(g, newId);
        if (!script.isEmpty())
            run.groupScripts.append({newId, login, script});
        run.pageChanged = true;
    }
    return QString();
}

// Works like createPlannedGroups, but a single member is enough for an album. Its id goes into the
// engine's albumMap, so a later page with items of the same album joins this one and does not plan
// another.
QString PageMerge::createPlannedAlbums(ItemsRun &run)
{
    QSqlDatabase *sourceConnection = sourceDb();
    for (auto entry = run.plannedAlbums.constBegin(); entry != run.plannedAlbums.constEnd(); ++entry) {
        const int a = entry.key();
        QList<int> members;
        for (const FileItem &item : run.sourceItems) {
            if (item.albumId == a && itemMap.contains(item.id))
                members.append(itemMap.value(item.id));
        }
        if (members.isEmpty())
            continue;
        const QString login = userMap.value(entry.value().first);
        if (!ensureUser(missingUsers, login, file, sourceConnection, target))
            return mergeItemsText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
        PageMergeLogin as(file, login);
        const int newId = file->createAlbum(members, VarnelFile::getAlbumName(a, sourceConnection), target,
                                            entry.value().second);
        if (newId < 1)
            return mergeItemsText("Nepodařilo se vytvořit album.");
        albumMap.insert(a, newId);
    }
    return QString();
}

} // namespace vq
