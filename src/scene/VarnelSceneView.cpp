// The page scene's side of the view that shows it: the scene rectangle that
// lets a zoomed page scroll past its edges, and the view the scene's paging
// operations act on.
#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "users/SessionUser.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QScrollBar>
#include <QTransform>
#include <QtGlobal>

#include <cstdlib>

namespace vq {

namespace {

// The scroll bar and the view coordinate of one direction of the view.
struct SceneViewAxis
{
    bool vertical = true;

    QScrollBar *bar(QGraphicsView *view) const
    {
        return vertical ? view->verticalScrollBar() : view->horizontalScrollBar();
    }
    int viewCoordinate(const QPoint &p) const { return vertical ? p.y() : p.x(); }
    double low(const QRectF &r) const { return vertical ? r.top() : r.left(); }
    double high(const QRectF &r) const { return vertical ? r.bottom() : r.right(); }
    // The scene rectangle with this direction from low to high, the other
    // direction kept.
    QRectF withSpan(const QRectF &r, double from, double to) const
    {
        return vertical ? QRectF(r.x(), from, r.width(), to - from) : QRectF(from, r.y(), to - from, r.height());
    }
};

// The view position of the scene origin in the given direction.
int sceneViewOriginAt(QGraphicsView *view, const SceneViewAxis &axis)
{
    return axis.viewCoordinate(view->mapFromScene(QPointF(0, 0)));
}

} // namespace

QGraphicsView *VarnelScene::pagingView() const
{
    // The main window's page view when it shows this scene; otherwise the
    // view the scene was made for, or any view that shows it.
    if (MainWindow::exists()) {
        QGraphicsView *pageView = MainWindow::instance()->view();
        if (pageView && pageView->scene() == this)
            return pageView;
    }
    if (QGraphicsView *own = view()) {
        if (own->scene() == this)
            return own;
    }
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : all.first();
}

// One direction of the scene rectangle from low to high (at least the page),
// with keepOrigin the scene origin kept at the view position target by the
// scroll bar, the rectangle growing on one side where the bar cannot reach.
void VarnelScene::adjustSceneRectAxis(bool vertical, double low, double high, int target, bool keepOrigin)
{
    const SceneViewAxis axis{vertical};
    const double pageExtent = vertical ? pageHeight : pageWidth;
    const double newLow = qMin(low, 0.0);
    const double newHigh = qMax(high, pageExtent);
    const QRectF current = sceneRect();
    if (axis.low(current) == newLow && axis.high(current) == newHigh)
        return;
    QGraphicsView *view = keepOrigin ? pagingView() : nullptr;
    if (!view) {
        setSceneRect(axis.withSpan(current, newLow, newHigh));
        return;
    }
    QScrollBar *bar = axis.bar(view);
    double t = newLow;
    double b = newHigh;
    bool lowMoved = false;
    bool highMoved = false;
    // Each round either places the origin or grows the rectangle by what the
    // bar lacked; the bound only guards against a view that never settles.
    for (int round = 0; round < 64; ++round) {
        setSceneRect(axis.withSpan(sceneRect(), t, b));
        int d = sceneViewOriginAt(view, axis) - target;
        bool first = true;
        int previous = 0;
        while (d != 0 && (first || std::abs(d) < std::abs(previous))) {
            first = false;
            previous = d;
            bar->setValue(bar->value() + d);
            d = sceneViewOriginAt(view, axis) - target;
        }
        if (d == 0)
            return;
        const double scale = view->transform().m11();
        if (scale == 0)
            return;
        if (d < 0) {
            if (highMoved)
                return;
            t += d / scale;
            lowMoved = true;
        } else {
            if (lowMoved)
                return;
            b += d / scale;
            highMoved = true;
        }
    }
}

void VarnelScene::enlargeSceneRect(bool keepOrigin, double scale)
{
    QGraphicsView *view = pagingView();
    if (!view || !(scale > 0))
        return;
    const QPoint origin = view->mapFromScene(QPointF(0, 0));
    const QRect contents = view->contentsRect();
    const double visibleHeight = (contents.height() - view->horizontalScrollBar()->sizeHint().height()) / scale;
    adjustSceneRectAxis(true, -visibleHeight / 2, (pageHeight + visibleHeight) / 2, origin.y(), keepOrigin);
    const double visibleWidth = (contents.width() - view->verticalScrollBar()->sizeHint().width()) / scale;
    adjustSceneRectAxis(false, -visibleWidth / 3, pageWidth + visibleWidth / 3, origin.x(), keepOrigin);
}

void VarnelScene::resetSceneRect(double scale)
{
    const double margin = (guideLinesShown() && scale > 0) ? -15.0 / scale : 0.0;
    adjustSceneRectAxis(true, margin, 0, 0, false);
    adjustSceneRectAxis(false, margin, 0, 0, false);
}

void VarnelScene::forgetPaper(const QGraphicsItem *paper)
{
    if (pageRect == paper)
        pageRect = nullptr;
    if (sparePaper == paper)
        sparePaper = nullptr;
}

QRectF VarnelScene::opaquePaperRect() const
{
    // The paper is the scene's own plain rectangle item: nothing but its
    // brush, its opacity and where it lies decides what it paints.
    const QGraphicsRectItem *paper = pageRect;
    if (!paper || paper->scene() != this || paper->parentItem() || !paper->isVisible()
        || paper->effectiveOpacity() < 1.0 || paper->graphicsEffect()
        || (paper->flags() & QGraphicsItem::ItemHasNoContents) || !paper->brush().isOpaque()
        || paper->sceneTransform().type() > QTransform::TxTranslate)
        return QRectF();
    return paper->mapRectToScene(paper->rect().normalized());
}

void VarnelScene::slot_adjustSceneRectBigger()
{
    QGraphicsView *view = pagingView();
    if (!view)
        return;
    enlargeSceneRect(true, view->transform().m11());
}

void VarnelScene::slot_adjustSceneRectBase()
{
    QGraphicsView *view = pagingView();
    if (!view)
        return;
    resetSceneRect(view->transform().m11());
    const QString login = sessionuser::login();
    refreshEraserCursor(login, activePageId());
    placeOverlays(FreeHandScene::view());
}

} // namespace vq
