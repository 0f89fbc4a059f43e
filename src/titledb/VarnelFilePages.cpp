// The active page of the open title and the page lookups answered from the
// page cache: sizes, icons and the overlay pictures of page categories.

#include "titledb/VarnelFile.h"

#include "titledb/TitleChanges.h"

#include "titledb/UndoLog.h"

#include <QSqlDatabase>

namespace vq {

namespace {

// Page categories 3 ("Video") and 4 ("Flash") of the default categories.
const int pagesVideoCategory = 3;
const int pagesFlashCategory = 4;

} // namespace

// A page width of 0 or less means the page has none of its own, so the document's applies, as it
// does for an unknown page.
int VarnelFile::pageWidth(int pageId) const
{
    const FilePage *page = pageById(pageId);
    if (page && page->width > 0)
        return page->width;
    return document_.width;
}

int VarnelFile::activePageWidth() const
{
    return pageWidth(activePageId_);
}

int VarnelFile::activePageHeight() const
{
    const FilePage *page = pageById(activePageId_);
    if (page && page->height > 0)
        return page->height;
    return document_.height;
}

// Falls back in two steps: the page's fit height, then its normal height, then the document's
// height.
int VarnelFile::activePageFitHeight() const
{
    const FilePage *page = pageById(activePageId_);
    if (page && page->fitHeight > 0)
        return page->fitHeight;
    if (page && page->height > 0)
        return page->height;
    return document_.height;
}

// Width and height fall back separately: a page of 800 by 0 in a document of 1024 by 768 gives 800
// by 768.
QSize VarnelFile::pageSize(int pageId) const
{
    const FilePage *page = pageById(pageId);
    const int width = page && page->width > 0 ? page->width : document_.width;
    const int height = page && page->height > 0 ? page->height : document_.height;
    return QSize(width, height);
}

QPixmap VarnelFile::pageIcon(int pageId) const
{
    const FilePage *page = pageById(pageId);
    return page ? page->icon() : QPixmap();
}

// Returns the ord of the page, not its id, or -1 for an unknown page, which leaves the active page
// and the undo log as they were.
int VarnelFile::setActivePage(int pageId)
{
    const FilePage *page = pageById(pageId);
    if (!page)
        return -1;
    // Undo never reaches across a page switch, nor across a repeated
    // selection of the same page.
    if (undoLog)
        undoLog->clearUndoLog();
    // Selecting the active page again must not overwrite the previous page with the same id.
    if (pageId != activePageId_) {
        previousPageId_ = activePageId_;
        activePageId_ = pageId;
    }
    return page->ord;
}

// Takes an ord but returns the page id, the reverse of setActivePage.
int VarnelFile::setActivePageByOrd(int ord)
{
    const int pageId = pageIdByOrd(ord);
    if (pageId < 0)
        return -1;
    if (setActivePage(pageId) < 0)
        return -1;
    return activePageId_;
}

// The pointer refers to a static string, so it stays valid after the call and must not be deleted.
// Pages of other categories and unknown pages give null.
const QString *VarnelFile::pageCategoryPreview(int pageId) const
{
    static const QString videoOverlay = QStringLiteral(":/prev/resources/images/prev_video.png");
    static const QString animOverlay = QStringLiteral(":/prev/resources/images/prev_anim.png");
    const FilePage *page = pageById(pageId);
    if (!page)
        return nullptr;
    if (page->catId == pagesVideoCategory)
        return &videoOverlay;
    if (page->catId == pagesFlashCategory)
        return &animOverlay;
    return nullptr;
}

void VarnelFile::reloadDocument()
{
    if (!database)
        return;
    document_ = FileDocument::load(*database, documentId);
}

void VarnelFile::reloadPageCache()
{
    if (!database)
        return;
    // The preview states are set aside before the reload and put back by page id; a page that is
    // gone afterwards is skipped.
    QList<QPair<int, int>> states;
    for (auto it = pagesCache().constBegin(); it != pagesCache().constEnd(); ++it) {
        if (it.value()->previewState != 0)
            states.append(qMakePair(it.key(), it.value()->previewState));
    }
    reloadPages(*database);
    for (int i = states.size() - 1; i >= 0; --i) {
        FilePage *page = pageById(states.at(i).first);
        if (page)
            page->previewState = states.at(i).second;
    }
    // Sent after every reload, whether or not a page has gone, and only once the states are
    // restored.
    emit TitleChanges::instance()->pagesRemoved();
}

} // namespace vq
