// Stepping from the active page to the next or previous one, and hiding and
// showing main pages. Navigation reads the page cache only; a move empties
// the undo log so that undo never reaches back into another page.
#include "titledb/VarnelFile.h"

#include "titledb/FilePage.h"
#include "titledb/UndoLog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// Sub-pages carry the id of their main page; main pages have none (0, or -1
// while freshly cached).
bool navigationIsSubPage(const FilePage *page)
{
    return page->masterId >= 1;
}

// The neighbouring one-letter label: the Latin-1 code of the label's first
// character (0 outside Latin-1) moved by one, wrapping within 0..255.
QString navigationNeighbourLabel(const QString &label, int step)
{
    int code = 0;
    if (!label.isEmpty() && label.at(0).unicode() <= 0xff)
        code = label.at(0).unicode();
    code = (code + step + 256) % 256;
    return QString(QChar(ushort(code)));
}

int navigationSubPageByLabel(const QHash<int, FilePage *> &cache, int masterId, const QString &label)
{
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        if (it.value()->masterId == masterId && it.value()->sub == label)
            return it.key();
    }
    return -1;
}

int navigationPageByOrd(const QHash<int, FilePage *> &cache, int ord)
{
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        if (it.value()->ord == ord)
            return it.key();
    }
    return -1;
}

// Runs one statement on the title's connection inside a savepoint: the row
// and everything its triggers do stay together or not at all.
bool navigationWriteInSavepoint(const QString &sql, int pageId)
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isOpen())
        return false;
    QSqlQuery control(db);
    if (!control.exec(QStringLiteral("SAVEPOINT vq_page_hidden;")))
        return false;
    QSqlQuery query(db);
    bool ok = query.prepare(sql);
    if (ok) {
        query.addBindValue(pageId);
        ok = query.exec() && query.numRowsAffected() == 1;
    }
    if (!ok)
        control.exec(QStringLiteral("ROLLBACK TO vq_page_hidden;"));
    if (!control.exec(QStringLiteral("RELEASE vq_page_hidden;")))
        ok = false;
    return ok;
}

} // namespace

int VarnelFile::nextPageId(bool visibleOnly) const
{
    const FilePage *active = pageById(activePageId_);
    if (!hasPages() || !active)
        return -1;
    if (navigationIsSubPage(active))
        return navigationSubPageByLabel(pagesCache(), active->masterId, navigationNeighbourLabel(active->sub, 1));
    const int ord = active->ord;
    if (!visibleOnly) {
        const int id = navigationPageByOrd(pagesCache(), ord + 1);
        if (id < 0 || navigationIsSubPage(pageById(id)))
            return -1;
        return id;
    }
    int found = -1;
    int foundOrd = 0;
    for (auto it = pagesCache().cbegin(); it != pagesCache().cend(); ++it) {
        const FilePage *page = it.value();
        if (navigationIsSubPage(page) || page->hidden || page->ord <= ord)
            continue;
        // Equal ords cannot occur while the ords are unique; the last met wins.
        if (found < 0 || page->ord <= foundOrd) {
            found = it.key();
            foundOrd = page->ord;
        }
    }
    return found;
}

int VarnelFile::prevPageId(bool visibleOnly) const
{
    const FilePage *active = pageById(activePageId_);
    if (!hasPages() || !active)
        return -1;
    if (navigationIsSubPage(active)) {
        if (active->sub == QLatin1String("a"))
            return active->masterId;
        return navigationSubPageByLabel(pagesCache(), active->masterId, navigationNeighbourLabel(active->sub, -1));
    }
    const int ord = active->ord;
    if (!visibleOnly)
        return navigationPageByOrd(pagesCache(), ord - 1);
    int found = -1;
    int foundOrd = 0;
    bool visibleMainFromHere = false;
    for (auto it = pagesCache().cbegin(); it != pagesCache().cend(); ++it) {
        const FilePage *page = it.value();
        if (page->hidden)
            continue;
        if (!navigationIsSubPage(page) && page->ord >= ord)
            visibleMainFromHere = true;
        if (page->ord >= ord || page->ord <= 0)
            continue;
        // The first page met wins among equal ords.
        if (found < 0 || page->ord > foundOrd) {
            found = it.key();
            foundOrd = page->ord;
        }
    }
    if (active->hidden && !visibleMainFromHere)
        return -1;
    return found;
}

int VarnelFile::goToNextPage(bool visibleOnly)
{
    const int id = nextPageId(visibleOnly);
    if (id < 0)
        return -1;
    if (undoLog)
        undoLog->clearUndoLog();
    previousPageId_ = activePageId_;
    activePageId_ = id;
    return id;
}

int VarnelFile::goToPrevPage(bool visibleOnly)
{
    const int id = this->prevPageId(visibleOnly);
    if (id < 0)
        return -1;
    if (undoLog)
        undoLog->clearUndoLog();
    previousPageId_ = activePageId_;
    activePageId_ = id;
    return id;
}

bool VarnelFile::hidePage(int pageId)
{
    if (!checkPageOwner(pageId))
        return false;
    FilePage *page = pageById(pageId);
    if (!hasPages() || !page || !page->sub.isEmpty())
        return false;
    if (readOnly)
        return false;
    // The sub-page test stays in the statement as a second guard: a row that
    // is a sub-page in the file is never hidden, whatever the cache says.
    if (!navigationWriteInSavepoint(QStringLiteral("update pages\n"
                                                   "set hidden = 1\n"
                                                   "where id = ?\n"
                                                   "      and (sub is null or sub = '');"),
                                    pageId))
        return false;
    page->hidden = true;
    setUnsaved(-1);
    return true;
}

bool VarnelFile::unhidePage(int pageId)
{
    if (!checkPageOwner(pageId))
        return false;
    FilePage *page = pageById(pageId);
    if (!hasPages() || !page)
        return false;
    if (readOnly)
        return false;
    if (!navigationWriteInSavepoint(QStringLiteral("update pages\n"
                                                   "set hidden = 0\n"
                                                   "where id = ?;"),
                                    pageId))
        return false;
    page->hidden = false;
    setUnsaved(-1);
    return true;
}

} // namespace vq
