// The preview dock's media tab and what the slide show asks of the media
// list and of the open album.
#include "player/PreviewDock.h"

#include "player/previews/AlbumList.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/MediaPreview.h"

#include <QTabWidget>

namespace vq {

int PreviewDock::mediaTabRefreshCount = 0;

MediaPreview *PreviewDock::mediaPreview() const
{
    return mediaList.data();
}

// Deleting the list also clears mediaList, because it is a QPointer, so the later "if
// (!mediaList)" tests see that it is gone. Without a list the delete does nothing.
void PreviewDock::dropMediaTab()
{
    delete mediaList.data();
}

void PreviewDock::refreshOrDropMediaTab(bool scrollToTop)
{
    // A list that was never built, or was dropped, has nothing to bring up to date.
    if (!mediaList)
        return;
    // Only a visible list is worth refreshing in place. With index 1 current the list stays and
    // refreshes; with 0 or 2 current it is deleted, and its scroll position goes with it. Callers
    // must therefore not use pointers into the list after this call.
    if (tabs->currentIndex() == mediaTab)
        mediaList->refresh(scrollToTop);
    else
        dropMediaTab();
}

bool PreviewDock::mediaTypeShown(const QString &type)
{
    PreviewDock *dock = existingDock();
    return dock && dock->mediaList && dock->mediaList->isTypeShown(type);
}

void PreviewDock::refreshMedia(const QString &type)
{
    // A true result also proves that the dock and its list exist, which is why existingDock() is
    // used below without a test.
    if (!mediaTypeShown(type))
        return;
    existingDock()->refreshOrDropMediaTab(false);
}

void PreviewDock::refreshMediaTab(bool scrollToTop)
{
    // Counted before the dock is looked up, so the count rises even when there is no dock to
    // refresh.
    ++mediaTabRefreshCount;
    if (PreviewDock *dock = existingDock())
        dock->refreshOrDropMediaTab(scrollToTop);
}

void PreviewDock::pageShown()
{
    PreviewDock *dock = existingDock();
    // The list itself decides whether a page change concerns it; otherwise it is neither refreshed
    // nor dropped, even out of sight.
    if (dock && dock->mediaList && dock->mediaList->needsRefreshOnPageChange())
        dock->refreshOrDropMediaTab(true);
}

void PreviewDock::refreshMediaAndAlbums()
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    dock->refreshOrDropMediaTab(true);
    dock->reloadAlbumNames();
    if (dock->albumListObj)
        dock->albumListObj->refresh();
    if (dock->albumContents)
        dock->albumContents->reloadKeepScroll();
}

void PreviewDock::listsChanged()
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    dock->refreshOrDropMediaTab(true);
    if (dock->albumListObj)
        dock->albumListObj->dropMissingPages();
}

void PreviewDock::documentChanged()
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    dock->refreshOrDropMediaTab(true);
    // The page tab's entries are pages of the title that was open: they go
    // with it, so that no thumbnail is made or stored under their ids.
    reloadPagePreview();
    // With no title open this leaves the name map empty.
    dock->reloadAlbumNames();
    if (dock->albumListObj)
        dock->albumListObj->reset();
    showAlbumList();
}

void PreviewDock::playerModeChanged()
{
}

const MediaPreviewData *PreviewDock::nextMediaData(int itemId)
{
    PreviewDock *dock = existingDock();
    // Also null once the media tab was dropped out of sight, so callers must expect no neighbour
    // even when a dock exists.
    return dock && dock->mediaList ? dock->mediaList->mediaAfter(itemId) : nullptr;
}

const MediaPreviewData *PreviewDock::prevMediaData(int itemId)
{
    PreviewDock *dock = existingDock();
    return dock && dock->mediaList ? dock->mediaList->mediaBefore(itemId) : nullptr;
}

void PreviewDock::scrollMediaToItem(int itemId)
{
    PreviewDock *dock = existingDock();
    if (dock && dock->mediaList)
        dock->mediaList->scrollToMedia(itemId);
}

const AlbumPreviewData *PreviewDock::nextAlbumData(int itemId)
{
    PreviewDock *dock = existingDock();
    return dock && dock->albumContents ? dock->albumContents->nextEntry(itemId) : nullptr;
}

const AlbumPreviewData *PreviewDock::prevAlbumData(int itemId)
{
    PreviewDock *dock = existingDock();
    return dock && dock->albumContents ? dock->albumContents->previousEntry(itemId) : nullptr;
}

void PreviewDock::scrollAlbumToItem(int itemId)
{
    PreviewDock *dock = existingDock();
    if (!dock)
        return;
    // Scrolling needs all three: the album tab current, an album opened in it (albumState 1 or 2)
    // and its contents built. Otherwise the item id is kept in pendingAlbumItem, where a later
    // request replaces an earlier one: after 5 and then 8, only 8 is remembered.
    if (dock->tabs->currentIndex() == albumsTab && dock->albumState != 0 && dock->albumContents)
        dock->albumContents->scrollToItem(itemId);
    else
        dock->pendingAlbumItem = itemId;
}

} // namespace vq
