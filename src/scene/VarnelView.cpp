// The page view: construction, telling the scene about its scroll bars,
// noting presses, drag scrolling for the hand tool, and the pinch and swipe
// gestures of the touch interface.
#include "scene/VarnelView.h"

#include "app/PrefStore.h"
#include "items/GraphicsItemExtension.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/ZoomAnimDelegate.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "tools/SwipeGestureRecognizer.h"
#include "util/ScaleCase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGesture>
#include <QGestureEvent>
#include <QGestureRecognizer>
#include <QMetaObject>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScrollBar>
#include <QSurfaceFormat>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <QtMath>

namespace vq {

namespace {

// How long the window's paint after a page turn waits for the pictures the
// turn sent to be scaled: a small part of a frame, about what scaling a
// page's pictures takes; a picture that takes longer comes in a later paint.
const int scaledPicturesWaitMs = 4;

// The touch interface's surface: double buffered and multisampled.
QSurfaceFormat varnelViewGlFormat()
{
    QSurfaceFormat format;
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setSamples(4);
    return format;
}

// One swipe recogniser serves every page view: Qt registers it under the
// swipe gesture type, and unregistering a type removes all its recognisers,
// so it goes only with the last view that uses it.
int varnelViewSwipeUsers = 0;
Qt::GestureType varnelViewSwipeType = Qt::SwipeGesture;

} // namespace

VarnelView::VarnelView(QWidget *parent)
    : FreeHandView(parent)
{
    setAutoFillBackground(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setBackgroundBrush(QBrush(QColor(220, 220, 220)));
    setForegroundBrush(QBrush(Qt::black, Qt::NoBrush));
    setInteractive(true);
    setAlignment(Qt::AlignCenter);
    setDragMode(QGraphicsView::RubberBandDrag);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAttribute(Qt::WA_MouseTracking);
    // The scroll area set up its first viewport before this view was one.
    setupViewport(viewport());

    mainWindow = MainWindow::instance();

    if (!touchMode())
        return;
    // Where the platform gives no OpenGL context the plain viewport stays:
    // an OpenGL viewport without a context would show nothing at all.
    if (openGlUsable()) {
        auto *gl = new QOpenGLWidget;
        gl->setFormat(varnelViewGlFormat());
        setViewport(gl);
        glWidget = gl;
    }
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->grabGesture(Qt::PinchGesture);
    // The recogniser belongs to Qt from here on.
    if (varnelViewSwipeUsers++ == 0)
        varnelViewSwipeType = QGestureRecognizer::registerRecognizer(new SwipeGestureRecognizer);
    swipeType = varnelViewSwipeType;
    swipeRegistered = true;
    viewport()->grabGesture(swipeType);
}

VarnelView::~VarnelView()
{
    releaseTexture();
    // Decided by what the constructor did, not by the touch preference,
    // which may have been switched meanwhile.
    if (swipeRegistered) {
        viewport()->ungrabGesture(swipeType);
        if (--varnelViewSwipeUsers == 0 && QCoreApplication::instance())
            QGestureRecognizer::unregisterRecognizer(swipeType);
    }
}

bool VarnelView::touchMode()
{
    return prefs.flag(PrefFlag::tabletOpt);
}

bool VarnelView::openGlUsable()
{
    // Windows made for the raster engine alone cannot show an OpenGL
    // viewport (the touch interface was switched on after start-up).
    if (QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets))
        return false;
    static int usable = -1;
    if (usable < 0) {
        QOpenGLContext context;
        context.setFormat(varnelViewGlFormat());
        bool ok = context.create();
        if (ok) {
            QOffscreenSurface surface;
            surface.setFormat(context.format());
            surface.create();
            ok = surface.isValid() && context.makeCurrent(&surface);
            if (ok)
                context.doneCurrent();
        }
        usable = ok ? 1 : 0;
    }
    return usable == 1;
}

QOpenGLWidget *VarnelView::openGlViewport() const
{
    return qobject_cast<QOpenGLWidget *>(glWidget.data());
}

bool VarnelView::event(QEvent *event)
{
    const bool result = FreeHandView::event(event);
    if (event->type() == QEvent::MetaCall)
        trackScrollBars();
    else if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        watchWindowPaints();
    return result;
}

void VarnelView::watchWindowPaints()
{
    QWidget *shownIn = window();
    if (shownIn == paintWindow)
        return;
    if (paintWindow)
        paintWindow->removeEventFilter(this);
    paintWindow = shownIn;
    paintWindow->installEventFilter(this);
}

bool VarnelView::eventFilter(QObject *watched, QEvent *event)
{
    // A page turn asks for its paint before the pool's workers are done;
    // their results, posted behind that request, would show only in a
    // second paint (and the paint itself would draw every picture twice).
    if (watched == paintWindow && event->type() == QEvent::UpdateRequest)
        ScaleCase::deliverScaled(scaledPicturesWaitMs);
    return FreeHandView::eventFilter(watched, event);
}

void VarnelView::trackScrollBars()
{
    const bool shown = horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible();
    const char *call = nullptr;
    if (shown) {
        if (scrollBars != 1)
            call = "slot_adjustSceneRectBigger";
        scrollBars = 1;
    } else {
        if (scrollBars == 1)
            call = "slot_adjustSceneRectBase";
        scrollBars = 0;
    }
    if (!call)
        return;
    if (auto *page = qobject_cast<VarnelScene *>(scene()))
        QMetaObject::invokeMethod(page, call, Qt::QueuedConnection);
}

void VarnelView::resizeEvent(QResizeEvent *event)
{
    FreeHandView::resizeEvent(event);
    if (auto *page = qobject_cast<VarnelScene *>(scene()))
        page->placeOverlays(this);
    emit resized();
}

bool VarnelView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        pressOrd = openTitle ? openTitle->activePageOrd() : -1;
        const QPointF at = static_cast<QMouseEvent *>(event)->localPos();
        pressScenePos = mapToScene(QPoint(qRound(at.x()), qRound(at.y())));
        break;
    }
    case QEvent::Gesture:
        gestureEvent(static_cast<QGestureEvent *>(event));
        return true;
    case QEvent::MouseMove:
        if (dragScroll) {
            const QPointF at = static_cast<QMouseEvent *>(event)->localPos();
            const double x = qRound(at.x());
            const double y = qRound(at.y());
            // (0, 0) stands for "no move yet".
            if (lastDragX != 0 || lastDragY != 0)
                scrollByDelta(x - lastDragX, y - lastDragY);
            lastDragX = x;
            lastDragY = y;
            return true;
        }
        break;
    default:
        break;
    }
    return FreeHandView::viewportEvent(event);
}

void VarnelView::scrollByDelta(double dx, double dy)
{
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const int hValue = qMax(qMin(int(h->value() - dx), h->maximum()), h->minimum());
    const int vValue = qMax(qMin(int(v->value() - dy), v->maximum()), v->minimum());
    // One bar tells the view about the move, so one repaint follows it.
    if (hValue != h->value()) {
        const bool vChanges = vValue != v->value();
        {
            const QSignalBlocker blocker(v);
            v->setValue(vValue);
        }
        h->setValue(hValue);
        // The view moved the picture only sideways; the rest is repainted.
        if (vChanges)
            viewport()->update();
    } else {
        {
            const QSignalBlocker blocker(h);
            h->setValue(h->value());
        }
        v->setValue(vValue);
    }
}

void VarnelView::startDragScroll()
{
    dragScroll = true;
    lastDragX = 0;
    lastDragY = 0;
    startAccelTransform();
}

void VarnelView::stopDragScroll()
{
    dragScroll = false;
    stopAccelTransform();
    if (mainWindow)
        mainWindow->updateView();
}

void VarnelView::gestureEvent(QGestureEvent *event)
{
    if (QGesture *pinch = event->gesture(Qt::PinchGesture)) {
        event->accept();
        event->accept(pinch);
        pinch->setGestureCancelPolicy(QGesture::CancelAllInContext);
        pinchTriggered(static_cast<QPinchGesture *>(pinch));
        return;
    }
    if (QGesture *swipe = event->gesture(Qt::SwipeGesture)) {
        event->accept();
        event->accept(swipe);
        if (auto *gesture = qobject_cast<QSwipeGesture *>(swipe))
            swipeTriggered(gesture);
    }
}

void VarnelView::pinchTriggered(QPinchGesture *gesture)
{
    gesture->setScaleFactor(pinchStep(gesture->state(), gesture->scaleFactor()));
}

void VarnelView::swipeTriggered(QSwipeGesture *gesture)
{
    swipeStep(gesture->state(), gesture->swipeAngle());
}

double VarnelView::pinchStep(Qt::GestureState state, double scaleFactor)
{
    GraphicsToolBar *tools = mainWindow ? mainWindow->graphicsToolBarObj : nullptr;
    const int tool = tools ? tools->tool() : 0;
    if (tool != 0 && tool != 6)
        return scaleFactor;
    if (mainWindow)
        mainWindow->setSceneZoomFlag();
    if (state == Qt::GestureStarted) {
        startAccelTransform();
        pinchEndMsecs = 0;
        pinchInProgress = true;
    }
    const double factor = (scaleFactor - 1) * 0.5 + 1;
    const double m = transform().m11();
    if (factor > 0 && m > 0) {
        const double wanted = m * factor;
        const double clamped = MainWindow::clampZoomScale(wanted);
        if (clamped == wanted)
            scale(factor, factor);
        else if (qAbs(clamped / m - 1) > 0.0001)
            scale(clamped / m, clamped / m);
    }
    if (state == Qt::GestureFinished || state == Qt::GestureCanceled) {
        stopAccelTransform();
        if (mainWindow)
            mainWindow->updateView();
        pinchEndMsecs = state == Qt::GestureFinished ? QDateTime::currentMSecsSinceEpoch() : 0;
        pinchInProgress = false;
        if (state == Qt::GestureFinished && tools)
            tools->selectTool(6);
    }
    return factor;
}

bool VarnelView::swipeStep(Qt::GestureState state, double angle)
{
    if (state != Qt::GestureFinished)
        return false;
    QGraphicsScene *shown = scene();
    if (!shown || !shown->selectedItems().isEmpty() || itemDraggedSincePress)
        return false;
    GraphicsToolBar *tools = mainWindow ? mainWindow->graphicsToolBarObj : nullptr;
    if (tools && tools->tool() != 0)
        return false;
    // A swipe over a web page scrolls the web page. The free-hand surface and
    // the highlight overlays lie above the page items: the topmost item with
    // an items row decides.
    const QList<QGraphicsItem *> under =
        shown->items(pressScenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, transform());
    for (QGraphicsItem *item : under) {
        if (const auto *row = dynamic_cast<const FileItem *>(item)) {
            if (row->type == itemkind::web)
                return false;
            break;
        }
    }
    if (pinchEndMsecs > 0 && QDateTime::currentMSecsSinceEpoch() - pinchEndMsecs <= 499)
        return false;
    bool turned = false;
    if (openTitle) {
        if (pressOrd >= 0 && openTitle->activePageOrd() != pressOrd)
            openTitle->setActivePageByOrd(pressOrd);
        auto *page = qobject_cast<VarnelScene *>(shown);
        const QSwipeGesture::SwipeDirection direction = swipeHorizontalDirectionOfAngle(angle);
        if (page && direction == QSwipeGesture::Right && openTitle->prevPageId(true) >= 0) {
            page->startTurnAnimation(0);
            turned = true;
        } else if (page && direction == QSwipeGesture::Left && openTitle->nextPageId(true) >= 0) {
            page->startTurnAnimation(1);
            turned = true;
        }
    }
    viewport()->update();
    return turned;
}

ZoomAnimDelegate *VarnelView::zoomAnimDelegate()
{
    if (!zoomDelegate)
        zoomDelegate = new ZoomAnimDelegate(this);
    return zoomDelegate;
}

void VarnelView::showZoomOutButton()
{
    if (!zoomOutBar) {
        zoomOutBar = new QToolBar(this);
        zoomOutBar->setMovable(false);
        auto *button = new QToolButton(zoomOutBar);
        button->setObjectName(QStringLiteral("zoomOutButton"));
        button->setIcon(QIcon(QStringLiteral(":/panel/resources/images/close2.png")));
        button->setStyleSheet(QStringLiteral("background-color: orange"));
        connect(button, &QToolButton::clicked, this, &VarnelView::slot_startZoomOutAnim);
        const int side = 2 * prefs.tabletToolsSize;
        zoomOutBar->setIconSize(QSize(side, side));
        zoomOutBar->addWidget(button);
    }
    zoomOutBar->move(viewport()->width() - zoomOutBar->iconSize().width(), 0);
    zoomOutBar->show();
}

void VarnelView::hideZoomOutButton()
{
    if (zoomOutBar)
        zoomOutBar->hide();
}

void VarnelView::slot_startZoomInAnim(QPointF scenePoint, QPoint viewPoint)
{
    if (MainWindow::exists())
        MainWindow::instance()->setSceneZoomFlag();
    zoomAnimDelegate()->slot_zoomIn(scenePoint, viewPoint);
}

void VarnelView::slot_startZoomOutAnim()
{
    zoomAnimDelegate()->slot_zoomOut();
    hideZoomOutButton();
}

void VarnelView::slot_invalidateAccelTexture()
{
}

} // namespace vq

#include "moc_VarnelView.cpp"
