// Turning and scrolling the page: the slide of the old page's picture when a
// swipe turns the page, the turn by the hand tool at the left or right end of
// the scroll range, the smooth scroll to the page bottom, the hand drag and
// the pen's free-hand zoom test.
#include "scene/VarnelScene.h"

#include "items/TurnPageItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPropertyAnimation>
#include <QRectF>
#include <QScrollBar>
#include <QTimer>
#include <QtMath>

namespace vq {

namespace {

// Rounded to the nearest integer, halves upward.
int pagingRoundHalfUp(double value)
{
    return qFloor(value + 0.5);
}

// The scene y at the bottom edge of the view's viewport.
double pagingViewBottomSceneY(QGraphicsView *view)
{
    return view->mapToScene(QPoint(0, view->viewport()->height())).y();
}

// Sets the flag for the lifetime of the guard and clears it afterwards.
class PagingFlagGuard
{
public:
    explicit PagingFlagGuard(bool &flag) : flag(flag) { flag = true; }
    ~PagingFlagGuard() { flag = false; }
    PagingFlagGuard(const PagingFlagGuard &) = delete;
    PagingFlagGuard &operator=(const PagingFlagGuard &) = delete;

private:
    bool &flag;
};

} // namespace

void VarnelScene::startTurnAnimation(int direction)
{
    // A turn whose picture went with the page (the scene was cleared while it
    // ran) stopped without finishing; it no longer blocks the next one.
    if (turnAnimationRunning && turnAnimation && turnAnimation->state() == QAbstractAnimation::Running)
        return;
    turnAnimationRunning = true;

    if (!turnPageItem) {
        turnPageItem = new TurnPageItem(this);
        turnPageItem->setZValue(999);
    }
    // The picture must not be in the scene while it is cleared.
    if (turnPageItem->scene())
        turnPageItem->scene()->removeItem(turnPageItem);

    // Between a clear and the next page's set-up there is no page rectangle;
    // the page size stands for it then.
    const QRectF page = pageRect ? pageRect->rect() : QRectF(0, 0, pageWidth, pageHeight);
    const int x = pagingRoundHalfUp(page.x());
    const int y = pagingRoundHalfUp(page.y());
    const int w = pagingRoundHalfUp(page.width());
    const int h = pagingRoundHalfUp(page.height());
    turnPageItem->setPixmap(renderRegion(x, y, w, h, 1.0));

    QGraphicsView *view = pagingView();
    if (view)
        view->setUpdatesEnabled(false);
    clear();
    addItem(turnPageItem);
    if (view)
        view->setUpdatesEnabled(true);

    if (!turnAnimation) {
        turnAnimation = new QPropertyAnimation(turnPageItem, "pos", this);
        turnAnimation->setStartValue(QPointF(0, 0));
        turnAnimation->setDuration(250);
        turnAnimation->setEasingCurve(QEasingCurve::InCubic);
        connect(turnAnimation, &QPropertyAnimation::finished, this, &VarnelScene::turnPageAnimStopped);
    } else if (turnAnimation->targetObject() != turnPageItem) {
        turnAnimation->setTargetObject(turnPageItem);
    }
    if (direction == 1)
        turnAnimation->setEndValue(QPointF(-(w / 2), 0));
    else if (direction == 0)
        turnAnimation->setEndValue(QPointF(w / 2, 0));

    turnPageItem->setPos(x, y);
    turnPageItem->setVisible(true);
    turnAnimation->start();
    turnDirection = direction;
}

void VarnelScene::turnPageAnimStopped()
{
    if (turnPageItem) {
        if (turnPageItem->scene() == this)
            removeItem(turnPageItem);
        turnPageItem->hide();
    }
    if (turnDirection == 1)
        emit turnNextPageFinished();
    else if (turnDirection == 0)
        emit turnPrevPageFinished();
    turnAnimationRunning = false;
}

void VarnelScene::turnPageByToolHand()
{
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    QGraphicsView *view = window->view();
    if (!view || view->scene() != this)
        return;
    QScrollBar *hBar = view->horizontalScrollBar();
    QScrollBar *vBar = view->verticalScrollBar();
    if (hBar->minimum() >= hBar->maximum())
        return;
    const bool atLeft = hBar->value() == hBar->minimum();
    const bool atRight = hBar->value() == hBar->maximum();
    if (!atLeft && !atRight)
        return;

    const int pageBefore = openTitle ? openTitle->activePageId() : -1;
    const QPoint originBefore = view->mapFromScene(QPointF(0, 0));
    {
        const PagingFlagGuard turning(handTurnInProgress);
        if (atLeft)
            window->on_actionPrevPage_triggered();
        else
            window->on_actionNextPage_triggered();
    }
    // At the first or last page nothing was turned: the view stays as it is.
    if (!openTitle || openTitle->activePageId() == pageBefore)
        return;

    const QPoint originAfter = view->mapFromScene(QPointF(0, 0));
    vBar->setValue(vBar->value() + (originAfter.y() - originBefore.y()));
    if (atLeft) {
        // The right edge of the previous page comes to the right edge of the
        // visible area.
        const int rightEdge = view->mapFromScene(QPointF(pageWidth, 0)).x();
        const int barWidth = vBar->minimum() < vBar->maximum() ? vBar->width() : 0;
        hBar->setValue(hBar->value() + rightEdge - view->contentsRect().width() + barWidth);
    } else {
        // The left edge of the next page comes to the left edge of the view.
        hBar->setValue(hBar->value() + view->mapFromScene(QPointF(0, 0)).x());
    }
}

void VarnelScene::scrollPageBottom()
{
    QGraphicsView *view = pagingView();
    if (!view)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    scrollBottomLastTick = now - 10;
    scrollBottomEnd = now + 700;
    scrollBottomExpected = view->verticalScrollBar()->value();
    scrollPageBottomStep();
}

void VarnelScene::scrollPageBottomStep()
{
    // A step that schedules no further one leaves no scrolling running.
    const int expected = scrollBottomExpected;
    scrollBottomExpected = 2147483647;
    QGraphicsView *view = pagingView();
    if (!view)
        return;
    QScrollBar *bar = view->verticalScrollBar();
    const int v = bar->value();
    // Moved by the user or by another movement (a clear sets an expected
    // value no bar has): this movement is over.
    if (v != expected)
        return;
    double remaining = double(bar->maximum()) - v;
    if (remaining <= 0)
        return;
    const double bottom1 = pagingViewBottomSceneY(view);
    const double below = pageHeight - bottom1;
    if (below <= 0)
        return;
    // Stop with the page's bottom edge at the bottom of the view when the
    // scroll range goes further than the page.
    bar->setValue(bar->maximum());
    const double bottom2 = pagingViewBottomSceneY(view);
    if (bottom2 - bottom1 > below)
        remaining *= below / (bottom2 - bottom1);
    if (remaining <= 1.001) {
        bar->setValue(v + 1);
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 dt = qMax<qint64>(now - scrollBottomLastTick, 10);
    scrollBottomLastTick = now;
    const qint64 timeLeft = scrollBottomEnd - now;
    if (dt > timeLeft) {
        bar->setValue(v + qCeil(remaining - 0.001));
        return;
    }
    const int step = qMax(1, qRound(remaining / (double(timeLeft) / double(dt) + 0.5)));
    scrollBottomExpected = v + step;
    bar->setValue(scrollBottomExpected);
    QTimer::singleShot(10, this, &VarnelScene::scrollPageBottomStep);
}

void VarnelScene::beginHandDrag()
{
    QGraphicsView *view = pagingView();
    if (!prompts::isTouchInterface()) {
        freezeItems();
        if (view)
            view->setDragMode(QGraphicsView::ScrollHandDrag);
        return;
    }
    if (auto *pageView = qobject_cast<VarnelView *>(view))
        pageView->startDragScroll();
    if (view)
        view->setDragMode(QGraphicsView::NoDrag);
}

void VarnelScene::endHandDrag()
{
    QGraphicsView *view = pagingView();
    if (!prompts::isTouchInterface()) {
        unfreezeItems();
    } else if (auto *pageView = qobject_cast<VarnelView *>(view)) {
        pageView->stopDragScroll();
    }
    if (view)
        view->setDragMode(QGraphicsView::RubberBandDrag);
}

bool VarnelScene::isBelowFreeHandScale() const
{
    if (!prompts::isTouchInterface())
        return false;
    const int scale = ScriptFunc::freeHandScale();
    if (scale <= 1)
        return false;
    QGraphicsView *view = pagingView();
    const double viewScale = view ? view->transform().m11() : 1.0;
    return scale > viewScale;
}

} // namespace vq
