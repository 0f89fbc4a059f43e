#ifndef VQ_PREVIEWDOCK_H
#define VQ_PREVIEWDOCK_H

#include <QDockWidget>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>

class QMainWindow;
class QTabWidget;
class QVBoxLayout;

namespace vq {

class AlbumList;
class AlbumPreview;
class AlbumPreviewData;
class MainWindow;
class MediaPreview;
class MediaPreviewData;
class PagePreview;

// The dock at the right edge of the main window with the tabs "Stránky"
// (page previews), "Média" (the media of the page, chapter or title) and
// "Alba" (the photo albums, or the members of one). There is at most one;
// the rest of the program reaches it through the static operations, which
// do nothing without a dock. A change reaches the current tab at once; the
// content of a page or media tab out of sight is dropped instead and built
// anew when that tab is shown.
class PreviewDock : public QDockWidget
{
    Q_OBJECT

public:
    // The tab indexes.
    static constexpr int pagesTab = 0;
    static constexpr int mediaTab = 1;
    static constexpr int albumsTab = 2;

    ~PreviewDock() override;

    static bool exists();
    static PreviewDock *existingDock();
    static void deleteDock();
    // Creates the dock when needed and makes the tab current.
    static PreviewDock *showPagePreview(QMainWindow *mainWindow);
    static PreviewDock *showMediaPreview(QMainWindow *mainWindow);
    static PreviewDock *showAlbums(QMainWindow *mainWindow);
    // Opens the album's members in the album tab.
    static PreviewDock *showAlbum(QMainWindow *mainWindow, int albumId);
    // The album tab goes back to the album list; an album opened from
    // another tab returns to that tab.
    static void showAlbumList();
    static void setDockVisible(bool visible);
    // True when the album tab is current: the Delete key belongs to the
    // albums then, never to page items.
    static bool albumTabCurrent();
    // The main window's Delete action: false when the album tab is not
    // current; otherwise the shown album's removable members, or the user's
    // selected albums, are deleted after a question, and the result is true
    // even when nothing was deleted, so page items are never touched then.
    static bool deleteInAlbums();
    static int dockWidth();
    static QSize dockMinimumSize();
    static void setDockMinimumWidth(int width);
    static QRect dockGeometry();

    // --- the page tab (PreviewDockPages.cpp)
    // After the active page changed.
    static void activePageChanged();
    // A page's stored preview changed (picturePath: its fixed picture, or
    // empty for the title's).
    static void pagePreviewChanged(int pageId, const QString &picturePath);
    // Every stored page preview was made again.
    static void reloadPagePreview();
    static void pageSizeChanged(int pageId);
    // Pages were imported: the previews of those pages are made anew.
    static void previewsOutdated(const QList<int> &pageIds);

    // --- the media tab (PreviewDockMedia.cpp)
    static bool mediaTypeShown(const QString &type);
    // After an item of the type was inserted, edited or replaced.
    static void refreshMedia(const QString &type);
    // After items were pasted, deleted or joined, pages hidden and the like;
    // counted so that callers' effects can be checked.
    static void refreshMediaTab(bool scrollToTop);
    static int mediaTabRefreshCount;
    // Each time the active page has been shown.
    static void pageShown();
    // After undo and redo, publication and title imports.
    static void refreshMediaAndAlbums();
    // The main window refreshed its lists after an item changed.
    static void listsChanged();
    // Another title was opened or another user logged in: the media tab
    // and the album list are read again and the album tab shows the list.
    static void documentChanged();
    // The switch between player and editing mode: both show the same.
    static void playerModeChanged();
    static const MediaPreviewData *nextMediaData(int itemId);
    static const MediaPreviewData *prevMediaData(int itemId);
    static void scrollMediaToItem(int itemId);
    static const AlbumPreviewData *nextAlbumData(int itemId);
    static const AlbumPreviewData *prevAlbumData(int itemId);
    static void scrollAlbumToItem(int itemId);
    static void albumBackPressed();

    // --- the category lists of the navigation panel (PreviewDockCatLists.cpp)
    static void refreshCatLists();
    static int catListsRefreshCount;
    // Title operations that change many items at once run between these:
    // during a batch refreshCatLists only notes that a refresh is wanted,
    // and the end of the outermost batch runs it once. Batches nest: the end
    // of an inner batch does not end the outer one.
    static void beginBatch();
    static void endBatch();

    // --- album, item and page notifications (PreviewDockNotify.cpp)
    static bool albumCreated(int albumId, const QString &name);
    static void albumNameChanged(int albumId, const QString &name);
    static void itemNameChanged(int itemId, const QString &name);
    // An item's files or type changed.
    static void itemChanged(int itemId);
    static void itemAlbumChanged(int itemId, int albumId);
    static void itemFileDownloaded(int itemId);
    static void albumDeleted(int albumId);
    // An item's row went: the shown album reads its members again.
    static void itemRemoved(int itemId);
    // An item got a new file: the shown album makes its thumbnail anew.
    static void itemSourceChanged(int itemId, bool home, const QString &src);
    // Another user: the shown album checks what may be changed.
    static void currentUserChanged();
    static void pageNameChanged(int pageId);

    QTabWidget *tabWidget() const { return tabs; }
    MediaPreview *mediaPreview() const;
    AlbumPreview *albumPreview() const { return albumContents; }
    AlbumList *albumList() const { return albumListObj; }
    PagePreview *pagePreview() const { return pagePreviewObj; }
    int albumTabState() const { return albumState; }
    int tabHistoryValue() const { return tabHistory; }

    // How often the page list was built, afresh or again, and how many page
    // notifications reached the dock.
    int pagePreviewReloads = 0;
    int pageNotifications = 0;
    // The title's albums by id with their names; the album shown.
    QMap<int, QString> albumNames;
    int shownAlbumId = -1;
    QString shownAlbumTitle;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slot_tabWidget_currentChanged(int index);

private:
    explicit PreviewDock(QMainWindow *mainWindow);
    static PreviewDock *dockFor(QMainWindow *mainWindow);
    void dropMediaTab();
    void dropPageTab();
    void createPagePreview();
    void refreshOrDropMediaTab(bool scrollToTop);
    void ensureAlbumList();
    void reloadAlbumNames();
    void swapAlbumWidget(QWidget *widget);

    QTabWidget *tabs = nullptr;
    // Tab indexes of 4 bits each, the current one lowest.
    int tabHistory = 0;
    int pendingAlbumItem = -1;
    QVBoxLayout *pagesLayout = nullptr;
    PagePreview *pagePreviewObj = nullptr;
    QVBoxLayout *mediaLayout = nullptr;
    QPointer<MediaPreview> mediaList;
    QVBoxLayout *albumsLayout = nullptr;
    AlbumList *albumListObj = nullptr;
    AlbumPreview *albumContents = nullptr;
    // 0 the album list, 1 an album opened in the album tab, 2 an album
    // opened while another tab was current.
    int albumState = 0;
};

} // namespace vq

#endif
