// The drawing layer of a time line: free-hand, highlighter and eraser
// strokes on the strip, held in strip-picture pixels so that they scroll
// and zoom with it, and kept by the main window while the program runs.
#include "items/TimeLineItem.h"

#include "items/TimeLineItemScale.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "util/ImageFunctions.h"
#include "items/ShapePainting.h"
#include "util/TitleLimits.h"
#include "util/WidenedSegment.h"

#include <QPainter>
#include <QRegularExpression>
#include <QToolBar>

namespace vq {

namespace {

// Source mode writes pen and brush pixels over the old ones instead of blending them, so the
// transparent brush set here erases. The painter keeps a pointer to the picture and must be reset
// before that picture is replaced.
std::unique_ptr<QPainter> timeLineLayerPainter(QImage &picture)
{
    auto painter = std::make_unique<QPainter>(&picture);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setBrush(QColor(0, 0, 0, 0));
    return painter;
}

// A new QImage holds undefined pixels until it is filled, so the fill is what makes the layer
// start out empty.
QImage transparentLayer(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0, 0));
    return picture;
}

} // namespace

// The marker must fill its line exactly: "a\n//NOPAINT\nb" matches, while "a //NOPAINT" or a
// marker followed by a space does not.
bool TimeLineItem::scriptForbidsPainting(const QString &text)
{
    static const QRegularExpression noPaint(QStringLiteral("(^|[\\r\\n])//NOPAINT([\\r\\n]|$)"));
    return noPaint.match(text).hasMatch();
}

// Creates the layer at the first stroke, in the size of the full strip, and returns true at once
// if it already exists. It fails while there is no strip or no scaled size yet.
bool TimeLineItem::ensureDrawingLayer()
{
    if (!drawingLayer.isNull())
        return true;
    if (stripPicture.width() < 1 || stripPicture.height() < 1 || scaledW < 1 || scaledH < 1)
        return false;
    drawingLayer = transparentLayer(stripPicture.size());
    // The product is taken in 64 bits because two int sides can overflow: 60000 x 60000 is
    // 3600000000, above the int range. Over the limit no scaled layer is made, and strokes go to
    // the full-size layer alone.
    if (qint64(scaledW) * scaledH <= maxPicturePixels())
        scaledLayer = transparentLayer(QSize(scaledW, scaledH));
    storeDrawing();
    return true;
}

// Runs when the layer is created, and after a finished stroke, a change of strip size and a fill,
// so that the main window's entry for this id follows the layer.
void TimeLineItem::storeDrawing()
{
    if (!drawingLayer.isNull() && inMainPageView())
        mainWindow->timeLineDrawings.insert(id, drawingLayer);
}

void TimeLineItem::closePainters()
{
    layerPainter.reset();
    scaledPainter.reset();
}

// Starts a stroke at p, given in strip-picture pixels. The pen or eraser set up here stays on the
// open painters, and drawingMove continues with it. A script that forbids painting is run instead,
// and no stroke begins.
void TimeLineItem::drawingPress(const QPoint &p, int tool)
{
    if (scriptForbidsPainting(script)) {
        runScript(script);
        return;
    }
    if (!ensureDrawingLayer())
        return;
    // A late result of the old scaling must not overwrite the new stroke.
    ScaleCase::cancel(layerJob);
    layerJob = nullptr;
    if (!layerPainter)
        layerPainter = timeLineLayerPainter(drawingLayer);
    // False while the scaled layer is still being rebuilt or is over the size limit. The stroke
    // then goes into the full-size layer only, and drawingRelease starts the job that brings the
    // scaled one up to date.
    const bool scaledReady = scaledLayer.width() == scaledW && scaledLayer.height() == scaledH;
    if (scaledReady && !scaledPainter)
        scaledPainter = timeLineLayerPainter(scaledLayer);
    const QPointF stripPoint = toStripPoint(QPointF(p));
    if (tool == 3 || tool == 10) {
        mouseMode = MouseDrawing;
        const ColPalToolBar *palette = mainWindow ? mainWindow->colPalToolBarObj : nullptr;
        const QColor color = palette ? palette->penColor() : QColor(Qt::black);
        const int paletteWidth = palette ? palette->penWidth() : 1;
        // The width is kept in strip pixels and converted again for the scaled layer: palette
        // width 6 at zoom 2 gives 3 here, and with a scaleX of 4 the scaled pen becomes 12.
        QPen pen(color, paletteWidth / zoom, Qt::SolidLine, Qt::RoundCap);
        pen.setCosmetic(true);
        layerPainter->setRenderHint(QPainter::Antialiasing, true);
        layerPainter->setPen(pen);
        // Drawing a point makes a click without any movement leave a dot.
        layerPainter->drawPoint(QPointF(p));
        if (scaledReady) {
            QPen scaledPen(pen);
            scaledPen.setWidthF(pen.widthF() * scaleX);
            scaledPainter->setRenderHint(QPainter::Antialiasing, true);
            scaledPainter->setPen(scaledPen);
            scaledPainter->drawPoint(stripPoint);
        }
    } else {
        mouseMode = MouseErasing;
        const double e = mainWindow ? mainWindow->eraserWidth() : 1.0;
        // The eraser has a fixed size in scaled pixels, so its size on the strip grows as the
        // strip shrinks: width 20 at scaleX 0.5 covers 40 strip pixels, and a press at x 100
        // clears 80 to 120.
        eraserSize = e / scaleX;
        layerPainter->setPen(Qt::NoPen);
        layerPainter->setRenderHint(QPainter::Antialiasing, false);
        layerPainter->fillRect(QRectF(p.x() - eraserSize / 2, p.y() - eraserSize / 2, eraserSize, eraserSize),
                               QColor(0, 0, 0, 0));
        if (scaledReady) {
            scaledPainter->setPen(Qt::NoPen);
            scaledPainter->setRenderHint(QPainter::Antialiasing, false);
            scaledPainter->fillRect(QRectF(stripPoint.x() - e / 2, stripPoint.y() - e / 2, e, e),
                                    QColor(0, 0, 0, 0));
        }
    }
    update();
}

// Both positions pass through toImagePoint, which rounds to whole strip pixels, and the scaled
// layer is drawn from those same rounded points. This keeps the two layers in step.
void TimeLineItem::drawingMove(const QPointF &current, const QPointF &last)
{
    if (!layerPainter)
        return;
    const QPointF c(toImagePoint(current));
    const QPointF l(toImagePoint(last));
    if (mouseMode == MouseDrawing) {
        layerPainter->drawLine(c, l);
        if (scaledPainter)
            scaledPainter->drawLine(toStripPoint(c), toStripPoint(l));
    } else {
        QPointF corner1;
        QPointF corner2;
        // Erasing covers the stretch between the two positions, not just a square at each, so a
        // fast movement leaves no gaps. The painter's transparent brush does the clearing, and the
        // pen is off so that no outline is drawn.
        const QPolygonF swept =
            widenedSegmentHexagon(corner1, corner2, c.x(), c.y(), l.x(), l.y(), eraserSize);
        layerPainter->drawConvexPolygon(swept);
        if (scaledPainter) {
            QPolygonF scaled;
            for (const QPointF &point : swept)
                scaled << QPointF(point.x() * scaleX, point.y() * scaleY);
            scaledPainter->drawConvexPolygon(scaled);
        }
    }
    update();
}

// A size mismatch means that the stroke reached only the full-size layer, so the scaled one is
// rebuilt from it.
void TimeLineItem::drawingRelease()
{
    if (scaledLayer.width() != scaledW || scaledLayer.height() != scaledH)
        restartLayerJob();
    storeDrawing();
}

// Cancels the running job before starting another, so that two results never compete for
// scaledLayer. The result comes back through acceptScaled.
void TimeLineItem::restartLayerJob()
{
    ScaleCase::cancel(layerJob);
    layerJob = nullptr;
    if (drawingLayer.isNull() || qint64(scaledW) * scaledH > maxPicturePixels())
        return;
    // A copy of its own: the layer's painter stays open while the job runs.
    layerJob = new TimeLineItemScale(drawingLayer.copy(), QSize(scaledW, scaledH), this, &scaledLayer);
}

// Fits the layer to a new layout. When the strip's own size has changed, the drawing is copied
// unscaled to the top left: going from 1000 to 800 pixels wide cuts off the right 200 columns.
// When only the zoomed size differs, just the scaled layer is rebuilt.
void TimeLineItem::layoutLayer()
{
    if (drawingLayer.isNull())
        return;
    if (drawingLayer.size() != stripPicture.size()) {
        ScaleCase::cancel(layerJob);
        layerJob = nullptr;
        layerPainter.reset();
        QImage resized = transparentLayer(stripPicture.size());
        QPainter copier(&resized);
        copier.drawImage(0, 0, drawingLayer);
        // Ended before the assignment, because drawingLayer then shares these pixels and no
        // painter may still be active on them.
        copier.end();
        drawingLayer = resized;
        storeDrawing();
        scaledPainter.reset();
        restartLayerJob();
    } else if (scaledLayer.width() != scaledW || scaledLayer.height() != scaledH) {
        ScaleCase::cancel(layerJob);
        layerJob = nullptr;
        scaledPainter.reset();
        restartLayerJob();
    }
}

// sx and sy give the top left of the visible part in scaled strip pixels, and r is where that part
// lands in the painter.
void TimeLineItem::paintLayer(QPainter &painter, const QRect &r, int sx, int sy)
{
    if (drawingLayer.isNull())
        return;
    const bool scaledReady = scaledLayer.width() == scaledW && scaledLayer.height() == scaledH;
    if (!(currentTool() == 9 && hoverX >= 0)) {
        drawVisiblePart(painter, drawingLayer, scaledLayer, r, sx, sy);
        return;
    }
    // Eraser preview: the layer shows a hole where the eraser would erase.
    QImage working;
    // The hole is cut into a temporary picture of the visible part, so hovering never changes the
    // layer itself.
    if (scaledReady) {
        working = scaledLayer.copy(sx, sy, r.width(), r.height());
    } else {
        working = transparentLayer(r.size());
        QPainter scaler(&working);
        scaler.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The visible part is converted back to strip pixels: sx 300 and width 400 at scaleX 0.5
        // read 800 pixels from x 600.
        scaler.drawImage(QRectF(0, 0, r.width(), r.height()), drawingLayer,
                         QRectF(sx / scaleX, sy / scaleY, r.width() / scaleX, r.height() / scaleY));
    }
    const double e = mainWindow ? mainWindow->eraserWidth() : 1.0;
    // Going through toImagePoint rounds the centre as a real press does, so the preview matches
    // what would be erased. Subtracting sx makes it relative to the visible part: centre 350, sx
    // 300 and e 20 put the left edge at 40.
    const QPointF centre = toStripPoint(QPointF(toImagePoint(QPointF(hoverX, hoverY))));
    QPainter hole(&working);
    hole.setCompositionMode(QPainter::CompositionMode_Clear);
    hole.fillRect(QRectF(centre.x() - sx - e / 2, centre.y() - sy - e / 2, e, e), Qt::transparent);
    hole.end();
    painter.drawImage(r.topLeft(), working);
}

void TimeLineItem::acceptScaled(QImage *target, const QImage &result)
{
    // A painter must not stay on a picture that is being replaced.
    if (target == &scaledLayer)
        scaledPainter.reset();
    *target = result;
    update();
}

// Returns true when the click hit a drawn pixel, which tells fillAt to leave the strip alone, even
// if the fill changed nothing. On false, fillAt goes on to the picture below. The bounds test must
// come before pixel(), which needs a valid position.
bool TimeLineItem::fillLayer(const QColor &color, const QPoint &p)
{
    if (drawingLayer.isNull() || isPrevImgEmpty() || displayed != DisplayStrip
        || !drawingLayer.rect().contains(p) || qAlpha(drawingLayer.pixel(p)) == 0)
        return false;
    closePainters();
    if (floodFill(drawingLayer, color, p)) {
        ScaleCase::cancel(layerJob);
        layerJob = nullptr;
        // Scaled at once rather than by a job, so the next paint already shows the fill.
        if (qint64(scaledW) * scaledH <= maxPicturePixels())
            scaledLayer = scaleImage(drawingLayer, QSize(scaledW, scaledH), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        storeDrawing();
        update();
    }
    return true;
}

} // namespace vq
