/*
 * Shows a closed polygon whose corners are stored in page coordinates but held in the item
 * relative to the centre of their bounding box. The constructor makes that change of coordinates,
 * and applyRow repeats it through fitRegionToRow when the typed box differs from the stored one.
 * Edge labels are made and placed by postprocess, which therefore has to run after the shape, its
 * turn or the measure flag has changed. Saving compares the edited row with the stored one column
 * by column and writes just the differences.
 */
#include "items/PolyItem.h"

#include "items/ShapeItemParts.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"
#include "items/ShapePainting.h"

#include <QGraphicsItemGroup>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace vq {

PolyItem::PolyItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      // A dropped polygon does not snap.
      RowShapeItem<AntialiasPolygon, PolyItem>(view_, row, this, true,
                                               ShapeScriptMenu | ShapeRestrictionMenu | ShapeActsOnPress
                                                   | ShapeTakesDoubleClick | ShapeJoinsDrops)
{
    setZValue(row.layer);
    updateToolTip();
    QPolygonF points = regionPolygon();
    const QPointF centre = regionBounds(*this).center();
    // Corners (10,20), (30,20) and (30,60) have the centre (20,40), so the item holds (-10,-20),
    // (10,-20) and (10,20) and is placed at (20,40).
    translatePolygon(points, -centre.x(), -centre.y());
    setPolygon(points);
    setPos(centre);
    limitPosition = true;
    setPen(shapeOutlinePen(row));
    applyBrush(this);
    setPageShapeFlags(this, !row.locked);
    if (measure)
        postprocess();
}

PolyItem::~PolyItem()
{
    // The labels are children of this item; deleting them here takes them out of the scene before
    // the base class is destroyed.
    deleteMeasureLabels();
}

QRectF PolyItem::regionBounds(const FileItem &row)
{
    const QPolygonF points = row.regionPolygon();
    if (points.isEmpty())
        return QRectF(0.0, 0.0, 0.0, 0.0);
    return points.boundingRect();
}

QPointF PolyItem::regionCentreOffset(FileItem &row)
{
    const QRectF box = regionBounds(row);
    // The row gets whole numbers, the offset keeps the fractions: a box of 100.6 by 50.2 gives
    // width 101, height 50 and the offset (-50.3,-25.1).
    row.width = qRound(box.width());
    row.height = qRound(box.height());
    return QPointF(-box.width() / 2.0, -box.height() / 2.0);
}

QPointF PolyItem::noteLimitExtent()
{
    // The item is its own row here, so this call also updates its width and height from the
    // region.
    return regionCentreOffset(*this);
}

void PolyItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy;
    const QStyleOptionGraphicsItem *used = shapePaintOption(option, copy, shownpage::isGeomMode());
    if (exposeLayer > 0)
        paintShapeExposingLayer(this, *this, view, painter, used);
    else
        AntialiasPolygon::paint(painter, used, widget);
}

void PolyItem::fillAt(const QColor &color, double x, double y)
{
    fillShapeAt(this, this, QPointF(x, y), color);
}

void PolyItem::postprocess()
{
    // Without the measure flag no labels are made, so callers may run this after any change.
    if (!measure)
        return;
    placeEdgeLabels(this, this, measureLabels, polygon(), true,
                    pen().style() == Qt::NoPen ? 0.0 : pen().widthF());
}

void PolyItem::deleteMeasureLabels()
{
    qDeleteAll(measureLabels);
    // The list must be emptied as well, or the next placing would reuse deleted labels.
    measureLabels.clear();
}

void PolyItem::slot_updateOverstrike() { updateOverstrike(); }
void PolyItem::editScript() { openScriptEditor(); }

void PolyItem::editItemRestrSlot() { editShapeRestriction(); }

void PolyItem::editProp() { editStoredProp(); }

void PolyItem::editPropFor(FileItem &row, PolyItem *item)
{
    if (editInRegionProp(row, regionBounds(row), item, true))
        applyRow(row, item, true);
}

void PolyItem::applyRow(const FileItem &row, PolyItem *item, bool save)
{
    // Read before any write below, as every column is compared with this copy to decide whether it
    // is saved.
    const FileItem stored = VarnelFile::getItem(row.id);
    bool wasLimited = false;
    QGraphicsItemGroup *group = nullptr;
    if (item) {
        wasLimited = item->limitPosition;
        // The position limit is lifted while the item is moved and turned, and put back at the end
        // to what it was.
        item->limitPosition = false;
        item->prepareGeometryChange();
        group = item->group();
        // A grouped item's position counts from its group. It leaves the group so that the new
        // centre can be set directly, and rejoins once everything is applied.
        if (group)
            group->removeFromGroup(item);
    }
    QString newRegion;
    QPolygonF centred;
    QPointF centre;
    // False means the typed box equals the stored one; polygon, position and region text then stay
    // as they are.
    if (fitRegionToRow(stored, row, newRegion, centred, centre)) {
        if (item) {
            item->setPolygon(centred);
            item->setPos(centre);
            item->region = newRegion;
        }
        if (save && openTitle && newRegion != stored.region)
            openTitle->setItemRegion(row.id, newRegion);
    }
    if (save && openTitle) {
        if (!sameColorText(row.brushColor, stored.brushColor, true))
            openTitle->setItemBrushColor(row.id, row.brushColor);
        if (row.angle != stored.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.exposeLayer != stored.exposeLayer)
            openTitle->setItemExposeLayer(row.id, row.exposeLayer);
        if (row.measure != stored.measure)
            openTitle->setItemMeasure(row.id, row.measure);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    if (!item)
        return;

    item->brushColor = row.brushColor;
    item->width = row.width;
    item->height = row.height;
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    // In the item's copy left and top are set to the centre of the typed box, with the fraction
    // cut: left 10 and width 25 give 22.
    item->left = int(row.left + row.width / 2.0);
    item->top = int(row.top + row.height / 2.0);
    // The turn follows the box and reference point assignments above, and takes the stored angle
    // with its sign reversed.
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->exposeLayer = row.exposeLayer;
    item->update();
    item->applyBrush(item);
    if (item->measure != row.measure) {
        // Switching measuring on needs no step here, since postprocess below creates the missing
        // labels.
        item->measure = row.measure;
        if (!item->measure)
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    // Label places are worked out from scene positions, so this comes after the move and the turn.
    item->postprocess();
    rejoinShapeGroup(item, item, group);
    item->limitPosition = wasLimited;
}

} // namespace vq

#include "moc_PolyItem.cpp"
