// The strip view of a time line: layout of the scaled strip in the frame,
// scroll bars, zoom, wheel and painting of the exposed part.
#include "items/TimeLineItem.h"

#include "items/TimeLineItemASA.h"
#include "items/TimeLineItemBut.h"
#include "items/TimeLineItemScale.h"
#include "scene/WheelConsumed.h"
#include "util/ImageFunctions.h"
#include "items/ItemGeometry.h"
#include "util/TitleLimits.h"

#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace vq {

namespace {

// In touch mode very large pictures are cut to the exposed part first.
bool timeLineCutFirst(const QSize &size)
{
    // The product is taken in 64 bits because two int sides can overflow an int. 5000 x 4000 has
    // 20,000,000 pixels and 5000 is less than 4 * 4000, so it is cut; 20000 x 1000 has as many
    // pixels but is too elongated for this rule.
    const qint64 pixels = qint64(size.width()) * size.height();
    const int longer = qMax(size.width(), size.height());
    const int shorter = qMin(size.width(), size.height());
    if (pixels > 16777216 && qint64(longer) < qint64(shorter) * 4)
        return true;
    // Very long strips of one or two rows stay far below the pixel limit, so they need a rule of
    // their own: 200000 x 2 is only 400,000 pixels and still gives true.
    return size.width() > 130042 && size.height() <= 2;
}

} // namespace

// The offset counts in pixels of the unscaled picture, so it is added after the division: at scale
// 2 and offset 30, view x 100 is picture x 80. A negative offset is a margin: with -20 the picture
// begins at view x 40.
QPoint TimeLineItem::toImagePoint(const QPointF &p) const
{
    return floorPoint(p.x() / scaleX + offsetX, p.y() / scaleY + offsetY);
}

// Only scales: the offset is left out, so the result counts from the strip's own corner and this
// is not the inverse of toImagePoint.
QPointF TimeLineItem::toStripPoint(const QPointF &q) const
{
    return QPointF(q.x() * scaleX, q.y() * scaleY);
}

void TimeLineItem::setOffset(double x, double y)
{
    // The values are a wish in picture pixels; layoutStrip may change both fields to keep the
    // strip within its limits.
    offsetX = x;
    offsetY = y;
    layoutStrip();
    update();
}

int TimeLineItem::visibleWidth() const
{
    // A maximum other than 0 is the sign that layoutStrip gave this axis a scroll bar, which then
    // takes its thickness from the frame.
    if (area && area->verticalScrollBar()->maximum() != 0)
        return frameW - area->verticalScrollBar()->sizeHint().width();
    return frameW;
}

int TimeLineItem::visibleHeight() const
{
    if (area && area->horizontalScrollBar()->maximum() != 0)
        return frameH - area->horizontalScrollBar()->sizeHint().height();
    return frameH;
}

void TimeLineItem::startStripJob()
{
    // The old job holds the address of scaledStrip, so it is cancelled before that picture is
    // emptied. Until a new result arrives the empty picture fails the size test in
    // drawVisiblePart, which then paints from stripPicture.
    ScaleCase::cancel(stripJob);
    stripJob = nullptr;
    scaledStrip = QImage();
    // A strip zoomed far in is not scaled whole: painting scales the exposed
    // part from the full picture instead.
    if (qint64(scaledW) * scaledH <= maxPicturePixels())
        stripJob = new TimeLineItemScale(stripPicture, QSize(scaledW, scaledH), this, &scaledStrip);
}

void TimeLineItem::layoutStrip()
{
    // Rebuilt on each layout by layoutAxis, bit 1 for horizontal and 2 for vertical. After an
    // early return below it stays 0, and wheelEvent passes all events on.
    scrollable = 0;
    bool pending = false;
    stripImage(pending);
    if (notDownloaded) {
        displayed = DisplayNone;
        return;
    }
    const int w = stripPicture.width();
    const int h = stripPicture.height();
    // With nothing to show the scales go back to 1, since other methods divide by them, and the
    // last corner lies before the first, which makes an empty rectangle.
    if (scaleX <= 0 || scaleY <= 0 || w == 0 || h == 0) {
        displayed = DisplayNone;
        scrollX = scrollY = 0;
        scaleX = scaleY = 1.0;
        destX = destY = 0;
        lastX = lastY = -1;
        return;
    }
    displayed = DisplayStrip;
    // At least one pixel per axis, so that a thin strip zoomed far out does not vanish.
    const int sw = qMax(1, boundedSize(w * scaleX, INT_MAX / 2));
    const int sh = qMax(1, boundedSize(h * scaleY, INT_MAX / 2));
    // Moving the strip or resizing the frame keeps the scaled picture; only a new scaled size
    // starts another job.
    if (sw != scaledW || sh != scaledH) {
        scaledW = sw;
        scaledH = sh;
        startStripJob();
    }
    layoutLayer();

    // Setting a bar's range or value makes it emit signals; while this flag is set
    // syncFromScrollBars returns at once and cannot overwrite offsets that are still being worked
    // out.
    inLayout = true;
    QScrollBar *hBarWidget = area ? area->horizontalScrollBar() : nullptr;
    QScrollBar *vBarWidget = area ? area->verticalScrollBar() : nullptr;
    const bool hAllowed = area && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const bool vAllowed = area && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int hBarHeight = hBarWidget ? hBarWidget->sizeHint().height() : 0;
    int wv = frameW;
    int hv = frameH;
    int dx = wv - sw;
    bool hBar = false;
    // Each bar takes room from the other axis. With a 400 x 300 frame, a 395 x 500 strip and bars
    // 16 thick, the width fits at first; the vertical bar leaves 384, so dx becomes -11, a
    // horizontal bar is needed too, and dy goes from -200 to -216.
    if (dx < 0 && hAllowed) {
        hBar = true;
        hv -= hBarHeight;
    }
    int dy = hv - sh;
    if (dy < 0 && vAllowed) {
        const int v = vBarWidget->sizeHint().width();
        wv -= v;
        dx -= v;
        if (!hBar && dx < 0 && hAllowed) {
            hBar = true;
            hv -= hBarHeight;
            dy -= hBarHeight;
        }
        vBarWidget->setMaximum(-dy);
    } else if (vBarWidget) {
        vBarWidget->setMaximum(0);
    }
    // Set only now because the vertical bar may have changed dx and hBar above.
    if (hBarWidget)
        hBarWidget->setMaximum(hBar ? -dx : 0);
    // Placed from the reduced size, so the buttons stay clear of the scroll bars.
    zoomInButton->setPos(wv - 60, hv - 30);
    zoomOutButton->setPos(wv - 30, hv - 30);
    // Runs after both ranges are set, because a scroll bar forces its value into its current
    // range. The offsets go in by reference and may come back limited, so mapOffset is taken
    // afterwards.
    layoutAxis(dx, wv, sw, scaleX, offsetX, scrollX, destX, lastX, 1, hBarWidget);
    layoutAxis(dy, hv, sh, scaleY, offsetY, scrollY, destY, lastY, 2, vBarWidget);
    inLayout = false;
    laidOut = true;
    mapScale = QPointF(scaleX, scaleY);
    mapOffset = QPointF(offsetX, offsetY);
}

// d is the free room on the axis, negative when the strip is larger than the view. The first
// layout centres: 300 visible of 500 at scale 2 gives scroll 100 and offset 50; a strip of 300 in
// a view of 500 gives dest 100, last 399 and offset -50. Later layouts keep the offset within its
// limits.
void TimeLineItem::layoutAxis(int d, int visible, int scaled, double scale, double &off, int &scroll,
                              int &dest, int &last, int bit, QScrollBar *bar)
{
    if (d < 0) {
        scrollable |= bit;
        dest = 0;
        last = visible - 1;
        if (!laidOut) {
            scroll = (-d) / 2;
            off = scroll / scale;
        } else if (off <= 0) {
            scroll = 0;
            off = 0;
        } else {
            scroll = boundedSize(off * scale, INT_MAX / 2);
            // Past the end both values are pulled back together: with d -200 and scale 2, an
            // offset of 150 asks for scroll 300 and ends as scroll 200, offset 100.
            if (scroll > -d) {
                scroll = -d;
                off = -d / scale;
            }
        }
        if (bar)
            bar->setValue(scroll);
        return;
    }
    scroll = 0;
    int t = 0;
    if (!laidOut) {
        t = d / 2;
        off = -(t / scale);
    } else if (off >= 0) {
        off = 0;
        t = 0;
    } else {
        t = boundedSize(-off * scale, INT_MAX / 2);
        if (t > d) {
            t = d;
            off = -(d / scale);
        }
    }
    dest = t;
    last = t + scaled - 1;
}

void TimeLineItem::applyScrollBarPolicies()
{
    if (!area)
        return;
    // Both marks are looked up in the zoom text, and layoutStrip gives no bar to an axis whose
    // policy is off.
    area->setVerticalScrollBarPolicy(FileItem::zoom.contains(QLatin1String("&v")) ? Qt::ScrollBarAsNeeded
                                                                                  : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(FileItem::zoom.contains(QLatin1String("&h")) ? Qt::ScrollBarAsNeeded
                                                                                    : Qt::ScrollBarAlwaysOff);
}

void TimeLineItem::setZoom(double z)
{
    z = boundedZoom(z);
    if (qFuzzyCompare(z, zoom))
        return;
    // The picture point in the middle of the view stays there. With 400 visible, offset 0 and
    // scale 1, doubling the zoom keeps cx at 200 and makes the offset 100, and 200 / 2 + 100 is
    // 200 again. This needs the old scale and offset, so it comes before they change.
    const double cx = visibleWidth() * 0.5 / scaleX + offsetX;
    const double cy = visibleHeight() * 0.5 / scaleY + offsetY;
    offsetX = cx - (cx - offsetX) * zoom / z;
    offsetY = cy - (cy - offsetY) * zoom / z;
    zoom = z;
    // The view's own scaling is multiplied in, so the scales can differ from the zoom.
    const double m = view ? view->transform().m11() : 1.0;
    scaleX = scaleY = z * m;
    layoutStrip();
    update();
    if (area)
        area->viewport()->update();
}

void TimeLineItem::zoomStep(int index)
{
    // The fourth root of 2: four steps double the zoom.
    const double step = 1.189207115002721;
    setZoom(index == 0 ? zoom * step : zoom / step);
}

void TimeLineItem::applyZoomText()
{
    // setZoom returns early when the zoom is unchanged, and the policies change after it, so the
    // layout is done again here in any case.
    setZoom(zoomRatio());
    applyScrollBarPolicies();
    layoutStrip();
    update();
}

void TimeLineItem::syncFromScrollBars()
{
    if (inLayout || !area)
        return;
    // A bar with maximum 0 is skipped: its value says nothing about the position and would wipe
    // out the margin of a strip that fits.
    if (area->horizontalScrollBar()->maximum() != 0) {
        scrollX = area->horizontalScrollBar()->value();
        offsetX = scrollX / scaleX;
    }
    if (area->verticalScrollBar()->maximum() != 0) {
        scrollY = area->verticalScrollBar()->value();
        offsetY = scrollY / scaleY;
    }
    mapOffset = QPointF(offsetX, offsetY);
    area->viewport()->update();
}

void TimeLineItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    const int delta = event->delta();
    const int bit = event->orientation() == Qt::Horizontal ? 1 : 2;
    if (delta == 0 || !(scrollable & bit)) {
        event->ignore();
        return;
    }
    wheelTakenByItem = true;
    // Ten view pixels expressed in picture pixels, 5 at scale 2. layoutStrip stops the movement at
    // the ends.
    const double step = (delta < 0 ? 10.0 : -10.0) / scaleX;
    if (bit == 1)
        offsetX += step;
    else
        offsetY += step;
    layoutStrip();
    update();
    if (area)
        area->viewport()->update();
    event->accept();
}

void TimeLineItem::paintViewport(QPaintEvent *event)
{
    if (!area)
        return;
    QPainter painter(area->viewport());
    if (displayed == DisplayNone) {
        if (notDownloaded) {
            const QRect exposed = event->rect();
            drawCheckerboard(&painter, exposed.x(), exposed.y(), exposed.width(), exposed.height());
        }
        return;
    }
    // A QRect made from two corners includes both, which is why the last values are one less than
    // start plus size.
    const QRect r = event->rect() & QRect(QPoint(destX, destY), QPoint(lastX, lastY));
    if (r.isEmpty())
        return;
    // From view to scaled strip: with scroll 120 and dest 0, view x 30 is strip x 150. layoutAxis
    // leaves at least one of scroll and dest at 0.
    const int sx = r.left() + scrollX - destX;
    const int sy = r.top() + scrollY - destY;
    if (displayed == DisplayFitted) {
        painter.drawImage(r.topLeft(), fittedPicture, QRect(sx, sy, r.width(), r.height()));
        return;
    }
    drawVisiblePart(painter, stripPicture, scaledStrip, r, sx, sy);
    paintLayer(painter, r, sx, sy);
}

void TimeLineItem::drawVisiblePart(QPainter &painter, const QImage &source, const QImage &scaled,
                                   const QRect &r, int sx, int sy) const
{
    // A matching size means that the job for the current zoom has delivered.
    if (scaled.width() == scaledW && scaled.height() == scaledH) {
        const QRect part(sx, sy, r.width(), r.height());
        if (touchMode && timeLineCutFirst(scaled.size()))
            painter.drawImage(r.topLeft(), scaled.copy(part));
        else
            painter.drawImage(r.topLeft(), scaled, part);
        return;
    }
    // The same part in pixels of the source: at scale 2, strip x 100 and width 50 become 50 and
    // 25.
    const QRectF from(sx / scaleX, sy / scaleY, r.width() / scaleX, r.height() / scaleY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (touchMode && timeLineCutFirst(source.size())) {
        QImage part(r.size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        QPainter partPainter(&part);
        partPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        partPainter.drawImage(QRectF(0, 0, r.width(), r.height()), source, from);
        // The inner painter has to finish before its picture is drawn.
        partPainter.end();
        painter.drawImage(r.topLeft(), part);
        return;
    }
    painter.drawImage(QRectF(r), source, from);
}

} // namespace vq
