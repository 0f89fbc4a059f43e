// The central page view of the main window: making the view and the page
// scene, lending the view to the slide show, and rendering pages off screen
// for printing.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "app/PrefStore.h"
#include "mainwindow/OffscreenPage.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/Shield.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QtMath>

namespace vq {

void MainWindow::createPageView()
{
    if (pageView)
        return;
    pageView = new VarnelView;
    pageView->setObjectName(QStringLiteral("pageView"));
    pageView->setDragMode(QGraphicsView::RubberBandDrag);
    pageView->setRenderHints(QPainter::TextAntialiasing);
    pageView->setContextMenuPolicy(Qt::DefaultContextMenu);
    const int width = openTitle ? openTitle->activePageWidth() : 800;
    const int height = openTitle ? openTitle->activePageHeight() : 600;
    auto *scene = new VarnelScene(pageView, width > 0 ? width : 800, height > 0 ? height : 600,
                                  uiAction(&Ui::MainWindow::actionSetPageAsExc), uiAction(&Ui::MainWindow::actionHidePage), 0,
                                  QString(), 50);
    scene->setParent(this);
    setPageScene(scene);
    syncGridActions(0, false);
    pageView->setScene(scene);
    if (!shield)
        shield = new Shield(pageView);
    setCentralWidget(pageView);
    // The view would take Page Up and Page Down for scrolling.
    pageView->installEventFilter(this);
    connect(pageView, &VarnelView::resized, this, &MainWindow::slot_pageViewResized);
}

VarnelScene *MainWindow::varnelScene() const
{
    return qobject_cast<VarnelScene *>(pageScene());
}

void MainWindow::showForeignScene(QGraphicsScene *scene)
{
    if (!pageView)
        return;
    if (pageView->scene() == pageScene() && !viewShowsForeignScene) {
        savedViewTransform = pageView->transform();
        savedHorizontalScroll = pageView->horizontalScrollBar()->value();
        savedVerticalScroll = pageView->verticalScrollBar()->value();
        savedViewBrush = pageView->backgroundBrush();
    }
    viewShowsForeignScene = true;
    pageView->setScene(scene);
    pageView->resetTransform();
    pageView->setBackgroundBrush(Qt::NoBrush);
    // Zpět now takes back the shown scene's own strokes.
    refreshUndoActions();
}

void MainWindow::restorePageScene()
{
    if (!pageView)
        return;
    pageView->setScene(pageScene());
    refreshUndoActions();
    pageView->setTransform(savedViewTransform);
    pageView->horizontalScrollBar()->setValue(savedHorizontalScroll);
    pageView->verticalScrollBar()->setValue(savedVerticalScroll);
    pageView->setBackgroundBrush(savedViewBrush);
    viewShowsForeignScene = false;
    if (VarnelScene *scene = varnelScene())
        scene->followView(pageView);
    // The window may have been resized while the view was lent.
    slot_pageViewResized();
}

void MainWindow::setViewDragMode(int mode)
{
    if (pageView)
        pageView->setDragMode(QGraphicsView::DragMode(mode));
}

void MainWindow::startViewAccelTransform()
{
    if (pageView)
        pageView->startAccelTransform();
}

void MainWindow::endViewAccelTransform()
{
    if (!pageView)
        return;
    pageView->stopAccelTransform();
    updateView();
}

void MainWindow::withOffscreenViewLent(VarnelView *view, const std::function<void()> &work)
{
    VarnelView *const previousView = pageView;
    const bool previousImmediate = immediatePostprocessing;
    const bool previousOffscreen = renderingOffscreen;
    pageView = view;
    immediatePostprocessing = true;
    renderingOffscreen = true;
    work();
    pageView = previousView;
    immediatePostprocessing = previousImmediate;
    renderingOffscreen = previousOffscreen;
}

std::unique_ptr<OffscreenPage> MainWindow::loadOffscreenPage(const QRect &target, const QRectF &source, int pageId,
                                                             bool fit)
{
    if (!(source.width() > 0) || !(source.height() > 0))
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto page = std::make_unique<OffscreenPage>(openTitle, target, source, fit);
    if (VarnelFile *title = openTitle)
        withOffscreenViewLent(page->view(), [&]() { title->loadPageToScene(page->scene(), pageId); });
    // The page is to be drawn as the screen shows it: exercises and web
    // pages loaded, videos opened rather than under their loading veil.
    page->scene()->startSettling();
    QApplication::restoreOverrideCursor();
    return page;
}

void MainWindow::drawOffscreenPage(OffscreenPage &page, QPainter *painter)
{
    if (!painter)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    page.scene()->settle(pageRenderSettleMs);
    if (openTitle == page.title()) {
        const QRect &target = page.target();
        withOffscreenViewLent(page.view(), [&]() {
            page.scene()->render(painter, QRectF(target.topLeft(), target.size()), page.source(), Qt::KeepAspectRatio);
        });
    }
    QApplication::restoreOverrideCursor();
}

void MainWindow::renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit)
{
    if (!painter)
        return;
    if (const std::unique_ptr<OffscreenPage> page = loadOffscreenPage(target, source, pageId, fit))
        drawOffscreenPage(*page, painter);
}

QRectF MainWindow::pagePartRect(int w, int h, int part)
{
    if (part == 1)
        return QRectF(0, 0, (w + 1) >> 1, h);
    if (part == 2)
        return QRectF(w >> 1, 0, (w + 1) >> 1, h);
    return QRectF(0, 0, w, h);
}

std::unique_ptr<OffscreenPage> MainWindow::loadOffscreenPagePart(const QRect &target, int pageId, int part,
                                                                 bool forceFit)
{
    const QSize size = openTitle ? openTitle->pageSize(pageId) : QSize(800, 600);
    const bool fit = forceFit || prefs.flag(PrefFlag::printHighRes);
    return loadOffscreenPage(target, pagePartRect(size.width(), size.height(), part), pageId, fit);
}

void MainWindow::renderPagePart(QPainter *painter, const QRect &target, int pageId, int part, bool forceFit)
{
    if (!painter)
        return;
    if (const std::unique_ptr<OffscreenPage> page = loadOffscreenPagePart(target, pageId, part, forceFit))
        drawOffscreenPage(*page, painter);
}

void MainWindow::printActivePage(QPrinter *printer, QPainter *painter)
{
    if (!printer || !painter)
        return;
    const int pageId = openTitle ? openTitle->activePageId() : -1;
    const QSize size = openTitle ? openTitle->pageSize(pageId) : QSize(800, 600);
    printer->setPageOrientation(size.width() < size.height() ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (painter->isActive()) {
        printer->newPage();
    } else {
        painter->begin(printer);
        painter->setRenderHint(QPainter::TextAntialiasing);
    }
    renderPagePart(painter, painter->viewport(), pageId, 0, false);
}

QSize MainWindow::sceneAreaSize()
{
    const FileDocument document = openTitle ? openTitle->document() : FileDocument();
    return QSize(qMax(document.width, 1600), qMax(document.height, 1200));
}

void MainWindow::fitSizeToPage(int &width, int &height)
{
    const int pw = openTitle ? openTitle->activePageWidth() : 800;
    const int ph = openTitle ? openTitle->activePageHeight() : 600;
    if (width <= pw && height <= ph)
        return;
    const double a = double(ph) * width;
    const double b = double(pw) * height;
    if (a > b) {
        height = qRound(b / width);
        width = pw;
    } else {
        width = qRound(a / height);
        height = ph;
    }
    if (width == 0)
        width = 1;
    if (height == 0)
        height = 1;
}

QSize MainWindow::screenPictureSize(const QSize &page, const QRect &screenArea)
{
    const qint64 screenWidth = screenArea.isValid() ? screenArea.width() : 4000;
    const qint64 screenHeight = screenArea.isValid() ? screenArea.height() : 4000;
    qint64 width = screenWidth;
    qint64 height = screenHeight;
    if (screenHeight * page.width() < page.height() * screenWidth)
        width = qRound(double(screenHeight) * page.width() / page.height());
    else
        height = qRound(double(screenWidth) * page.height() / page.width());
    return QSize(int(qMax<qint64>(width, 1)), int(qMax<qint64>(height, 1)));
}

QPixmap MainWindow::screenPagePixmap(int pageId, bool forceFit)
{
    if (!openTitle)
        return QPixmap();
    const QSize page = openTitle->pageSize(pageId);
    if (page.width() < 1 || page.height() < 1)
        return QPixmap();
    QWidget *shown = pageView ? static_cast<QWidget *>(pageView) : static_cast<QWidget *>(this);
    const QSize size = screenPictureSize(page, QApplication::desktop()->availableGeometry(shown));
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderPagePart(&painter, QRect(QPoint(0, 0), size), pageId, 0, forceFit);
    painter.end();
    return pixmap;
}

} // namespace vq
