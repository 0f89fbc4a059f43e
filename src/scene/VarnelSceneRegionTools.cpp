// Gestures over a dragged region of the page (snapshot, zoom by rectangle,
// zoom window) and the hand tool.
#include "scene/VarnelScene.h"

#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/ShowPixmapDetail.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/SnapshotSize.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace vq {

namespace {

MainWindow *regionWindow()
{
    return MainWindow::existing();
}

// Items run no action while a region is dragged over them.
void setActionsOff(bool off)
{
    MainWindow *window = regionWindow();
    GraphicsToolBar *bar = window ? window->graphicsToolBarObj : nullptr;
    if (!bar)
        return;
    bar->setActionOnClickOff(off);
}

void uncheckZoomButton(bool byRect)
{
    MainWindow *window = regionWindow();
    NavigPanel *panel = window ? window->navigPanelObj : nullptr;
    if (!panel)
        return;
    if (byRect)
        panel->setZoomByRectChecked(false);
    else
        panel->setZoom2WinChecked(false);
}

} // namespace

namespace {

// The active page rendered over the region at the target size, or smaller
// when its pictures cannot be scaled that far; null when none rendered.
QImage renderSnapshot(const QRectF &region, const QSize &target)
{
    MainWindow *window = regionWindow();
    if (!window || !openTitle)
        return QImage();
    const bool wide = target.width() >= target.height();
    int lower = 0;
    int upper = wide ? target.width() : target.height();
    int current = upper;
    QImage best;
    // The larger side is searched down until the page's pictures render at
    // that size; the other follows the region's proportions.
    while (current > 0) {
        const QSize size = wide ? QSize(current, snapshotFollowingExtent(current, region.width(), region.height()))
                                : QSize(snapshotFollowingExtent(current, region.height(), region.width()), current);
        QImage attempt(size, QImage::Format_ARGB32);
        attempt.fill(Qt::white);
        pixmapScaleFailed = false;
        GraphicsFileProxyImageItem::scalingFailed = false;
        {
            QPainter painter(&attempt);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            window->renderPage(&painter, QRect(0, 0, size.width() - 1, size.height() - 1), region,
                               openTitle->activePageId(), true);
        }
        if (pixmapScaleFailed || GraphicsFileProxyImageItem::scalingFailed) {
            upper = current - 1;
        } else {
            best = attempt;
            lower = current;
        }
        if (lower >= upper)
            break;
        current = (lower + upper + 1) / 2;
    }
    return best;
}

ImageItem *storeSnapshot(const QImage &picture);

} // namespace

void VarnelScene::regionPress(QGraphicsSceneMouseEvent *event)
{
    setActionsOff(true);
    freezeItems();
    // Left unaccepted: the view drags its rubber band.
    event->ignore();
}

void VarnelScene::zoomByRectRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF released = event->scenePos();
    const int w = std::abs(int(pressPos.x() - released.x()));
    const int h = std::abs(int(pressPos.y() - released.y()));
    QGraphicsView *pageView = pagingView();
    if (pageView) {
        const QRectF area = sceneRect();
        // A zero extent leaves the other one, or the limit, to decide.
        float factor = qMin(w ? float(area.width()) / float(w) : INFINITY,
                            h ? float(area.height()) / float(h) : INFINITY);
        factor = qMin(factor, 4.0f);
        const double scale = pageView->transform().m11();
        if (scale < 2) {
            MainWindow *window = regionWindow();
            if (window)
                window->setSceneZoomFlag();
            const double by = 0.5 * factor / scale;
            pageView->scale(by, by);
            if (window)
                window->updateView();
        }
        const int left = int(qMin(pressPos.x(), released.x()));
        const int top = int(qMin(pressPos.y(), released.y()));
        pageView->centerOn(left + int(std::floor(w / 2.0)), top + int(std::floor(h / 2.0)));
    }
    setActionsOff(false);
    unfreezeItems();
    uncheckZoomButton(true);
}

void VarnelScene::zoomWindowRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF released = event->scenePos();
    const int w = std::abs(int(pressPos.x() - released.x()));
    const int h = std::abs(int(pressPos.y() - released.y()));
    const int left = int(qMin(pressPos.x(), released.x()));
    const int top = int(qMin(pressPos.y(), released.y()));
    const QPixmap picture = renderRegion(left, top, w, h, 2.0);

    // The enlarged region in a picture window of its own.
    {
        ShowPixmapDetail window(picture, QList<SvgTextRegion>(), QTransform());
        prompts::pictureWindows.append(&window);
        prompts::runDialog(&window);
        prompts::pictureWindows.removeOne(&window);
    }

    setActionsOff(false);
    unfreezeItems();
    uncheckZoomButton(false);
}

void VarnelScene::snapshotRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF released = event->scenePos();
    QRectF region(qMin(pressPos.x(), released.x()), qMin(pressPos.y(), released.y()),
                  std::fabs(pressPos.x() - released.x()), std::fabs(pressPos.y() - released.y()));
    QGraphicsView *pageView = pagingView();
    if ((region.width() == 0 || region.height() == 0) && pageView)
        region = pageView->mapToScene(pageView->viewport()->rect()).boundingRect();

    ImageItem *inserted = nullptr;
    if (region.width() > 0 && region.height() > 0) {
        const QImage best = renderSnapshot(region, snapshotSize(pageWidth, pageHeight, region.size()));
        if (!best.isNull())
            inserted = storeSnapshot(best);
    }
    setActionsOff(false);
    unfreezeItems();
    if (MainWindow *window = regionWindow()) {
        if (window->graphicsToolBarObj)
            window->graphicsToolBarObj->selectTool(0);
    }
    if (inserted)
        inserted->doAction(false);
}

namespace {

// Writes the picture as the next snap_image of images/user_images and puts
// it on the page as an icon; null when it was not stored.
ImageItem *storeSnapshot(const QImage &picture)
{
    MainWindow *window = regionWindow();
    if (!window)
        return nullptr;
    const QString folder = titlecontext::docFolderPath(titlecontext::homeMode != 0) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return nullptr;
    QString path = folder + QStringLiteral("/snap_image.png");
    uniqueFileName(path);
    // A snapshot the user asked for that cannot be kept is not passed over
    // in silence: nothing lands on the page and the user learns why.
    if (path.isEmpty() || !savePngFile(picture, path)) {
        prompts::critical(prompts::dialogParent(), QCoreApplication::translate("vq::VarnelScene", "Chyba"),
                             QCoreApplication::translate("vq::VarnelScene", "Obrázek se nepodařilo uložit do souboru\n%1").arg(path));
        return nullptr;
    }
    return window->insertImageItemAtCenter(prompts::dialogParent(), 2, picture,
                                           QStringLiteral("images/user_images/") + QFileInfo(path).fileName(),
                                           QString(), QString());
}

} // namespace

void VarnelScene::handPress(QGraphicsSceneMouseEvent *event)
{
    slot_adjustSceneRectBigger();
    beginHandDrag();
    QGraphicsScene::mousePressEvent(event);
    if (QGraphicsView *pageView = pagingView())
        handReference = event->screenPos().x() + pageView->horizontalScrollBar()->value();
}

void VarnelScene::handMove(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    QGraphicsView *pageView = pagingView();
    if (!pageView)
        return;
    const QScrollBar *bar = pageView->horizontalScrollBar();
    // Retaken inside the scroll range: the page turns only when the pointer
    // goes on past the place where the view reached its end.
    if (bar->value() > bar->minimum() && bar->value() < bar->maximum())
        handReference = bar->value() + event->screenPos().x();
}

void VarnelScene::handRelease(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    endHandDrag();
    QGraphicsView *pageView = pagingView();
    if (!pageView || !prompts::isTouchInterface() || !openTitle)
        return;
    const QScrollBar *bar = pageView->horizontalScrollBar();
    if (bar->minimum() >= bar->maximum())
        return;
    const int distance = event->screenPos().x() - handReference;
    int target = -1;
    if (bar->value() == bar->minimum() && distance >= 100 - bar->minimum())
        target = openTitle->prevPageId(true);
    else if (bar->value() == bar->maximum() && distance <= -100 - bar->maximum())
        target = openTitle->nextPageId(true);
    if (target >= 0)
        QMetaObject::invokeMethod(this, "turnPageByToolHand", Qt::QueuedConnection);
}

} // namespace vq
