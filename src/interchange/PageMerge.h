#ifndef VQ_PAGEMERGE_H
#define VQ_PAGEMERGE_H

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "interchange/RemapItemIdRefs.h"
#include "titledb/AnswerAudit.h"
#include "titledb/AuditItems.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QImage;
class QSqlDatabase;

namespace vq {

class BalancedSortTreePage;
class FileItem;
class SourceTitle;
class VarnelFile;

// The owner key of a row: empty for the owner "Anonymous" (exactly so), else
// the owner itself.
QString ownerKey(const QString &createdBy);

// Copies the pages of one title database (the source) into another (the
// target), one of them being the open title: pages with their sub-pages,
// items, groups, albums and letters that the users of the user map created or
// changed within the change period, overwriting their counterparts; with
// deleting, target rows of the mapped users created within the deletion
// period that the source no longer has go. Every write goes through the open
// title's object under the login chosen for the row; nothing is committed.
// The constructor plans and creates the missing top-level pages; each step
// merges one selected page with its sub-pages (or one question step).
class PageMerge
{
public:
    // mode: 2 synchronisation (files are copied), 4 upgrade. sourcePages:
    // the source's top-level pages sorted by ord (not owned), selection the
    // positions of those to merge. *steps gets the number of steps, or -1 with
    // the error title and text set.
    PageMerge(int *steps, QString *errorText, QString *errorTitle, const QMap<QString, QString> &userMap,
              bool createMissingUsers, SourceTitle *source, QSqlDatabase *target, const QString &targetFolder,
              BalancedSortTreePage *const *sourcePages, int sourcePageCount, const QList<int> *selection,
              const QHash<QString, int> *typeFilter, bool mergeQuestions, const QDateTime &changedFrom,
              const QDateTime &changedTo, bool deleting, const QDateTime &createdFrom,
              const QDateTime &createdTo, int mode);
    ~PageMerge();
    PageMerge(const PageMerge &) = delete;
    PageMerge &operator=(const PageMerge &) = delete;

    // The steps left, 0 when complete, -1 after an error or cancellation
    // (title and text set).
    int step(QString *errorText, QString *errorTitle);
    // The target page that the source page went to, else defaultId.
    int targetPageId(int sourcePageId, int defaultId) const;

    // Copies the source's users row of login into the target when login is
    // still among the missing users, and takes it off the list. False when
    // the row could not be written.
    static bool ensureUser(QList<QString> &missing, const QString &login, VarnelFile *file,
                           QSqlDatabase *sourceDb, QSqlDatabase *targetDb);

    // True when no image-map region of the item keeps it from being deleted:
    // every region whose audit can be read belongs to a mapped target owner.
    // latest gets the last change of those regions (invalid when none).
    static bool checkImageMaps(QDateTime *latest, const QMap<QString, QString> &mappedTargets, int itemId,
                               QSqlDatabase *db);

    // Merges the content of one source page into its target page. Empty on
    // success, otherwise the error; the rest of the page is then not merged.
    QString mergeItems(const ImportVQBalancedSortTreePage &sourcePage, const ImportVQBalancedSortTreePage &targetPage,
                       bool subPage);
    // Records the owner keys of mapped owners who changed an item of the
    // source page (its group or album) within the period.
    static void collectChangedOwners(QMap<QString, int> &owners, QList<QString> &unknownTypes,
                                     const QHash<QString, int> *typeFilter, const PageMerge *engine,
                                     const QDateTime &changedFrom, const QDateTime &changedTo, int pageId,
                                     QSqlDatabase *sourceDb);
    // Questions and answers: the first step deletes the target's rows of
    // mapped users that the source no longer has, the last one copies the
    // changed rows with their item ids translated. Empty on success,
    // otherwise the error.
    QString deleteQuestions();
    QString mergeQuestions();

    // The last item of the list that is the same row as the item; -1 when none.
    static int lastIndexOfItem(const FileItem &item, const QList<FileItem> &list);

    QMap<QString, QString> userMap;
    QMap<QString, QString> mappedTargets;
    QList<QString> missingUsers;
    QHash<int, int> pageMap;
    QMap<int, int> pageOrdMap;
    QHash<int, int> itemMap;
    QHash<int, int> albumMap;
    QList<QString> unknownTypes;
    // Changed source items whose text was too long to read, by source id:
    // they would arrive empty, so neither they nor their counterparts are
    // written.
    QList<int> unreadTexts;

private:
    // The type filter's say on a type: 1 handle, 0 leave alone; an unlisted
    // type is recorded once as unknown and left alone.
    bool passesFilter(const QString &type, bool recordUnknown);
    bool isMappedSource(const AuditItems &row) const;
    bool isMappedTarget(const AuditItems &row) const;
    bool changed(const AuditItems &row) const;
    bool deletable(const AuditItems &row) const;
    QString loginFor(const AuditItems &row) const;
    bool sourceIsOpenTitle() const;
    QSqlDatabase *sourceDb() const;
    // The target's top-level pages read again into targetPages and
    // sortedTargetPages.
    void readTargetPages();
    ImportVQBalancedSortTreePage sourceNode(int index) const;
    QString pageStep(const ImportVQBalancedSortTreePage &s, const ImportVQBalancedSortTreePage &t,
                     QString *errorTitle);

    // mergeItems in parts (PageMergeItems.cpp).
    struct ItemsRun;
    QString mergePageProperties(ItemsRun &run);
    QString deleteTargetItems(ItemsRun &run);
    QString deleteTargetGroups(ItemsRun &run);
    QString mapSourceGroups(ItemsRun &run);
    QString mergeOneItem(ItemsRun &run, FileItem &item);
    QString createPlannedGroups(ItemsRun &run);
    QString createPlannedAlbums(ItemsRun &run);
    // The image-map regions of the processed items (PageMergeMaps.cpp).
    QString mergeImageMaps(ItemsRun &run);
    QString mergeItemRegions(ItemsRun &run, int sourceId, int targetId);
    // The free-hand union of a changed drawing (PageMergeFreehand.cpp).
    enum class FreehandWrite { Skip, Update, UpdateCopyingFiles, Insert };
    QString mergeFreehand(ItemsRun &run, FileItem &item, int counterpart, int &chosen, FreehandWrite &write);
    QImage readSourceFreehand(const QString &src) const;
    // The questions step in parts (PageMergeQuestions.cpp).
    int translatedItemId(const QString &text) const;
    QString mergeAnswers(const QList<AnswerAudit> &changedAnswers, int tq, bool hadCounterpart);

    VarnelFile *file = nullptr;
    SourceTitle *source = nullptr;
    QSqlDatabase *target = nullptr;
    QString targetFolder;
    BalancedSortTreePage *const *sourcePages = nullptr;
    int sourcePageCount = 0;
    const QList<int> *selection = nullptr;
    const QHash<QString, int> *typeFilter = nullptr;
    QDateTime changedFrom;
    QDateTime changedTo;
    bool deleting = false;
    QDateTime createdFrom;
    QDateTime createdTo;
    int mode = 2;
    QList<ImportVQBalancedSortTreePage> targetPages;
    BalancedSortTreePage **sortedTargetPages = nullptr;
    int nextIndex = 0;
    int questionSteps = 0;
};

// Runs a whole merge: plans it and steps it to its end. The error text (its
// title in errorTitle), empty on success. The caller rolls the open
// transaction back after an error when nothing written is to stay.
// unreadTexts, when given, gets the source items left out for their texts
// (PageMerge::unreadTexts).
QString runPageMerge(QString *errorTitle, const QMap<QString, QString> &userMap, bool createMissingUsers,
                     SourceTitle *source, QSqlDatabase *target, const QString &targetFolder,
                     BalancedSortTreePage *const *sourcePages, int sourcePageCount, const QList<int> *selection,
                     const QHash<QString, int> *typeFilter, bool mergeQuestions, const QDateTime &changedFrom,
                     const QDateTime &changedTo, bool deleting, const QDateTime &createdFrom,
                     const QDateTime &createdTo, int mode, QList<int> *unreadTexts = nullptr);

} // namespace vq

#endif
