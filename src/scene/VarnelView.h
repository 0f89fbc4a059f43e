#ifndef VQ_VARNELVIEW_H
#define VQ_VARNELVIEW_H

#include "scene/FreeHandView.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRgb>
#include <QToolBar>
#include <QtGlobal>

class QGestureEvent;
class QOpenGLTexture;
class QOpenGLTextureBlitter;
class QOpenGLWidget;
class QPinchGesture;
class QSwipeGesture;

namespace vq {

class MainWindow;
class ZoomAnimDelegate;

// The page view: shows the page scene in the main window (and, briefly,
// scratch scenes that render a page into a painter).
//
// In the touch interface it paints through an OpenGL viewport when the
// platform offers OpenGL, zooms with a pinch and turns pages with a swipe.
// While a pinch or a hand-tool drag runs there, it paints one cached picture
// of the page (with blank stand-ins for the neighbouring pages) instead of
// the scene: the accelerated transform. Where no OpenGL context can be had,
// the same picture is painted with a plain painter. Outside the touch
// interface starting and stopping the accelerated transform only lowers and
// restores the render quality of the page's web views.
//
// It also tells the page scene when its scroll bars come and go, and has the
// scene re-place its guide lines and colour palette when it is resized.
//
// When its window is about to paint, the pictures the scaling pool has
// finished by then are handed to their items first (ScaleCase::
// deliverScaled), so that the paint shows them rather than a second paint;
// pictures sent to the pool since the last paint are waited for a few
// milliseconds.
//
// A plain viewport paints all of itself on every paint: the view's
// background is filled on each paint (a solid colour, cheaper to fill than
// to copy from a cache), only where the opaque paper of the page scene does
// not cover it, and the viewport does not fill itself first.
// Members are defined in VarnelView.cpp (events, gestures, scrolling),
// VarnelViewBackground.cpp (the background) and VarnelViewAccel.cpp (the
// accelerated transform and its painting).
class VarnelView : public FreeHandView
{
    Q_OBJECT

public:
    explicit VarnelView(QWidget *parent = nullptr);
    ~VarnelView() override;

    // A pinch runs; the time the last one finished (ms since the epoch, 0
    // while one runs and after a cancelled one): mouse releases and swipes
    // within 499 ms after it are ignored.
    static inline bool pinchInProgress = false;
    static inline qint64 pinchEndMsecs = 0;

    // The OpenGL viewport of the touch interface; null outside it and where
    // the platform has no OpenGL.
    QOpenGLWidget *openGlViewport() const;

    // --- the accelerated transform (VarnelViewAccel.cpp)
    // True while the cached page picture is painted instead of the scene.
    bool isAccelTransform() const { return accelState == 1; }
    // The strip: the page picture with the stand-ins of its neighbours, and
    // the scene x of its left edge.
    QImage accelImage() const { return accelStrip; }
    int accelOffset() const { return accelStripOffset; }
    // The strip's OpenGL texture name; 0 when none (also while the strip is
    // painted without OpenGL).
    unsigned int accelTexture() const;

    // --- drag scrolling by the hand tool in the touch interface
    void startDragScroll();
    void stopDragScroll();
    bool isDragScrolling() const { return dragScroll; }
    // Moves the page by a drag of (dx, dy) viewport pixels: the scroll bars
    // go the other way, each within its range.
    void scrollByDelta(double dx, double dy);

    // --- gestures (callable without a gesture, for the same decisions)
    // One step of a pinch zoom with the gesture's state and scale factor;
    // returns the damped factor (the factor itself when the pinch is refused).
    double pinchStep(Qt::GestureState state, double scaleFactor);
    // A swipe at the angle (degrees, 0 right, counter-clockwise) in that
    // state; true when a page turn was started.
    bool swipeStep(Qt::GestureState state, double angle);

    // Scroll-bar state: -1 none yet, 0 no scroll bar shown, 1 one shown.
    int scrollBarState() const { return scrollBars; }
    // The active page's ord and the scene point of the last press.
    int pressPageOrd() const { return pressOrd; }
    QPointF pressScenePoint() const { return pressScenePos; }
    // The gesture type of the swipe recogniser (touch interface only).
    Qt::GestureType swipeGestureType() const { return swipeType; }

    // --- the zoom animation to the free-hand scale
    ZoomAnimDelegate *zoomAnimDelegate();
    void showZoomOutButton();
    void hideZoomOutButton();

signals:
    // The view has its new size (after the scroll area laid out its
    // viewport).
    void resized();

public slots:
    void slot_startZoomInAnim(QPointF scenePoint, QPoint viewPoint);
    void slot_startZoomOutAnim();
    void startAccelTransform();
    void stopAccelTransform();
    // Nothing is cached beyond one start: every start builds a new strip.
    void slot_invalidateAccelTexture();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // VarnelViewBackground.cpp
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void setupViewport(QWidget *widget) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void gestureEvent(QGestureEvent *event);
    void pinchTriggered(QPinchGesture *gesture);
    void swipeTriggered(QSwipeGesture *gesture);

private:
    static bool touchMode();
    static bool openGlUsable();
    void trackScrollBars();
    // Watches the paint requests of the window the view is in now.
    void watchWindowPaints();
    // VarnelViewAccel.cpp
    QImage buildAccelStrip(int &offset) const;
    bool paintAccelOpenGl();
    void paintAccelPlain(QPaintEvent *event);
    void releaseTexture();

    // The strip and where it lies on the scene.
    QImage accelStrip;
    int accelStripOffset = 0;
    // Its texture in the OpenGL viewport's context, and what draws it.
    QOpenGLTexture *texture = nullptr;
    QOpenGLTextureBlitter *blitter = nullptr;
    QRgb backgroundRgb = 0;
    int accelState = 0;
    ZoomAnimDelegate *zoomDelegate = nullptr;
    QPointer<QToolBar> zoomOutBar;
    int scrollBars = -1;
    Qt::GestureType swipeType = Qt::GestureType(0);
    bool swipeRegistered = false;
    int pressOrd = -1;
    QPointF pressScenePos;
    double lastDragX = 0;
    double lastDragY = 0;
    bool dragScroll = false;
    QPointer<MainWindow> mainWindow;
    // The window whose paint requests the view watches.
    QPointer<QWidget> paintWindow;
};

} // namespace vq

#endif
