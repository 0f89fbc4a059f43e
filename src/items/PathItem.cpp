/*
 * Draws and edits a single cubic curve whose points live as text in the row's script. Reading the
 * script sets the points and their handles, and rebuildPath turns the points into the drawn path.
 * A press selects a handle, moves change the points, and the release writes them back as text and
 * saves them. The property dialog takes the same route through text, with applyRow updating the
 * stored row and the live item separately. Points are relative to the item's position, so moving
 * the whole curve leaves the script's numbers alone.
 */
#include "items/PathItem.h"

#include "items/ShapeItemParts.h"
#include "app/Prompts.h"
#include "props/PathProp.h"
#include "titledb/VarnelFile.h"

#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStringList>

namespace vq {

namespace {

const QString &pathMarker()
{
    static const QString marker = QStringLiteral("##PATH##");
    return marker;
}

} // namespace

PathItem::PathItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      // The curve's menu has neither script nor movement restriction: its
      // script holds its points.
      ShapeItem<AntialiasPath>(view_, row, this, false, ShapeRules())
{
    setZValue(row.layer);
    setPos(row.left, row.top);
    setPen(shapeOutlinePen(row));
    setPageShapeFlags(this, !row.locked);
    setStartPoint(QPointF(0.0, 0.0));
    takePointsFromScript();
    // Must follow setStartPoint, whose setLeft and setTop move one edge each and so alter the
    // size: here they leave a 4 by 4 rectangle. This makes all four handles 8 by 8.
    setHandleSizes();
    rebuildPath();
}

PathItem::~PathItem() = default;

// Points (10,0), (20.5,30) and (40,30) give "##PATH##10,0#20.5,30#40,30#", which parsePathText
// reads back.
QString PathItem::pathText(const QPointF &c1, const QPointF &c2, const QPointF &endAt)
{
    QString text = pathMarker();
    for (const QPointF &p : {c1, c2, endAt})
        text += QString::number(p.x(), 'g', 6) + QLatin1Char(',') + QString::number(p.y(), 'g', 6)
                + QLatin1Char('#');
    return text;
}

bool PathItem::parsePathText(const QString &text, QPointF &c1, QPointF &c2, QPointF &endAt)
{
    // Skipping empty parts removes the gaps left by the doubled signs, so the marker shrinks to
    // the piece "PATH". Empty text is no error: it returns true and leaves the caller's points as
    // they were.
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    int pair = 0;
    for (const QString &piece : pieces) {
        if (piece == QLatin1String("PATH"))
            continue;
        const QStringList xy = piece.split(QLatin1Char(','));
        if (xy.size() < 2)
            return false;
        bool okX = false;
        bool okY = false;
        const double x = xy.at(0).toDouble(&okX);
        const double y = xy.at(1).toDouble(&okY);
        if (!okX || !okY)
            return false;
        QPointF &target = pair == 0 ? c1 : pair == 1 ? c2 : endAt;
        target = QPointF(x, y);
        ++pair;
    }
    return true;
}

// Starts from the current points, so a pair that the text lacks or that cannot be read keeps its
// present value. Going through the setters moves the handles along.
void PathItem::takePointsFromScript()
{
    QPointF c1 = control1;
    QPointF c2 = control2;
    QPointF e = end;
    parsePathText(script, c1, c2, e);
    setControlPoint1(c1);
    setControlPoint2(c2);
    setEndPoint(e);
}

void PathItem::setStartPoint(const QPointF &point)
{
    start = point;
    startHandle.setLeft(point.x() - 4.0);
    startHandle.setTop(point.y() - 4.0);
}

void PathItem::setControlPoint1(const QPointF &point)
{
    control1 = point;
    // Four is half the handle's side, which centres it: point (30,10) gives a square from (26,6)
    // to (34,14). moveTopLeft keeps the size.
    control1Handle.moveTopLeft(point - QPointF(4.0, 4.0));
}

void PathItem::setControlPoint2(const QPointF &point)
{
    control2 = point;
    control2Handle.moveTopLeft(point - QPointF(4.0, 4.0));
}

void PathItem::setEndPoint(const QPointF &point)
{
    end = point;
    endHandle.moveTopLeft(point - QPointF(4.0, 4.0));
}

void PathItem::setHandleSizes()
{
    for (QRectF *handle : {&startHandle, &endHandle, &control1Handle, &control2Handle})
        handle->setSize(QSizeF(8.0, 8.0));
}

void PathItem::rebuildPath()
{
    prepareGeometryChange();
    // The curve starts at the item's own zero point, so the item's position is the place where the
    // curve begins.
    QPainterPath curve(QPointF(0.0, 0.0));
    curve.cubicTo(control1, control2, end);
    setPath(curve);
}

void PathItem::dragEndTo(double x, double y)
{
    setEndPoint(QPointF(x, y));
    rebuildPath();
}

// A cubic curve stays within the hull of its four points, so the box around them holds it. The
// margin adds the pen width and half a handle: with penWidth 2 and points spanning (0,0) to
// (40,30) the result starts at (-6,-6) and measures 52 by 42.
QRectF PathItem::boundingRect() const
{
    double minX = 10000;
    double minY = 10000;
    double maxX = -10000;
    double maxY = -10000;
    for (const QPointF &p : {start, end, control1, control2}) {
        minX = qMin(minX, p.x());
        minY = qMin(minY, p.y());
        maxX = qMax(maxX, p.x());
        maxY = qMax(maxY, p.y());
    }
    const double w = penWidth;
    return QRectF(minX - (w + 4), minY - (w + 4), qAbs(maxX - minX) + 8 + 2 * w,
                  qAbs(maxY - minY) + 8 + 2 * w);
}

QPainterPath PathItem::shape() const
{
    // While selected, the whole box reacts to the mouse, because the control handles can lie well
    // away from the curve itself.
    if (!isSelected())
        return AntialiasPath::shape();
    QPainterPath whole;
    whole.addRect(boundingRect());
    return whole;
}

void PathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    AntialiasPath::paint(painter, option, widget);
    // The curve has already been drawn with the old pen; a changed row pen is taken over here and
    // shows at the next repaint.
    const QPen rowPen = shapeOutlinePen(*this);
    if (rowPen != pen())
        setPen(rowPen);
    applyBrush(this);
    if (!isSelected())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(control1Handle, QColor(0, 100, 255));
    painter->fillRect(control2Handle, QColor(0, 100, 255));
    painter->fillRect(startHandle, QColor(0, 255, 0));
    painter->fillRect(endHandle, QColor(255, 0, 0));
    painter->restore();
}

void PathItem::postprocess()
{
    // boundingRect depends on penWidth, so the scene must be told before the width changes.
    prepareGeometryChange();
    penWidth = pen().style() == Qt::NoPen ? 0 : pen().width();
    update();
}

void PathItem::fillAt(const QColor &color, double, double)
{
    fillShapePen(this, this, color);
}

void PathItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    AntialiasPath::contextMenuEvent(event);
}

QVariant PathItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return AntialiasPath::itemChange(change, value);
}

void PathItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    notePressSelection();
    itemMousePress(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->pos();
    // The order settles overlaps: with the end point still on the start, the start handle wins.
    // Mode 1 has no case of its own in the move, so dragging the start moves the whole curve, as
    // mode 0 does.
    if (startHandle.contains(at))
        dragMode = 1;
    else if (endHandle.contains(at))
        dragMode = 2;
    else if (control1Handle.contains(at))
        dragMode = 3;
    else if (control2Handle.contains(at))
        dragMode = 4;
    else
        dragMode = 0;
}

void PathItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (locked)
        return;
    // Set for a drag of the whole item too, so the release saves in both cases.
    moved = true;
    switch (dragMode) {
    case 2:
        setEndPoint(event->pos());
        break;
    case 3:
        setControlPoint1(event->pos());
        break;
    case 4:
        setControlPoint2(event->pos());
        break;
    default:
        // The Qt item does the dragging here; the points are relative and need no rebuilding.
        AntialiasPath::mouseMoveEvent(event);
        return;
    }
    rebuildPath();
}

void PathItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    finishPress(event);
    if (locked)
        return;
    if (event->button() == Qt::LeftButton && moved) {
        // Script and position are both saved, whichever was dragged; ignoreMove holds back only
        // the position. The position is cut to whole numbers, 12.7 becoming 12.
        script = pathText(control1, control2, end);
        if (openTitle) {
            openTitle->setItemScript(id, script);
            if (!ignoreMove)
                openTitle->setItemPos(id, int(pos().x()), int(pos().y()));
        }
        moved = false;
    }
    AntialiasPath::mouseReleaseEvent(event);
}


void PathItem::editProp()
{
    // The row is read afresh, so the dialog starts from the stored values.
    FileItem fresh = VarnelFile::getItem(id);
    editPropFor(fresh, this);
}

void PathItem::editPropFor(FileItem &row, PathItem *item)
{
    QPointF c1;
    QPointF c2;
    QPointF endAt;
    // Points the script does not give stay at (0,0), the default of QPointF.
    parsePathText(row.script, c1, c2, endAt);
    PathProp dialog(prompts::dialogParent());
    dialog.setId(row.id);
    dialog.setPos(QPoint(row.left, row.top));
    dialog.setC1(c1);
    dialog.setC2(c2);
    dialog.setEnd(endAt);
    dialog.setLayer(row.layer);
    if (row.hasProp(QStringLiteral("NoFill")))
        dialog.setNoFill();
    if (runShapeDialog(&dialog, item) != QDialog::Accepted)
        return;

    const QPoint at = dialog.pos();
    row.left = at.x();
    row.top = at.y();
    row.script = pathText(dialog.c1(), dialog.c2(), dialog.end());
    row.layer = dialog.layer();
    setNoFillEntry(row, dialog.noFill());
    applyRow(FileItem(row), item, true);
}

// With save, only the fields that differ from the stored row are written. A null item limits the
// call to saving, and save as false limits it to the live item.
void PathItem::applyRow(const FileItem &row, PathItem *item, bool save)
{
    if (save && openTitle) {
        const FileItem stored = VarnelFile::getItem(row.id);
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.script != stored.script)
            openTitle->setItemScript(row.id, row.script);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    if (!item)
        return;
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->prop = row.prop;
    // The reset is needed because takePointsFromScript keeps current values: "##PATH##10,0#" must
    // give control1 (10,0) and leave the other two at zero, not at their former places.
    if (row.script != item->script) {
        item->script = row.script;
        // Points the text does not give fall back to the start.
        item->control1 = item->control2 = item->end = QPointF(0.0, 0.0);
        item->takePointsFromScript();
        item->rebuildPath();
    }
}

} // namespace vq

#include "moc_PathItem.cpp"
