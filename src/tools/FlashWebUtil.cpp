/*
 * Shows an installed HTML page in its own maximised dialog and decides where its links lead. The
 * constructor resolves the page to a file, confines the web page to that file's folder, and only
 * then loads it. The file and folder are both empty for a page that is not installed, and the
 * window then stays blank.
 */
#include "tools/FlashWebUtil.h"

#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace vq {

QString FlashWebUtil::installedPagePath(const QString &relativePage)
{
    // Leading slashes go first, so that "/utils/clock/clock.html" is looked up below the program's
    // folder and not from the root of the disk.
    QString relative = relativePage;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QString file = resolveInside(QCoreApplication::applicationDirPath(), relative);
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

FlashWebUtil::FlashWebUtil(const QString &relativePage, QWidget *parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FlashWebUtil"));
    // The size the window returns to when it is no longer maximised.
    resize(818, 618);
    setWindowTitle(QCoreApplication::translate("FlashWebUtil", "Webová pomůcka"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    view = new QWebView(this);
    view->setObjectName(QStringLiteral("webView"));
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout->addWidget(view);

    path = installedPagePath(relativePage);
    folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    // Files of the utility's own folder and nothing from the network: the
    // page's requests elsewhere are refused.
    QWebPage *page = view->page();
    // Set before the first load, so that every request of the page passes through this manager.
    // Without an installed page the list of folders is empty.
    page->setNetworkAccessManager(new ConfinedNetworkAccessManager(
        folder.isEmpty() ? QStringList() : QStringList{folder}, {QStringLiteral("data")}, page));
    // With all links delegated, the view follows none by itself: each click arrives in
    // slot_linkClicked().
    page->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(view, &QWebView::linkClicked, this, &FlashWebUtil::slot_linkClicked);
    view->load(QUrl(QStringLiteral("about:blank")));

    // The constructor shows the window itself; the caller needs no show().
    showMaximized();
    QWebSettings *settings = view->settings();
    // These are the settings of this page alone, not the global ones, and they are in place before
    // the utility's page is loaded.
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    if (!path.isEmpty())
        view->load(QUrl::fromLocalFile(path));
}

void FlashWebUtil::slot_linkClicked(const QUrl &url)
{
    // Pages of the utility stay in its window; anything else goes through
    // the main window's rule for links.
    if (url.isLocalFile() && !folder.isEmpty() && isInsideDir(url.toLocalFile(), QDir(folder))
        && !resolveInside(folder, QDir(folder).relativeFilePath(url.toLocalFile())).isEmpty()) {
        // With the page in "utils/clock", a link to "utils/clock/help.html" loads here, while one
        // to "utils/other/a.html" goes to the main window. Without a main window such a link does
        // nothing.
        view->load(url);
        return;
    }
    if (MainWindow::exists())
        MainWindow::instance()->slot_openLink(url);
}

} // namespace vq

#include "moc_FlashWebUtil.cpp"
