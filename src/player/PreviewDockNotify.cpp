// What the preview dock's album list, album contents and media list do when
// the main window announces a change of an album, an item or a page.
#include "player/PreviewDock.h"

#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreview.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVariant>

namespace vq {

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

void PreviewDock::ensureAlbumList()
{
    if (albumListWidget)
        return;
    albumListWidget = new QListWidget(this);
    albumListWidget->setObjectName(QStringLiteral("albumList"));
    connect(albumListWidget, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item)
            showAlbum(qobject_cast<QMainWindow *>(parentWidget()), item->data(Qt::UserRole).toInt());
    });
    reloadAlbumList();
}

void PreviewDock::reloadAlbumList()
{
    if (!albumListWidget)
        return;
    albumListWidget->clear();
    albumNames.clear();
    if (!openTitle)
        return;
    QSqlQuery query(VarnelFile::connectionFor(nullptr));
    if (!query.prepare(QStringLiteral("select id, name from photo_albums order by id;")) || !query.exec())
        return;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const QString name = query.value(1).toString();
        albumNames.insert(id, name);
        auto *row = new QListWidgetItem(name, albumListWidget);
        row->setData(Qt::UserRole, id);
    }
}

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
            auto *added = new QListWidgetItem(name, dock->albumListWidget);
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
    if (dock->shownAlbumId == albumId) {
        dock->shownAlbumTitle = name.isEmpty() ? tr("Beze jména") : name;
        if (dock->albumContents)
            dock->albumContents->setAlbumTitle(albumId, name);
    }
}

void PreviewDock::itemNameChanged(int itemId, const QString &name)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->albumContents)
        dock->albumContents->itemNameChanged(itemId, name);
    if (dock->mediaList)
        dock->mediaList->setMediaName(itemId, name);
}

void PreviewDock::itemChanged(int itemId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->mediaList) {
        for (const MediaPreviewData *entry : dock->mediaList->entries()) {
            if (entry->id == itemId) {
                dock->refreshOrDropMediaTab(false);
                break;
            }
        }
    }
    if (dock->albumContents) {
        for (const AlbumPreviewData *entry : dock->albumContents->entries()) {
            if (entry->id == itemId) {
                dock->albumContents->reloadKeepScroll();
                break;
            }
        }
    }
}

void PreviewDock::itemAlbumChanged(int itemId, int albumId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    // The open album takes a new member or lets one go.
    if (dock->albumContents && dock->albumContents->albumId() > 0)
        dock->albumContents->itemAlbumChanged(itemId, albumId);
    if (dock->mediaList)
        dock->mediaList->setMediaAlbum(itemId, albumId);
}

void PreviewDock::itemFileDownloaded(int itemId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->albumContents)
        dock->albumContents->itemFileDownloaded(itemId);
    if (dock->mediaList)
        dock->mediaList->mediaFileReady(itemId);
}

void PreviewDock::albumDeleted(int albumId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    dock->albumNames.remove(albumId);
    delete previewDockAlbumRow(dock->albumListWidget, albumId);
    if (dock->shownAlbumId == albumId) {
        dock->shownAlbumId = -1;
        dock->shownAlbumTitle.clear();
        if (dock->albumContents && dock->albumContents->albumId() == albumId)
            showAlbumList();
    }
}

void PreviewDock::itemRemoved(int itemId)
{
    PreviewDock *dock = existingDock();
    if (dock && dock->albumContents)
        dock->albumContents->itemRemoved(itemId);
}

void PreviewDock::itemSourceChanged(int itemId, bool home, const QString &src)
{
    PreviewDock *dock = existingDock();
    if (dock && dock->albumContents)
        dock->albumContents->itemSourceChanged(itemId, home, src);
}

void PreviewDock::currentUserChanged()
{
    PreviewDock *dock = existingDock();
    if (dock && dock->albumContents)
        dock->albumContents->updateEditable();
}

void PreviewDock::pageNameChanged(int pageId)
{
    Q_UNUSED(pageId);
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    ++dock->pageNotifications;
    dock->refreshPagePreview();
    // Jump members show the names of their pages.
    if (dock->albumContents)
        dock->albumContents->pageNameChanged();
}

} // namespace vq
