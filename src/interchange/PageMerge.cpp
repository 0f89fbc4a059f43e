// The page merge engine: planning (matching, renumbering and creating the
// top-level pages), the steps with their sub-pages and the whole run.

#include "interchange/PageMerge.h"
#include "interchange/PageMergeLogin.h"

#include "interchange/SourceTitle.h"
#include "app/Prompts.h"
#include "titledb/FilePageRow.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSqlDatabase>

#include <algorithm>

namespace vq {

namespace {

QString mergePlanText(const char *text)
{
    return QCoreApplication::translate("vq::PageMerge", text);
}

// Owner refusals during a merge are skips, not questions to the user.
class MergePlanQuiet
{
public:
    // The former value is kept and put back, so guards can be nested: an inner one restores true,
    // the outer one whatever was set before the merge.
    explicit MergePlanQuiet(VarnelFile *file) : file(file), was(file->quiet) { file->quiet = true; }
    ~MergePlanQuiet() { file->quiet = was; }
    MergePlanQuiet(const MergePlanQuiet &) = delete;
    MergePlanQuiet &operator=(const MergePlanQuiet &) = delete;

private:
    VarnelFile *file;
    bool was;
};

// Matching compares this level first, so a top-level page is not paired with a sub-page.
bool mergePlanTopLevel(const FilePageRow &row)
{
    return row.sub.isEmpty();
}

} // namespace

// Gives rows of "Anonymous" and rows without an owner the same key, the empty text. One userMap
// entry with an empty key therefore covers both.
QString ownerKey(const QString &createdBy)
{
    return createdBy == QLatin1String("Anonymous") ? QString() : createdBy;
}

// Plans the merge and already writes to the target: it reorders matched pages, creates selected
// ones that are lacking and adds their users. *steps stays -1 on each early return, together with
// a text, and gets its count at the very end. An empty type filter is stored as null, which lets
// every type pass, and a null sourcePages gives a count of 0, so no index passes the range checks.
PageMerge::PageMerge(int *steps, QString *errorText, QString *errorTitle, const QMap<QString, QString> &userMap,
                     bool createMissingUsers, SourceTitle *source, QSqlDatabase *target,
                     const QString &targetFolder, BalancedSortTreePage *const *sourcePages, int sourcePageCount,
                     const QList<int> *selection, const QHash<QString, int> *typeFilter, bool mergeQuestions,
                     const QDateTime &changedFrom, const QDateTime &changedTo, bool deleting,
                     const QDateTime &createdFrom, const QDateTime &createdTo, int mode)
    : userMap(userMap),
      file(openTitle),
      source(source),
      target(target),
      targetFolder(targetFolder),
      sourcePages(sourcePages),
      sourcePageCount(sourcePages ? sourcePageCount : 0),
      selection(selection),
      typeFilter(typeFilter && !typeFilter->isEmpty() ? typeFilter : nullptr),
      changedFrom(changedFrom),
      changedTo(changedTo),
      deleting(deleting),
      createdFrom(createdFrom),
      createdTo(createdTo),
      mode(mode)
{
    *steps = -1;
    if (!file) {
        *errorTitle = mergePlanText("Neplatný cílový dokument");
        *errorText = mergePlanText("Cílový dokument neobsahuje žádnou stránku.");
        return;
    }
    MergePlanQuiet quiet(file);
    // Null when the open title is the source, and then the reads below go to the open title.
    QSqlDatabase *sourceConnection = sourceDb();

    const QList<FilePageRow> sourceRows = VarnelFile::readPages(sourceConnection);
    const QList<FilePageRow> targetRows = VarnelFile::readPages(target);

    QHash<int, int> currentOrd;     // target page id to its ord
    QList<int> matchedOrds;         // the matched target ords, sorted below
    // A target page takes the first source page of its own level that is the same row; the break
    // keeps it from being entered twice in matchedOrds.
    for (const FilePageRow &b : targetRows) {
        for (const FilePageRow &a : sourceRows) {
            if (mergePlanTopLevel(a) != mergePlanTopLevel(b) || !a.isSameRow(b))
                continue;
            pageMap.insert(a.id, b.id);
            pageOrdMap.insert(a.ord, b.id);
            currentOrd.insert(b.id, b.ord);
            matchedOrds.append(b.ord);
            break;
        }
        if (mergePlanTopLevel(b))
            targetPages.append(ImportVQBalancedSortTreePage(b));
    }
    if (targetPages.isEmpty()) {
        *errorTitle = mergePlanText("Neplatný cílový dokument");
        *errorText = mergePlanText("Cílový dokument neobsahuje žádnou stránku.");
        return;
    }

    // The matched target pages take the order of their source pages, on the
    // ords they hold among themselves.
    std::sort(matchedOrds.begin(), matchedOrds.end());
    // Example: source pages 1, 2 and 3 match target pages with ords 5, 2 and 9. The sorted ords
    // are 2, 5, 9, so 5 becomes 2, 2 becomes 5, and 9 stays out of the map. Unmatched pages keep
    // their places, because only ords already held by matched pages are handed out.
    QMap<int, int> renumbering;
    int k = 0;
    for (auto entry = pageOrdMap.constBegin(); entry != pageOrdMap.constEnd() && k < matchedOrds.size();
         ++entry, ++k) {
        const int cur = currentOrd.value(entry.value());
        const int want = matchedOrds.at(k);
        if (cur != want)
            renumbering.insert(cur, want);
    }
    // The whole map goes in one call: a swap such as 5 to 2 and 2 to 5 would collide if it were
    // done page by page.
    if (!renumbering.isEmpty() && !file->renumberPages(renumbering, target)) {
        *errorTitle = mergePlanText("Chyba");
        *errorText = mergePlanText("Došlo k chybě při změně pořadí stránek.");
        return;
    }

    // Notes which mapped logins the target lacks; nothing is written yet. ensureUser adds such a
    // user when a row is first created under that login, so unused ones are not created. Several
    // source owners may share one login, hence the test for duplicates.
    if (createMissingUsers) {
        const QList<FileUser> users = VarnelFile::readUsers(QString(), target, true);
        for (const QString &login : userMap) {
            if (login.isEmpty() || missingUsers.contains(login))
                continue;
            const bool present = std::any_of(users.cbegin(), users.cend(), [&login](const FileUser &user) {
                return userOrEmpty(user.login) == login;
            });
            if (!present)
                missingUsers.append(login);
        }
    }

    // The list filled during matching still holds the ords from before the renumbering, and the
    // search below needs the sorted array.
    readTargetPages();

    const int selected = selection ? selection->size() : 0;
    for (int n = 0; n < selected; ++n) {
        const int i = selection->at(n);
        if (i < 0 || i >= this->sourcePageCount)
            continue;
        const ImportVQBalancedSortTreePage s = sourceNode(i);
        // Matched pages need no creation. This also catches an index selected twice, since a
        // created page is entered in pageMap at the end of its round.
        if (pageMap.contains(s.id))
            continue;
        const int targetCount = targetPages.size();
        int afterOrd = sortedTargetPages[targetCount - 1]->ord;
        bool placed = false;
        // Finds the nearest following source page that the target already has and places the new
        // page before it. With source A, B, C and target A (ord 1), C (ord 2), B meets C at p = 1
        // and gets afterOrd 1, right behind A. If no later page is found, the new one goes after
        // the last target page.
        for (int later = i + 1; later < this->sourcePageCount && !placed; ++later) {
            const BalancedSortTreePage *next = sourcePages[later];
            for (int p = targetCount - 1; p >= 0; --p) {
                if (!next->isSameRow(*sortedTargetPages[p]))
                    continue;
                // 0 puts the page in front of the first one. A predecessor whose ord is -1 gives
                // no usable position, so the end is taken instead.
                afterOrd = p == 0 ? 0 : sortedTargetPages[p - 1]->ord;
                if (afterOrd == -1)
                    afterOrd = sortedTargetPages[targetCount - 1]->ord;
                placed = true;
                break;
            }
        }
        const QString login = loginFor(s);
        // The user has to be there before a page is created under that login.
        if (!ensureUser(missingUsers, login, file, sourceConnection, target)) {
            *errorTitle = mergePlanText("Nelze vytvořit stránku");
            *errorText = mergePlanText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
            return;
        }
        int newId = -1;
        bool applied = false;
        {
            // Insertion and properties run under the mapped login; the block ends that before
            // errors are reported and the pages are read again.
            PageMergeLogin as(file, login);
            newId = file->insertPage(afterOrd, target, s.syncId);
            if (newId >= 0)
                applied = s.applyTo(file, target, newId);
        }
        if (newId < 0) {
            *errorTitle = mergePlanText("Nelze vytvořit stránku");
            *errorText = mergePlanText("V cílovém dokumentu nelze vytvořit stránku.");
            return;
        }
        if (!applied) {
            *errorTitle = mergePlanText("Nelze vytvořit stránku");
            *errorText = mergePlanText("Vlastnosti nové stránky se nepodařilo zapsat.");
            return;
        }
        // The next round searches this array and takes positions from it, so it has to include the
        // new page and the present ords.
        readTargetPages();
        pageMap.insert(s.id, newId);
        pageOrdMap.insert(s.ord, newId);
    }

    nextIndex = 0;
    // 2 means delete questions and then merge them, 1 merge only, 0 neither. Three selected pages
    // with deleting on give 5 steps, and step() then returns 4, 3, 2, 1 and 0. Selected entries
    // that are out of range count too, as step() uses up a call for them.
    questionSteps = mergeQuestions ? (deleting ? 2 : 1) : 0;
    *steps = questionSteps + selected;
    if (*steps != 0) {
        // Iterating a QMap yields its values, here the target logins. They become the keys that
        // isMappedTarget looks up; the empty values carry nothing.
        for (const QString &login : userMap)
            mappedTargets.insert(login, QString());
    }
}

PageMerge::~PageMerge()
{
    delete[] sortedTargetPages;
}

// sortedTargetPages holds pointers to nodes of targetPages, so the array is dropped before the
// list is cleared and rebuilt after it is filled. Pointers taken from it do not outlast this call.
void PageMerge::readTargetPages()
{
    delete[] sortedTargetPages;
    sortedTargetPages = nullptr;
    targetPages.clear();
    for (const FilePageRow &row : VarnelFile::readPages(target)) {
        if (mergePlanTopLevel(row))
            targetPages.append(ImportVQBalancedSortTreePage(row));
    }
    sortedTargetPages = sortedPageArray(targetPages);
}

// Returns a copy, so callers need not know which kind of node the array holds. The index is not
// checked here; both callers in the planning and in step() test the range first.
ImportVQBalancedSortTreePage PageMerge::sourceNode(int index) const
{
    const BalancedSortTreePage *node = sourcePages[index];
    if (const auto *page = dynamic_cast<const ImportVQBalancedSortTreePage *>(node))
        return *page;
    // A bare node: its properties come from the source's row.
    return ImportVQBalancedSortTreePage(VarnelFile::readPage(node->id, sourceDb()));
}

QSqlDatabase *PageMerge::sourceDb() const
{
    return source ? source->connection : nullptr;
}

// Also tells the direction for the messages: the open title as source is an export, another
// connection an import.
bool PageMerge::sourceIsOpenTitle() const
{
    return !sourceDb();
}

int PageMerge::targetPageId(int sourcePageId, int defaultId) const
{
    return pageMap.value(sourcePageId, defaultId);
}

// The login leaves the list before the insertion, so it is tried once. True means the merge may go
// on: the user was not missing, was inserted, or has no row in the source, in which case nothing
// is written.
bool PageMerge::ensureUser(QList<QString> &missing, const QString &login, VarnelFile *file,
                           QSqlDatabase *sourceDb, QSqlDatabase *targetDb)
{
    if (!missing.contains(login))
        return true;
    missing.removeAll(login);
    for (const FileUser &user : VarnelFile::readUsers(login, sourceDb, true)) {
        if (userOrEmpty(user.login) == login)
            return file->insertUser(user, targetDb) == 0;
    }
    return true;
}

// Does one unit of work per call and returns how many are left, 0 at the end or -1 with the texts
// set. The branch order matters: questions are deleted before the first page, and since pages are
// tested before questionSteps == 1, questions are merged after the last page.
int PageMerge::step(QString *errorText, QString *errorTitle)
{
    if (!file)
        return -1;
    MergePlanQuiet quiet(file);
    const int selected = selection ? selection->size() : 0;
    if (questionSteps == 2) {
        questionSteps = 1;
        const QString error = deleteQuestions();
        if (!error.isEmpty()) {
            *errorTitle = mergePlanText("Chyba při mazání testovacích otázek a odpovědí");
            *errorText = error;
            return -1;
        }
    } else if (nextIndex < selected) {
        // The index advances even for an entry that is skipped, otherwise the remaining count
        // would not fall and the caller's loop would not end.
        const int index = selection->at(nextIndex++);
        if (index >= 0 && index < sourcePageCount) {
            const ImportVQBalancedSortTreePage s = sourceNode(index);
            const int targetId = pageMap.value(s.id, -1);
            const ImportVQBalancedSortTreePage *t = nullptr;
            for (int p = targetPages.size() - 1; p >= 0 && !t; --p) {
                if (sortedTargetPages[p]->id == targetId)
                    t = static_cast<const ImportVQBalancedSortTreePage *>(sortedTargetPages[p]);
            }
            if (t) {
                // A copy, so that the page's work does not depend on a pointer into the sorted
                // array.
                const ImportVQBalancedSortTreePage targetPage = *t;
                const QString error = pageStep(s, targetPage, errorTitle);
                if (!error.isEmpty()) {
                    *errorText = error;
                    return -1;
                }
            }
        }
    } else if (questionSteps == 1) {
        questionSteps = 0;
        const QString error = mergeQuestions();
        if (!error.isEmpty()) {
            *errorTitle = mergePlanText("Chyba při zpracování testovacích otázek a odpovědí");
            *errorText = error;
            return -1;
        }
    }
    const int left = (selected - nextIndex) + questionSteps;
    if (left != 0)
        return left;
    if (unknownTypes.isEmpty())
        return 0;
    const QString text = (unknownTypes.size() == 1
                              ? mergePlanText("Byl nalezen a nebyl zpracován neznámý typ položky: ")
                              : mergePlanText("Byly nalezeny a nebyly zpracovány neznámé typy položek: "))
                         + QStringList(unknownTypes).join(QStringLiteral(", ")) + QStringLiteral("\n\n")
                         + mergePlanText("Pokračovat?");
    // Asked once, after the last step, for the types collected along the way. Refusing returns -1,
    // so the caller sees a cancelled run although the steps themselves are done.
    if (prompts::warning(prompts::dialogParent(), mergePlanText("Upozornění na neúplnost"), text,
                         QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        return 0;
    if (sourceIsOpenTitle()) {
        *errorTitle = mergePlanText("Export zrušen");
        *errorText = mergePlanText("Export zrušen.");
    } else {
        *errorTitle = mergePlanText("Import zrušen");
        *errorText = mergePlanText("Import zrušen.");
    }
    return -1;
}

// Merges the items of the page itself, then deletes target sub-pages the source no longer has,
// then goes through the source's sub-pages, matching or creating a counterpart for each before
// merging its items. Returns the first error, with errorTitle set.
QString PageMerge::pageStep(const ImportVQBalancedSortTreePage &s, const ImportVQBalancedSortTreePage &t,
                            QString *errorTitle)
{
    const bool imported = !sourceIsOpenTitle();
    QString error = mergeItems(s, t, false);
    if (!error.isEmpty()) {
        *errorTitle = imported ? mergePlanText("Chyba při importu stránky") : mergePlanText("Chyba při exportu stránky");
        return error;
    }

    QSqlDatabase *sourceConnection = sourceDb();
    QList<ImportVQBalancedSortTreePage> sourceSubs;
    for (const FilePageRow &row : VarnelFile::readSubPages(s.id, sourceConnection))
        sourceSubs.append(ImportVQBalancedSortTreePage(row));
    // insertSubPage is given no position, so the order of creation is what carries the source
    // order over. Equal ords keep the order in which they were read.
    std::stable_sort(sourceSubs.begin(), sourceSubs.end(),
                     [](const ImportVQBalancedSortTreePage &a, const ImportVQBalancedSortTreePage &b) {
                         return a.ord < b.ord;
                     });
    QList<FilePageRow> targetSubs = VarnelFile::readSubPages(t.id, target);

    if (deleting) {
        // A sub-page goes only if its own row and its items all qualify; a single item of an
        // unmapped owner or outside the dates keeps the whole sub-page. Items are read just for
        // rows that are still candidates.
        for (int r = 0; r < targetSubs.size();) {
            const FilePageRow row = targetSubs.at(r);
            bool remove = isMappedTarget(row) && deletable(row)
                          && std::none_of(sourceSubs.cbegin(), sourceSubs.cend(),
                                          [&row](const ImportVQBalancedSortTreePage &s2) { return s2.isSameRow(row); });
            const QList<FileItem> items =
                remove ? VarnelFile::readItems(-1, row.id, QString(), QString(), QString(), target) : QList<FileItem>();
            for (int n = 0; remove && n < items.size(); ++n) {
                const FileItem &x = items.at(n);
                QDateTime latest;
                // Unlike passesFilter, a type unknown to the filter blocks the deletion here
                // without being noted. The image maps are tested too: a latest change exactly at
                // createdTo keeps the sub-page, as the comparison is strict, and an invalid date
                // does not hold it back.
                remove = isMappedTarget(x) && deletable(x)
                         && (!typeFilter || typeFilter->value(x.FileItemCache::type, 0) != 0)
                         && checkImageMaps(&latest, mappedTargets, x.id, target)
                         && (!latest.isValid() || latest < createdTo);
                // An item in a group also depends on the owner and the dates of that group's row.
                AuditItems group;
                if (remove && x.groupId > 0 && VarnelFile::readAudit(group, x.groupId, QStringLiteral("item_groups"), target))
                    remove = isMappedTarget(group) && deletable(group);
            }
            // r moves on only past a kept row; after removeAt the next row already stands at r.
            if (!remove) {
                ++r;
                continue;
            }
            bool deleted = false;
            {
                // Deletes under the login of the row's creator, since a foreign owner may be
                // refused.
                PageMergeLogin as(file, row.createdBy);
                deleted = file->deletePage(row.id, target);
            }
            if (!deleted) {
                *errorTitle = mergePlanText("Chyba při mazání podstránky");
                return mergePlanText("Chyba při mazání podstránky.");
            }
            targetSubs.removeAt(r);
        }
    }

    for (const ImportVQBalancedSortTreePage &s2 : sourceSubs) {
        int found = -1;
        for (int r = 0; r < targetSubs.size() && found < 0; ++r) {
            if (s2.isSameRow(targetSubs.at(r)))
                found = r;
        }
        ImportVQBalancedSortTreePage counterpart;
        if (found >= 0) {
            counterpart = ImportVQBalancedSortTreePage(targetSubs.at(found));
        } else {
            // A sub-page the target lacks is created when its own row is mapped and changed, or
            // else when something on it is. An old sub-page with one freshly changed item is thus
            // still brought over; without either, its items are passed over as well.
            bool wanted = isMappedSource(s2) && changed(s2);
            if (!wanted) {
                QMap<QString, int> owners;
                collectChangedOwners(owners, unknownTypes, typeFilter, this, changedFrom, changedTo, s2.id,
                                     sourceConnection);
                wanted = !owners.isEmpty();
            }
            if (!wanted)
                continue;
            const QString login = loginFor(s2);
            if (!ensureUser(missingUsers, login, file, sourceConnection, target)) {
                *errorTitle = mergePlanText("Nelze vytvořit podstránku");
                return mergePlanText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
            }
            int newId = -1;
            bool applied = false;
            {
                PageMergeLogin as(file, login);
                newId = file->insertSubPage(t.id, target, s2.syncId);
                if (newId >= 0)
                    applied = s2.applyTo(file, target, newId);
            }
            if (newId < 0) {
                *errorTitle = mergePlanText("Nelze vytvořit podstránku");
                return mergePlanText("V cílovém dokumentu nelze vytvořit podstránku.");
            }
            if (!applied) {
                *errorTitle = mergePlanText("Nelze vytvořit podstránku");
                return mergePlanText("Vlastnosti nové podstránky se nepodařilo zapsat.");
            }
            // Read back so that the counterpart holds what was really stored. The appended row
            // lets later source sub-pages find it.
            const FilePageRow created = VarnelFile::readPage(newId, target);
            targetSubs.append(created);
            counterpart = ImportVQBalancedSortTreePage(created);
        }
        error = mergeItems(s2, counterpart, true);
        if (!error.isEmpty()) {
            *errorTitle = imported ? mergePlanText("Chyba při importu podstránky")
                                   : mergePlanText("Chyba při exportu podstránky");
            return error;
        }
    }
    return QString();
}

// With a filter of "a" = 1 and "b" = 0, "a" passes, "b" is refused silently, and "c" is refused
// and, if recordUnknown is set, noted once for the question at the end of the merge.
bool PageMerge::passesFilter(const QString &type, bool recordUnknown)
{
    if (!typeFilter)
        return true;
    const auto entry = typeFilter->constFind(type);
    if (entry == typeFilter->constEnd()) {
        if (recordUnknown && !unknownTypes.contains(type))
            unknownTypes.append(type);
        return false;
    }
    return entry.value() != 0;
}

// Source rows are looked up among the keys of userMap, target rows among its values. If "u1" maps
// to "u2", a source row of "u1" and a target row of "u2" take part.
bool PageMerge::isMappedSource(const AuditItems &row) const
{
    return userMap.contains(ownerKey(row.createdBy));
}

bool PageMerge::isMappedTarget(const AuditItems &row) const
{
    return mappedTargets.contains(ownerKey(row.createdBy));
}

bool PageMerge::changed(const AuditItems &row) const
{
    return row.changedBetween(changedFrom, changedTo);
}

// Deletion has its own time window, separate from the one that decides what is taken over as
// changed.
bool PageMerge::deletable(const AuditItems &row) const
{
    return row.createdAndChangedBetween(createdFrom, createdTo);
}

// An owner without a mapping gives an empty login, which ensureUser lets through because empty
// logins are not listed as missing.
QString PageMerge::loginFor(const AuditItems &row) const
{
    return userMap.value(ownerKey(row.createdBy));
}

// Runs the plan and then the steps until the count reaches 0 or turns negative. A failed plan
// starts at -1 and a plan without work at 0, so neither enters the loop.
QString runPageMerge(QString *errorTitle, const QMap<QString, QString> &userMap, bool createMissingUsers,
                     SourceTitle *source, QSqlDatabase *target, const QString &targetFolder,
                     BalancedSortTreePage *const *sourcePages, int sourcePageCount, const QList<int> *selection,
                     const QHash<QString, int> *typeFilter, bool mergeQuestions, const QDateTime &changedFrom,
                     const QDateTime &changedTo, bool deleting, const QDateTime &createdFrom,
                     const QDateTime &createdTo, int mode, QList<int> *unreadTexts)
{
    QString errorText;
    int steps = -1;
    PageMerge merge(&steps, &errorText, errorTitle, userMap, createMissingUsers, source, target, targetFolder,
                    sourcePages, sourcePageCount, selection, typeFilter, mergeQuestions, changedFrom, changedTo,
                    deleting, createdFrom, createdTo, mode);
    int result = steps;
    while (result > 0)
        result = merge.step(&errorText, errorTitle);
    // Handed over before the result is tested, so the caller gets the list after a failure too.
    if (unreadTexts)
        *unreadTexts = merge.unreadTexts;
    if (result < 0)
        return errorText.isEmpty() ? mergePlanText("Sloučení stránek se nezdařilo.") : errorText;
    return QString();
}

} // namespace vq
