#ifndef VQ_PREVIEWDOCK_H
#define VQ_PREVIEWDOCK_H

#include <QDockWidget>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QTabWidget;
class QTimer;

namespace vq {

class MainWindow;

// The dock of page previews at the right side of the main window.
class PreviewDock : public QDockWidget
{
    Q_OBJECT

public:
    // Creates the main window's preview dock once, with its page-preview tab,
    // or refreshes the page preview of the existing one.
    static PreviewDock *showPagePreview(MainWindow *window);

    // After the active page changed: the preview of the page follows it when
    // its tab is the current one.
    static void followPageChange();
    // A page's stored preview changed (picturePath: its fixed picture, or
    // empty for the title's): the page tab refreshes it when it is current
    // (PreviewDockPages.cpp).
    static void pagePreviewChanged(int pageId, const QString &picturePath);
    // Every stored page preview was made again: the page tab is rebuilt when
    // it is current, otherwise it is rebuilt when next shown
    // (PreviewDockPages.cpp).
    static void refreshPagePreviews();
    // The page list of the title changed (the page strip was built again):
    // the page previews are read again (PreviewDockPages.cpp).
    static void reloadPagePreview();
    // The page strip marked another active page: the page previews move
    // their highlight to it (PreviewDockPages.cpp).
    static void activePageChanged();

    // Refreshes the category lists of the navigation panel; counted so that
    // the panel can tell it has something to show again (PreviewDockCatLists.cpp).
    static void refreshCatLists();
    static int catListsRefreshCount;
    // While held, refreshCatLists only notes that a refresh is wanted; the
    // last release runs it once when one became due (holds nest).
    static void holdCatListRefresh();
    static void releaseCatListRefresh();
    // Refreshes the media tab when it is current (scrolled to the top when
    // asked), otherwise drops it so that it is read again when shown. The
    // dock has no media tab of its own yet: the requests are counted
    // (PreviewDockCatLists.cpp).
    static void refreshMediaTab(bool scrollToTop);
    static int mediaTabRefreshCount;

    // --- the media tab and the album tab (PreviewDockMedia.cpp)
    // After a media item of the type changed: when the dock shows that type,
    // the media tab is read again when it is the current tab, otherwise its
    // content is dropped and read again when it is next shown.
    static void refreshMedia(const QString &type);
    // True when the dock exists and its media tab lists items of the type.
    static bool showsMediaType(const QString &type);
    // After an undo or redo: the media tab (marked outdated when another tab
    // is current), the album list and the open album read again.
    static void refreshMediaAndAlbums();
    // True when the dock exists and its album tab is the current one: the
    // delete command then belongs to the albums, never to page items.
    static bool albumTabCurrent();
    // Makes the dock when needed (right dock area), shows its album tab with
    // the album selected and, when the album holds pictures, starts the
    // slide show at its first picture.
    static PreviewDock *showAlbum(MainWindow *window, int albumId);
    // The media tab at index 1 and the album tab at index 2, made once.
    void ensureMediaAndAlbumTabs();
    void reloadMedia();
    void reloadAlbums();
    // The album preview: the album's pictures and the one on show.
    void showAlbumPreview(int albumId);
    void showSlide(int index);
    QTabWidget *tabWidget() const { return tabs; }
    QStringList mediaTypeFilter;
    QList<int> mediaItemIds;
    bool mediaOutdated = false;
    int mediaReloads = 0;
    QList<int> slideItemIds;
    QStringList slideFiles;
    int slideIndex = -1;
    QListWidget *mediaListWidget = nullptr;
    QListWidget *albumListWidget = nullptr;
    QLabel *slideLabel = nullptr;
    QTimer *slideTimer = nullptr;

    // Whether the main window's preview dock has been made; shows or hides
    // it when it has (PreviewDockVisibility.cpp).
    static bool exists();
    static void setDockVisible(bool visible);

    QWidget *pagePreview() const { return pagePreviewWidget; }
    void refreshPagePreview();
    // How many times the page tab was rebuilt.
    int pagePreviewReloads = 0;

    // --- album and page notifications (PreviewDockNotify.cpp); each does
    // nothing while the main window has no dock.
    static PreviewDock *existingDock();
    // A new album joins the album list (its name read from the title); true
    // when a dock took it.
    static bool albumCreated(int albumId, const QString &name);
    static void albumNameChanged(int albumId, const QString &name);
    // An item's name, files or type changed: the media tab and the album
    // preview showing it read it again.
    static void itemChanged(int itemId);
    // An item joined an album (albumId) or left its album (0 or -1): the
    // album preview drops it when it shows another album, or takes it.
    static void itemAlbumChanged(int itemId, int albumId);
    // The album leaves the list; an album preview showing it goes back to
    // the list.
    static void albumDeleted(int albumId);
    static void pageNameChanged(int pageId);
    // The page preview refreshes when its tab is current, otherwise it is
    // refreshed when it is next shown.
    static void pageSizeChanged(int pageId);
    // The album list: album id to name; the album the preview shows (-1: the
    // list is shown) and the title it shows.
    QMap<int, QString> albumNames;
    int shownAlbumId = -1;
    QString shownAlbumTitle;
    bool pagePreviewOutdated = false;
    int pageNotifications = 0;

private:
    explicit PreviewDock(MainWindow *window);

    QTabWidget *tabs = nullptr;
    QWidget *pagePreviewWidget = nullptr;
};

} // namespace vq

#endif
