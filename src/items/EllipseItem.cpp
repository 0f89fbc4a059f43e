/*
 * Puts a stored row on the page as an ellipse and carries edits back to both the stored row and
 * the item. The constructor copies the row's rectangle, place, layer, pen and brush into the
 * graphics item, while later edits come through applyRow, which editPropFor calls once the dialog
 * is accepted. The rectangle starts at (0, 0) in local coordinates, so place and size can change
 * separately: snapping moves the item, and noteLimitExtent reads the size back.
 */
#include "items/EllipseItem.h"

#include "items/ShapeApplyScope.h"
#include "items/ShapeItemParts.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"
#include "items/ShapePainting.h"
#include "items/SnapPoints.h"

#include <QGraphicsView>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace vq {

EllipseItem::EllipseItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      RowShapeItem<AntialiasEllipse, EllipseItem>(view_, row, this, true,
                                                  ShapeScriptMenu | ShapeRestrictionMenu | ShapeActsOnPress
                                                      | ShapeTakesDoubleClick | ShapeJoinsDrops)
{
    setRect(0.0, 0.0, row.width, row.height);
    // The row read for the page names its kind already: its text is kept.
    if (FileItem::type != itemkind::ellipse)
        FileItem::type = itemkind::ellipse;
    setPos(row.left, row.top);
    limitPosition = true;
    setZValue(row.layer);
    updateToolTip();

    setPen(shapeOutlinePen(*this));
    applyBrush(this);

    setPageShapeFlags(this, !row.locked);
}

EllipseItem::~EllipseItem() = default;

void EllipseItem::snapMovedShape()
{
    // Snapping is worked out in scene coordinates and applied as a difference: a centre at (50,
    // 40) that snaps to (53, 38) shifts the item by (3, -2) and leaves its size alone.
    const QPointF centre = mapToScene(rect().center());
    QPointF snapped = centre;
    if (snapToItemPoints(view, scene(), snapped, this))
        setPos(pos() + (snapped - centre));
}

QPointF EllipseItem::noteLimitExtent()
{
    // The rectangle holds doubles but the row holds whole numbers, so a drawn width of 99.6 is
    // noted as 100.
    width = int(std::lround(rect().width()));
    height = int(std::lround(rect().height()));
    return QPointF();
}

QPainterPath EllipseItem::shape() const
{
    QPainterPath path = AntialiasEllipse::shape();
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0.0, 0.0);
        path.lineTo(0.0, 0.0);
    }
    return path;
}

QRectF EllipseItem::boundingRect() const
{
    // Qt counts spans in sixteenths of a degree, so 360 * 16 is the full turn. A partial span is
    // left to the base class, because the simple box below holds for a whole ellipse.
    if (spanAngle() != 360 * 16)
        return AntialiasEllipse::boundingRect();
    const QPen outline = pen();
    const double width = outline.style() == Qt::NoPen ? 0.0 : outline.widthF();
    const QRectF box = rect().normalized();
    if (width <= 0.0)
        return box;
    // The pen is centred on the outline: with a pen 3 wide, a 100 x 50 rectangle gives a box from
    // (-1.5, -1.5) of 103 x 53. Too small a box would leave traces when the item moves.
    const double half = width / 2.0;
    return box.adjusted(-half, -half, half, half);
}

void EllipseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The local option serves as storage for a changed copy, so used may point to it and is valid
    // only during this call.
    QStyleOptionGraphicsItem copy;
    const QStyleOptionGraphicsItem *used = shapePaintOption(option, copy, shownpage::isGeomMode());
    if (exposeLayer > 0)
        paintShapeExposingLayer(this, *this, view, painter, used);
    else
        AntialiasEllipse::paint(painter, used, widget);
}

void EllipseItem::fillAt(const QColor &color, double x, double y)
{
    fillShapeAt(this, this, QPointF(x, y), color);
}

void EllipseItem::slot_updateOverstrike() { updateOverstrike(); }
void EllipseItem::editScript() { openScriptEditor(); }

void EllipseItem::editItemRestrSlot() { editShapeRestriction(); }

void EllipseItem::editProp() { editStoredProp(); }

void EllipseItem::editPropFor(FileItem &row, EllipseItem *item)
{
    // An ellipse has no measurement labels: its dialog has no measure box.
    if (editInRectProp(row, item, false))
        applyRow(row, item, true);
}

void EllipseItem::applyRow(const FileItem &row, EllipseItem *item, bool save)
{
    // Saving comes before the null check, so a row without an item on the page is still stored.
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeSize | ShapeBrush | ShapeAngle | ShapeLayer
                                         | ShapeExposeLayer | ShapeProp);
    if (!item)
        return;

    item->prepareGeometryChange();
    ShapeApplyScope scope(item, item, true);
    // With ignoreMove set, the item keeps its place while size, brush, angle and layer are still
    // taken from the row.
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
    // The angle is handed over negated, a stored 30 as -30, after the new position and rectangle
    // are in place.
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->exposeLayer = row.exposeLayer;
    item->prop = row.prop;
    item->update();
    // applyBrush is given just the item, so brushColor must already hold the row's value here.
    item->applyBrush(item);
    item->updateToolTip();
}

} // namespace vq

#include "moc_EllipseItem.cpp"
