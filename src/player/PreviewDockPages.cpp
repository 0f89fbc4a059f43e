#include "player/PreviewDock.h"

#include <QTabWidget>

namespace vq {

void PreviewDock::dropPageTab()
{
    delete pagePreviewWidget;
    pagePreviewWidget = nullptr;
    pagePreviewOutdated = false;
}

void PreviewDock::activePageChanged()
{
    PreviewDock *dock = existingDock();
    if (dock && dock->tabs->currentIndex() == pagesTab)
        dock->refreshPagePreview();
}

void PreviewDock::pagePreviewChanged(int pageId, const QString &picturePath)
{
    // Which page and picture the tab shows is filled in with the page
    // previews themselves; for now the open tab is repainted.
    Q_UNUSED(pageId);
    Q_UNUSED(picturePath);
    PreviewDock *dock = existingDock();
    if (dock && dock->tabs->currentIndex() == pagesTab)
        dock->refreshPagePreview();
}

void PreviewDock::reloadPagePreview()
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->tabs->currentIndex() == pagesTab)
        dock->refreshPagePreview();
    else
        dock->pagePreviewOutdated = true;
}

void PreviewDock::pageSizeChanged(int pageId)
{
    Q_UNUSED(pageId);
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    ++dock->pageNotifications;
    if (dock->tabs->currentIndex() == pagesTab)
        dock->refreshPagePreview();
    else
        dock->pagePreviewOutdated = true;
}

void PreviewDock::previewsOutdated(const QList<int> &pageIds)
{
    PreviewDock *dock = existingDock();
    if (!dock || !dock->pagePreviewWidget)
        return;
    if (dock->tabs->currentIndex() == pagesTab) {
        dock->outdatedPages = pageIds;
        dock->refreshPagePreview();
    } else {
        dock->dropPageTab();
    }
}

} // namespace vq
