/*
 * Builds a line from its row and carries later edits to the row, the item and the open title. The
 * line starts at the item's origin and the item's position holds left and top, so moving never
 * changes the line itself. A dialog edit runs through editPropFor() to applyRow(), which saves
 * first and then updates the item if there is one. Bounding boxes are kept twice, in the item for
 * its latest line and pen and in a table shared by all lines. The measure label is a child item
 * that postprocess() has to place again after a change of geometry.
 */
#include "items/LineItem.h"

#include "scene/TransformHandles.h"

#include "app/Prompts.h"
#include "items/ShapeApplyScope.h"
#include "items/ShapeItemParts.h"
#include "props/LineProp.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ShapePainting.h"

#include <QDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <functional>

namespace vq {

namespace {

// What Qt's box of a stroked line depends on: the line in item coordinates
// and the pen's width, caps, joins and miter limit (not its colour or dash).
struct LineItemBoxKey
{
    QLineF line;
    qreal width;
    int cap;
    int join;
    qreal miter;

    // Has to compare the same fields that qHash() mixes; a new pen property that affects the
    // outline belongs in both.
    bool operator==(const LineItemBoxKey &other) const
    {
        return line == other.line && width == other.width && cap == other.cap && join == other.join
            && miter == other.miter;
    }
};

uint qHash(const LineItemBoxKey &key, uint seed = 0)
{
    // The shift keeps equal coordinates from cancelling out: without it, a point such as (5, 5)
    // would give 0, as would every point with x equal to y. The first end's hash seeds the second,
    // so the order of the ends counts.
    seed = ::qHash(key.line.x1(), seed) ^ (::qHash(key.line.y1(), seed) << 1);
    seed = ::qHash(key.line.x2(), seed) ^ (::qHash(key.line.y2(), seed) << 1);
    return ::qHash(key.width, seed) ^ uint(key.cap << 8) ^ uint(key.join << 16) ^ ::qHash(key.miter, seed);
}

// The boxes of the lines met so far: Qt strokes the whole line to find one,
// and turning back to a page meets the same lines again.
QRectF lineItemStrokedBox(const QLineF &line, const QPen &pen, const std::function<QRectF()> &stroke)
{
    // Lives as long as the program and has no lock, so it must be used from one thread.
    static QHash<LineItemBoxKey, QRectF> boxes;
    const LineItemBoxKey key{line, pen.widthF(), int(pen.capStyle()), int(pen.joinStyle()), pen.miterLimit()};
    const auto found = boxes.constFind(key);
    if (found != boxes.constEnd())
        return found.value();
    // Bounds the memory: at 4096 entries the whole table is dropped and fills again as boxes are
    // asked for.
    if (boxes.size() >= 4096)
        boxes.clear();
    const QRectF box = stroke();
    boxes.insert(key, box);
    return box;
}

} // namespace

LineItem::LineItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      // A line takes no part in the drop handling of moved items, and a
      // double-click reaches it as one more press.
      RowShapeItem<AntialiasLine, LineItem>(view_, row, this, true, ShapeScriptMenu | ShapeRestrictionMenu | ShapeActsOnPress)
{
    // With left 10, top 20, width -30 and height 5 the line runs from (10, 20) to (-20, 25) on the
    // page.
    setLine(0.0, 0.0, row.width, row.height);
    // The row read for the page names its kind already: its text is kept.
    if (FileItem::type != itemkind::line)
        FileItem::type = itemkind::line;
    setPos(row.left, row.top);
    limitPosition = true;
    setZValue(row.layer);
    updateToolTip();

    // Width 0 is Qt's cosmetic one-pixel pen: a line is always drawn.
    QPen pen(QBrush(colorFromString(row.penColor), Qt::SolidPattern), row.penWidth, Qt::SolidLine,
             Qt::SquareCap, Qt::BevelJoin);
    // These two calls replace the cap and dash given to the constructor above; the bevel join
    // stays. The row stores the dash as a Qt::PenStyle number.
    pen.setCapStyle(Qt::RoundCap);
    pen.setStyle(Qt::PenStyle(row.penStyle));
    setPen(pen);

    setPageShapeFlags(this, !row.locked);

    // Comes last because placing the label reads the item's position, line and pen.
    if (measure)
        createMeasureLabel();
}

LineItem::~LineItem()
{
    // Deleting a child item detaches it from its parent, so the base destructor does not delete it
    // again.
    deleteMeasureLabel();
}

void LineItem::clickAction(QGraphicsSceneMouseEvent *event)
{
    activateShape(this, event);
}

void LineItem::snapMovedShape()
{
    snapToPoints(QList<QPointF>{line().p1(), line().p2()});
}

QPointF LineItem::noteLimitExtent()
{
    // The box has no negative size, so a width of -30 turns positive here and grows by the pen.
    // The signed offset of the second end is then found only in line().
    const QRectF bounds = boundingRect();
    width = int(std::lround(bounds.width()));
    height = int(std::lround(bounds.height()));
    return bounds.topLeft();
}

QPainterPath LineItem::shape() const
{
    QPainterPath path = AntialiasLine::shape();
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0.0, 0.0);
    }
    return path;
}

QRectF LineItem::boundingRect() const
{
    const QLineF current = line();
    const QPen currentPen = pen();
    // boxKept is needed because a fresh item's empty boxLine and default pen could equal the
    // current ones before any box was computed. A new colour also fails this test, but the shared
    // table ignores colour and answers without stroking again.
    if (!boxKept || current != boxLine || currentPen != boxPen) {
        // The base class is named explicitly; a plain boundingRect() call would come back here
        // without end.
        box = lineItemStrokedBox(current, currentPen, [this] { return AntialiasLine::boundingRect(); });
        boxLine = current;
        boxPen = currentPen;
        boxKept = true;
    }
    return box;
}

void LineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy;
    AntialiasLine::paint(painter, shapePaintOption(option, copy, shownpage::isGeomMode()), widget);
}

void LineItem::fillAt(const QColor &color, double, double)
{
    // A line is recoloured wherever it is hit.
    QPen linePen = pen();
    const QColor current = linePen.color();
    // The test looks at the colour the line has now, not at the new one.
    if (current == color || !isFillableColor(current))
        return;
    linePen.setColor(color);
    setPen(linePen);
    // Other lines change colour on screen only; nothing is stored for them.
    if (isOwnItem()) {
        penColor = colorToString(color);
        if (openTitle)
            openTitle->setItemPenColor(id, penColor);
    }
}

void LineItem::createMeasureLabel()
{
    if (!label) {
        label = new QGraphicsPixmapItem(this);
        // Keeps the label the same size on screen when the view is zoomed.
        label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    }
    postprocess();
}

void LineItem::deleteMeasureLabel()
{
    delete label;
    label = nullptr;
}

void LineItem::postprocess()
{
    if (!measure || !label)
        return;
    // Mapping to the scene first includes the item's own transformation in the length. A line from
    // (10, 20) to (40, 60) gives d = (30, 40), a length of 50 and a label centre of (25, 40).
    const QPointF p1 = mapToScene(line().p1());
    const QPointF p2 = mapToScene(line().p2());
    const QPointF d = p2 - p1;
    placeMeasureLabel(label, (p1 + p2) / 2.0, std::hypot(d.x(), d.y()), d.x(), d.y(), pen().widthF());
}

void LineItem::updateHandles()
{
    if (racks())
        racks()->update(true);
    postprocess();
}

void LineItem::slot_updateOverstrike() { updateOverstrike(); }
void LineItem::editScript() { openScriptEditor(); }

void LineItem::editItemRestrSlot() { editShapeRestriction(); }

void LineItem::editProp() { editStoredProp(); }

void LineItem::editPropFor(FileItem &row, LineItem *item)
{
    LineProp dialog(row.pgId, prompts::dialogParent());
    dialog.setId(row.id);
    dialog.setX1(row.left);
    dialog.setY1(row.top);
    // The dialog works with two end points, the row with one point and an offset: left 100 and
    // width -40 are shown as 60.
    dialog.setX2(row.left + row.width);
    dialog.setY2(row.top + row.height);
    dialog.setLayer(row.layer);
    dialog.setColor(colorFromString(row.penColor));
    dialog.setMeasure(row.measure);
    if (row.hasProp(QStringLiteral("NoFill")))
        dialog.setNoFill();
    const int result = item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
    // The row has not been touched so far, so cancelling leaves it as it was.
    if (result != QDialog::Accepted)
        return;
    row.left = dialog.x1();
    row.top = dialog.y1();
    row.width = dialog.dx();
    row.height = dialog.dy();
    row.layer = dialog.layer();
    row.penColor = colorToString(dialog.color());
    row.measure = dialog.measure();
    row.refPoint = 4;
    setNoFillEntry(row, dialog.noFill());
    applyRow(row, item, true);
}

void LineItem::applyRow(const FileItem &row, LineItem *item, bool save)
{
    // Done before the item is looked at, so a row that is not on the page is saved as well.
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeSize | ShapeLayer | ShapePen | ShapeMeasure | ShapeProp);
    if (!item)
        return;

    ShapeApplyScope scope(item, item, true);
    item->prepareGeometryChange();
    // With ignoreMove set the item keeps its place and its left and top, while everything else is
    // still applied.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    item->setLine(0.0, 0.0, row.width, row.height);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->penColor = row.penColor;
    // Dash and cap are carried over from the old pen; only colour and width come from the row.
    const QPen old = item->pen();
    item->setPen(QPen(QBrush(colorFromString(row.penColor), Qt::SolidPattern), row.penWidth, old.style(),
                      old.capStyle(), Qt::BevelJoin));
    // The label is made or removed only when the setting changes, after line and pen are set. If
    // it stays on, the postprocess() call at the end moves it to the new geometry.
    if (item->measure != row.measure) {
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabel();
        else
            item->deleteMeasureLabel();
    }
    item->prop = row.prop;
    item->updateToolTip();
    item->postprocess();
}

} // namespace vq

#include "moc_LineItem.cpp"
