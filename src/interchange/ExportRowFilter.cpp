/*
 * Questions and answers are trimmed first and on their own; the items follow in two stages. The
 * first stage only reads: it judges the items of the chosen pages, collects in id sets what they
 * need, then follows groups, albums and region targets until nothing new turns up. The second
 * stage deletes what the sets do not name: items, then groups, albums and regions. The sets must
 * be complete before the first item goes, since a later find can still rescue an item passed over
 * earlier.
 */
#include "interchange/ExportRowFilter.h"

#include "imagemap/ImageMapRegion.h"
#include "interchange/PageMerge.h"
#include "titledb/AnswerAudit.h"
#include "titledb/FileItem.h"
#include "titledb/FilePageRow.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QMultiHash>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace vq {

namespace {

QString exportFilterText(const char *text)
{
    return QCoreApplication::translate("vq::ExportRowFilter", text);
}

// The state of one run: the choices and the working sets.
struct ExportFilterRun
{
    QSqlDatabase *db = nullptr;
    const QMap<QString, QString> *ownerMap = nullptr;
    QDateTime changedFrom;
    QDateTime changedTo;

    // Both tests must hold, and only the keys of ownerMap count here; its values are not looked
    // at.
    bool passes(const AuditItems &row) const
    {
        return ownerMap->contains(ownerKey(row.createdBy)) && row.changedBetween(changedFrom, changedTo);
    }
    // Rows whose audit columns cannot be read do not pass.
    bool rowPasses(int id, const QString &table) const
    {
        AuditItems audit;
        return VarnelFile::readAudit(audit, id, table, db) && passes(audit);
    }
};

// Answers are judged before questions, because a question with a kept answer stays even when its
// own row does not pass: question 7 of another user survives if a chosen user answered it within
// the period.
QString exportFilterQuestions(const ExportFilterRun &run, bool questions)
{
    QSqlQuery query(*run.db);
    if (!questions) {
        // Answers point to their question through questId, so they are removed before the
        // questions.
        if (!query.exec(QStringLiteral("delete from answers;")))
            return exportFilterText("Nepodařilo se smazat odpovědi na testovací otázky.");
        if (!query.exec(QStringLiteral("delete from questions;")))
            return exportFilterText("Nepodařilo se smazat testovací otázky.");
        return QString();
    }
    QList<AnswerAudit> answers;
    if (!VarnelFile::readAnswerAudits(answers, QSqlQuery(*run.db)))
        return exportFilterText("Nepodařilo se načíst odpovědi na testovací otázky.");
    QSet<int> keptQuestions;
    for (const AnswerAudit &answer : qAsConst(answers)) {
        if (run.passes(answer))
            keptQuestions.insert(answer.questId);
        else if (!VarnelFile::deleteAnswerRow(answer.id, query))
            return exportFilterText("Nepodařilo se smazat odpověď na testovací otázku.");
    }
    QList<AuditItems> questionRows;
    if (!VarnelFile::readQuestionAudits(questionRows, QSqlQuery(*run.db)))
        return exportFilterText("Nepodařilo se načíst testovací otázky.");
    for (const AuditItems &question : qAsConst(questionRows)) {
        if (!keptQuestions.contains(question.id) && !run.passes(question)
            && !VarnelFile::deleteQuestionRow(question.id, query))
            return exportFilterText("Nepodařilo se smazat testovací otázku.");
    }
    return QString();
}

} // namespace

QString filterExportRows(QSqlDatabase *db, const QMap<QString, QString> &ownerMap, const QList<int> &pageIds,
                         const QSet<QString> &typeSet, bool questions, const QDateTime &changedFrom,
                         const QDateTime &changedTo)
{
    ExportFilterRun run;
    run.db = db;
    run.ownerMap = &ownerMap;
    run.changedFrom = changedFrom;
    run.changedTo = changedTo;

    QString error = exportFilterQuestions(run, questions);
    if (!error.isEmpty())
        return error;

    // Only the first level of sub-pages comes with a chosen page.
    QSet<int> pages;
    for (const int pageId : pageIds) {
        pages.insert(pageId);
        for (const FilePageRow &sub : VarnelFile::readSubPages(pageId, db))
            pages.insert(sub.id);
    }
    const bool albumsChosen = typeSet.contains(QStringLiteral("album"));
    const QList<FileItem> items = VarnelFile::readItems(-1, -1, QString(), QString(), QString(), db);

    QSet<int> kept;
    QSet<int> keptRegions;
    // A key that is present means the group is needed and its row must stay; the flag only says
    // whether its members still have to be looked up. Keys are therefore never removed, and
    // albumsNeeded works the same way.
    QHash<int, bool> groupsNeeded;   // flag: not examined yet
    QHash<int, bool> albumsNeeded;
    QSet<int> actionTargets;
    QSet<int> ocrTargets;
    const QString ocr = QStringLiteral("ocr");

    // OCR items first, so that the items they read are known as needed
    // before those are judged.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = items.size() - 1; i >= 0; --i) {
            const FileItem &item = items.at(i);
            const QString &type = item.FileItemCache::type;
            // Pass 0 takes only OCR items and pass 1 only the others, so no item is judged twice.
            if ((type == ocr) != (pass == 0))
                continue;
            if (!pages.contains(item.pgId) || !typeSet.contains(type))
                continue;
            // keepOwn means the item stays in its own right, with all its regions. keep can also
            // become true through a single region further down.
            const bool keepOwn = run.passes(item) || ocrTargets.contains(item.id);
            bool keep = keepOwn;
            // A region of the user's own keeps the picture it lies on, but
            // not the other users' regions on it.
            for (const ImageMapRegion &region : VarnelFile::readImageMap(item.id, db)) {
                // Example: another user's picture carries region 5, which passes, and region 6,
                // which does not. Region 5 keeps the picture and is recorded; region 6 is skipped
                // here and deleted at the end. If the picture itself passed, both would be
                // recorded.
                const bool regionPasses = run.rowPasses(region.id(), QStringLiteral("image_maps"));
                if (!regionPasses && !keepOwn)
                    continue;
                if (regionPasses)
                    keep = true;
                keptRegions.insert(region.id());
                for (const ImageMapAction &action : region.actions()) {
                    // With group equal to 1 the action's id is a group id; otherwise it is an item
                    // id. The two number ranges are separate and must not be mixed in one set.
                    if (action.group == 1)
                        groupsNeeded.insert(action.id, true);
                    else
                        actionTargets.insert(action.id);
                }
            }
            if (!keep)
                continue;
            kept.insert(item.id);
            if (item.groupId > 0)
                groupsNeeded.insert(item.groupId, true);
            if (item.albumId > 0)
                albumsNeeded.insert(item.albumId, true);
            if (type == ocr) {
                bool read = false;
                // The src of an OCR item holds the id of the item it reads as text, so " 42 "
                // gives 42. Text that is not a number adds no target.
                const int target = item.src.trimmed().toInt(&read);
                if (read)
                    ocrTargets.insert(target);
            }
        }
    }

    // Groups, albums and region targets bring their members, wherever they lie.
    QMultiHash<int, int> groupMembers;
    QMultiHash<int, int> albumMembers;
    QList<int> pending;
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        if (item.groupId > 0)
            groupMembers.insert(item.groupId, i);
        // Items of type album are left out, so looking up an album's members brings the pictures
        // and other contents but no further album item that shows the same album.
        if (item.albumId > 0 && item.FileItemCache::type != itemkind::album)
            albumMembers.insert(item.albumId, i);
        if (actionTargets.contains(item.id))
            pending.append(i);
    }
    // Repeats until a round adds no new group or album. If a kept item lies in group 3 and a
    // member of that group leads to album 7, the first round brings the members of 3 and the
    // second those of 7. It ends because an id enters each map only once and its flag is never set
    // again.
    bool again = true;
    while (again) {
        again = false;
        for (auto it = groupsNeeded.begin(); it != groupsNeeded.end(); ++it) {
            if (!it.value())
                continue;
            // Cleared before the audit check, so a group whose row does not pass is not tried
            // again. Its members are not fetched, but its key stays and so does the group row.
            it.value() = false;
            if (run.rowPasses(it.key(), QStringLiteral("item_groups")))
                pending.append(groupMembers.values(it.key()));
        }
        // Without the album type, needed albums are still recorded and their rows survive below,
        // but they bring no members.
        if (albumsChosen) {
            for (auto it = albumsNeeded.begin(); it != albumsNeeded.end(); ++it) {
                if (!it.value())
                    continue;
                it.value() = false;
                if (run.rowPasses(it.key(), QStringLiteral("photo_albums")))
                    pending.append(albumMembers.values(it.key()));
            }
        }
        // New ids are inserted only here, after the loops over the two maps have finished, because
        // inserting into a QHash can invalidate a running iterator. The same index may be queued
        // several times; the kept check lets it through once. The chosen types still apply here,
        // the chosen pages do not.
        for (const int index : qAsConst(pending)) {
            const FileItem &item = items.at(index);
            if (kept.contains(item.id) || !typeSet.contains(item.FileItemCache::type))
                continue;
            kept.insert(item.id);
            if (item.groupId > 0 && !groupsNeeded.contains(item.groupId)) {
                groupsNeeded.insert(item.groupId, true);
                again = true;
            }
            if (item.albumId > 0 && !albumsNeeded.contains(item.albumId)) {
                albumsNeeded.insert(item.albumId, true);
                if (albumsChosen)
                    again = true;
            }
        }
        pending.clear();
    }

    QSet<int> groupsLosing;
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        if (kept.contains(item.id))
            continue;
        // Only groups that lose an item are candidates for deletion. One that is also needed stays
        // with its remaining members.
        if (item.groupId > 0)
            groupsLosing.insert(item.groupId);
        TitleSavepoint work(*db, QStringLiteral("vq_export_item"));
        QList<int> imageIds;
        VarnelFile::removeItemRow(work, item.id, imageIds);
        if (!work.finish())
            return exportFilterText("Nepodařilo se smazat položku id = %1.").arg(item.id);
    }
    QSqlQuery query(*db);
    for (const int groupId : qAsConst(groupsLosing)) {
        if (groupsNeeded.contains(groupId))
            continue;
        QList<int> imageIds;
        if (!VarnelFile::deleteGroupRows(imageIds, query, groupId))
            return exportFilterText("Nepodařilo se smazat skupinu id = %1.").arg(groupId);
    }
    // Unlike groups, every album is checked, so one that no kept item needs goes even if it had no
    // members.
    for (const int albumId : VarnelFile::photoAlbumIds(db)) {
        if (!albumsNeeded.contains(albumId) && !VarnelFile::deletePhotoAlbum(query, albumId))
            return exportFilterText("Nepodařilo se smazat album id = %1.").arg(albumId);
    }
    for (const FileItem &item : items) {
        if (!kept.contains(item.id))
            continue;
        // Only regions recorded in the first stage stay. An item that came in just as a member or
        // a target has none recorded, so all its regions go; the targets of those regions were
        // never collected.
        for (const ImageMapRegion &region : VarnelFile::readImageMap(item.id, db)) {
            if (keptRegions.contains(region.id()))
                continue;
            TitleSavepoint work(*db, QStringLiteral("vq_export_region"));
            VarnelFile::deleteImageMap(work, region.id());
            if (!work.finish())
                return exportFilterText("Nepodařilo se smazat obrázkovou mapu id = %1 na položce id = %2.")
                    .arg(region.id())
                    .arg(item.id);
        }
    }
    return QString();
}

} // namespace vq
