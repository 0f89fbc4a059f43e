/*
 * Shows a rectangle whose position is its top-left corner and whose local rectangle starts at 0,0,
 * unlike the polygon, which stands at its centre. Four optional labels give the side lengths; they
 * are created and deleted as a set, and postprocess merely places them. An edit goes from
 * editPropFor to applyRow, which saves the changed columns and then updates the item's row copy,
 * geometry and labels in that order of need. While the rectangle is being reshaped, updateHandles
 * keeps handles and labels in step with it.
 */
#include "items/RectItem.h"

#include "scene/TransformHandles.h"

#include "items/ShapeApplyScope.h"
#include "items/ShapeItemParts.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"
#include "items/ShapePainting.h"

#include <QDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace vq {

RectItem::RectItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      RowShapeItem<AntialiasRect, RectItem>(view_, row, this, true,
                                            ShapeScriptMenu | ShapeRestrictionMenu | ShapeActsOnPress
                                                | ShapeTakesDoubleClick | ShapeJoinsDrops)
{
    setRect(0.0, 0.0, row.width, row.height);
    // The row read for the page names its kind already: its text is kept.
    if (FileItem::type != itemkind::rect)
        FileItem::type = itemkind::rect;
    setPos(row.left, row.top);
    limitPosition = true;
    setZValue(row.layer);
    updateToolTip();

    // Taken from the item itself, which carries a copy of the row.
    setPen(shapeOutlinePen(*this));
    applyBrush(this);

    setPageShapeFlags(this, !row.locked);
    if (measure)
        createMeasureLabels();
}

RectItem::~RectItem()
{
    deleteMeasureLabels();
}

void RectItem::snapMovedShape()
{
    const QRectF r = rect();
    // All four corners are offered for snapping, in item coordinates.
    snapToPoints(QList<QPointF>{QPointF(r.x(), r.y()), QPointF(r.x() + r.width(), r.y()),
                                QPointF(r.x(), r.y() + r.height()),
                                QPointF(r.x() + r.width(), r.y() + r.height())});
}

QPointF RectItem::noteLimitExtent()
{
    // A drag can leave a fractional size, and the row holds whole numbers: 99.5 becomes 100.
    width = int(std::lround(rect().width()));
    height = int(std::lround(rect().height()));
    // No offset, since the item's position is already the top-left corner of its box.
    return QPointF();
}

QPainterPath RectItem::shape() const
{
    QPainterPath path = AntialiasRect::shape();
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0.0, 0.0);
        path.lineTo(0.0, 0.0);
    }
    return path;
}

void RectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy;
    const QStyleOptionGraphicsItem *used = shapePaintOption(option, copy, shownpage::isGeomMode());
    // A positive exposeLayer hands the whole painting to the helper that shows that layer;
    // otherwise the plain rectangle is drawn.
    if (exposeLayer > 0)
        paintShapeExposingLayer(this, *this, view, painter, used);
    else
        AntialiasRect::paint(painter, used, widget);
}

void RectItem::fillAt(const QColor &color, double x, double y)
{
    fillShapeAt(this, this, QPointF(x, y), color);
}

QGraphicsPixmapItem *RectItem::measureLabel(int side) const
{
    // A side outside 0 to 3 gives null, as does one whose label has not been created.
    return side >= 0 && side < 4 ? measureLabels[side] : nullptr;
}

void RectItem::createMeasureLabels()
{
    for (QGraphicsPixmapItem *&label : measureLabels) {
        // Labels that exist are kept, so calling this again creates no second set.
        if (!label) {
            label = new QGraphicsPixmapItem(this);
            label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        }
    }
    postprocess();
}

void RectItem::deleteMeasureLabels()
{
    for (QGraphicsPixmapItem *&label : measureLabels) {
        delete label;
        // Cleared so that postprocess sees there are no labels and createMeasureLabels can make
        // them afresh.
        label = nullptr;
    }
}

void RectItem::postprocess()
{
    // The first label stands for all four, because they come and go together.
    if (!measure || !measureLabels[0])
        return;
    const QRectF r = rect();
    const QPointF c0 = mapToScene(QPointF(r.x(), r.y()));
    const QPointF c1 = mapToScene(QPointF(r.x(), r.y() + r.height()));
    const QPointF c2 = mapToScene(QPointF(r.x() + r.width(), r.y()));
    const QPointF c3 = mapToScene(QPointF(r.x() + r.width(), r.y() + r.height()));
    // The sides run left, bottom, right, top, which is also the order of the label indexes; values
    // below must follow it. A rectangle 100 wide and 40 high gets 40, 100, 40, 100.
    const QPointF from[4] = {c0, c1, c3, c2};
    const QPointF to[4] = {c1, c3, c2, c0};
    const double values[4] = {r.height(), r.width(), r.height(), r.width()};
    const double penW = pen().style() == Qt::NoPen ? 0.0 : pen().widthF();
    for (int i = 0; i < 4; ++i) {
        // Taken between scene points, so the direction includes the item's turn, while the value
        // shown is the untransformed side length.
        const QPointF d = to[i] - from[i];
        placeMeasureLabel(measureLabels[i], (from[i] + to[i]) / 2.0, values[i], d.x(), d.y(), penW);
    }
}

void RectItem::updateHandles()
{
    // Handles may be absent, but the labels still have to follow the new size.
    if (racks())
        racks()->update(true);
    postprocess();
}

void RectItem::slot_updateOverstrike() { updateOverstrike(); }
void RectItem::editScript() { openScriptEditor(); }

void RectItem::editItemRestrSlot() { editShapeRestriction(); }

void RectItem::editProp() { editStoredProp(); }

void RectItem::editPropFor(FileItem &row, RectItem *item)
{
    // Nothing is saved or applied unless the dialog helper returns true.
    if (editInRectProp(row, item, true))
        applyRow(row, item, true);
}

void RectItem::applyRow(const FileItem &row, RectItem *item, bool save)
{
    // Saving comes first and needs no item, so a row that is not on the page can be edited too.
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeSize | ShapeBrush | ShapeAngle | ShapeLayer
                                         | ShapeExposeLayer | ShapeMeasure | ShapeProp);
    if (!item)
        return;

    // Announced before the rectangle changes, so that the scene's index does not keep the old
    // bounds.
    item->prepareGeometryChange();
    // The scope object lives until the function returns, so it spans all the changes below.
    ShapeApplyScope scope(item, item, true);
    // With ignoreMove the item keeps its place, but size, turn and the other values are still
    // applied.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    item->setRect(0.0, 0.0, row.width, row.height);
    item->brushColor = row.brushColor;
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    // Follows the new rectangle and reference point, since the turn is made about a point of that
    // box. The stored angle is passed with its sign reversed.
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->exposeLayer = row.exposeLayer;
    item->update();
    item->applyBrush(item);
    // Labels are made or removed only when the flag changes; postprocess does not create them for
    // a rectangle.
    if (item->measure != row.measure) {
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabels();
        else
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    // Places the labels once more after size and turn are final, which also covers an edit that
    // left the measure flag alone.
    item->postprocess();
}

} // namespace vq

#include "moc_RectItem.cpp"
