// The image-map regions of merged items: a region is copied when its own
// row changed, whether or not its item did; target regions the source no
// longer has go under the deletion rules.

#include "imagemap/ImageMapRegion.h"
#include "interchange/PageMerge.h"
#include "interchange/PageMergeItemsRun.h"
#include "interchange/PageMergeLogin.h"
#include "interchange/SourceTitle.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>

namespace vq {

namespace {

// Carries image-map regions from the source title to the target, item by item, and reports the
// first failure as translated text; an empty string means success. mergeImageMaps pairs each
// processed source item with its target and hands the pair to mergeItemRegions, which deletes
// first, then updates or inserts. itemMap and run.groupMap must be filled by then, because region
// actions are rewritten through them. checkImageMaps stands apart: it only reads the regions of
// one item and tests who created them.
QString mergeMapsText(const char *text)
{
    return QCoreApplication::translate("vq::PageMerge", text);
}

const QString &imageMapsTable()
{
    static const QString table = QStringLiteral("image_maps");
    return table;
}

// Equal point cycles, actions and action type: the row ids of the cycles,
// which differ between two titles, are not compared.
bool sameRegionContent(const ImageMapRegion &a, const ImageMapRegion &b)
{
    if (a.id() != b.id() || a.actions() != b.actions() || a.actionType() != b.actionType()
        || a.cycles.size() != b.cycles.size())
        return false;
    // Cycles are compared by position, so the same cycles in another order count as a change.
    for (int i = 0; i < a.cycles.size(); ++i) {
        if (a.cycles.at(i).points != b.cycles.at(i).points)
            return false;
    }
    return true;
}

// Actions naming items or groups take their target ids; any that has none,
// and actions of other kinds, are dropped.
void translateRegionActions(ImageMapRegion &region, const QHash<int, int> &items, const QHash<int, int> &groups)
{
    QList<ImageMapAction> actions = region.actions();
    // Backwards, so that removeAt shifts only entries already handled.
    for (int n = actions.size() - 1; n >= 0; --n) {
        ImageMapAction &action = actions[n];
        // Groups 0 and 2 look up items, 1 looks up groups. With groups {7: 12}, an action of group
        // 1 and id 7 gets id 12; one of group 3 has no map and is removed.
        const QHash<int, int> *map = action.group == 0 || action.group == 2 ? &items
                                     : action.group == 1                    ? &groups
                                                                            : nullptr;
        if (map && map->contains(action.id))
            action.id = map->value(action.id);
        else
            actions.removeAt(n);
    }
    region.setActions(actions);
}

} // namespace

bool PageMerge::checkImageMaps(QDateTime *latest, const QMap<QString, QString> &mappedTargets, int itemId,
                               QSqlDatabase *db)
{
    if (latest)
        *latest = QDateTime();
    for (const ImageMapRegion &region : VarnelFile::readImageMap(itemId, db)) {
        AuditItems audit;
        // A region whose audit row can't be read neither fails the check nor counts towards the
        // date.
        if (!VarnelFile::readAudit(audit, region.id(), imageMapsTable(), db))
            continue;
        // On this early return, latest holds only the newest date among the regions seen so far.
        if (!mappedTargets.contains(ownerKey(audit.createdBy)))
            return false;
        const QDateTime change = audit.lastChange();
        if (latest && change.isValid() && (!latest->isValid() || change > *latest))
            *latest = change;
    }
    return true;
}

QString PageMerge::mergeImageMaps(ItemsRun &run)
{
    for (const int sourceId : run.processed) {
        const int targetId = itemMap.value(sourceId, -1);
        if (targetId < 0)
            continue;
        const QString error = mergeItemRegions(run, sourceId, targetId);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QString PageMerge::mergeItemRegions(ItemsRun &run, int sourceId, int targetId)
{
    QSqlDatabase *sourceConnection = sourceDb();
    const QList<ImageMapRegion> sourceRegions = VarnelFile::readImageMap(sourceId, sourceConnection);
    QList<AuditItems> sourceAudits;
    QList<bool> regionChanged;
    for (const ImageMapRegion &region : sourceRegions) {
        AuditItems audit;
        // A blank entry keeps sourceAudits and regionChanged in step with sourceRegions, which the
        // copy loop indexes by the same k.
        if (!VarnelFile::readAudit(audit, region.id(), imageMapsTable(), sourceConnection))
            audit = AuditItems();
        sourceAudits.append(audit);
        regionChanged.append(isMappedSource(audit) && changed(audit));
    }

    QList<ImageMapRegion> kept;
    QList<AuditItems> keptAudits;
    for (const ImageMapRegion &region : VarnelFile::readImageMap(targetId, target)) {
        AuditItems audit;
        if (!VarnelFile::readAudit(audit, region.id(), imageMapsTable(), target))
            continue;
        if (deleting && isMappedTarget(audit) && deletable(audit) && lastIndexOfSameRow(audit, sourceAudits) < 0) {
            PageMergeLogin as(file, audit.createdBy);
            if (!file->deleteImageMapRow(region.id(), target))
                return mergeMapsText("Nepodařilo se smazat obrázkovou mapu id=%1.").arg(region.id());
            continue;
        }
        // kept and keptAudits grow together, so an index found in one is valid in the other.
        kept.append(region);
        keptAudits.append(audit);
    }

    for (int k = 0; k < sourceRegions.size(); ++k) {
        if (!regionChanged.at(k))
            continue;
        const AuditItems &audit = sourceAudits.at(k);
        ImageMapRegion copy = sourceRegions.at(k);
        // Translate before comparing: target rows hold target ids, so an untranslated action would
        // look like a difference.
        translateRegionActions(copy, itemMap, run.groupMap);
        const int found = lastIndexOfSameRow(audit, keptAudits);
        if (found >= 0) {
            // Source region 5 matched to target region 9 takes id 9: the id test in
            // sameRegionContent then passes, and an update writes row 9.
            copy.setId(kept.at(found).id());
            if (sameRegionContent(copy, kept.at(found)))
                continue;
            PageMergeLogin as(file, audit.createdBy);
            if (!file->updateImageMapRow(copy, target))
                return mergeMapsText("Nepodařilo se aktualizovat obrázkovou mapu id=%1.").arg(copy.id());
        } else {
            const QString login = loginFor(audit);
            // The user must exist in the target before a row is written in that name; this runs
            // before the guard, so the override does not cover it.
            if (!ensureUser(missingUsers, login, file, sourceConnection, target))
                return mergeMapsText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
            PageMergeLogin as(file, login);
            if (file->insertImageMapRow(targetId, copy, target, audit.syncId) == -1)
                return mergeMapsText("Nepodařilo se vložit obrázkovou mapu.");
        }
    }
    return QString();
}

} // namespace vq
