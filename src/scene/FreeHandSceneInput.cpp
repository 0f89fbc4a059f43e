// Pen, highlighter and eraser strokes of the mouse and of page scripts: the
// layer, the undo step, snapping to instrument edges and stroke recording.
#include "scene/FreeHandScene.h"

#include "app/PrefStore.h"
#include "items/LineItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "scene/FreeHandLayer.h"
#include "scene/RecordedStroke.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "tools/AbstractSVG.h"
#include "util/ColorText.h"
#include "titledb/TitleContext.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>

#include <climits>
#include <cmath>

namespace vq {

namespace {

// Recorded strokes keep whole scene units, so 10.4 becomes 10 and 10.6 becomes 11.
QPoint roundedPoint(const QPointF &point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

} // namespace

void FreeHandScene::setDrawingPen(const QColor &color, double width)
{
    // The width comes in scene units and is scaled to layer pixels: width 3 at a scale of 2 makes
    // a pen of 6. A cosmetic pen isn't widened again by a painter's transform.
    drawingPen = QPen(QBrush(color, Qt::SolidPattern), width * freeHandScaleValue, Qt::SolidLine, Qt::RoundCap);
    drawingPen.setCosmetic(true);
}

// The size is in scene units and shrinks as the view zooms in, so the eraser covers the same area
// of the screen. A multiplier of 4 and pen width 3 give 12, or 6 at a level of detail of 2.
double FreeHandScene::eraserSize() const
{
    int width = 1;
    if (mainWindow && mainWindow->colPalToolBarObj)
        width = qMax(1, mainWindow->colPalToolBarObj->penWidth());
    const double lod = levelOfDetail();
    const double size = prefs.eraserWidthMul * width;
    return lod != 0 ? size / lod : size;
}

void FreeHandScene::penPressEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event)
{
    freeHandChangedFlag = true;
    // The flag goes up before updateDrawingMode, which reads it to choose the mode.
    if (!strokeInProgress) {
        strokeInProgress = true;
        updateDrawingMode();
    }
    penPress(user, pageId, drawingPen, 0, event->scenePos());
}

void FreeHandScene::penMoveEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event)
{
    freeHandChangedFlag = true;
    // The press runs finishStroke through penPress, which lowers the flag again, so the first move
    // has to raise it.
    if (!strokeInProgress) {
        strokeInProgress = true;
        updateDrawingMode();
    }
    drawSegment(user, pageId, drawingPen, 0, event->lastScenePos(), event->scenePos());
}

void FreeHandScene::eraserPressEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event)
{
    freeHandChangedFlag = true;
    if (!strokeInProgress) {
        strokeInProgress = true;
        updateDrawingMode();
    }
    // The number before the size is the stroke's source: 0 is the mouse pen, 1 the mouse eraser, 2
    // and 3 the pen and eraser of scripts. A change of source opens a new undo step.
    eraseAt(user, pageId, event->scenePos(), 1, eraserSize());
}

void FreeHandScene::eraserMoveEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event)
{
    freeHandChangedFlag = true;
    if (!strokeInProgress) {
        strokeInProgress = true;
        updateDrawingMode();
    }
    const double size = eraserSize();
    eraseAlong(user, pageId, event->lastScenePos(), event->scenePos(), 1, size);
    // The outline follows without previewing: the pixels are gone already.
    const QPointF at = event->scenePos();
    // The old place has to be repainted before the rectangle is overwritten, or the former outline
    // would stay on the screen.
    if (eraserCursorShown)
        update(eraserCursorRect);
    // The scene rectangle has one unit to spare, the layer one is exact and scaled. Size 10 at
    // (50, 50) with a scale of 2 gives an 11 wide square from 44.5 and a 20 wide square from 90.
    eraserCursorRect = QRectF(at.x() - (size + 1) / 2, at.y() - (size + 1) / 2, size + 1, size + 1);
    const double side = size * freeHandScaleValue;
    eraserLayerRect = QRectF(at.x() * freeHandScaleValue - side / 2, at.y() * freeHandScaleValue - side / 2,
                             side, side);
    update(eraserCursorRect);
}

// A dot is a record whose two ends coincide; recordSegment may stretch it later. A null
// strokeRecording means that nothing is being recorded.
void FreeHandScene::recordDot(const QPointF &point, const QColor &color, double width)
{
    if (!strokeRecording)
        return;
    const QPoint at = roundedPoint(point);
    RecordedStroke dot;
    dot.startX = dot.endX = at.x();
    dot.startY = dot.endY = at.y();
    dot.color = color;
    dot.width = width;
    strokeRecording->append(dot);
}

void FreeHandScene::recordSegment(const QPointF &from, const QPointF &to, const QColor &color, double width)
{
    if (!strokeRecording)
        return;
    const QPoint start = roundedPoint(from);
    const QPoint end = roundedPoint(to);
    // Dropping these leaves no gap: 10.1 to 10.4 is skipped, and 10.4 to 10.6 then records 10 to
    // 11.
    if (start == end)
        return;
    // A press followed by its first move makes one record.
    if (!strokeRecording->isEmpty()) {
        RecordedStroke &last = strokeRecording->last();
        if (last.isDot() && last.startX == start.x() && last.startY == start.y() && last.color == color
            && last.width == width) {
            last.endX = end.x();
            last.endY = end.y();
            return;
        }
    }
    RecordedStroke record;
    record.startX = start.x();
    record.startY = start.y();
    record.endX = end.x();
    record.endY = end.y();
    record.color = color;
    record.width = width;
    strokeRecording->append(record);
}

// Finds the closest edge within 10 screen units, which is 5 scene units at a level of detail of 2.
// The snap members and t change only when an edge is found.
bool FreeHandScene::snapToNearestEdge(const QPointF &point, double &t)
{
    double d = 10.0 / levelOfDetail();
    if (!std::isfinite(d))
        d = 10.0;
    bool found = false;
    for (const AbstractSVG *instrument : straightEdges()) {
        for (const QLineF &edge : instrument->drawingEdgesInScene()) {
            const double length = edge.length();
            // An edge without length has no direction and would divide by zero below.
            if (!(length > 0))
                continue;
            const double ux = (edge.x2() - edge.x1()) / length;
            const double uy = (edge.y2() - edge.y1()) / length;
            // With a unit direction the cross product is the distance from the edge's line and the
            // dot product the position along it. For an edge from (0, 0) to (100, 0), the point
            // (30, 4) gives distance 4 and along 30.
            const double distance = std::fabs(ux * (point.y() - edge.y1()) - uy * (point.x() - edge.x1()));
            if (!(distance < d))
                continue;
            const double along = ux * (point.x() - edge.x1()) + uy * (point.y() - edge.y1());
            if (along < 0 || along > length)
                continue;
            snapOriginX = edge.x1();
            snapOriginY = edge.y1();
            snapLength = length;
            snapDirX = ux;
            snapDirY = uy;
            t = along;
            // The reach narrows to this edge, so a later one must be strictly closer to replace
            // it.
            d = distance;
            found = true;
        }
    }
    return found;
}

void FreeHandScene::startRulerLine(const QPen &pen, const QPointF &at)
{
    if (!openTitle || !sceneView)
        return;
    const QPoint start = roundedPoint(at);
    const QAction *measure = MainWindow::measureAction();
    // The row starts with id -1 and no size; finishRulerLine fills in both once the line is drawn.
    FileItem row(-1, openTitle->activePageId(), QStringLiteral("line"), start.x(), start.y(), 0, 0, QString(), newItemLayer,
                 QString(), QString(), QString(), colorToString(pen.color()), pen.width(),
                 titlecontext::homeMode != 0, QString(), 0, measure && measure->isChecked(), false, 0, 0,
                 QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    pendingRulerLine = new LineItem(sceneView, row);
    addItem(pendingRulerLine);
    // Zpět now takes the pending line back.
    if (MainWindow::exists())
        MainWindow::instance()->refreshUndoActions();
}

// A running stroke keeps its step, another source gets the next number. With a count of 4 that is
// 4 or 5, and 5 becomes current only when the caller pushes it.
int FreeHandScene::stepFor(int source) const
{
    return source == strokeSource ? freeHandUndoCount : freeHandUndoCount + 1;
}

void FreeHandScene::penPress(const QString &user, int pageId, const QPen &pen, int source, QPointF point)
{
    // The earlier stroke ends before lastStrokePen changes, because endStroke is given that
    // stroke's pen.
    finishStroke(pageId);
    lastStrokePen = pen;
    // The recording takes the pointer's own position, before any snapping.
    recordDot(point, pen.color(), pen.widthF());
    snapState = 0;
    if (prefs.rulerLineType != 0) {
        double t = 0;
        if (snapToNearestEdge(point, t)) {
            snapState = 1;
            snapPointX = snapOriginX + t * snapDirX;
            snapPointY = snapOriginY + t * snapDirY;
            // Type 1 draws a line item instead of pixels, so no layer is touched and no free-hand
            // step is pushed. Other non-zero types draw pixels along the edge.
            if (prefs.rulerLineType == 1) {
                strokeSource = source;
                startRulerLine(pen, QPointF(snapPointX, snapPointY));
                return;
            }
            point = QPointF(snapPointX, snapPointY);
        }
    }
    FreeHandLayer *layer = layerFor(user);
    // If the layer reports no change, strokeSource stays at -1 and the first segment that does
    // draw opens the step.
    if (layer->penDown(pageId, point, freeHandUndoCount + 1, pen, firstTile, lastTile)) {
        strokeSource = source;
        pushFreeHandUndo();
    }
}

void FreeHandScene::drawSegment(const QString &user, int pageId, const QPen &pen, int source, QPointF from,
                                QPointF to)
{
    lastStrokePen = pen;
    recordSegment(from, to, pen.color(), pen.widthF());
    if (snapState == 1) {
        // g is the pointer's position projected on the edge, measured from the edge's start. It
        // may be negative or exceed snapLength.
        const double g = (to.x() - snapOriginX) * snapDirX + (to.y() - snapOriginY) * snapDirY;
        const QPointF onEdge(snapOriginX + g * snapDirX, snapOriginY + g * snapDirY);
        if (pendingRulerLine) {
            pendingRulerLine->setLine(QLineF(QPointF(0, 0), onEdge - pendingRulerLine->pos()));
            pendingRulerLine->postprocess();
            return;
        }
        // Each snapped segment starts at the point of the press, not at the previous pointer
        // position.
        from = QPointF(snapPointX, snapPointY);
        to = onEdge;
        // Past an end of the edge the snap is released: with length 100 and g at 104 this segment
        // still follows the edge's line, the next ones follow the pointer.
        if (g < 0 || g > snapLength)
            snapState = 0;
    }
    FreeHandLayer *layer = layerFor(user);
    if (layer->penSegment(pageId, from, to, stepFor(source), pen, firstTile, lastTile) && source != strokeSource) {
        strokeSource = source;
        pushFreeHandUndo();
    }
}

void FreeHandScene::eraseAt(const QString &user, int pageId, const QPointF &point, int source, double size)
{
    finishStroke(pageId);
    recordDot(point, QColor(), size);
    bool changed = false;
    // The eraser never makes a layer.
    if (FreeHandLayer *anonymous = findLayer(QString()))
        changed = anonymous->eraseAt(pageId, point, freeHandUndoCount + 1, size);
    if (!user.isEmpty()) {
        if (FreeHandLayer *own = findLayer(user))
            changed = own->eraseAt(pageId, point, freeHandUndoCount + 1, size) || changed;
    }
    if (changed) {
        strokeSource = source;
        pushFreeHandUndo();
    }
}

void FreeHandScene::eraseAlong(const QString &user, int pageId, const QPointF &from, const QPointF &to, int source,
                               double size)
{
    recordSegment(from, to, QColor(), size);
    // Taken once, before strokeSource can change, so both layers get the same step.
    const int step = stepFor(source);
    bool changed = false;
    if (FreeHandLayer *anonymous = findLayer(QString()))
        changed = anonymous->eraseAlong(pageId, from, to, step, size);
    if (!user.isEmpty()) {
        if (FreeHandLayer *own = findLayer(user))
            changed = own->eraseAlong(pageId, from, to, step, size) || changed;
    }
    if (changed && source != strokeSource) {
        strokeSource = source;
        pushFreeHandUndo();
    }
}

void FreeHandScene::finishRulerLine()
{
    // Must be called with a pending line, which is used below without a check.
    strokeSource = -1;
    LineItem *line = pendingRulerLine;
    pendingRulerLine = nullptr;
    if (MainWindow::exists())
        MainWindow::instance()->refreshUndoActions();
    const QPointF end = line->line().p2() - line->line().p1();
    const int dx = qRound(end.x());
    const int dy = qRound(end.y());
    // The rounded size decides: an end at (0.4, -0.3) counts as no line and is dropped.
    if ((dx == 0 && dy == 0) || !openTitle) {
        delete line;
        return;
    }
    FileItem row = static_cast<const FileItem &>(*line);
    row.width = dx;
    row.height = dy;
    const int id = openTitle->insertItem(row, openTitle->activePageId());
    if (id < 1) {
        // Without its row the line would vanish with the page: drop it now.
        delete line;
        return;
    }
    // The item takes over the id and rounded size of its stored row, so the page shows what was
    // saved.
    line->id = id;
    line->width = dx;
    line->height = dy;
    line->setLine(QLineF(0, 0, dx, dy));
    line->updateToolTip();
    line->postprocess();
}

void FreeHandScene::finishStroke(int pageId)
{
    if (strokeInProgress) {
        strokeInProgress = false;
        updateDrawingMode();
    }
    if (pendingRulerLine) {
        finishRulerLine();
        return;
    }
    // With no stroke open there is nothing to end, so repeated calls do no harm.
    if (strokeSource == -1)
        return;
    strokeSource = -1;
    if (freeHandUndoCount == 0)
        return;
    bool replaced = false;
    for (FreeHandLayer *layer : layerList)
        replaced = layer->endStroke(pageId, freeHandUndoCount, lastStrokePen) || replaced;
    if (!replaced)
        return;
    // The stroke became a line item: its pixels and marker go.
    undoFreeHand();
    // pushFreeHandUndo also made an entry in the title's log, which goes here to keep both counts
    // in step.
    if (mainSceneFlag && openTitle)
        openTitle->dropFreehandUndo();
}

} // namespace vq
