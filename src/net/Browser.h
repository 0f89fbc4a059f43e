#ifndef VQ_BROWSER_H
#define VQ_BROWSER_H

#include <QDialog>
#include <QMetaObject>
#include <QStringList>
#include <QUrl>
#include <QVector>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class QWebView;

namespace vq {

class ConfinedNetworkAccessManager;

// The program's own tabbed browser window: back, forward, reload, stop, new
// tab, an address line and go; a tab per page; a status bar with the load
// state and progress. It shows a local page of a title (an exercise, a
// document) or a web page. Every page of every tab has settings of its own
// (nothing process-wide is changed), is isolated as title pages are (no
// WebSockets, workers, plugins or storage) and gets every request through a
// ConfinedNetworkAccessManager: local files only inside the title folder of
// the file first shown, and web addresses (http, https). Run with exec, or
// shown as a window.
class Browser : public QDialog
{
    Q_OBJECT

public:
    // What a page may reach: the web and the files of its folder; only the
    // files of its folder; or nothing at all. A foreign page (one a server
    // sent in place of the data asked for) is only shown: it runs no scripts
    // and no plugins and loads nothing, neither from the network nor from
    // local files, in any tab; no address can be typed.
    enum PageReach { WebAndFolder, FolderOnly, ForeignPage };
    // Loads url, or shows html when url is empty.
    Browser(QWidget *parent, const QUrl &url, const QString &html, PageReach reach = WebAndFolder);

    // The view of the current tab.
    QWebView *view() const { return webView; }
    // The URL the browser was opened with.
    QUrl startUrl() const { return firstUrl; }
    // The network manager of the first tab; every tab has one alike.
    ConfinedNetworkAccessManager *networkManager() const { return manager; }
    // The folders whose files the pages may read.
    QStringList allowedFolders() const { return folders; }

    // The title folder a local file belongs to: the open title's folder (or
    // its home copy) when the file lies there, else the nearest folder a few
    // levels up that holds a title file, else the file's own folder.
    static QString titleFolderOf(const QString &localFile);

public slots:
    void setUrl(const QUrl &url);
    void loadUrl();
    void addNewTab();
    void tabChanged(int index);
    void closeTab(int index);
    void setLoadingStatus(bool ok);
    void changeTitle(const QString &title);
    void goBack();
    void goForward();
    void reload();
    void stop();

private:
    void buildToolBar();
    void loadAddress();
    QWebView *makeView();
    QUrl firstUrl;
    PageReach pageReach;
    QStringList folders;
    QStringList schemes;
    ConfinedNetworkAccessManager *manager = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutToolBar = nullptr;
    QHBoxLayout *horizontalLayoutCenter = nullptr;
    QHBoxLayout *horizontalLayoutStatusBar = nullptr;
    QToolBar *toolBar = nullptr;
    QLineEdit *addressLine = nullptr;
    QTabWidget *tabs = nullptr;
    QPushButton *newTabButton = nullptr;
    QStatusBar *statusBar = nullptr;
    QLabel *statusLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QAction *newTabAction = nullptr;
    QAction *goAction = nullptr;
    // The current tab's view; null between the closing of the current tab
    // and the report of the new one.
    QWebView *webView = nullptr;
    QVector<QMetaObject::Connection> viewConnections;
};

} // namespace vq

#endif
