// What the preview dock's album list, album contents and media list do when
// the main window announces a change of an album, an item or a page.
#include "player/PreviewDock.h"

#include "player/previews/AlbumList.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreview.h"

#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVariant>

namespace vq {

void PreviewDock::ensureAlbumList()
{
    // The list is created once and the dock is its parent; the names are read again only when it
    // is created, so repeated calls cost nothing.
    if (albumListObj)
        return;
    albumListObj = new AlbumList(this);
    reloadAlbumNames();
}

void PreviewDock::reloadAlbumNames()
{
    // Cleared before the title is tested, so that without an open title no names of an earlier one
    // remain.
    albumNames.clear();
    if (!openTitle)
        return;
    const QList<int> ids = VarnelFile::photoAlbumIds();
    for (int id : ids)
        albumNames.insert(id, VarnelFile::getAlbumName(id));
}

bool PreviewDock::albumCreated(int albumId, const QString &name)
{
    PreviewDock *dock = existingDock();
    // Ids start at 1 here; 0 or a negative id is refused before it can enter the name map. The
    // caller gets false for that as well as for a missing dock.
    if (!dock || albumId < 1)
        return false;
    dock->albumNames.insert(albumId, name);
    if (dock->albumListObj)
        dock->albumListObj->albumAdded(albumId, name);
    return true;
}

void PreviewDock::albumNameChanged(int albumId, const QString &name)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    // insert replaces the value of an existing key. The test keeps an id that is not in the map
    // from being added by a mere renaming.
    if (dock->albumNames.contains(albumId))
        dock->albumNames.insert(albumId, name);
    if (dock->albumListObj)
        dock->albumListObj->albumNameChanged(albumId, name);
    if (dock->shownAlbumId == albumId) {
        // The dock keeps a placeholder as the title of a nameless album, while the map, the list
        // and the album contents receive the empty name as it is.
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
    // The name is set in the existing list even when the media tab is out of sight, so a renaming
    // neither rebuilds nor drops it.
    if (dock->mediaList)
        dock->mediaList->setMediaName(itemId, name);
}

void PreviewDock::itemChanged(int itemId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    if (dock->mediaList) {
        // Only a list that holds the item is touched; a change of an item not listed costs just
        // the search.
        for (const MediaPreviewData *entry : dock->mediaList->entries()) {
            if (entry->id == itemId) {
                dock->refreshOrDropMediaTab(false);
                // The call above may have deleted the list or renewed its entries, so the loop
                // must end here, before it reads the entries again.
                break;
            }
        }
    }
    if (dock->albumContents) {
        for (const AlbumPreviewData *entry : dock->albumContents->entries()) {
            if (entry->id == itemId) {
                dock->albumContents->reloadKeepScroll();
                // The reload may replace the entries being walked through, so the loop ends at the
                // first match here too.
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
    if (dock->albumListObj)
        dock->albumListObj->itemAlbumChanged(itemId, albumId);
    // The open album takes a new member or lets one go.
    if (dock->albumContents && dock->albumContents->albumId() > 0)
        dock->albumContents->itemAlbumChanged(itemId, albumId);
    // Updated in place whether or not the media tab is current.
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
    if (dock->albumListObj)
        dock->albumListObj->albumDeleted(albumId);
    if (dock->shownAlbumId == albumId) {
        // Forgotten before the tab is switched, so the deleted album no longer counts as the shown
        // one while showAlbumList runs.
        dock->shownAlbumId = -1;
        dock->shownAlbumTitle.clear();
        // The tab goes back to the list only if the contents still hold this very album; contents
        // that hold another one stay open.
        if (dock->albumContents && dock->albumContents->albumId() == albumId)
            showAlbumList();
    }
}

void PreviewDock::itemRemoved(int itemId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    // Only the album list and the open album are told here; the media tab has its own call for
    // deletions, refreshMediaTab.
    if (dock->albumListObj)
        dock->albumListObj->itemRemoved(itemId);
    if (dock->albumContents)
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
    // Counted for each notification that finds a dock, even when no album is open. The page id is
    // not used: the open album is told of every renaming, whichever page it was.
    ++dock->pageNotifications;
    // Jump members show the names of their pages.
    if (dock->albumContents)
        dock->albumContents->pageNameChanged();
}

} // namespace vq
