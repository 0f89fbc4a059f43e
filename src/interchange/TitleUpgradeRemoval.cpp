// The title upgrade's removal of the publisher's rows that the update no
// longer has, or that it keeps under another parent: answers, questions,
// image maps, items, groups, albums and pages. Other users' rows stay, and
// so does a page or question that one of them still hangs on. The page merge
// then brings what survived to the update's state and inserts what is new.

#include "interchange/TitleUpgradeRemoval.h"

#include "titledb/FileItem.h"
#include "titledb/FilePageRow.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QSet>

namespace vq {

namespace {

QString removalText(const char *text)
{
    return QCoreApplication::translate("vq::TitleUpgrade", text);
}

// The last key of the update's list that is the same row; -1 when none.
template <typename Key>
int removalLastSame(const AuditItems &row, const QList<Key> &updateRows)
{
    return lastIndexOfSameRow(row, updateRows);
}

// Owner refusals and page refusals are not questions to the user here: the
// phase reports its failure once, at its end.
class RemovalQuiet
{
public:
    explicit RemovalQuiet(VarnelFile *file) : file(file), was(file->quiet) { file->quiet = true; }
    ~RemovalQuiet() { file->quiet = was; }
    RemovalQuiet(const RemovalQuiet &) = delete;
    RemovalQuiet &operator=(const RemovalQuiet &) = delete;

private:
    VarnelFile *file;
    bool was;
};

class RemovalLogin
{
public:
    RemovalLogin(VarnelFile *file, const QString &login) : file(file) { file->setUserOverride(login); }
    ~RemovalLogin() { file->clearUserOverride(); }
    RemovalLogin(const RemovalLogin &) = delete;
    RemovalLogin &operator=(const RemovalLogin &) = delete;

private:
    VarnelFile *file;
};

} // namespace

bool TitleUpgradeRemoval::removeDroppedRows(QString *message, VarnelFile *openTitle, const QString &publisher,
                                            const UpdateRowKeys &keys, bool switchBefore)
{
    // 1. Pages: matched ones by their update id; the publisher's unmatched
    // ones may go at the end.
    QHash<int, int> pageMap;
    QList<int> obsoletePages;
    for (const FilePageRow &page : VarnelFile::readPages()) {
        const int match = removalLastSame(page, keys.pages);
        if (match >= 0)
            pageMap.insert(page.id, keys.pages.at(match).id);
        else if (page.createdBy == publisher)
            obsoletePages.append(page.id);
    }

    // 2. The publisher's rows of the open title.
    QList<ItemKey> items;
    QList<AuditItems> groups;
    QList<ImageMapKey> imageMaps;
    QList<AuditItems> albums;
    QList<AuditItems> questions;
    QList<AnswerKey> answers;
    if (!readUserItemKeys(items, publisher)) {
        *message = removalText("Z cílové databáze se nepodařilo načíst položky.");
        return false;
    }
    if (!readUserAuditRows(groups, QStringLiteral("item_groups"), publisher)) {
        *message = removalText("Z cílové databáze se nepodařilo načíst skupiny položek.");
        return false;
    }
    if (!readUserImageMapKeys(imageMaps, publisher)) {
        *message = removalText("Z cílové databáze se nepodařilo načíst obrázkové mapy.");
        return false;
    }
    if (!readUserAuditRows(albums, QStringLiteral("photo_albums"), publisher)) {
        *message = removalText("Z cílové databáze se nepodařilo načíst alba.");
        return false;
    }
    if (!readUserAuditRows(questions, QStringLiteral("questions"), publisher)) {
        *message = removalText("Z cílové databáze se nepodařilo načíst testovací otázky.");
        return false;
    }
    if (!readUserAnswerKeys(answers, publisher)) {
        *message = removalText("Z cílové databáze se nepodařilo načíst odpovědi na testovací otázky.");
        return false;
    }

    // 3. Every deletion is tried; one failure undoes them all below. A write
    // the file refused (a full disk) is the reason told: nothing was deleted
    // then, the title stays as it was.
    bool success = true;
    QString refusal;
    const auto failed = [&]() {
        success = false;
        if (refusal.isEmpty())
            refusal = openTitle->refusedWriteReason();
    };
    openTitle->deletePublishedPages = true;
    {
        RemovalLogin asPublisher(openTitle, publisher);
        RemovalQuiet quiet(openTitle);

        // 4, 5. Answers the update dropped or keeps under another question.
        QHash<int, int> questionMap;
        for (const AuditItems &question : qAsConst(questions)) {
            const int match = removalLastSame(question, keys.questions);
            if (match >= 0)
                questionMap.insert(question.id, keys.questions.at(match).id);
        }
        for (const AnswerKey &answer : qAsConst(answers)) {
            const auto question = questionMap.constFind(answer.questId);
            bool goes = question == questionMap.constEnd();
            if (!goes) {
                const int match = removalLastSame(answer, keys.answers);
                goes = match < 0 || keys.answers.at(match).questId != question.value();
            }
            if (goes && !openTitle->deleteAnswer(answer.id))
                failed();
        }

        // 6. Dropped questions, unless answers of others still hang on them.
        for (const AuditItems &question : qAsConst(questions)) {
            if (questionMap.contains(question.id) || !VarnelFile::readAnswers(question.id).isEmpty())
                continue;
            if (!openTitle->deleteQuestion(question.id))
                failed();
        }

        // 7. Items the update keeps on the counterpart of their page.
        QHash<int, int> itemMap;
        for (const ItemKey &item : qAsConst(items)) {
            const auto page = pageMap.constFind(item.pgId);
            if (page == pageMap.constEnd())
                continue;
            const int match = removalLastSame(item, keys.items);
            if (match >= 0 && keys.items.at(match).pgId == page.value())
                itemMap.insert(item.id, keys.items.at(match).id);
        }

        // 8. Image maps whose picture went, moved, or that the update dropped
        // or put on another picture.
        for (const ImageMapKey &region : qAsConst(imageMaps)) {
            const auto image = itemMap.constFind(region.imageId);
            bool goes = image == itemMap.constEnd();
            if (!goes) {
                const int match = removalLastSame(region, keys.imageMaps);
                goes = match < 0 || keys.imageMaps.at(match).imageId != image.value();
            }
            if (goes && !openTitle->deleteImageMapRow(region.id))
                failed();
        }

        // 9. Items the update dropped or moved; the merge inserts the moved
        // ones again on their new page.
        QSet<int> affectedPages;
        for (const ItemKey &item : qAsConst(items)) {
            if (itemMap.contains(item.id))
                continue;
            if (!openTitle->deleteItem(item.id))
                failed();
            affectedPages.insert(item.pgId);
        }

        // 10, 11. Groups and albums the update no longer has.
        for (const AuditItems &group : qAsConst(groups)) {
            if (removalLastSame(group, keys.groups) >= 0)
                continue;
            for (const ItemKey &item : qAsConst(items)) {
                if (item.groupId == group.id)
                    affectedPages.insert(item.pgId);
            }
            if (!openTitle->deleteGroup(group.id))
                failed();
        }
        for (const AuditItems &album : qAsConst(albums)) {
            if (removalLastSame(album, keys.albums) < 0 && !openTitle->deleteAlbum(album.id))
                failed();
        }

        // 12. Previews of changed pages are drawn again later.
        for (const int page : qAsConst(affectedPages))
            VarnelFile::deletePagePreview(page);

        // 13. The publisher's dropped pages, unless another user's item is
        // still on one.
        for (const int page : qAsConst(obsoletePages)) {
            bool onlyPublisher = true;
            for (const FileItem &item : VarnelFile::readItems(-1, page)) {
                if (item.createdBy != publisher) {
                    onlyPublisher = false;
                    break;
                }
            }
            if (onlyPublisher)
                openTitle->deletePage(page);
        }
    }

    // 14.
    if (!success) {
        openTitle->deletePublishedPages = switchBefore;
        openTitle->discardChanges();
        // Nothing of the update stays: the title is as the save before it
        // left it.
        *message = refusal.isEmpty()
                       ? removalText("Chyba při mazání zaniklých dat z databáze.")
                       : removalText("Titul se nepodařilo aktualizovat, protože %1; zůstává, jak byl.").arg(refusal);
        return false;
    }
    return true;
}

} // namespace vq
