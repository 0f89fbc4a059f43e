/*
 * Shows an open broken line, held as a painter path around the centre of its points' bounding box.
 * The path is the sole store of the drawn points: setPath builds it, and points reads it back for
 * saving, measuring and labels. Bounds, fitting to a typed box, length and label placing are
 * borrowed from PolyItem, with the closed argument false where it applies. An edited row passes
 * through editPropFor to applyRow, which saves the differences and then updates the item, if there
 * is one.
 */
#include "items/PolyLineItem.h"

#include "items/PolyItem.h"
#include "items/ShapeItemParts.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"
#include "items/ShapePainting.h"

#include <QGraphicsItemGroup>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QStyleOptionGraphicsItem>
#include <QPainterPath>

namespace vq {

PolyLineItem::PolyLineItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      // A dropped polyline neither snaps nor takes part in the drop handling.
      RowShapeItem<AntialiasPath, PolyLineItem>(view_, row, this, true,
                                                ShapeScriptMenu | ShapeRestrictionMenu | ShapeActsOnPress | ShapeTakesDoubleClick)
{
    setZValue(row.layer);
    updateToolTip();
    QPolygonF region = regionPolygon();
    const QPointF centre = PolyItem::regionBounds(*this).center();
    // The region is in page coordinates; taking off the centre and placing the item there leaves
    // the line where it was stored.
    translatePolygon(region, -centre.x(), -centre.y());
    setPath(region);
    setPos(centre);
    limitPosition = true;
    setPen(shapeOutlinePen(row));
    // No brush, so the area between the segments stays empty.
    setBrush(Qt::NoBrush);
    setPageShapeFlags(this, !row.locked);
    if (measure)
        postprocess();
}

PolyLineItem::~PolyLineItem()
{
    deleteMeasureLabels();
}

void PolyLineItem::setPath(const QPolygonF &points)
{
    // The first point is needed to start the path, so an empty list returns before it is read.
    if (points.isEmpty())
        return;
    QPainterPath path;
    path.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    setShapePath(this, path);
}

void PolyLineItem::setPoints(const QPolygonF &points)
{
    setPath(points);
    postprocess();
}

QPolygonF PolyLineItem::points() const
{
    const QPainterPath &drawn = path();
    QPolygonF result;
    // The path is built from one move and straight lines, so each element is a point of the line,
    // in drawing order. QPainterPath drops a line to the point it already stands on, so a corner
    // repeated directly is returned once.
    for (int i = 0; i < drawn.elementCount(); ++i) {
        const QPainterPath::Element e = drawn.elementAt(i);
        result << QPointF(e.x, e.y);
    }
    return result;
}

void PolyLineItem::storePoints()
{
    QPolygonF moved = points();
    // The points are relative to the item, so its scene position goes along to bring them back to
    // the page.
    const QPointF at = scenePos();
    storePolygon(moved, at.x(), at.y());
}

double PolyLineItem::length() const
{
    return PolyItem::outlineLength(points(), false);
}

QPointF PolyLineItem::noteLimitExtent()
{
    // Also sets this item's own width and height to the rounded box of its region.
    return PolyItem::regionCentreOffset(*this);
}

void PolyLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy;
    const QStyleOptionGraphicsItem *used = shapePaintOption(option, copy, shownpage::isGeomMode());
    AntialiasPath::paint(painter, used, widget);
}

void PolyLineItem::fillAt(const QColor &color, double, double)
{
    // The place of the click plays no part, as there is just the pen to colour.
    fillShapePen(this, this, color);
}

void PolyLineItem::postprocess()
{
    if (!measure)
        return;
    // Open, so a line of four points gets three labels. A line without a pen counts as width 0.
    PolyItem::placeEdgeLabels(this, this, measureLabels, points(), false,
                              pen().style() == Qt::NoPen ? 0.0 : pen().widthF());
}

void PolyLineItem::deleteMeasureLabels()
{
    qDeleteAll(measureLabels);
    measureLabels.clear();
}

void PolyLineItem::slot_updateOverstrike() { updateOverstrike(); }
void PolyLineItem::editScript() { openScriptEditor(); }

void PolyLineItem::editItemRestrSlot() { editShapeRestriction(); }

void PolyLineItem::editProp() { editStoredProp(); }

void PolyLineItem::editPropFor(FileItem &row, PolyLineItem *item)
{
    // A polyline has no fill: its dialog has no brush, exposed layer or snapping.
    if (editInRegionProp(row, PolyItem::regionBounds(row), item, false))
        applyRow(row, item, true);
}

void PolyLineItem::applyRow(const FileItem &row, PolyLineItem *item, bool save)
{
    // The row as stored before this edit: the base for scaling the region and for finding the
    // changed columns.
    const FileItem stored = VarnelFile::getItem(row.id);
    bool wasLimited = false;
    QGraphicsItemGroup *group = nullptr;
    if (item) {
        wasLimited = item->limitPosition;
        item->limitPosition = false;
        item->prepareGeometryChange();
        // The group is remembered before the item leaves it, so that it can rejoin the same one at
        // the end. Outside the group the centre can be set without regard to the group's own
        // place.
        group = item->group();
        if (group)
            group->removeFromGroup(item);
    }
    QString newRegion;
    QPolygonF centred;
    QPointF centre;
    // When the typed box is the stored one the path is left alone, so fractional corners are not
    // rounded by an edit of, say, the layer.
    if (PolyItem::fitRegionToRow(stored, row, newRegion, centred, centre)) {
        if (item) {
            item->setPath(centred);
            item->setPos(centre);
            item->region = newRegion;
        }
        if (save && openTitle && newRegion != stored.region)
            openTitle->setItemRegion(row.id, newRegion);
    }
    // Runs with or without an item, so a row that is not on the page is saved too. The brush and
    // the exposed layer are not among the columns.
    if (save && openTitle) {
        if (row.angle != stored.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.measure != stored.measure)
            openTitle->setItemMeasure(row.id, row.measure);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    if (!item)
        return;

    // The turn places the item by the row copy's box: the centre of the
    // typed box, where the points now lie.
    item->width = row.width;
    item->height = row.height;
    item->left = int(row.left + row.width / 2.0);
    item->top = int(row.top + row.height / 2.0);
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    // Labels are removed here when measuring goes off; when it comes on, postprocess below makes
    // them.
    if (item->measure != row.measure) {
        item->measure = row.measure;
        if (!item->measure)
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    // Needs the final path, place and turn, because the middle of each segment is taken in scene
    // coordinates.
    item->postprocess();
    rejoinShapeGroup(item, item, group);
    // Restored last, after all moves including the return to the group.
    item->limitPosition = wasLimited;
}

} // namespace vq

#include "moc_PolyLineItem.cpp"
