// The shape tools on the page: rectangle, line, ellipse, curve and point
// drawn with one drag, and the polygon drawn click by click.
#include "props/toolbars/WindowToolBars.h"
#include "scene/VarnelScene.h"

#include "items/EllipseItem.h"
#include "items/LineItem.h"
#include "items/PathItem.h"
#include "items/PointItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/NewShapeRow.h"
#include "scene/PolygonDrawer.h"
#include "titledb/VarnelFile.h"
#include "items/SnapPoints.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <cmath>
#include <cstdlib>

namespace vq {

namespace {

// Round half away from zero, as the stored geometry of drawn shapes is.
int roundAway(double value)
{
    // Halves go outwards: 2.5 becomes 3 and -2.5 becomes -3. The int() casts in shapePreviewMove
    // cut the fraction off instead, so a box dragged 10.7 wide shows as 10 while it is dragged and
    // is stored as 11.
    return int(std::lround(value));
}

QPoint roundAway(const QPointF &point)
{
    return QPoint(roundAway(point.x()), roundAway(point.y()));
}

QString numberG(double value)
{
    // Six significant digits, not six decimals: 123.456789 gives 123.457, and 1234567 gives
    // 1.23457e+06.
    return QString::number(value, 'g', 6);
}

void shapeToolsSelect(int tool)
{
    if (windowtoolbars::graphics())
        windowtoolbars::graphics()->selectTool(tool);
}

// Inserts the row on the active page; the new id, or -1 (and the user is
// told) when it was not written.
int insertDrawnRow(FileItem &row)
{
    // Without an open title the result is -1 too, so both failures take the same path. An id of 0
    // also counts as not written and is turned into -1, because the release methods test for a
    // value below 0.
    const int id = openTitle ? openTitle->insertItem(row, -1) : -1;
    if (id < 1) {
        reportUnsavedShape();
        return -1;
    }
    row.id = id;
    return id;
}

// Removes a working shape that is not kept.
template <typename Item>
void dropPreview(QGraphicsScene *scene, QPointer<Item> &preview)
{
    // The QPointer reads null when the item was already deleted elsewhere, and then nothing is
    // left to do. The member is cleared before the item goes, so code run by the removal finds no
    // working shape.
    Item *item = preview.data();
    preview = nullptr;
    if (!item)
        return;
    if (item->scene() == scene)
        scene->removeItem(item);
    delete item;
}

} // namespace

// Turns a free offset into a horizontal, diagonal or vertical one by changing its arguments in
// place. With dx 100, a dy of 30 becomes 0, a dy of -80 becomes -100, and a dy of 130 stays while
// dx becomes 0. The diagonal takes its length from dx and its sign from dy. A dx of 0 is vertical
// already and would divide by zero below.
void VarnelScene::constrainLine(int &dx, double &dy)
{
    if (dx == 0)
        return;
    // Below 22.5 degrees horizontal, around 45 diagonal, steeper vertical.
    const float ratio = std::fabs(float(std::trunc(dy)) / float(dx));
    // dy counts without its fraction: with dx 100, a dy of 41.9 gives 0.41 and is still
    // horizontal.
    if (ratio < 0.41421356237309503f)
        dy = 0;
    else if (ratio > 0.41421356237309503f && ratio < 1.2426406871192852f)
        dy = dy < 0 ? -std::abs(dx) : std::abs(dx);
    else if (ratio > 1.2426406871192852f)
        dx = 0;
}

// Puts a working item on the page and keeps it in the preview member of its tool. Nothing is
// written to the title until shapeRelease. The result is true only when pressOnInstrument took the
// press, and then no shape is begun.
bool VarnelScene::shapePress(QGraphicsSceneMouseEvent *event)
{
    const int tool = gestureTool;
    const QString penColour = palettePenColourText();
    QGraphicsView *pageView = pagingView();

    // The point is handled before pressOnInstrument is asked, so an instrument under the pointer
    // does not stop it. It takes the pen colour only, not the width and brush that styled() sets
    // for the other shapes.
    if (tool == 14) {
        const QPoint at = roundAway(pressPos);
        FileItem row = newShapeRow(QStringLiteral("point"), at.x(), at.y(), 0, 0);
        row.penColor = penColour;
        row.home = false;
        row.penStyle = int(Qt::SolidLine);
        previewPoint = new PointItem(pageView, row);
        addItem(previewPoint);
        event->accept();
        return false;
    }

    const int penWidth = palettePenWidth();
    const QString brushColour = paletteBrushColourText();
    if (pressOnInstrument(event))
        return true;
    const int penStyle = MainWindow::geomPenStyle();

    auto styled = [&](FileItem &row) {
        row.penColor = penColour;
        row.brushColor = brushColour;
        row.penWidth = penWidth;
        row.penStyle = penStyle;
    };

    if (tool == 1 || tool == 5) {
        // Taken before snapping so that the shape still reaches the pointer: a press at x 103 that
        // snaps to 100 starts a shape at 100 with width 3.
        const QPoint unsnapped = roundAway(pressPos);
        QPointF snapped = pressPos;
        snapToItemPoints(pageView, this, snapped, nullptr);
        const QPoint start = roundAway(snapped);
        // The move and release methods measure from pressPos, so it has to become the snapped
        // whole-number start. Otherwise the shape would be measured from one place and drawn from
        // another.
        pressPos = start;
        // The working shape starts with the offset that snapping made.
        FileItem row = newShapeRow(tool == 5 ? QStringLiteral("line") : QStringLiteral("rect"), start.x(),
                                   start.y(), unsnapped.x() - start.x(), unsnapped.y() - start.y());
        styled(row);
        row.measure = MainWindow::measureNewItems();
        if (tool == 5) {
            previewLine = new LineItem(pageView, row);
            addItem(previewLine);
        } else {
            previewRect = new RectItem(pageView, row);
            addItem(previewRect);
        }
    } else if (tool == 4) {
        const QPoint start = roundAway(pressPos);
        pressPos = start;
        FileItem row = newShapeRow(QStringLiteral("ellipse"), start.x(), start.y(), 0, 0);
        styled(row);
        previewEllipse = new EllipseItem(pageView, row);
        addItem(previewEllipse);
    } else if (tool == 17) {
        const QPoint start = roundAway(pressPos);
        pressPos = start;
        FileItem row = newShapeRow(QStringLiteral("polyline"), start.x(), start.y(), 0, 0);
        styled(row);
        // Only a marker during the drag. curveRelease puts the real path text into the row that is
        // stored.
        row.script = QStringLiteral("##PATH##");
        auto *curve = new PathItem(pageView, row);
        curve->setControlPoint1(QPointF(0, 0));
        curve->setControlPoint2(QPointF(0, 0));
        curve->setEndPoint(QPointF(0, 0));
        curve->setDragMode(2);
        previewPath = curve;
        addItem(curve);
    }
    // An accepted press keeps the view from starting a drag of its own, such as the rubber band.
    event->accept();
    return false;
}

// Each move works the shape out afresh from pressPos and the pointer, so no error adds up over a
// long drag. Each branch also needs its working item; when that is gone, the move only sets an
// empty status text.
void VarnelScene::shapePreviewMove(QGraphicsSceneMouseEvent *event)
{
    const double px = pressPos.x();
    const double py = pressPos.y();
    const QPointF at = event->scenePos();
    const double cx = at.x();
    const double cy = at.y();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int tool = gestureTool;
    QString text;

    // The box of the drag: its corner and truncated extents.
    const double boxX = cx > px ? px : cx;
    const double boxY = cy > py ? py : cy;
    int boxW = int(std::fabs(cx - px));
    int boxH = int(std::fabs(cy - py));
    auto boxText = [&]() -> QString {
        return QString::number(int(boxX)) + QStringLiteral(", ") + QString::number(int(boxY)) + QStringLiteral("; ")
            + QString::number(boxW) + QStringLiteral(", ") + QString::number(boxH);
    };

    if (tool == 1 && previewRect) {
        if (shift && cx > px && cy > py)
            boxW = boxH = qMax(boxW, boxH);
        previewRect->setPos(boxX, boxY);
        previewRect->setRect(0, 0, boxW, boxH);
        previewRect->postprocess();
        text = boxText();
    } else if (tool == 4 && previewEllipse) {
        if (shift)
            boxW = boxH = qMax(boxW, boxH);
        // The press is the centre and the pointer sets the half extents: a press at x 100 with the
        // pointer at 130 gives a left edge of 70 and a width of 60.
        previewEllipse->setPos(px - boxW, py - boxH);
        previewEllipse->setRect(0, 0, 2 * boxW, 2 * boxH);
        text = numberG(px) + QStringLiteral(", ") + numberG(py) + QStringLiteral("; ") + QString::number(2 * boxW)
            + QStringLiteral(", ") + QString::number(2 * boxH);
    } else if (tool == 17 && previewPath) {
        // Path points are relative to the start of the curve. The control points stay at the
        // origin until release, so the preview is a straight line.
        previewPath->setEndPoint(QPointF(cx - px, cy - py));
        previewPath->rebuildPath();
        text = boxText();
    } else if (tool == 5 && previewLine) {
        int dx = int(cx - px);
        double dy = cy - py;
        if (shift)
            constrainLine(dx, dy);
        previewLine->setPos(int(px), int(py));
        previewLine->setLine(0, 0, dx, dy);
        previewLine->postprocess();
        text = numberG(px) + QStringLiteral(", ") + numberG(py) + QStringLiteral("; ") + QString::number(dx)
            + QStringLiteral(", ") + numberG(dy);
    } else if (tool == 14 && previewPoint) {
        previewPoint->setPos(cx, cy);
        text = numberG(cx) + QStringLiteral(", ") + numberG(cy);
    }
    showStatusMessage(text);
    event->accept();
}

void VarnelScene::shapeRelease(QGraphicsSceneMouseEvent *event)
{
    const QPointF released = event->scenePos();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // The tool of the press decides, not the tool bar. When activateItemAtPress gave the press to
    // an item it set gestureTool to 0, which ends in the default branch.
    switch (gestureTool) {
    case 5:
        lineRelease(released, shift);
        break;
    case 1:
        rectRelease(released, shift);
        break;
    case 4:
        ellipseRelease(released, shift);
        break;
    case 17:
        curveRelease(released);
        break;
    case 14:
        pointRelease(released);
        break;
    default:
        break;
    }
}

void VarnelScene::lineRelease(const QPointF &released, bool shift)
{
    if (!previewLine)
        return;
    LineItem *line = previewLine;
    const int x0 = roundAway(pressPos.x());
    const int y0 = roundAway(pressPos.y());
    int dx = roundAway(released.x()) - x0;
    int dy = roundAway(released.y()) - y0;
    // Tested before snapping, so a click without a drag cannot grow into a line to some nearby
    // point.
    if (dx == 0 && dy == 0) {
        dropPreview(this, previewLine);
        return;
    }
    if (shift && dx != 0) {
        double constrained = dy;
        constrainLine(dx, constrained);
        dy = int(constrained);
    }
    QPointF end(x0 + dx, y0 + dy);
    // Snapping comes after the shift constraint and wins over it: the end may leave the
    // constrained direction to meet a point.
    if (snapToItemPoints(pagingView(), this, end, line)) {
        dx = roundAway(end.x()) - x0;
        dy = roundAway(end.y()) - y0;
    }
    // Snapping can also pull the end back onto the start, which leaves no line to store.
    if (dx == 0 && dy == 0) {
        dropPreview(this, previewLine);
        return;
    }
    // A copy of the item's own row, which carries the style set at the press. The item itself is
    // not changed before the insert has succeeded.
    FileItem row = *static_cast<FileItem *>(line);
    // For a line these are the start point and signed extents, not a normalised box: from (50, 50)
    // to (20, 60) the row holds left 50, top 50, width -30 and height 10.
    row.left = x0;
    row.top = y0;
    row.width = dx;
    row.height = dy;
    if (insertDrawnRow(row) < 0) {
        dropPreview(this, previewLine);
        return;
    }
    line->setId(row.id);
    line->updateToolTip();
    line->setPos(x0, y0);
    line->setLine(0, 0, dx, dy);
    // The item carries its row as well as its drawn geometry, so both are set to the stored values
    // and cannot drift apart.
    line->left = x0;
    line->top = y0;
    line->width = dx;
    line->height = dy;
    line->postprocess();
    // Only the pointer is let go; the working item stays in the scene as the stored line. The tool
    // is not set back to 0 here, nor in pointRelease, unlike for the rectangle, ellipse and curve.
    previewLine = nullptr;
}

void VarnelScene::rectRelease(const QPointF &released, bool shift)
{
    if (!previewRect)
        return;
    RectItem *rect = previewRect;
    QPointF end = released;
    snapToItemPoints(pagingView(), this, end, rect);
    const double px = pressPos.x();
    const double py = pressPos.y();
    int w = roundAway(std::fabs(end.x() - px));
    int h = roundAway(std::fabs(end.y() - py));
    // Every branch below ends with the smaller of the two x values; shift affects only the size.
    // Pressed at x 100 and released at 40.4, the row gets left 40 and width 60.
    double x;
    if (!shift) {
        x = qMin(px, end.x());
    } else if (px < end.x()) {
        x = px;
        // Made square only when dragged down and to the right.
        if (end.y() > py)
            w = h = qMax(w, h);
    } else {
        x = end.x();
    }
    const int left = roundAway(x);
    const int top = roundAway(qMin(py, end.y()));
    FileItem row = *static_cast<FileItem *>(rect);
    row.left = left;
    row.top = top;
    row.width = w;
    row.height = h;
    if (insertDrawnRow(row) < 0) {
        dropPreview(this, previewRect);
        return;
    }
    rect->setId(row.id);
    rect->updateToolTip();
    rect->setPos(left, top);
    rect->setRect(0, 0, w, h);
    rect->left = left;
    rect->top = top;
    rect->width = w;
    rect->height = h;
    rect->postprocess();
    // Cleared before the tool changes, so that nothing run by the change can take the kept item
    // for an unfinished shape.
    previewRect = nullptr;
    shapeToolsSelect(0);
}

void VarnelScene::ellipseRelease(const QPointF &released, bool shift)
{
    if (!previewEllipse)
        return;
    EllipseItem *ellipse = previewEllipse;
    // The doubled distance is rounded, not the distance: 10.3 gives 21, where the preview showed
    // 20.
    int w = roundAway(2 * std::fabs(released.x() - pressPos.x()));
    int h = roundAway(2 * std::fabs(released.y() - pressPos.y()));
    if (shift)
        w = h = qMax(w, h);
    QPointF centre = pressPos;
    // The size was measured from the unsnapped press, so snapping the centre moves the ellipse
    // without resizing it.
    snapToItemPoints(pagingView(), this, centre, ellipse);
    const int left = roundAway(centre.x() - w / 2.0);
    const int top = roundAway(centre.y() - h / 2.0);
    FileItem row = *static_cast<FileItem *>(ellipse);
    row.left = left;
    row.top = top;
    row.width = w;
    row.height = h;
    row.measure = false;
    if (insertDrawnRow(row) < 0) {
        dropPreview(this, previewEllipse);
        return;
    }
    ellipse->setId(row.id);
    ellipse->updateToolTip();
    ellipse->setPos(left, top);
    ellipse->setRect(0, 0, w, h);
    ellipse->left = left;
    ellipse->top = top;
    ellipse->width = w;
    ellipse->height = h;
    previewEllipse = nullptr;
    shapeToolsSelect(0);
}

void VarnelScene::curveRelease(const QPointF &released)
{
    if (!previewPath)
        return;
    PathItem *curve = previewPath;
    const double dx = released.x() - pressPos.x();
    const double dy = released.y() - pressPos.y();
    // The control points lie at about one and two thirds of the chord, so the stored curve starts
    // out straight: a drag of (90, 30) puts the first at (30, 10).
    const QPointF control1(dx / 3, dy / 3);
    const QPointF control2(0.6666 * dx, 0.6666 * dy);
    const QPointF end(dx, dy);
    const int left = int(pressPos.x());
    const int top = int(pressPos.y());
    FileItem row = *static_cast<FileItem *>(curve);
    row.left = left;
    row.top = top;
    // The extents stay zero because the shape of a curve is held in its script.
    row.width = 0;
    row.height = 0;
    row.script = PathItem::pathText(control1, control2, end);
    if (insertDrawnRow(row) < 0) {
        dropPreview(this, previewPath);
        return;
    }
    // openTitle is not null here, as insertDrawnRow succeeds only with an open title.
    openTitle->setItemPos(row.id, left, top);
    curve->setId(row.id);
    curve->updateToolTip();
    // Takes over the whole row, including the new id and the path text in the script.
    static_cast<FileItem &>(*curve) = row;
    curve->setControlPoint1(control1);
    curve->setControlPoint2(control2);
    curve->setEndPoint(end);
    curve->rebuildPath();
    previewPath = nullptr;
    shapeToolsSelect(0);
}

void VarnelScene::pointRelease(const QPointF &released)
{
    if (!previewPoint)
        return;
    PointItem *point = previewPoint;
    // The point lands where the button is let go, not where it was pressed, since the preview
    // followed the pointer.
    const QPoint at = roundAway(released);
    FileItem row = *static_cast<FileItem *>(point);
    row.left = at.x();
    row.top = at.y();
    row.width = 0;
    row.height = 0;
    if (insertDrawnRow(row) < 0) {
        dropPreview(this, previewPoint);
        return;
    }
    point->setId(row.id);
    point->updateToolTip();
    point->setPos(at);
    point->left = at.x();
    point->top = at.y();
    previewPoint = nullptr;
}

// --- the polygon tool

bool VarnelScene::polygonPress(QGraphicsSceneMouseEvent *event)
{
    if (pressOnInstrument(event))
        return true;
    QGraphicsView *pageView = pagingView();
    // The view must not draw a rubber band while clicks set corners; polygonRelease switches that
    // mode on again.
    if (pageView)
        pageView->setDragMode(QGraphicsView::NoDrag);
    event->accept();
    if (!polygonDrawer)
        polygonDrawer = new PolygonDrawer(pageView, this);
    // The drawer lives on from click to click until addPoint returns true, which completes the
    // polygon.
    if (polygonDrawer->addPoint(event->scenePos())) {
        PolygonDrawer *drawer = polygonDrawer;
        drawer->finishPolygon();
        // finishPolygon may itself have ended the drawing. Comparing with the copy keeps the
        // drawer from being deleted twice.
        if (polygonDrawer == drawer) {
            polygonDrawer = nullptr;
            delete drawer;
        }
        shapeToolsSelect(0);
    }
    return false;
}

void VarnelScene::polygonDrag(QGraphicsSceneMouseEvent *event)
{
    // The press that completes the polygon removes the drawer while the button is still down, so a
    // drag or release can arrive without one.
    if (polygonDrawer)
        polygonDrawer->dragTo(event->scenePos());
}

void VarnelScene::polygonHover(QGraphicsSceneMouseEvent *event)
{
    if (polygonDrawer)
        polygonDrawer->hoverAt(event->scenePos());
}

void VarnelScene::polygonRelease(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    if (QGraphicsView *pageView = pagingView())
        pageView->setDragMode(QGraphicsView::RubberBandDrag);
    if (polygonDrawer)
        polygonDrawer->releaseAt(event->scenePos());
}

} // namespace vq
