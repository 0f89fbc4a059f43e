#ifndef VQ_BROWSER_H
#define VQ_BROWSER_H

#include <QDialog>
#include <QStringList>
#include <QUrl>

class QLineEdit;
class QTabWidget;
class QToolBar;
class QWebView;

namespace vq {

class ConfinedNetworkAccessManager;

// The program's own browser window: a web view in a tab with back, forward,
// reload, stop and an address line. It shows a local page of a title (an
// exercise, a document) or a web page. Its page has settings of its own and
// gets every request through a ConfinedNetworkAccessManager: local files
// only inside the title folder of the file first shown, and web addresses
// (http, https). Run with exec, or shown as a window.
class Browser : public QDialog
{
    Q_OBJECT

public:
    // What a page may reach: the web and the files of its folder; only the
    // files of its folder; or nothing at all. A foreign page (one a server
    // sent in place of the data asked for) is only shown: it runs no scripts
    // and no plugins and loads nothing, neither from the network nor from
    // local files.
    enum PageReach { WebAndFolder, FolderOnly, ForeignPage };
    // Loads url, or shows html when url is empty.
    Browser(QWidget *parent, const QUrl &url, const QString &html, PageReach reach = WebAndFolder);

    QWebView *view() const { return webView; }
    // The URL the browser was opened with.
    QUrl startUrl() const { return firstUrl; }
    ConfinedNetworkAccessManager *networkManager() const { return manager; }
    // The folders whose files the page may read.
    QStringList allowedFolders() const { return folders; }

    // The title folder a local file belongs to: the open title's folder (or
    // its home copy) when the file lies there, else the nearest folder a few
    // levels up that holds a title file, else the file's own folder.
    static QString titleFolderOf(const QString &localFile);

private slots:
    void openAddress();
    void showAddress(const QUrl &url);
    void showTitle(const QString &title);

private:
    QUrl firstUrl;
    QStringList folders;
    ConfinedNetworkAccessManager *manager = nullptr;
    QToolBar *toolBar = nullptr;
    QLineEdit *addressLine = nullptr;
    QTabWidget *tabs = nullptr;
    QWebView *webView = nullptr;
};

} // namespace vq

#endif
