#ifndef VQ_PREVIEWDOCK_H
#define VQ_PREVIEWDOCK_H

#include <QDockWidget>

class QTabWidget;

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

    // Refreshes the category lists of the navigation panel; counted so that
    // the panel can tell it has something to show again (PreviewDockCatLists.cpp).
    static void refreshCatLists();
    static int catListsRefreshCount;

    QWidget *pagePreview() const { return pagePreviewWidget; }
    void refreshPagePreview();

private:
    explicit PreviewDock(MainWindow *window);

    QTabWidget *tabs = nullptr;
    QWidget *pagePreviewWidget = nullptr;
};

} // namespace vq

#endif
