// Zooming the page view: fitting the page, fixed and custom zoom levels,
// step zoom with its deferred clean-up, centring that leaves room for the
// guide-line rulers, and the repaint after scrolling.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "app/PrefStore.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QMetaObject>
#include <QScrollBar>
#include <QSlider>
#include <QtMath>

namespace vq {

namespace {

// The page sizes the zoom works with: W, H and the fit height Hf.
struct MainWindowZoomPage
{
    double width = 800;
    double height = 600;
    double fitHeight = 600;
    bool ownFitHeight = false;
};

// Sizes start from the 800 by 600 defaults and a title's value replaces one only when it is
// positive, so callers can divide by width and height without a check.
MainWindowZoomPage mainWindowZoomPage()
{
    MainWindowZoomPage page;
    if (!openTitle)
        return page;
    const int w = openTitle->activePageWidth();
    const int h = openTitle->activePageHeight();
    const int hf = openTitle->activePageFitHeight();
    if (w > 0)
        page.width = w;
    if (h > 0)
        page.height = h;
    // Runs after the height is settled, so a page without a positive fit height is fitted to its
    // full height, default included.
    page.fitHeight = hf > 0 ? hf : page.height;
    const FilePage *record = openTitle->pageById(openTitle->activePageId());
    // Taken from the page's own record, not from hf, so it can be false even when hf was positive.
    page.ownFitHeight = record && record->fitHeight > 0;
    return page;
}

} // namespace

// Prefers the page view while it shows the page scene or there is no such scene; otherwise takes
// the first view on the scene. The result can be null, so callers test it first.
QGraphicsView *MainWindow::zoomView() const
{
    FreeHandScene *scene = pageScene();
    if (!scene || (pageView && pageView->scene() == scene))
        return pageView;
    const QList<QGraphicsView *> views = scene->views();
    return views.isEmpty() ? pageView : views.first();
}

bool MainWindow::guideLinesOn() const
{
    const QAction *action = uiAction(&Ui::MainWindow::actionShowGuideLines);
    return action && action->isChecked();
}

double MainWindow::currentScale() const
{
    return zoomView() ? zoomView()->transform().m11() : 1.0;
}

// The ruler band is 15 viewport pixels, converted here to scene units: at scale 0.5 it is 30
// units, at scale 2 it is 7.5. It depends on the current transform, so call it after the zoom is
// set.
double MainWindow::guideBand() const
{
    const double scale = currentScale();
    return (guideLinesOn() && scale > 0) ? 15.0 / scale : 0.0;
}

void MainWindow::fitToView()
{
    if (!zoomView())
        return;
    const QRect contents = zoomView()->viewport()->contentsRect();
    const bool lines = guideLinesOn();
    // QRect's right edge is inclusive, hence the + 1: edges 0 and 799 make 800 pixels.
    double width = contents.right() - contents.left() + 1;
    double height = contents.bottom() - contents.top() + 1;
    if (lines) {
        width -= 15;
        height -= 15;
    }
    const MainWindowZoomPage page = mainWindowZoomPage();
    // A page taller than its fit height will need scrolling, so room for both scroll bars is set
    // aside before the scale is worked out.
    const bool longPage = page.fitHeight < page.height;
    if (longPage) {
        width -= zoomView()->verticalScrollBar()->sizeHint().width();
        height -= zoomView()->horizontalScrollBar()->sizeHint().height();
    }
    if (width <= 0)
        width = 1.0;
    if (height <= 0)
        height = 1;
    // The smaller ratio lets both directions fit. With guide lines on, a 1000 by 615 viewport
    // leaves 985 by 600; an 800 by 600 page then gives min(1.23, 1.0) = 1.0.
    const double scale = qMin(width / page.width, height / page.fitHeight);
    if (VarnelScene *scene = varnelScene()) {
        if (longPage)
            scene->enlargeSceneRect(false, scale);
        else
            scene->resetSceneRect(scale);
    }
    zoomView()->setTransform(QTransform::fromScale(scale, scale));
    // Must equal the scale just set on the view: slot_pageViewResized compares the two exactly to
    // decide whether to fit again.
    fittedScale = scale;
    ++pageFits;
    updateView();
    // Queued, so centring happens once control is back in the event loop, with the new transform
    // and scene rectangle in place.
    if (longPage || lines)
        QMetaObject::invokeMethod(this, "slot_centerRespectingGuideLinesRulers", Qt::QueuedConnection);
}

void MainWindow::slot_centerRespectingGuideLinesRulers()
{
    if (!zoomView())
        return;
    const MainWindowZoomPage page = mainWindowZoomPage();
    const double m = guideBand();
    // Middle of the span from -m to the page width, ruler band included. For width 800 and m = 30
    // this is 415 - 30 = 385, which moves the page right to clear the ruler.
    const double x = (page.width + m) * 0.5 - m;
    // A page with its own fit height is shown from the top instead of its middle; the middle half
    // of its width down to the fit height is then scrolled into view.
    if (page.ownFitHeight) {
        zoomView()->centerOn(x, zoomView()->sceneRect().top());
        zoomView()->ensureVisible(QRectF(page.width / 4, 0, page.width / 2, page.fitHeight), 0, 0);
    } else {
        zoomView()->centerOn(x, (page.height + m) * 0.5 - m);
    }
}

void MainWindow::on_actionFitToView_triggered()
{
    fitToView();
}

// Refits after a resize. The other zoom commands set fittedScale to 0, which switches this off
// until the next fitToView, even if the user steps back to the same scale.
void MainWindow::slot_pageViewResized()
{
    // Only the page fitted last, shown in the page view and not zoomed
    // since (a pinch or a zoom rectangle changes the scale only).
    if (fittedScale <= 0 || viewShowsForeignScene || !pageView || zoomView() != pageView
        || pageView->transform() != QTransform::fromScale(fittedScale, fittedScale))
        return;
    fitToView();
}

void MainWindow::on_actionFitWidth_triggered()
{
    if (!zoomView())
        return;
    const QRect contents = zoomView()->viewport()->contentsRect();
    double width = contents.right() - contents.left() + 1 - zoomView()->verticalScrollBar()->sizeHint().width();
    const bool lines = guideLinesOn();
    if (lines)
        width -= 15;
    if (width <= 0)
        width = 1.0;
    const MainWindowZoomPage page = mainWindowZoomPage();
    const double scale = width / page.width;
    const QPoint centre((contents.left() + contents.right()) / 2, (contents.top() + contents.bottom()) / 2);
    // Read before the transform changes, because mapToScene uses the current one; the queued slot
    // needs the old centre to keep the vertical position.
    const double y = zoomView()->mapToScene(centre).y();
    fittedScale = 0.0;
    zoomView()->resetTransform();
    zoomView()->scale(scale, scale);
    updateView();
    if (lines)
        QMetaObject::invokeMethod(this, "slot_centerWidthRespectingGuideLinesRuler", Qt::QueuedConnection,
                                  Q_ARG(double, y));
}

void MainWindow::slot_centerWidthRespectingGuideLinesRuler(double y)
{
    if (!zoomView())
        return;
    const double m = guideBand();
    zoomView()->centerOn((mainWindowZoomPage().width + m) * 0.5 - m, y);
}

void MainWindow::on_actionFitHeight_triggered()
{
    if (!zoomView())
        return;
    const QRect contents = zoomView()->viewport()->contentsRect();
    double height = contents.bottom() - contents.top() + 1 - zoomView()->horizontalScrollBar()->sizeHint().height();
    const bool lines = guideLinesOn();
    if (lines)
        height -= 15;
    if (height <= 0)
        height = 1.0;
    const MainWindowZoomPage page = mainWindowZoomPage();
    // Uses the full page height, not the fit height, so a long page is shown whole.
    const double scale = height / page.height;
    const QPoint centre((contents.left() + contents.right()) / 2, (contents.top() + contents.bottom()) / 2);
    const double x = zoomView()->mapToScene(centre).x();
    fittedScale = 0.0;
    zoomView()->resetTransform();
    zoomView()->scale(scale, scale);
    updateView();
    if (lines)
        QMetaObject::invokeMethod(this, "slot_centerHeightRespectingGuideLinesRuler", Qt::QueuedConnection,
                                  Q_ARG(double, x));
}

void MainWindow::slot_centerHeightRespectingGuideLinesRuler(double x)
{
    if (!zoomView())
        return;
    const double m = guideBand();
    zoomView()->centerOn(x, (mainWindowZoomPage().height + m) * 0.5 - m);
}

void MainWindow::on_actionZoom100_triggered()
{
    if (!zoomView())
        return;
    fittedScale = 0.0;
    zoomView()->resetTransform();
    updateView();
}

namespace {

// Sets an absolute scale without clampZoomScale, so 3 is reachable here although step zoom stops
// at 2.4. The scene zoom flag is set unconditionally because the callers pass only scales above 1.
void mainWindowFixedZoom(MainWindow *window, double scale)
{
    if (!window->zoomView())
        return;
    window->setSceneZoomFlag();
    window->fittedScale = 0.0;
    window->zoomView()->resetTransform();
    window->zoomView()->scale(scale, scale);
    window->updateView();
}

} // namespace

void MainWindow::on_actionZoom150_triggered()
{
    mainWindowFixedZoom(this, 1.5);
}

void MainWindow::on_actionZoom200_triggered()
{
    mainWindowFixedZoom(this, 2);
}

void MainWindow::on_actionZoom300_triggered()
{
    mainWindowFixedZoom(this, 3);
}

void MainWindow::on_actionZoomCustom_triggered()
{
    bool ok = false;
    const int percent = getInt(dialogParent(), tr("Folvex"), tr("Zadejte zvětšení (20-500%):"), 100, 20, 500, 1, &ok);
    // The view is looked up after the dialog has closed, and a cancelled dialog leaves the zoom
    // untouched.
    if (!ok || !zoomView())
        return;
    if (percent > 100)
        setSceneZoomFlag();
    fittedScale = 0.0;
    zoomView()->resetTransform();
    zoomView()->scale(percent / 100.0, percent / 100.0);
    updateView();
}

// Keeps step zoom between about 0.167 and 2.4: a step from 2.2 would give 2.64 and is cut to 2.4.
double MainWindow::clampZoomScale(double scale)
{
    if (scale > 2.4)
        return 2.4;
    const double smallest = 0.2 / 1.2;
    if (scale < smallest)
        return smallest;
    return scale;
}

namespace {

// Whether a step zoom goes to the detail window activated last.
bool mainWindowZoomGoesToDetail(const MainWindow *window)
{
    // The detail window gets the step while the recent activation flag is still set, or when the
    // main window is not the active one.
    return window->lastActiveDetailWindow
           && (window->windowRecentlyActivated || !window->isActiveWindow());
}

} // namespace

void MainWindow::on_actionZoomIn_triggered()
{
    if (mainWindowZoomGoesToDetail(this)) {
        // Called by name, so zoomIn has to stay a slot or invokable method of the detail window.
        QMetaObject::invokeMethod(lastActiveDetailWindow.data(), "zoomIn");
        return;
    }
    zoomBy(1.2);
}

void MainWindow::on_actionZoomOut_triggered()
{
    if (mainWindowZoomGoesToDetail(this)) {
        QMetaObject::invokeMethod(lastActiveDetailWindow.data(), "zoomOut");
        return;
    }
    zoomBy(1 / 1.2);
}

void MainWindow::zoomBy(double factor)
{
    if (!zoomView())
        return;
    const double s0 = currentScale();
    const double s = clampZoomScale(s0 * factor);
    if (s > 1.0)
        setSceneZoomFlag();
    // At a limit the clamped scale equals the current one, so no render hints are suspended and no
    // clean-up is queued.
    if (s == s0)
        return;
    if (FreeHandScene *scene = pageScene())
        scene->suspendWebViewRenderHints();
    fittedScale = 0.0;
    zoomView()->setTransform(QTransform::fromScale(s, s));
    updateView();
    // Several quick steps share one queued clean-up.
    if (zoomPending == 0) {
        zoomPending = 1;
        QMetaObject::invokeMethod(this, "slot_zoomingFinished", Qt::QueuedConnection);
    }
}

// Clears the flag, then queues the real work once more. A zoom step handled in between sets the
// flag again, so the post-processing skips and the later round does it.
void MainWindow::slot_zoomingFinished()
{
    zoomPending = 0;
    QMetaObject::invokeMethod(this, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

void MainWindow::slot_zoomPostprocessing()
{
    FreeHandScene *scene = pageScene();
    // Repeats through the event loop for as long as the scene's restore call returns true, and
    // stops when a new zoom step is pending.
    if (zoomPending == 0 && scene && scene->restoreWebViewRenderHints())
        QMetaObject::invokeMethod(this, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

void MainWindow::slot_scrollbarChanged()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    // The scene follows the view on every change, while the repaint below is queued once for a
    // burst of changes.
    scene->followView(zoomView());
    if (!scrollbarsChangePending) {
        scrollbarsChangePending = true;
        QMetaObject::invokeMethod(this, "slot_scrollbarsChanged", Qt::QueuedConnection);
    }
}

void MainWindow::slot_scrollbarsChanged()
{
    // Cleared before the update, so the next scroll change can queue another repaint.
    scrollbarsChangePending = false;
    if (FreeHandScene *scene = pageScene())
        scene->update();
}

void MainWindow::slot_windowRecentlyActivated()
{
    windowRecentlyActivated = false;
}

QPointF MainWindow::viewCenterScenePos() const
{
    if (!zoomView())
        return QPointF();
    const QRect geometry = zoomView()->viewport()->geometry();
    // Differences drop the viewport's offset in its parent, giving viewport coordinates: a width
    // of 800 gives 799 / 2 = 399.
    return zoomView()->mapToScene(QPoint((geometry.right() - geometry.left()) / 2,
                                       (geometry.bottom() - geometry.top()) / 2));
}

double MainWindow::eraserWidth() const
{
    int slider = colPalToolBarObj && colPalToolBarObj->penWidthSlider()
                     ? colPalToolBarObj->penWidthSlider()->value()
                     : 1;
    // A missing slider or a value of zero or less counts as 1.
    if (slider <= 0)
        slider = 1;
    return prefs.eraserWidthMul * slider;
}

double MainWindow::eraserSceneWidth() const
{
    const double scale = currentScale();
    // Dividing by the scale keeps the eraser the same size on screen: width 20 at scale 2 covers
    // 10 scene units.
    return scale > 0 ? eraserWidth() / scale : eraserWidth();
}

} // namespace vq
