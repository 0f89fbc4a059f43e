#include "items/SharedTextPage.h"

#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"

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
QStringList sharedFolders;
SharedTextContent sharedContent;
QSize sharedSize;
bool sharedLoaded = false;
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
    sharedLoaded = false;
    sharedLoading = false;
}

// The view, confined to the folders the title's texts may read now.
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
    confineNewPageToTitle(page, {MainWindow::mathJaxFolder()});
    view->setResizesToContents(true);
    QPalette transparent = view->palette();
    transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    view->setPalette(transparent);
    page->setPalette(transparent);
    sharedView = view;
    sharedFolders = folders;
    qRemovePostRoutine(dropSharedView);
    qAddPostRoutine(dropSharedView);
    return view;
}

QGraphicsWebView *viewHolding(const SharedTextContent &content)
{
    QGraphicsWebView *view = viewForTitle();
    if (sharedLoaded && sharedContent == content)
        return view;
    QWebPage *page = view->page();
    // As an item's view starts: no size of its own yet.
    view->resize(0, 0);
    page->setPreferredContentsSize(QSize(content.width, 1));
    if (page->settings()->userStyleSheetUrl() != content.styleSheet)
        page->settings()->setUserStyleSheetUrl(content.styleSheet);
    page->mainFrame()->setHtml(content.html, content.baseUrl);
    // The view follows its content as it is laid out; a size that moves the
    // content again is followed until it stays.
    QSize size = page->mainFrame()->contentsSize();
    for (int round = 0; round < 4 && view->size().toSize() != size; ++round) {
        view->resize(size);
        size = page->mainFrame()->contentsSize();
    }
    sharedContent = content;
    sharedSize = size;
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

bool SharedTextPage::isLoading()
{
    return sharedView && sharedLoading;
}

QSize SharedTextPage::layOut(const SharedTextContent &content)
{
    viewHolding(content);
    return sharedSize;
}

void SharedTextPage::render(const SharedTextContent &content, QPainter::RenderHints viewHints, QPainter *painter,
                            const QStyleOptionGraphicsItem *option)
{
    QGraphicsWebView *view = viewHolding(content);
    view->setRenderHints(viewHints);
    view->paint(painter, option, nullptr);
}

QString SharedTextPage::plainText(const SharedTextContent &content)
{
    return viewHolding(content)->page()->mainFrame()->toPlainText();
}

} // namespace vq
