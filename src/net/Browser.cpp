/*
 * Runs a tabbed web view window whose pages reach only what the chosen PageReach permits. The
 * constructor settles the allowed folders and schemes first, since makeView hands them to every
 * tab it creates. The tab widget's currentChanged signal drives the rest: tabChanged points
 * webView at the current tab and moves the signal connections to it, so the address line, progress
 * bar and status text follow one view at a time. Navigation goes through webView, which can be
 * null for a moment while a tab closes.
 */
#include "net/Browser.h"

#include "app/AppWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "net/IsolatedWebPage.h"
#include "titledb/TitleContext.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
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
    // Without an application window no title is asked for, and the caller falls back to searching
    // the disk.
    if (!appwindow::exists())
        return QString();
    // The title's own folder is tried before its home copy.
    for (const bool home : {false, true}) {
        const QString folder = QDir::cleanPath(titlecontext::docFolderPath(home));
        // A root or current folder would count nearly any file as part of the title and open far
        // too much to the page.
        if (folder.isEmpty() || folder == QLatin1String("/") || folder == QLatin1String("."))
            continue;
        if (isInsideDir(file, QDir(folder)))
            return folder;
    }
    return QString();
}

// Works on the settings of one page. The features in the list are switched off explicitly, so the
// result does not depend on their defaults.
void browserApplySettings(QWebSettings *settings)
{
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // Exercise players read their configuration beside the page; the
    // network manager keeps those reads inside the title.
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    // Exercise players play their sounds as media elements.
    settings->setAttribute(QWebSettings::MediaEnabled, true);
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
    : QDialog(parent, Qt::Window)
    , firstUrl(url)
    , pageReach(reach)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Browser"));
    resize(800, 600);
    // Only a local start address opens a folder. With a web address or plain html the list stays
    // empty.
    if (url.isLocalFile())
        folders.append(titleFolderOf(url.toLocalFile()));
    // FolderOnly ends with data alone, WebAndFolder with data, http and https, and ForeignPage
    // with no scheme at all.
    if (reach != ForeignPage)
        schemes << QStringLiteral("data");
    if (reach == WebAndFolder)
        schemes << QStringLiteral("http") << QStringLiteral("https");

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayoutToolBar = new QHBoxLayout;
    horizontalLayoutToolBar->setObjectName(QStringLiteral("horizontalLayoutToolBar"));
    horizontalLayoutCenter = new QHBoxLayout;
    horizontalLayoutCenter->setObjectName(QStringLiteral("horizontalLayoutCenter"));
    horizontalLayoutStatusBar = new QHBoxLayout;
    horizontalLayoutStatusBar->setObjectName(QStringLiteral("horizontalLayoutStatusBar"));
    verticalLayout->addLayout(horizontalLayoutToolBar);
    verticalLayout->addLayout(horizontalLayoutCenter);
    verticalLayout->addLayout(horizontalLayoutStatusBar);
    setWindowTitle(QString());

    addressLine = new QLineEdit(this);
    tabs = new QTabWidget(this);
    newTabButton = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QString(), tabs);
    statusLabel = new QLabel(this);
    // Hovered links and page texts are shown as written, never as markup.
    statusLabel->setTextFormat(Qt::PlainText);
    progressBar = new QProgressBar(this);
    // The toolbar takes in addressLine, so that must exist by now; the actions disabled further
    // down are made here.
    buildToolBar();

    connect(newTabButton, &QPushButton::clicked, this, &Browser::addNewTab);
    // Must be connected before the first addNewTab: adding that tab makes it current, and
    // tabChanged then sets webView, which the constructor uses right after.
    connect(tabs, &QTabWidget::currentChanged, this, &Browser::tabChanged);
    connect(tabs, &QTabWidget::tabCloseRequested, this, &Browser::closeTab);
    connect(addressLine, &QLineEdit::returnPressed, this, &Browser::loadUrl);

    tabs->setCornerWidget(newTabButton, Qt::TopRightCorner);
    tabs->setMovable(true);
    progressBar->setFixedWidth(100);
    horizontalLayoutCenter->addWidget(tabs);

    statusBar = new QStatusBar(this);
    statusBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    horizontalLayoutStatusBar->addWidget(statusBar);
    statusBar->addWidget(statusLabel);
    statusBar->addPermanentWidget(progressBar);

    if (reach == ForeignPage) {
        // A page a server sent is only shown: nothing can be typed or opened.
        addressLine->setEnabled(false);
        goAction->setEnabled(false);
        newTabAction->setEnabled(false);
        newTabButton->setEnabled(false);
    }
    // Runs for a foreign page too, because addNewTab refuses such a page only from the second tab
    // on.
    addNewTab();
    manager = qobject_cast<ConfinedNetworkAccessManager *>(webView->page()->networkAccessManager());

    if (!url.isEmpty()) {
        // loadAddress reads the address line, so the line is filled first. setUrl drops the user
        // name and password, so they are neither shown nor sent on. loadUrl would not do here, as
        // it returns at once for a foreign page.
        setUrl(url);
        loadAddress();
    } else if (!html.isEmpty()) {
        // The empty base address gives the html no location against which relative links could
        // resolve.
        webView->setHtml(html, QUrl());
    }
}

void Browser::buildToolBar()
{
    toolBar = new QToolBar(tr("Controls"), this);
    horizontalLayoutToolBar->addWidget(toolBar);
    QStyle *look = style();
    connect(toolBar->addAction(look->standardIcon(QStyle::SP_ArrowBack), tr("Back")), &QAction::triggered, this,
            &Browser::goBack);
    connect(toolBar->addAction(look->standardIcon(QStyle::SP_ArrowForward), tr("Forward")), &QAction::triggered,
            this, &Browser::goForward);
    connect(toolBar->addAction(look->standardIcon(QStyle::SP_BrowserReload), tr("Reload")), &QAction::triggered,
            this, &Browser::reload);
    connect(toolBar->addAction(look->standardIcon(QStyle::SP_BrowserStop), tr("Stop")), &QAction::triggered, this,
            &Browser::stop);
    newTabAction = toolBar->addAction(look->standardIcon(QStyle::SP_FileDialogNewFolder), tr("New tab"));
    newTabAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(newTabAction, &QAction::triggered, this, &Browser::addNewTab);
    toolBar->addWidget(addressLine);
    goAction = toolBar->addAction(look->standardIcon(QStyle::SP_CommandLink), tr("Go"));
    connect(goAction, &QAction::triggered, this, &Browser::loadUrl);
}

// The view has no parent yet; the tab widget takes it over in addNewTab.
QWebView *Browser::makeView()
{
    auto *view = new QWebView;
    view->setRenderHints(view->renderHints() | QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Every tab is isolated like a page of a title (its own confined network
    // manager, no WebSockets or workers, which would bypass the manager);
    // the browser's settings then give back what its pages need.
    isolateWebPage(view->page(), folders, schemes);
    QWebSettings *settings = view->page()->settings();
    browserApplySettings(settings);
    // Has to follow browserApplySettings, which has just switched these three on.
    if (pageReach == ForeignPage) {
        settings->setAttribute(QWebSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebSettings::MediaEnabled, false);
    }
    return view;
}

void Browser::addNewTab()
{
    if (pageReach == ForeignPage && tabs->count() > 0)
        return;
    QWebView *view = makeView();
    tabs->addTab(view, tr("New tab"));
    // The first tab becomes current by itself, later ones must be selected. Close buttons appear
    // from the second tab on, as closeTab keeps the last one.
    if (tabs->count() > 1) {
        tabs->setCurrentWidget(view);
        tabs->setTabsClosable(true);
    }
    // Done after the switch, because tabChanged has by then set the line and the caption from the
    // new, empty view.
    addressLine->clear();
    progressBar->reset();
    setWindowTitle(QStringLiteral("Folvex Web Browser"));
}

void Browser::tabChanged(int index)
{
    // A negative index means that no tab is left; a fresh one is opened so that the window has a
    // view.
    if (index < 0) {
        addNewTab();
        return;
    }
    // The view being left is disconnected, or its loading in the background would overwrite the
    // address, caption and progress of the tab in front.
    for (const QMetaObject::Connection &connection : qAsConst(viewConnections))
        disconnect(connection);
    viewConnections.clear();
    webView = qobject_cast<QWebView *>(tabs->widget(index));
    if (!webView)
        return;
    viewConnections << connect(webView, &QWebView::urlChanged, this, &Browser::setUrl)
                    << connect(webView, &QWebView::titleChanged, this, &Browser::changeTitle)
                    << connect(webView, &QWebView::loadProgress, progressBar, &QProgressBar::setValue)
                    << connect(webView, &QWebView::loadFinished, this, &Browser::setLoadingStatus)
                    << connect(webView->page(), &QWebPage::linkHovered, statusLabel, &QLabel::setText);
    // Signals sent before the connection are lost, so the address and caption are fetched from the
    // view and its tab.
    setUrl(webView->url());
    statusLabel->clear();
    setWindowTitle(tabs->tabText(index));
}

void Browser::closeTab(int index)
{
    QWidget *closing = tabs->widget(index);
    // The last tab is never closed, and an index without a tab is ignored.
    if (!closing || tabs->count() < 2)
        return;
    // Deleting the current tab makes another one current, and tabChanged runs inside the delete.
    // Clearing the pointer and connections first keeps that code away from the dying view. When a
    // background tab is closed, webView stays as it is.
    if (closing == webView) {
        for (const QMetaObject::Connection &connection : qAsConst(viewConnections))
            disconnect(connection);
        viewConnections.clear();
        webView = nullptr;
    }
    delete closing;
    if (tabs->count() < 2)
        tabs->setTabsClosable(false);
}

void Browser::setLoadingStatus(bool ok)
{
    statusLabel->setText(ok ? tr("OK") : tr("Loading failed"));
}

void Browser::changeTitle(const QString &title)
{
    if (!webView)
        return;
    // A page without a title is named by its address, with user name and password left out.
    const QString shown = title.isEmpty() ? webView->url().toString(QUrl::RemoveUserInfo) : title;
    setWindowTitle(shown);
    tabs->setTabText(tabs->indexOf(webView), shown);
}

// Only displays the address. Loading is done by loadAddress, so a view reporting its new address
// does not load again.
void Browser::setUrl(const QUrl &url)
{
    addressLine->setText(url.toString(QUrl::RemoveUserInfo));
}

void Browser::loadUrl()
{
    // Nothing typed is opened for a page a server sent.
    if (pageReach == ForeignPage)
        return;
    loadAddress();
}

void Browser::loadAddress()
{
    if (!webView)
        return;
    QString address = addressLine->text();
    static const QRegularExpression withScheme(QStringLiteral("^[a-z]+://"));
    if (!withScheme.match(address).hasMatch())
        address.prepend(QStringLiteral("http://"));
    webView->load(QUrl(address, QUrl::TolerantMode));
}

void Browser::goBack()
{
    if (webView)
        webView->back();
}

void Browser::goForward()
{
    if (webView)
        webView->forward();
}

void Browser::reload()
{
    if (webView)
        webView->reload();
}

void Browser::stop()
{
    if (webView)
        webView->stop();
}

QString Browser::titleFolderOf(const QString &localFile)
{
    const QFileInfo info(localFile);
    const QString open = browserOpenTitleFolderOf(info.absoluteFilePath());
    if (!open.isEmpty())
        return open;
    QDir folder = info.absoluteDir();
    // Level 0 is the file's own folder, so up to five folders are searched. For
    // swf/user_swf/exc1/page.html these are exc1, user_swf, swf, then the title folder at level 3,
    // where the search ends if a title file lies there.
    for (int level = 0; level <= browserTitleSearchDepth; ++level) {
        if (!listTitleFiles(folder, QDir::Files).isEmpty())
            return folder.absolutePath();
        // At the top of the file system there is nothing further to search.
        if (!folder.cdUp())
            break;
    }
    // With no title found, pages may read only the folder of the file itself.
    return info.absolutePath();
}

} // namespace vq
