// The handwriting field: its canvas in scene units, the display picture in
// screen pixels, strokes, the eraser, hover and the context menu.
#include "items/OCRItem.h"

#include "items/OCRItemButton.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "util/ColorText.h"
#include "util/ImageFunctions.h"
#include "util/TitleLimits.h"
#include "util/WidenedSegment.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

#include <cmath>

namespace vq {

// The order matters: the sizes are raised to at least 9 before the transform origin and the canvas
// are worked out from them, and the button is made before postprocess(), which moves it without
// testing for null.
OCRItem::OCRItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !ignoreMove && !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setPos(left, top);
    setZValue(layer);
    width = qMax(9, width);
    height = qMax(9, height);
    if (!group())
        setTransformOriginPoint(width / 2.0, height / 2.0);
    background = colorFromString(brushColor);
    if (!background.isValid())
        background = Qt::white;
    frame = colorFromString(penColor);
    if (!frame.isValid())
        frame = Qt::gray;
    // The canvas covers the inside of the frame in scene units: a width of 100 with a pen width of
    // 3 gives 94. A width of 9 with a pen width of 5 gives -1, and the item then has no canvas.
    const qint64 w = qint64(width) - 2 * qint64(penWidth);
    const qint64 h = qint64(height) - 2 * qint64(penWidth);
    if (w >= 1 && h >= 1 && makeCanvas(int(w), int(h)))
        canvas.fill(background);
    beginCanvasPainter();
    firstDisplay = true;
    button = new OCRItemButton(this);
    button->hide();
    postprocess();
    updateToolTip();
}

OCRItem::~OCRItem()
{
    // The painters end before the images they draw on are destroyed, whatever order the members
    // are declared in.
    canvasPainter.reset();
    displayPainter.reset();
    // The menu has no parent, so the item deletes it. The three actions go first; each takes
    // itself out of the menu as it is deleted, so the menu does not delete it again.
    if (ocrMenu) {
        delete lockAction;
        lockAction = nullptr;
        delete unlockAction;
        unlockAction = nullptr;
        delete ignoreMoveAction;
        ignoreMoveAction = nullptr;
        delete ocrMenu;
    }
}

qint64 OCRItem::maxCanvasPixels()
{
    return maxPicturePixels();
}

bool OCRItem::makeCanvas(int w, int h)
{
    // The painter points at the canvas and must end before that image is replaced. The caller
    // starts a new one with beginCanvasPainter().
    canvasPainter.reset();
    if (w < 1 || h < 1 || qint64(w) * h > maxCanvasPixels()) {
        canvas = QImage();
        return false;
    }
    canvas = QImage(w, h, QImage::Format_RGB32);
    // An image whose memory could not be had is null, which counts as a failure just as a size out
    // of range does.
    return !canvas.isNull();
}

void OCRItem::beginCanvasPainter()
{
    canvasPainter.reset();
    if (canvas.isNull())
        return;
    canvasPainter = std::make_unique<QPainter>(&canvas);
    // Source mode replaces the pixels under a shape instead of blending a translucent colour into
    // them.
    canvasPainter->setCompositionMode(QPainter::CompositionMode_Source);
    canvasPainter->setBrush(background);
}

void OCRItem::beginDisplayPainter()
{
    displayPainter.reset();
    if (display.isNull())
        return;
    displayPainter = std::make_unique<QPainter>(&display);
    displayPainter->setCompositionMode(QPainter::CompositionMode_Source);
    displayPainter->setBrush(background);
}

double OCRItem::viewScale() const
{
    // Only the horizontal factor counts. Zero or a negative value, as in a view turned by 90
    // degrees, gives 1, so callers can divide by the result.
    const double s = view ? view->transform().m11() : 1.0;
    return s > 0 ? s : 1.0;
}

int OCRItem::currentTool() const
{
    return mainWindow && mainWindow->graphicsToolBarObj ? mainWindow->graphicsToolBarObj->tool() : 0;
}

QPointF OCRItem::toCanvas(const QPointF &p) const
{
    if (display.isNull() || display.width() < 1 || display.height() < 1)
        return p;
    // The point is counted from the display picture's corner, inside the frame, not from the
    // item's. With a canvas 94 wide and a display 188 wide, x = 50 becomes 25.
    return QPointF(p.x() * canvas.width() / display.width(), p.y() * canvas.height() / display.height());
}

int OCRItem::scriptItemId() const
{
    bool ok = false;
    const int value = src.toInt(&ok);
    // A source that is no whole number gives 0.
    return ok ? value : 0;
}

void OCRItem::updateToolTip()
{
    setToolTip(name);
}

void OCRItem::postprocess()
{
    const double s = viewScale();
    // The item's transform cancels the view's zoom, so one local unit is one screen pixel. At zoom
    // 2 an item 100 wide is scaled by 0.5 and gets a screenW of 200, which is still 100 in the
    // scene.
    setTransform(QTransform::fromScale(1.0 / s, 1.0 / s));
    const int newW = qMax(1, boundedSize(width * s, maxItemExtent * 16));
    const int newH = qMax(1, boundedSize(height * s, maxItemExtent * 16));
    if (newW != screenW || newH != screenH) {
        // The scene must hear of the change while boundingRect() still returns the old size.
        prepareGeometryChange();
        screenW = newW;
        screenH = newH;
    }
    if (!group())
        setTransformOriginPoint(screenW / 2.0, screenH / 2.0);
    button->setPos(screenW - 24, 0);
    border = boundedSize(penWidth * s, maxItemExtent * 16);
    if (canvas.isNull())
        return;
    // The outer size is scaled first and the finished border taken off, so picture and frame add
    // up to it. A canvas of 94 with a pen width of 3 at zoom 2 gives 200 - 12 = 188.
    const int dw = boundedSize((canvas.width() + 2.0 * penWidth) * s, INT_MAX / 4) - 2 * border;
    const int dh = boundedSize((canvas.height() + 2.0 * penWidth) * s, INT_MAX / 4) - 2 * border;
    // Without a display picture paint() fills the item with the frame colour and strokes draw
    // nothing. The canvas stays as it is, so a later call at a smaller zoom can make the picture
    // from it again.
    if (dw <= 0 || dh <= 0 || qint64(dw) * dh > maxCanvasPixels()) {
        displayPainter.reset();
        display = QImage();
        return;
    }
    if (display.width() == dw && display.height() == dh)
        return;
    displayPainter.reset();
    // The constructor has just filled the canvas with the background, so a plain fill equals
    // scaling it. Later pictures are scaled from the canvas, which holds the strokes at its own
    // resolution.
    if (firstDisplay) {
        display = QImage(dw, dh, QImage::Format_RGB32);
        display.fill(background);
        firstDisplay = false;
    } else {
        display = scaleImage(canvas, QSize(dw, dh), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    }
    beginDisplayPainter();
    update();
}

QRectF OCRItem::boundingRect() const
{
    return QRectF(0, 0, screenW, screenH);
}

void OCRItem::setSize(int w, int h)
{
    w = qMax(9, w);
    h = qMax(9, h);
    if (w == width && h == height)
        return;
    width = w;
    height = h;
    // The canvas is not remade here, so the drawing keeps its scale; paint() cuts it off or fills
    // the room beside it.
    prepareGeometryChange();
    postprocess();
}

void OCRItem::rebuildDisplayImage()
{
    if (display.isNull())
        return;
    // The painter ends before its image is replaced, and a new one starts on the new image with
    // the current background.
    displayPainter.reset();
    display = scaleImage(canvas, display.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    beginDisplayPainter();
}

void OCRItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (display.isNull()) {
        painter->fillRect(boundingRect(), frame);
        return;
    }
    const int iw = screenW - 2 * border;
    const int ih = screenH - 2 * border;
    // The picture follows the canvas, not the item's size, so an enlarged item has room to the
    // right or below that needs the background.
    if (display.width() < iw || display.height() < ih)
        painter->fillRect(QRect(border, border, iw, ih), background);
    // A negative x marks that no pointer is to be shown; leaving the item or pressing a button
    // sets it.
    const bool preview = currentTool() == 9 && pointer.x() >= 0 && mainWindow;
    QImage saved;
    QPoint savedAt;
    if (preview && displayPainter) {
        const double e = mainWindow->eraserSceneWidth() * viewScale();
        const QPointF p = pointer - QPointF(border, border);
        const QRectF square(p.x() - e / 2, p.y() - e / 2, e, e);
        // The corner rounded down: a square starting past a pixel's middle
        // still covers part of that pixel, and the pen's smoothing is still
        // on, so that pixel must be put back too.
        savedAt = QPoint(int(std::floor(square.left())), int(std::floor(square.top())));
        // The two extra pixels cover a square that starts and ends inside a pixel. With its left
        // edge at 10.7 and e = 5 it ends at 15.7; the copy starts at 10 and is 7 wide, so it
        // reaches through pixel 16.
        saved = display.copy(QRect(savedAt, QSize(int(2 + e), int(2 + e))));
        displayPainter->fillRect(square, background);
    }
    painter->drawImage(QPointF(border, border), display, QRectF(0, 0, qMin(display.width(), iw),
                                                                  qMin(display.height(), ih)));
    // The preview square was painted into the display picture itself, so the saved pixels go back
    // once the picture is drawn; otherwise hovering would erase.
    if (!saved.isNull() && displayPainter)
        displayPainter->drawImage(savedAt, saved);
    painter->fillRect(QRect(0, 0, screenW, border), frame);
    painter->fillRect(QRect(0, screenH - border, screenW, border), frame);
    painter->fillRect(QRect(0, 0, border, screenH), frame);
    painter->fillRect(QRect(screenW - border, 0, border, screenH), frame);
}

// ---- drawing

void OCRItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // This switches the eraser preview off during the stroke, until the next hover event sets the
    // pointer again.
    pointer.setX(-1);
    const int tool = currentTool();
    if (tool == 3 || tool == 10) {
        // The mode is set before the test for missing pictures, so that the moves of this press
        // count as a stroke and do not drag the item.
        mode = DrawPen;
        event->accept();
        lastPos = event->pos();
        if (display.isNull() || !displayPainter || !canvasPainter)
            return;
        const double s = viewScale();
        const QPointF p = event->pos() - QPointF(border, border);
        const ColPalToolBar *palette = mainWindow ? mainWindow->colPalToolBarObj : nullptr;
        const QColor color = palette ? palette->penColor() : QColor(Qt::black);
        const int paletteWidth = palette ? palette->penWidth() : 1;
        // The display pen is scaled with the zoom and the canvas pen below is not: a palette width
        // of 3 at zoom 2 draws 6 screen pixels and 3 canvas pixels. Both pens stay set on their
        // painters for the moves that follow.
        QPen pen(color, paletteWidth * s, Qt::SolidLine, Qt::RoundCap);
        pen.setCosmetic(true);
        displayPainter->setRenderHint(QPainter::Antialiasing, true);
        displayPainter->setPen(pen);
        displayPainter->drawPoint(p);
        // The pen width plus room for the smoothed edge; mouseMoveEvent() works out the area to
        // repaint from it.
        strokeMargin = pen.widthF() + 4;
        update(QRectF(event->pos().x() - strokeMargin / 2, event->pos().y() - strokeMargin / 2, strokeMargin,
                      strokeMargin));
        QPen canvasPen(pen);
        canvasPen.setWidth(paletteWidth);
        canvasPainter->setRenderHint(QPainter::Antialiasing, true);
        canvasPainter->setPen(canvasPen);
        const QPointF c = toCanvas(p);
        canvasPainter->drawPoint(QPoint(int(c.x()), int(c.y())));
        return;
    }
    if (tool == 9) {
        mode = DrawEraser;
        event->accept();
        lastPos = event->pos();
        if (display.isNull() || !displayPainter || !canvasPainter || !mainWindow)
            return;
        const double d = mainWindow->eraserSceneWidth();
        const double e = d * viewScale();
        // For the eraser the margin is the side of its square in screen pixels, so the moves wipe
        // a band matching the square wiped here.
        strokeMargin = e;
        const QPointF p = event->pos() - QPointF(border, border);
        displayPainter->setPen(Qt::NoPen);
        // Without smoothing the wiped pixels take exactly the background colour, with no
        // half-erased edge, and setBgColor() can find them by their value.
        displayPainter->setRenderHint(QPainter::Antialiasing, false);
        displayPainter->fillRect(QRectF(p.x() - e / 2, p.y() - e / 2, e, e), background);
        update(QRectF(event->pos().x() - e / 2, event->pos().y() - e / 2, e, e));
        const QPointF c = toCanvas(p);
        canvasPainter->setPen(Qt::NoPen);
        canvasPainter->setRenderHint(QPainter::Antialiasing, false);
        // The canvas is in scene units, so the square has side d here and not the zoomed e.
        canvasPainter->fillRect(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), background);
        return;
    }
    mode = DrawNone;
    GraphicsFileItemGI::mousePressEvent(event);
}

void OCRItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (mode == DrawNone) {
        if (itemMouseMove(event))
            followMouse(event);
        return;
    }
    event->accept();
    const QPointF p = event->pos() - QPointF(border, border);
    const QPointF q = lastPos - QPointF(border, border);
    // The last position is read into q before it moves on, so each segment starts where the
    // previous one ended.
    lastPos = event->pos();
    if (display.isNull() || !displayPainter || !canvasPainter)
        return;
    QPointF corner1;
    QPointF corner2;
    // The call gives the polygon that the eraser wipes and, in the two corners, the area to
    // repaint. A pen stroke uses only the corners.
    const QPolygonF swept = widenedSegmentHexagon(corner1, corner2, p.x(), p.y(), q.x(), q.y(), strokeMargin);
    if (mode == DrawPen) {
        displayPainter->drawLine(p, q);
        canvasPainter->drawLine(toCanvas(p), toCanvas(q));
    } else {
        displayPainter->setPen(Qt::NoPen);
        displayPainter->setBrush(background);
        displayPainter->drawConvexPolygon(swept);
        QPolygonF mapped;
        for (const QPointF &point : swept)
            mapped << toCanvas(point);
        canvasPainter->setPen(Qt::NoPen);
        canvasPainter->setBrush(background);
        canvasPainter->drawConvexPolygon(mapped);
    }
    // The corners are relative to the display picture, so they are shifted by the border into item
    // coordinates; normalized() allows for a stroke in any direction, and one pixel is added on
    // each side.
    update(QRectF(corner1, corner2).normalized().translated(border, border).adjusted(-1, -1, 1, 1));
}

void OCRItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // A stroke's release does not reach the handling of clicks and moves. The mode keeps its value
    // until the next press sets it.
    if (mode != DrawNone) {
        event->accept();
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
    finishPress(event);
}

// ---- hover

void OCRItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    pointer = event->pos();
    update();
    GraphicsFileItemGI::hoverEnterEvent(event);
    // An item without a canvas has nothing to write on and does not show the button.
    if (!canvas.isNull())
        button->show();
}

void OCRItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    pointer = event->pos();
    // The pointer matters to paint() only for the eraser preview, so other tools need no repaint
    // on a move.
    if (currentTool() == 9)
        update();
}

void OCRItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    pointer.setX(-1);
    update();
    GraphicsFileItemGI::hoverLeaveEvent(event);
    button->hide();
}

QVariant OCRItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The test on the button is there because the constructor's setFlag() calls already come
    // through here before the button is made.
    if (change == QGraphicsItem::ItemRotationHasChanged && suspendCount == 0 && button)
        button->setRotation(rotation());
    return GraphicsFileItemGI::itemChange(change, value);
}

// ---- colours

void OCRItem::setPenColor(const QColor &color)
{
    frame = color;
    update();
}

void OCRItem::setBgColor(const QColor &color)
{
    // The old colour is read before it is replaced, since a pixel counts as background by its
    // value alone. Strokes in other colours stay as they are.
    const QRgb old = background.rgba();
    background = color;
    if (!canvas.isNull()) {
        const QRgb now = color.rgba();
        for (int y = 0; y < canvas.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
            for (int x = 0; x < canvas.width(); ++x)
                if (line[x] == old)
                    line[x] = now;
        }
        // A painter keeps its own copy of the brush. The canvas painter is told the new colour
        // here, while the display painter is made anew with it in rebuildDisplayImage().
        if (canvasPainter)
            canvasPainter->setBrush(color);
        rebuildDisplayImage();
    }
    update();
}

// ---- menu

void OCRItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // Clearing first leaves this item the only one selected when the menu opens.
    if (QGraphicsScene *owner = scene())
        owner->clearSelection();
    setSelected(true);
    if (!ocrMenu) {
        ocrMenu = new QMenu;
        ocrMenu->addAction(tr("Posunout nahoru"), this, SLOT(shiftFront()));
        ocrMenu->addAction(tr("Do horní vrstvy"), this, SLOT(toFront()));
        ocrMenu->addAction(tr("Do střední vrstvy"), this, SLOT(toMiddle()));
        ocrMenu->addAction(tr("Do spodní vrstvy"), this, SLOT(toBack()));
        ocrMenu->addAction(tr("Posunout dolů"), this, SLOT(shiftBack()));
        ocrMenu->addSeparator();
        lockAction = ocrMenu->addAction(tr("Uzamknout"), this, SLOT(lockAnonymous()));
        unlockAction = ocrMenu->addAction(tr("Odemknout"), this, SLOT(unlockAnonymous()));
        ignoreMoveAction = ocrMenu->addAction(tr("Neukládat změnu pozice"), this, SLOT(setIgnoreMoveSlot()));
        ignoreMoveAction->setCheckable(true);
        connect(hideAction(), &QAction::triggered, this, &OCRItem::hideSlot);
        connect(unhideAction(), &QAction::triggered, this, &OCRItem::unhideSlot);
        ocrMenu->addAction(hideAction());
        ocrMenu->addAction(unhideAction());
        ocrMenu->addSeparator();
        ocrMenu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    }
    // The menu is built once and reused, so the states that depend on the item are set again each
    // time it opens.
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    ignoreMoveAction->setChecked(ignoreMove);
    updateHideActions();
    ocrMenu->exec(event->screenPos());
    event->accept();
}

} // namespace vq

#include "moc_OCRItem.cpp"
