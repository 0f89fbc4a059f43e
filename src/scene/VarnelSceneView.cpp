// The page scene's side of the view that shows it: the page rectangle for
// the zoom and fit operations and following the view while it scrolls.
#include "scene/VarnelScene.h"

#include "titledb/VarnelFile.h"

#include <QAction>
#include <QGraphicsView>
#include <QScrollBar>
#include <QtGlobal>

namespace vq {

VarnelScene::VarnelScene(QGraphicsView *view, int width, int height, QAction *exercisePageAction,
                         QAction *hiddenPageAction, int gridType, const QString &subText, int value)
    : FreeHandScene(view, value == 50)
{
    // The view owns the scene it was made for.
    setParent(view);
    sceneView = view;
    extentWidth = qMax(1, width);
    extentHeight = qMax(1, height);
    sceneValue = value;
    actionSetPageAsExc = exercisePageAction;
    actionHidePage = hiddenPageAction;
    setupPage(extentWidth, extentHeight, gridType, QString(), 0);
    // A sub-page gets its tint from the open title's page record; a page
    // without one (a temporary scene) is drawn plain.
    Q_UNUSED(subText);
}

QSize VarnelScene::pageExtent() const
{
    if (openTitle && sceneValue != 0) {
        const int w = openTitle->activePageWidth();
        const int h = openTitle->activePageHeight();
        if (w > 0 && h > 0)
            return QSize(w, h);
    }
    if (extentWidth > 0 && extentHeight > 0)
        return QSize(extentWidth, extentHeight);
    return sceneRect().size().toSize();
}

void VarnelScene::followView(QGraphicsView *view)
{
    if (!view)
        return;
    visibleArea = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (linesShown)
        update(visibleArea);
}

void VarnelScene::adjustSceneRectBase(double scale)
{
    const QSize page = pageExtent();
    const double m = (linesShown && scale > 0) ? -15.0 / scale : 0.0;
    setSceneRect(QRectF(QPointF(m, m), QPointF(page.width(), page.height())));
}

void VarnelScene::adjustSceneRectBigger(bool keepViewPosition, double scale)
{
    if (scale <= 0)
        return;
    const QSize page = pageExtent();
    QGraphicsView *view = sceneView;
    if (!view) {
        const QList<QGraphicsView *> all = views();
        view = all.isEmpty() ? nullptr : all.first();
    }
    if (!view)
        return;
    const int hBar = view->horizontalScrollBar() ? view->horizontalScrollBar()->sizeHint().height() : 0;
    const double f = (view->viewport()->height() - hBar + 1) / scale;
    const double third = view->viewport()->width() / scale / 3.0;
    const double H = page.height();
    const QRectF rect(QPointF(-third, qMin(0.0, -f / 2)),
                      QPointF(page.width() + third, qMax(H, (H + f) / 2)));
    if (!keepViewPosition) {
        setSceneRect(rect);
        return;
    }
    const QPointF before = view->mapFromScene(QPointF(0, 0));
    setSceneRect(rect);
    const QPointF after = view->mapFromScene(QPointF(0, 0));
    const QPointF shift = after - before;
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + qRound(shift.x()));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + qRound(shift.y()));
}

} // namespace vq
