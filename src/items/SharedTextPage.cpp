#include "items/SharedTextPage.h"

#include "app/ApplicationEnd.h"
#include "items/LiveDocument.h"
#include "items/LongBodyText.h"
#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "net/WatchingNetworkAccessManager.h"

#include <QCoreApplication>
#include <QGraphicsWebView>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

QPointer<QGraphicsWebView> sharedView;
// The shared page's manager: it fetches nothing for the texts it lays out.
QPointer<WatchingNetworkAccessManager> sharedNetwork;
QStringList sharedFolders;
SharedTextContent sharedContent;
QSize sharedSize;
bool sharedLoaded = false;
// The content held showed, as it was laid out, that it needs a page of its
// own.
bool sharedNeedsOwnPage = false;
// Between the page's loadStarted and loadFinished.
bool sharedLoading = false;

const SharedTextPage::ThumbnailScope *openThumbnailScope = nullptr;

// The hints a painter has once the given ones are set on it.
QPainter::RenderHints painterHints(QPainter::RenderHints hints)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    painter.setRenderHints(hints, true);
    return painter.renderHints();
}

void dropSharedView()
{
    delete sharedView.data();
    sharedNetwork = nullptr;
    sharedLoaded = false;
    sharedLoading = false;
}

// The view, made again when the title's folders change (what it holds is
// another title's).
QGraphicsWebView *viewForTitle()
{
    const QStringList folders = titleContentFolders();
    if (sharedView && folders == sharedFolders)
        return sharedView;
    dropSharedView();
    auto *view = new QGraphicsWebView;
    // Among the application's objects by its name, until the application
    // goes.
    view->setParent(QCoreApplication::instance());
    view->setObjectName(QStringLiteral("vqSharedTextPage"));
    QObject::connect(view, &QGraphicsWebView::loadStarted, view, [] { sharedLoading = true; });
    QObject::connect(view, &QGraphicsWebView::loadFinished, view, [] { sharedLoading = false; });
    QWebPage *page = view->page();
    sharedNetwork = isolateNewWatchedWebPage(page);
    view->setResizesToContents(true);
    QPalette transparent = view->palette();
    transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    view->setPalette(transparent);
    page->setPalette(transparent);
    sharedView = view;
    sharedFolders = folders;
    applicationend::add(dropSharedView);
    return view;
}

// The page of the shared view goes to the follower, still reading what it
// was given; the shared view goes too. From now on the page loads and runs
// what it reads as the follower's own page would: confined to the title as
// an item's page is, scripts on, its window isolated before they run. What
// it read so far asked for nothing and holds nothing that runs.
void handOver(QGraphicsWebView *follower)
{
    QWebPage *page = sharedView->page();
    page->settings()->resetAttribute(QWebSettings::JavascriptEnabled);
    confineToTitle(page, {MainWindow::mathJaxFolder()});
    page->setParent(follower);
    sharedView->setPage(nullptr);
    dropSharedView();
    follower->setPage(page);
}

// Whether what the content did as the shared page laid it out needs a page
// of its own: anything asked of the network (refused, so nothing was
// fetched), a formula, or on a shown page anything live (a drawing made
// once, for a thumbnail, runs the scripts and draws what they wrote).
bool layoutNeedsOwnPage(const SharedTextContent &content, QWebFrame *frame)
{
    if (sharedNetwork->requestsSeen() > 0 || documentHoldsFormulas(frame))
        return true;
    return !content.runsScripts && documentIsLive(frame);
}

// The content is not shown from the shared page: what it started is
// stopped, and the same content asked for again is not laid out again.
QGraphicsWebView *leaveToOwnPage(const SharedTextContent &content, QWebPage *page)
{
    page->triggerAction(QWebPage::Stop);
    sharedContent = content;
    sharedNeedsOwnPage = true;
    sharedLoaded = true;
    return nullptr;
}

// The view with the content laid out whole. The web engine reads a long
// text on after its load returned, in steps between events; the size of
// the part read so far is not the content's. Its page then goes on in the
// follower (none when there is none to take it) and no view is given. No
// view either for a content that needs a page of its own.
QGraphicsWebView *viewHolding(const SharedTextContent &content, QGraphicsWebView *follower)
{
    QGraphicsWebView *view = viewForTitle();
    if (sharedLoaded && sharedContent == content)
        return sharedNeedsOwnPage ? nullptr : view;
    // A long text would be laid out here only to go on in the item's own
    // page; that page reads it into its body at once. Nothing of it is kept
    // here: the item keeps no copy of it once its page read it.
    if (isLongBodyText(content.html))
        return nullptr;
    QWebPage *page = view->page();
    QWebFrame *frame = page->mainFrame();
    // As an item's view starts: no size of its own yet.
    view->resize(0, 0);
    page->setPreferredContentsSize(QSize(content.width, 1));
    if (page->settings()->userStyleSheetUrl() != content.styleSheet)
        page->settings()->setUserStyleSheetUrl(content.styleSheet);
    page->settings()->setAttribute(QWebSettings::JavascriptEnabled, content.runsScripts);
    sharedNetwork->clearRequestsSeen();
    sharedLoaded = false;
    frame->setHtml(content.html, content.baseUrl);
    if (sharedLoading) {
        // What the part read so far asked for and holds decides.
        if (layoutNeedsOwnPage(content, frame))
            return leaveToOwnPage(content, page);
        if (follower)
            handOver(follower);
        else
            dropSharedView();
        return nullptr;
    }
    // The view follows its content as it is laid out; a size that moves the
    // content again is followed until it stays; what it asks for at any of
    // these sizes counts.
    QSize size = frame->contentsSize();
    for (int round = 0; round < 4 && view->size().toSize() != size; ++round) {
        view->resize(size);
        size = frame->contentsSize();
    }
    if (layoutNeedsOwnPage(content, frame))
        return leaveToOwnPage(content, page);
    sharedContent = content;
    sharedSize = size;
    sharedNeedsOwnPage = false;
    sharedLoaded = true;
    return view;
}

} // namespace

SharedTextPage::ThumbnailScope::ThumbnailScope(QGraphicsScene *scene_, double scale_, QPainter::RenderHints hints_)
    : scene(scene_), scale(scale_), hints(painterHints(hints_))
{
    if (!openThumbnailScope && scene)
        openThumbnailScope = this;
}

SharedTextPage::ThumbnailScope::~ThumbnailScope()
{
    if (openThumbnailScope == this)
        openThumbnailScope = nullptr;
}

const SharedTextPage::ThumbnailScope *SharedTextPage::thumbnailScope(const QGraphicsScene *scene)
{
    return openThumbnailScope && scene && openThumbnailScope->scene == scene ? openThumbnailScope : nullptr;
}

QSize SharedTextPage::layOut(const SharedTextContent &content, QGraphicsWebView *follower)
{
    return viewHolding(content, follower) ? sharedSize : QSize();
}

bool SharedTextPage::render(const SharedTextContent &content, QPainter::RenderHints viewHints, QPainter *painter,
                            const QStyleOptionGraphicsItem *option, QGraphicsWebView *follower)
{
    QGraphicsWebView *view = viewHolding(content, follower);
    if (!view)
        return false;
    view->setRenderHints(viewHints);
    view->paint(painter, option, nullptr);
    return true;
}

QString SharedTextPage::plainText(const SharedTextContent &content)
{
    QGraphicsWebView *view = viewHolding(content, nullptr);
    return view ? view->page()->mainFrame()->toPlainText() : QString();
}

} // namespace vq
