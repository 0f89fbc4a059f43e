#include "net/Browser.h"

#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace vq {

namespace {

// An exercise page lies at most this deep below its title folder
// (swf/user_swf/exc.../page.html).
const int browserTitleSearchDepth = 4;

// The open title's folder (or its home copy) that holds the file; empty when
// none does.
QString browserOpenTitleFolderOf(const QString &file)
{
    if (!MainWindow::exists())
        return QString();
    for (const bool home : {false, true}) {
        const QString folder = QDir::cleanPath(MainWindow::docFolderPath(home));
        if (folder.isEmpty() || folder == QLatin1String("/") || folder == QLatin1String("."))
            continue;
        if (isInsideDir(file, QDir(folder)))
            return folder;
    }
    return QString();
}

void browserApplySettings(QWebSettings *settings)
{
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // Exercise players read their configuration beside the page; the
    // network manager keeps those reads inside the title.
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    for (QWebSettings::WebAttribute off :
         {QWebSettings::PluginsEnabled, QWebSettings::JavaEnabled,
          QWebSettings::LocalContentCanAccessRemoteUrls, QWebSettings::JavascriptCanOpenWindows,
          QWebSettings::JavascriptCanAccessClipboard, QWebSettings::LocalStorageEnabled,
          QWebSettings::OfflineStorageDatabaseEnabled, QWebSettings::OfflineWebApplicationCacheEnabled,
          QWebSettings::DeveloperExtrasEnabled, QWebSettings::AllowRunningInsecureContent})
        settings->setAttribute(off, false);
    settings->setAttribute(QWebSettings::WebSecurityEnabled, true);
    settings->setAttribute(QWebSettings::PrivateBrowsingEnabled, true);
}

} // namespace

Browser::Browser(QWidget *parent, const QUrl &url, const QString &html, PageReach reach)
    : QDialog(parent)
    , firstUrl(url)
{
    setObjectName(QStringLiteral("Browser"));
    resize(800, 600);
    if (url.isLocalFile())
        folders.append(titleFolderOf(url.toLocalFile()));

    webView = new QWebView(this);
    const bool foreignPage = reach == ForeignPage;
    QStringList schemes;
    if (!foreignPage)
        schemes << QStringLiteral("data");
    if (reach == WebAndFolder)
        schemes << QStringLiteral("http") << QStringLiteral("https");
    manager = new ConfinedNetworkAccessManager(folders, schemes, webView->page());
    webView->page()->setNetworkAccessManager(manager);
    browserApplySettings(webView->page()->settings());
    if (foreignPage) {
        webView->page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
        webView->page()->settings()->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    }

    toolBar = new QToolBar(this);
    toolBar->addAction(webView->pageAction(QWebPage::Back));
    toolBar->addAction(webView->pageAction(QWebPage::Forward));
    toolBar->addAction(webView->pageAction(QWebPage::Reload));
    toolBar->addAction(webView->pageAction(QWebPage::Stop));
    addressLine = new QLineEdit(toolBar);
    toolBar->addWidget(addressLine);

    tabs = new QTabWidget(this);
    tabs->addTab(webView, QString());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(tabs);

    connect(addressLine, &QLineEdit::returnPressed, this, &Browser::openAddress);
    connect(webView, &QWebView::urlChanged, this, &Browser::showAddress);
    connect(webView, &QWebView::titleChanged, this, &Browser::showTitle);

    if (foreignPage)
        addressLine->setEnabled(false);
    if (!url.isEmpty())
        webView->load(url);
    else
        webView->setHtml(html);
}

QString Browser::titleFolderOf(const QString &localFile)
{
    const QFileInfo info(localFile);
    const QString open = browserOpenTitleFolderOf(info.absoluteFilePath());
    if (!open.isEmpty())
        return open;
    QDir folder = info.absoluteDir();
    for (int level = 0; level <= browserTitleSearchDepth; ++level) {
        if (!listTitleFiles(folder, QDir::Files).isEmpty())
            return folder.absolutePath();
        if (!folder.cdUp())
            break;
    }
    return info.absolutePath();
}

void Browser::openAddress()
{
    const QUrl url = QUrl::fromUserInput(addressLine->text().trimmed());
    if (url.isValid())
        webView->load(url);
}

void Browser::showAddress(const QUrl &url)
{
    addressLine->setText(url.toString());
}

void Browser::showTitle(const QString &title)
{
    tabs->setTabText(0, title);
    setWindowTitle(title);
}

} // namespace vq
