/*
 * Keeps the list of page previews in step with the title. Each notification asks one helper
 * whether the list is on screen: if so, the list is updated in place, and if it is hidden it is
 * deleted, to be built again by createPagePreview. Without a dock or a list, nothing is updated or
 * deleted.
 */
#include "player/PreviewDock.h"

#include "player/previews/PagePreview.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace vq {

void PreviewDock::createPagePreview()
{
    ++pagePreviewReloads;
    pagePreviewObj = new PagePreview(this);
    pagesLayout->addWidget(pagePreviewObj);
}

void PreviewDock::dropPageTab()
{
    // This is a plain pointer, so it must be set to null by hand; the helper below relies on that
    // to see that no list exists.
    delete pagePreviewObj;
    pagePreviewObj = nullptr;
}

// The page tab follows a change only while it is current; out of sight it
// goes, and is built from the title when it is shown again.
namespace {

// Returns the list only when it is on screen. A null result has two meanings, told apart by drop:
// true for a hidden list that the caller must delete, false when there is nothing to do.
PagePreview *previewDockCurrentPages(PreviewDock *dock, bool *drop)
{
    *drop = false;
    if (!dock || !dock->pagePreview())
        return nullptr;
    if (dock->tabWidget()->currentIndex() == PreviewDock::pagesTab)
        return dock->pagePreview();
    *drop = true;
    return nullptr;
}

} // namespace

void PreviewDock::activePageChanged()
{
    bool drop = false;
    if (PagePreview *pages = previewDockCurrentPages(existingDock(), &drop))
        pages->followActivePage();
    else if (drop)
        existingDock()->dropPageTab();
}

void PreviewDock::pagePreviewChanged(int pageId, const QString &picturePath)
{
    bool drop = false;
    if (PagePreview *pages = previewDockCurrentPages(existingDock(), &drop)) {
        QString source = picturePath;
        pages->setPagePicture(pageId, source);
    } else if (drop) {
        existingDock()->dropPageTab();
    }
}

void PreviewDock::reloadPagePreview()
{
    bool drop = false;
    if (PagePreview *pages = previewDockCurrentPages(existingDock(), &drop)) {
        // Counts a reload in place only; a dropped list is counted later, when createPagePreview
        // builds it.
        ++existingDock()->pagePreviewReloads;
        pages->reload();
    } else if (drop) {
        existingDock()->dropPageTab();
    }
}

void PreviewDock::pageSizeChanged(int pageId)
{
    Q_UNUSED(pageId);
    PreviewDock *dock = existingDock();
    if (dock)
        ++dock->pageNotifications;
    bool drop = false;
    // With a null dock the helper leaves drop false, so the dock is not dereferenced below.
    if (PagePreview *pages = previewDockCurrentPages(dock, &drop))
        pages->refit();
    else if (drop)
        dock->dropPageTab();
}

void PreviewDock::previewsOutdated(const QList<int> &pageIds)
{
    bool drop = false;
    if (PagePreview *pages = previewDockCurrentPages(existingDock(), &drop))
        pages->markOutdated(pageIds);
    else if (drop)
        existingDock()->dropPageTab();
}

} // namespace vq
