#ifndef VQ_VARNELFILECACHE_H
#define VQ_VARNELFILECACHE_H

#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/ServerNotes.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace vq {

// The select list of the wanted columns of a table, with NULL in place of
// each column that the table lacks (an old title that could not be upgraded).
QString titleSelectList(const QSqlDatabase &db, const QString &table, const QStringList &wanted);

// The read cache of a title: its document row, its pages by id, the active
// and previously active page and the rules of the printed page numbers. A
// plain class without virtual functions; it never writes to a database.
class VarnelFileCache
{
public:
    VarnelFileCache() = default;
    ~VarnelFileCache();
    VarnelFileCache(const VarnelFileCache &) = delete;
    VarnelFileCache &operator=(const VarnelFileCache &) = delete;

    // --- document and file
    QString fileName() const { return fileName_; }
    FileDocument document() const { return document_; }
    bool isDoublePage() const { return document_.dblPg; }
    bool txt2img() const { return document_.txt2img; }
    // The title's styles with every no-break space turned into a blank.
    QString styles() const;
    // The styles the pages are shown with from now on, before they are
    // written (VarnelFile::setDocumentStyles).
    void showStylesUnwritten(const QString &styles) { document_.styles = styles; }
    // The associated titles under "documents/" that exist neither in the
    // documents folder nor (with createItemInHome) in the home one.
    QStringList missingAssociatedTitles() const;

    // --- page numbering
    int pageNumber(int ord) const { return document_.pageNumber(ord); }
    int halfPageNumber(int ord, bool right) const;
    int ordFromPageNumber(int number, bool *right) const;
    QString pageLabel(int ord) const { return document_.pageLabel(ord); }
    QString pageLabelById(int id) const;

    // --- pages by id (0: the active page where said)
    // Known without reading the rows while they wait: counted on their
    // connection when first asked.
    int pageCount() const;
    // Known without reading the rows while they wait: the open found one.
    bool hasPages() const { return pendingPages_ || !pages_.isEmpty(); }
    int pageOrd(int id) const;
    QString pageName(int id) const;
    QString pageSub(int id) const;
    // created_by; a null text for "Anonymous" (with that case) only.
    QString pageCreatedBy(int id) const;
    QString activePageCreatedBy() const { return pageCreatedBy(activePageId_); }
    int pageCatId(int id) const;
    int pageExc(int id) const;
    int mainPageOrd(int id) const;
    int pageIdByOrd(int ord) const;
    bool hasSubPages(int id) const;
    QMap<QString, int> subPages(int masterId) const;
    QList<int> mainPageIds() const;
    QList<int> pageIdsInOrder() const;
    // The same order under the name the page lists of the dialogs use.
    QList<int> orderedPageIds() const { return pageIdsInOrder(); }
    // Negative when a comes before b in reading order, 0 when neither does.
    int comparePages(int a, int b) const;

    // --- the active and the previous page
    int activePageId() const { return activePageId_; }
    int activePageOrd() const;
    int activePageMasterId() const;
    int previousPageId() const { return previousPageId_; }
    int previousPageOrd() const { return pageOrd(previousPageId_); }
    double activePageScaleFactor() const;
    void markActivePagePreviewOutdated();

    // --- filling and clearing
    // Opens the title file read-only and reads its page numbering and pages.
    bool initVarnelFileCache(const QString &path);
    // Refills the pages from all their columns and the letter coordinates.
    void reloadPages(const QSqlDatabase &db);
    // The id of the first row of ord 1 that the last refill read (the
    // table's own order), as "select id from pages where ord = 1" answers;
    // -1 when none was.
    int firstSheetIdRead() const { return firstSheetId_; }
    // Reads of the pages only the first sheet (a title whose ids are its
    // row ids), and leaves the other rows on db until a caller
    // wants them (completePages): an open shows its first page sooner. The
    // rows are read as they stand: nothing may be written to them before.
    void reloadPagesLazily(const QSqlDatabase &db);
    // Reads the rows still waiting; the pages read before stay the same
    // objects, their fields refilled from their rows.
    void completePages() const;
    // Reads at most that many of the rows still waiting, in the table's
    // order (all with -1), and none more once the deadline has passed:
    // true once every row is read, the pages complete. A read in several
    // parts finds what one read at once finds, as long as nobody writes to
    // the rows in between; its end (the pages' letters, what waits for the
    // complete pages) comes in a call of its own, which reads no row.
    bool readWaitingPageRows(int rows, const QDeadlineTimer &until = QDeadlineTimer(QDeadlineTimer::Forever)) const;
    bool pagesComplete() const { return !pendingPages_; }
    // SQLite's text of the error a row of the last read of the pages ended
    // on; null when every row read.
    QString pagesReadError() const { return pagesReadError_; }
    // SQLite's extended result code of that error; 0 when every row read.
    int pagesReadCode() const { return pagesReadCode_; }
    // Called once the waiting rows have been read.
    void setPagesCompleted(std::function<void()> call) { pagesCompleted_ = std::move(call); }
    void clearPages();
    // Empties the cache at once and leaves the pages to the event loop,
    // which frees them after what waits already, the paint requests among
    // them (the next title's first paint when a title closes): a cache of
    // thousands of pages takes a while to free.
    void releasePagesLater();
    // The rows still waiting are never read, nor is who waited for them
    // told: the title goes. The pages read so far stay.
    void forgetWaitingPageRows();
    // "Y"/"N", start page, the active sheet and the visible sheets, blank
    // separated: the page list handed to a second copy of the program.
    QString pageListText() const;
    // Fills the pages from such a text, each page under its sheet as its id.
    // A text that is not exactly of that form, or longer than a title can
    // need, leaves the cache without pages: false.
    bool setFromPageListText(const QString &text);
    static constexpr int maxPageListPages = 100000;
    static constexpr int maxPageListTextLength = 11 * (maxPageListPages + 2) + 1;

    // The cached server notes of the user that lie on the page.
    QList<ServerNote> notesOfUserOnPage(int userId, int pageId) const
    {
        return serverNotes.notesOfUserOnPage(userId, pageId);
    }

    // Every page by id, each row read first.
    QHash<int, FilePage *> &pagesCache()
    {
        completePages();
        return pages_;
    }
    const QHash<int, FilePage *> &pagesCache() const
    {
        completePages();
        return pages_;
    }
    // The two lists of guide lines the page scene last reported, by page.
    QHash<int, QPair<QList<double>, QList<double>>> pageGuideLines;
    QString fileName_;
    FileDocument document_;
    int activePageId_ = 0;
    int previousPageId_ = 0;
    int firstSheetId_ = -1;
    ServerNotes serverNotes;

    // The pages read so far, the waiting rows left unread (a page not read
    // yet holds nothing to clear).
    const QHash<int, FilePage *> &pagesReadSoFar() const { return pages_; }
    // The cached page of that id, null when the title has none; while the
    // rows wait, the one row is read.
    const FilePage *cachedPage(int id) const { return pageById(id); }
    FilePage *pageById(int id) const;
    bool holdsPage(int id) const { return pageById(id) != nullptr; }

private:
    FilePage *readPageRow(int id) const;
    // The page of that id read ahead of the others takes its letters and
    // joins the cache; on letters that do not read, the pages are what the
    // whole read finds.
    FilePage *keepPageRead(int id, FilePage *page) const;
    void readAllLetters(const QSqlDatabase &db);
    // Every row is read: the rows wait no longer, and who waited is told.
    void endWaitingRows();

    mutable QHash<int, FilePage *> pages_;
    // The connection the rows wait on; null once all are read.
    mutable const QSqlDatabase *pendingPages_ = nullptr;
    // The rows counted while they wait; -1 before.
    mutable int pageRowCount_ = -1;
    // The least id of the rows still waiting.
    qint64 nextWaitingId_ = 0;
    std::function<void()> pagesCompleted_;
    QString pagesReadError_;
    int pagesReadCode_ = 0;
};

} // namespace vq

#endif
