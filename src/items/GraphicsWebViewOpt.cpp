/*
 * Paints a web page live or from a cached picture, chosen in paint() from the zoom state, the
 * scene's drawing mode and staticContent. Page events, item changes and mouse clicks set changed;
 * the next paint uses it to refresh the picture or mark it stale, then clears it. Pictures come in
 * two kinds: one pixel per item unit, quick to make and marked stale, or device resolution, reused
 * while size and hints match. The page itself is made through page(), which installs the event
 * filter that change tracking depends on.
 */
#include "items/GraphicsWebViewOpt.h"

#include "items/ProxyWidgetPrint.h"
#include "scene/FreeHandScene.h"
#include "scene/WheelConsumed.h"

#include <QChildEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QWebPage>

#include <cmath>

namespace vq {

namespace {

// Antialiasing, TextAntialiasing, SmoothPixmapTransform and
// HighQualityAntialiasing: what makes a rendering costly.
const QPainter::RenderHints lowHints(0x0F);

// The exposed rectangle rounded outward to whole units.
QRect outwardRect(const QRectF &r)
{
    // The edges are rounded, not the width: x = 1.7 with width 2.5 gives 1 to 5, so 4 units, where
    // rounding the width up to 3 would cut off the right edge.
    const int left = int(std::floor(r.x()));
    const int top = int(std::floor(r.y()));
    const int right = int(std::ceil(r.x() + r.width()));
    const int bottom = int(std::ceil(r.y() + r.height()));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

// 32 M pixels, 128 MB: a larger snapshot would cost more memory than the
// live painting it saves is worth.
const qint64 GraphicsWebViewOpt::maxSnapshotPixels = qint64(32) * 1024 * 1024;

GraphicsWebViewOpt::GraphicsWebViewOpt(QGraphicsView *view, bool staticContent_, QGraphicsItem *parent,
                                       bool pageOnDemand)
    : QGraphicsWebView(parent), hostView(view), staticContent(staticContent_)
{
    connect(this, &QGraphicsWebView::loadStarted, this, &GraphicsWebViewOpt::slot_loadStarted,
            Qt::DirectConnection);
    connect(this, &QGraphicsWebView::loadFinished, this, &GraphicsWebViewOpt::slot_loadFinished,
            Qt::DirectConnection);
    // During construction setUpPage resolves to this class's empty version, so a subclass that
    // relies on its override needs pageOnDemand.
    if (!pageOnDemand)
        page();
}

QWebPage *GraphicsWebViewOpt::page() const
{
    if (!pageMade) {
        // Has to be asked before the page is made, since afterwards the answer would always be
        // yes.
        const bool fresh = !hasPage();
        auto *self = const_cast<GraphicsWebViewOpt *>(this);
        // Set before the page exists, so that childEvent does not count the new page as an unknown
        // child and a page() call inside setUpPage does not set up the page twice.
        self->pageMade = true;
        QWebPage *made = self->QGraphicsWebView::page();
        made->installEventFilter(self);
        self->setUpPage(made, fresh);
    }
    return QGraphicsWebView::page();
}

bool GraphicsWebViewOpt::hasPage() const
{
    if (pageMade)
        return true;
    if (!childWhilePageless)
        return false;
    for (QObject *child : children()) {
        if (qobject_cast<QWebPage *>(child))
            return true;
    }
    // The children hold no page, so later calls return at once until childEvent reports another
    // child.
    childWhilePageless = false;
    return false;
}

void GraphicsWebViewOpt::childEvent(QChildEvent *event)
{
    // A child is reported while its constructor still runs, when a cast to QWebPage would fail. So
    // only the arrival is noted, and hasPage looks at the type later.
    if (event->added() && !pageMade)
        childWhilePageless = true;
    QGraphicsWebView::childEvent(event);
}

void GraphicsWebViewOpt::setUpPage(QWebPage *, bool) {}

GraphicsWebViewOpt::~GraphicsWebViewOpt()
{
    releasePage();
}

QWebPage *GraphicsWebViewOpt::pageIfAny() const
{
    if (pageMade)
        return QGraphicsWebView::page();
    // Finds a page that the base class made but page() has not set up yet. Calling page() here
    // would create one.
    for (QObject *child : children()) {
        if (auto *held = qobject_cast<QWebPage *>(child))
            return held;
    }
    return nullptr;
}

void GraphicsWebViewOpt::releasePage()
{
    QWebPage *held = pageIfAny();
    if (!held)
        return;
    // The derived item is gone by now: nothing the page still sends may
    // reach its slots, nor the view's own signals that they follow; above
    // all not the loadFinished of a load that the page's teardown stops.
    held->removeEventFilter(this);
    held->disconnect(this);
    // Frames send their own signals, so each one is disconnected separately. The list works as a
    // stack: a frame is taken off and its child frames are put on, until nested frames are done
    // too.
    QList<QWebFrame *> frames{held->mainFrame()};
    while (!frames.isEmpty()) {
        QWebFrame *frame = frames.takeLast();
        frame->disconnect(this);
        frames << frame->childFrames();
    }
    // A page of the view's own goes with it: what it still loads stops now,
    // while nothing of the item listens.
    if (held->parent() == this)
        held->triggerAction(QWebPage::Stop);
}

void GraphicsWebViewOpt::dropStaleSnapshot()
{
    if (zoomState != 0)
        return;
    if (snapshot) {
        // A snapshot that is still current is kept and needs no repaint; with no snapshot, the
        // view is repainted.
        if (!stale)
            return;
        snapshot.reset();
    }
    update();
}

bool GraphicsWebViewOpt::refreshAfterFastDrawing()
{
    if (!snapshot)
        return false;
    if (zoomState != 0) {
        zoomState = -1;
        return false;
    }
    if (!stale) {
        const double a = viewScale();
        const double b = snapshotScale;
        // Equal within one part in a million: 1.0 against 1.0000005 still fits, 1.0 against 1.1
        // does not.
        if (qMin(a, b) > qMax(a, b) * 0.999999)
            return false;
    }
    update();
    return true;
}

double GraphicsWebViewOpt::viewScale() const
{
    return hostView ? hostView->transform().m11() : 1.0;
}

int GraphicsWebViewOpt::sceneDrawingMode() const
{
    const auto *pageScene = qobject_cast<const FreeHandScene *>(scene());
    // The cast maps negative modes to the upper half, so -1 becomes 255 and meets the tests for
    // 255 and for 128 and above in paint().
    return pageScene ? int(quint8(pageScene->drawingMode())) : 0;
}

bool GraphicsWebViewOpt::isHandDragging() const
{
    return hostView && hostView->dragMode() == QGraphicsView::ScrollHandDrag;
}

void GraphicsWebViewOpt::renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsWebView::paint(painter, option, widget);
}

std::unique_ptr<QImage> GraphicsWebViewOpt::newSnapshotImage(qint64 w, qint64 h)
{
    // The 64-bit product cannot overflow here. 8192 x 4096 is exactly the limit and passes; 8192 x
    // 4097 is refused.
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || w * h > maxSnapshotPixels)
        return nullptr;
    auto image = std::make_unique<QImage>(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return nullptr;
    // A new QImage has undefined pixels, which would show through wherever the page paints
    // nothing.
    image->fill(QColor(0, 0, 0, 0));
    return image;
}

void GraphicsWebViewOpt::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (paintsOnPrinter(painter)) {
        // The page goes to the paper as one picture of the grain paper
        // needs; the web engine would send its layers at the printer's.
        printAsPicture(painter, option->exposedRect & boundingRect(), [&](QPainter *drawing) {
            paint(drawing, option, widget);
        });
        return;
    }
    const int w = option->rect.width();
    const int h = option->rect.height();
    int mode = sceneDrawingMode();
    if (mode == 255) {
        // The eraser stretches only a snapshot made at the current scale.
        if (!snapshot || viewScale() != snapshotScale) {
            // Mode 1 with no zoom leads to paintCached, which records the current scale. The next
            // eraser paint at that scale then keeps the snapshot and stretches it.
            snapshot.reset();
            mode = 1;
        }
    } else if (!staticContent && mode == 0) {
        paintNormal(painter, option, widget, w, h);
        return;
    }
    if (zoomState != 0 || mode >= 128)
        paintStretched(painter, option, widget, w, h);
    else
        paintCached(painter, option, widget, w, h);
}

bool GraphicsWebViewOpt::makeItemSnapshot(QPainter::RenderHints hints, const QStyleOptionGraphicsItem *option,
                                          QWidget *widget, int w, int h)
{
    std::unique_ptr<QImage> image = newSnapshotImage(w, h);
    if (!image) {
        snapshot.reset();
        return false;
    }
    // One pixel per item unit is not device resolution, so paintCached must replace this picture;
    // the scale 0.0 marks the same for the comparisons with viewScale().
    stale = true;
    snapshotScale = 0.0;
    QPainter imagePainter(image.get());
    imagePainter.setRenderHints(hints);
    imagePainter.setRenderHints(lowHints, false);
    QStyleOptionGraphicsItem whole(*option);
    // The whole item is rendered even when only a part is exposed, because later paints may show
    // other parts.
    whole.exposedRect = option->rect;
    renderPage(&imagePainter, &whole, widget);
    imagePainter.end();
    snapshot = std::move(image);
    return true;
}

void GraphicsWebViewOpt::paintStretched(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget,
                                        int w, int h)
{
    if (snapshot) {
        const QTransform saved = painter->transform();
        // An 800 pixel wide snapshot on an item 400 wide is drawn at 0.5.
        painter->setTransform(
            QTransform::fromScale(double(w) / snapshot->width(), double(h) / snapshot->height()), true);
        painter->drawImage(0, 0, *snapshot);
        painter->setTransform(saved);
        // The old picture is shown although the content has changed; stale keeps that fact after
        // changed is cleared below.
        stale = stale || changed;
    } else {
        if (!makeItemSnapshot(painter->renderHints(), option, widget, w, h)) {
            paintLive(painter, option, widget);
            return;
        }
        painter->drawImage(0, 0, *snapshot);
    }
    if (zoomState != 0)
        zoomState = -1;
    changed = false;
}

void GraphicsWebViewOpt::paintCached(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget,
                                     int w, int h)
{
    const double s = unitScale(painter->transform());
    const QSize size = scaledSize(w, h, s);
    // A scale that is no number, or a picture beyond any size, is painted live.
    if (size.isEmpty()) {
        snapshot.reset();
        paintLive(painter, option, widget);
        return;
    }
    if (snapshot && !stale && snapshot->size() == size && snapshotHints == painter->renderHints()) {
        // Only the exposed part is rendered again. It is cleared first, since transparent areas of
        // the page would otherwise leave the old pixels visible.
        if (changed) {
            QPainter imagePainter(snapshot.get());
            imagePainter.setRenderHints(painter->renderHints());
            imagePainter.setTransform(QTransform::fromScale(s, s));
            imagePainter.setCompositionMode(QPainter::CompositionMode_Clear);
            imagePainter.fillRect(option->exposedRect, Qt::transparent);
            imagePainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            renderPage(&imagePainter, option, widget);
        }
    } else if (!makeScaledSnapshot(painter->renderHints(), s, size, option, widget)) {
        paintLive(painter, option, widget);
        return;
    }
    const QTransform saved = painter->transform();
    // Undoes the scale so that picture pixels meet device pixels: at s = 1.25 an item 300 wide has
    // a 375 pixel picture, drawn at 0.8.
    painter->setTransform(QTransform::fromScale(1.0 / s, 1.0 / s), true);
    // A turned or sheared page would show the picture's pixels as steps.
    const bool smoothForDraw = saved.type() > QTransform::TxScale
        && !painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (smoothForDraw)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(0, 0, *snapshot);
    if (smoothForDraw)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setTransform(saved);
    changed = false;
}

double GraphicsWebViewOpt::unitScale(const QTransform &transform)
{
    // Subtracting the mapped origin removes the translation. A mirrored scale of -1.5 gives 1.5,
    // and a quarter turn at scale 2 maps the step to (0, 2) and gives 2.
    const QPointF unit = transform.map(QPointF(1.0, 0.0)) - transform.map(QPointF(0.0, 0.0));
    return unit.y() == 0.0 ? std::abs(unit.x()) : std::sqrt(unit.x() * unit.x() + unit.y() * unit.y());
}

QSize GraphicsWebViewOpt::scaledSize(int w, int h, double s)
{
    const double wide = std::ceil(w * s);
    const double high = std::ceil(h * s);
    // Written as a negated condition because comparisons with NaN are false: a NaN scale ends here
    // instead of reaching the conversion to int.
    if (!(wide >= 1.0 && high >= 1.0 && wide <= 32767.0 && high <= 32767.0))
        return QSize();
    return QSize(int(wide), int(high));
}

void GraphicsWebViewOpt::prepareSnapshot()
{
    snapshot.reset();
    if (hostView)
        prepareSnapshotFor(hostView->viewportTransform(), hostView->renderHints());
}

void GraphicsWebViewOpt::prepareSnapshot(double scale, QPainter::RenderHints hints)
{
    snapshot.reset();
    prepareSnapshotFor(QTransform::fromScale(scale, scale), hints);
}

void GraphicsWebViewOpt::prepareSnapshotFor(const QTransform &sceneToDevice, QPainter::RenderHints hints)
{
    // As the scene's paint of the item sets its option up.
    QStyleOptionGraphicsItem option;
    option.rect = boundingRect().toRect();
    option.exposedRect = option.rect;
    // The scale has to match the one paintCached takes from its painter, or the size differs and
    // the prepared picture is made anew.
    const double s = unitScale(deviceTransform(sceneToDevice));
    const QSize size = scaledSize(option.rect.width(), option.rect.height(), s);
    if (!size.isEmpty())
        makeScaledSnapshot(hints, s, size, &option, nullptr);
}

bool GraphicsWebViewOpt::makeScaledSnapshot(QPainter::RenderHints hints, double s, const QSize &size,
                                            const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    snapshot = newSnapshotImage(size.width(), size.height());
    if (!snapshot)
        return false;
    stale = false;
    // The picture holds the content as it is now.
    changed = false;
    // The view's scale rather than s, which also contains the item's own scaling, because later
    // checks compare this with viewScale().
    snapshotScale = viewScale();
    snapshotHints = hints;
    QPainter imagePainter(snapshot.get());
    imagePainter.setRenderHints(hints);
    imagePainter.setTransform(QTransform::fromScale(s, s));
    QStyleOptionGraphicsItem whole(*option);
    whole.exposedRect = option->rect;
    renderPage(&imagePainter, &whole, widget);
    return true;
}

void GraphicsWebViewOpt::paintNormal(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget,
                                     int w, int h)
{
    if (zoomState == 0) {
        snapshot.reset();
        paintLive(painter, option, widget);
        return;
    }
    if (!snapshot) {
        // The first paint of a zoom renders the item without hints; later paints of that zoom
        // reuse the picture.
        if (!makeItemSnapshot(QPainter::RenderHints(), option, widget, w, h)) {
            paintLive(painter, option, widget);
            return;
        }
    } else {
        stale = stale || changed;
    }
    zoomState = -1;
    const QRect part = outwardRect(option->exposedRect);
    painter->drawImage(part, *snapshot, part);
    changed = false;
}

void GraphicsWebViewOpt::paintLive(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Cleared before rendering, so an event that reaches the page meanwhile counts for the next
    // paint.
    changed = false;
    QStyleOptionGraphicsItem exposed(*option);
    exposed.exposedRect = outwardRect(option->exposedRect);
    renderPage(painter, &exposed, widget);
}

bool GraphicsWebViewOpt::event(QEvent *event)
{
    // pageMade is tested before page() is called, so a wheel turn does not create a page. The test
    // is on the scroll range, not the position: a page scrolled to its end still keeps the wheel.
    if (event->type() == QEvent::GraphicsSceneWheel) {
        auto *wheel = static_cast<QGraphicsSceneWheelEvent *>(event);
        // A page that cannot scroll that way leaves the wheel to the scene,
        // which turns the page; so does content that has no page yet, which
        // follows its content's size and never scrolls.
        if (!pageMade || page()->mainFrame()->scrollBarMaximum(wheel->orientation()) == 0) {
            event->ignore();
            return false;
        }
        wheelTakenByItem = true;
    }
    return QGraphicsWebView::event(event);
}

bool GraphicsWebViewOpt::eventFilter(QObject *watched, QEvent *event)
{
    // Testing pageMade first keeps the filter from creating a page through page().
    if (pageMade && watched == page())
        changed = true;
    return QGraphicsWebView::eventFilter(watched, event);
}

QVariant GraphicsWebViewOpt::itemChange(GraphicsItemChange change, const QVariant &value)
{
    changed = true;
    return QGraphicsWebView::itemChange(change, value);
}

void GraphicsWebViewOpt::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (isHandDragging()) {
        event->ignore();
        return;
    }
    changed = true;
    QGraphicsWebView::mousePressEvent(event);
}

void GraphicsWebViewOpt::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (isHandDragging()) {
        event->ignore();
        return;
    }
    // Unlike a press or release, a move does not itself mark the content changed.
    QGraphicsWebView::mouseMoveEvent(event);
}

void GraphicsWebViewOpt::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (isHandDragging()) {
        event->ignore();
        return;
    }
    changed = true;
    QGraphicsWebView::mouseReleaseEvent(event);
}

} // namespace vq

#include "moc_GraphicsWebViewOpt.cpp"
