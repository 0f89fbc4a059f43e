// What the preview dock's album list, album preview and page preview do when
// the main window announces a change of an album or a page.
#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVariant>

namespace vq {

PreviewDock *PreviewDock::existingDock()
{
    if (!MainWindow::exists())
        return nullptr;
    return MainWindow::instance()->findChild<PreviewDock *>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

QListWidgetItem *previewDockAlbumRow(QListWidget *list, int albumId)
{
    if (!list)
        return nullptr;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == albumId)
            return list->item(row);
    }
    return nullptr;
}

} // namespace

bool PreviewDock::albumCreated(int albumId, const QString &name)
{
    PreviewDock *dock = existingDock();
    if (!dock || albumId < 1)
        return false;
    dock->albumNames.insert(albumId, name);
    if (dock->albumListWidget) {
        if (QListWidgetItem *row = previewDockAlbumRow(dock->albumListWidget, albumId)) {
            row->setText(name);
        } else {
            QListWidgetItem *added = new QListWidgetItem(name, dock->albumListWidget);
            added->setData(Qt::UserRole, albumId);
        }
    }
    return true;
}

void PreviewDock::albumNameChanged(int albumId, const QString &name)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->albumNames.contains(albumId))
        dock->albumNames.insert(albumId, name);
    if (QListWidgetItem *row = previewDockAlbumRow(dock->albumListWidget, albumId))
        row->setText(name);
    if (dock->shownAlbumId == albumId)
        dock->shownAlbumTitle = name.isEmpty() ? tr("Beze jména") : name;
}

void PreviewDock::itemChanged(int itemId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->mediaItemIds.contains(itemId)) {
        if (dock->mediaListWidget && dock->tabs->currentWidget() == dock->mediaListWidget)
            dock->reloadMedia();
        else
            dock->mediaOutdated = true;
    }
    if (dock->shownAlbumId > 0 && dock->slideItemIds.contains(itemId))
        dock->showAlbumPreview(dock->shownAlbumId);
}

void PreviewDock::itemAlbumChanged(int itemId, int albumId)
{
    PreviewDock *dock = existingDock();
    if (!dock || dock->shownAlbumId < 1)
        return;
    if (albumId == dock->shownAlbumId || dock->slideItemIds.contains(itemId))
        dock->showAlbumPreview(dock->shownAlbumId);
}

void PreviewDock::albumDeleted(int albumId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    dock->albumNames.remove(albumId);
    if (dock->shownAlbumId == albumId) {
        dock->shownAlbumId = -1;
        dock->shownAlbumTitle.clear();
    }
}

void PreviewDock::pageNameChanged(int pageId)
{
    Q_UNUSED(pageId);
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    ++dock->pageNotifications;
    dock->refreshPagePreview();
}

void PreviewDock::pageSizeChanged(int pageId)
{
    Q_UNUSED(pageId);
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    ++dock->pageNotifications;
    if (dock->tabs->currentWidget() == dock->pagePreviewWidget) {
        dock->refreshPagePreview();
        dock->pagePreviewOutdated = false;
    } else {
        // Showing the page preview again refreshes it.
        dock->pagePreviewOutdated = true;
    }
}

} // namespace vq
