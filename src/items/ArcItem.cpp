/*
 * Builds a page arc from its row, places its two measure labels and carries edits from the
 * property dialog to the title and the shown item. The constructor reads the region into radius
 * and angles, and rebuildPath turns those into the drawn path and calls postprocess for the
 * labels. An edit runs from editPropFor, which fills the row from the dialog, to applyRow, which
 * writes the changed fields and then refreshes the item.
 */
#include "items/ArcItem.h"

#include "items/ShapeItemParts.h"
#include "props/ArcProp.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"

#include <QDialog>
#include <QGraphicsItemGroup>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace vq {

ArcItem::ArcItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      // An arc takes no part in drops: its release only ends the press.
      RowShapeItem<AntialiasPath, ArcItem>(view_, row, this, true,
                                           ShapeScriptMenu | ShapeRestrictionMenu | ShapeActsOnPress | ShapeTakesDoubleClick)
{
    setZValue(row.layer);
    updateToolTip();
    setPos(row.left, row.top);
    limitPosition = true;
    setPen(shapeOutlinePen(row));
    setBrush(Qt::NoBrush);
    setPageShapeFlags(this, !row.locked);
    // The region must be read before rebuildPath, which draws from these three members. The labels
    // must exist by then too, since rebuildPath ends in postprocess and that returns early without
    // them.
    parseArcRegion(row.region, radius, startAngle, spanAngle);
    if (measure)
        createMeasureLabels();
    rebuildPath();
}

ArcItem::~ArcItem()
{
    deleteMeasureLabels();
}

void ArcItem::parseArcRegion(const QString &region, double &r, double &start, double &span)
{
    // The vq:: prefix reaches the free function; without it the name would resolve to this static
    // member, which would call itself without end.
    vq::parseArcRegion(region, r, start, span);
}

void ArcItem::snapMovedShape()
{
    snapEnds();
}

// The size is that of the drawn part after turning, not of the whole circle. With radius 10, start
// 0, span 90 and no rotation the extent runs from (0, -10) to (10, 0), so width and height become
// 10 and (0, -10) is returned.
QPointF ArcItem::noteLimitExtent()
{
    const QRectF extent = localArcRect();
    width = int(std::lround(extent.width()));
    height = int(std::lround(extent.height()));
    return extent.topLeft();
}

void ArcItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The copy lives in this scope because the returned option may point to it and must stay valid
    // through the paint call.
    QStyleOptionGraphicsItem copy;
    const QStyleOptionGraphicsItem *used = shapePaintOption(option, copy, shownpage::isGeomMode());
    AntialiasPath::paint(painter, used, widget);
}

void ArcItem::fillAt(const QColor &color, double, double)
{
    fillShapePen(this, this, color);
}

void ArcItem::createMeasureLabels()
{
    // The loop goes over the addresses of the two members so that it can fill them. A label that
    // exists is kept, so a repeated call makes no second one.
    for (QGraphicsPixmapItem **label : {&lengthLabel, &radiusLabel}) {
        if (!*label) {
            *label = new QGraphicsPixmapItem(this);
            (*label)->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        }
    }
}

void ArcItem::deleteMeasureLabels()
{
    // Deleting a label also takes it off this parent item. Setting the pointer to null lets
    // createMeasureLabels make it anew and postprocess skip it.
    delete lengthLabel;
    lengthLabel = nullptr;
    delete radiusLabel;
    radiusLabel = nullptr;
}

void ArcItem::postprocess()
{
    if (!measure || !lengthLabel || !radiusLabel)
        return;
    const QPointF c = scenePos();
    const QPointF s = sceneStartPoint();
    const QPointF e = sceneEndPoint();
    // The radius label goes midway between centre and start point: a centre at (0, 0) and a start
    // at (10, 0) give (5, 0).
    placeMeasureLabel(radiusLabel, (c + s) / 2.0, radius, 0.0, 0.0, 0.0);
    // The span in radians, held to one full turn. Times the radius it gives the arc length: radius
    // 10 and span 90 give about 1.571 and a length of about 15.7.
    const double m = std::fabs(spanAngle) >= 360.0 ? 2.0 * M_PI
                                                   : std::fabs(spanAngle) * 0.017453292519943295;
    // The two products form the tangent at the end point, pointing counterclockwise: the vector
    // from centre to end, turned by a quarter and scaled by the span in radians.
    placeMeasureLabel(lengthLabel, e, m * radius, (e.y() - c.y()) * m, (c.x() - e.x()) * m,
                      pen().style() == Qt::NoPen ? 0.0 : pen().widthF());
}

void ArcItem::slot_updateOverstrike() { updateOverstrike(); }
void ArcItem::editScript() { openScriptEditor(); }

void ArcItem::editItemRestrSlot() { editShapeRestriction(); }

void ArcItem::editProp() { editStoredProp(); }

// Item may be null, in which case only the row and the title are changed. A cancelled dialog
// leaves the row as it was.
void ArcItem::editPropFor(FileItem &row, ArcItem *item)
{
    double r = 0;
    double start = 0;
    double span = 0;
    parseArcRegion(row.region, r, start, span);
    ArcProp dialog(QPoint(row.left, row.top), row.angle, row.layer, colorFromString(row.penColor),
                   row.measure, r, start, span, row.id);
    if (row.hasProp(QStringLiteral("NoFill")))
        dialog.setNoFill();
    if (runShapeDialog(&dialog, item) != QDialog::Accepted)
        return;

    dialog.getArc(r, start, span);
    const QPoint centre = dialog.center();
    row.left = centre.x();
    row.top = centre.y();
    row.region = arcText(r, start, span);
    row.angle = dialog.angle();
    row.layer = dialog.layer();
    row.penColor = colorToString(dialog.color());
    row.measure = dialog.measure();
    row.refPoint = 4;
    setNoFillEntry(row, dialog.noFill());
    // These members must be set before applyRow, because its rebuildPath draws from them and does
    // not read row.region.
    if (item) {
        item->radius = r;
        item->startAngle = start;
        item->spanAngle = span;
    }
    applyRow(row, item, true);
}

void ArcItem::applyRow(const FileItem &row, ArcItem *item, bool save)
{
    if (save && openTitle) {
        // Each field is compared with the stored row, so a dialog that changed only the layer
        // causes only setItemLayer.
        const FileItem stored = VarnelFile::getItem(row.id);
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.region != stored.region)
            openTitle->setItemRegion(row.id, row.region);
        if (row.angle != stored.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (!sameColorText(row.penColor, stored.penColor, true))
            openTitle->setItemPenColor(row.id, row.penColor);
        if (row.measure != stored.measure)
            openTitle->setItemMeasure(row.id, row.measure);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    if (!item)
        return;

    // The position limit is lifted while the item is moved and rebuilt, and put back at the end as
    // it was found.
    const bool wasLimited = item->limitPosition;
    item->limitPosition = false;
    item->prepareGeometryChange();
    QGraphicsItemGroup *group = item->group();
    // Inside a group setPos would count from the group, while the row's left and top are page
    // coordinates. The item therefore leaves the group first and rejoins it after the last change.
    if (group)
        group->removeFromGroup(item);
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->region = row.region;
        item->setPos(row.left, row.top);
    }
    item->rebuildPath();
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->penColor = row.penColor;
    // Only the colour is replaced in a copy of the pen, so width and line style are kept.
    QPen recoloured = item->pen();
    recoloured.setColor(colorFromString(row.penColor));
    item->setPen(recoloured);
    if (item->measure != row.measure) {
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabels();
        else
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    // The labels are placed again because the rotation, and perhaps the labels themselves, changed
    // after rebuildPath had placed them.
    item->postprocess();
    rejoinShapeGroup(item, item, group);
    item->limitPosition = wasLimited;
}

} // namespace vq

#include "moc_ArcItem.cpp"
