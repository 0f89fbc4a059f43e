#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"

#include <QTabWidget>

namespace vq {

void PreviewDock::pagePreviewChanged(int pageId, const QString &picturePath)
{
    // Which page and picture the tab shows is filled in with the page
    // previews of the navigation; for now the open tab is repainted.
    Q_UNUSED(pageId);
    Q_UNUSED(picturePath);
    if (!MainWindow::exists())
        return;
    PreviewDock *dock = MainWindow::instance()->findChild<PreviewDock *>(QString(), Qt::FindDirectChildrenOnly);
    if (dock && dock->tabs->currentWidget() == dock->pagePreviewWidget)
        dock->refreshPagePreview();
}

void PreviewDock::refreshPagePreviews()
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->tabs->currentWidget() == dock->pagePreviewWidget)
        dock->refreshPagePreview();
    else
        dock->pagePreviewOutdated = true;
}

void PreviewDock::reloadPagePreview()
{
    refreshPagePreviews();
}

void PreviewDock::activePageChanged()
{
    followPageChange();
}

} // namespace vq
