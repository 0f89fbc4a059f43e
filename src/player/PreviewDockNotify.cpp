// What the preview dock's album list, album preview and page preview do when
// the main window announces a change of an album or a page.
#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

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

bool PreviewDock::albumCreated(int albumId, const QList<int> &itemIds)
{
    Q_UNUSED(itemIds);
    PreviewDock *dock = existingDock();
    if (!dock || albumId < 1)
        return false;
    QString name;
    const QSqlDatabase db = VarnelFile::connectionFor(nullptr);
    if (openTitle && db.isValid() && db.isOpen()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select name from photo_albums where id = ?;"));
        query.addBindValue(albumId);
        if (query.exec() && query.next())
            name = query.value(0).toString();
    }
    dock->albumNames.insert(albumId, name);
    return true;
}

void PreviewDock::albumNameChanged(int albumId, const QString &name)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->albumNames.contains(albumId))
        dock->albumNames.insert(albumId, name);
    if (dock->shownAlbumId == albumId)
        dock->shownAlbumTitle = name;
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
