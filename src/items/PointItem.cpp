/*
 * Draws a point item as a small cross in a pixmap and carries its colour, position and layer
 * between the stored row and the scene. The pixmap is the sole picture of the point, so a colour
 * change goes through setColor, which stores the colour and renders the cross anew. Property edits
 * run from editProp through the dialog in editPropFor to applyRow, which saves first and then
 * brings a live item up to date. Filling takes a shorter way and writes the pen colour itself.
 */
#include "items/PointItem.h"

#include "items/ShapeApplyScope.h"
#include "items/ShapeItemParts.h"
#include "app/Prompts.h"
#include "props/PointProp.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ShapePainting.h"
#include "items/SnapPoints.h"

#include <QDialog>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace vq {

PointItem::PointItem(QGraphicsView *view_, const FileItem &row)
    : PageShapeSlots(nullptr),
      // A point never acts on a click, has no script in its menu and takes
      // no part in the drop handling of moved items.
      ShapeItem<QGraphicsPixmapItem>(view_, row, this, false, ShapeRestrictionMenu)
{
    // A point is never active, whatever its stored column says.
    deactivated = true;
    // The marker stays nine pixels wide at any zoom because the view's scale is not applied to it.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setPageShapeFlags(this, !row.locked);
    setPos(row.left, row.top);
    limitPosition = true;
    // The row's size plays no part for a point; the stored columns stay.
    width = 0;
    height = 0;
    setZValue(row.layer);
    updateToolTip();
    // The position is the centre of the cross: nine pixels reach from -4.5 to 4.5 on both axes.
    setOffset(-4.5, -4.5);
    color = colorFromString(row.penColor);
    renderMarker();
}

PointItem::~PointItem() = default;

void PointItem::renderMarker()
{
    QPixmap marker(9, 9);
    // A new pixmap has undefined content, so it is cleared to transparent before the two strokes
    // are drawn.
    marker.fill(QColor(0, 0, 0, 0));
    {
        // The inner block ends the painter before the pixmap is handed to setPixmap.
        QPainter painter(&marker);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(color, 2));
        painter.drawLine(QPoint(0, 0), QPoint(9, 9));
        painter.drawLine(QPointF(0.5, 8.5), QPointF(8.5, 0.5));
    }
    setPixmap(marker);
}

void PointItem::setColor(const QColor &newColor)
{
    color = newColor;
    renderMarker();
}

void PointItem::snapMovedShape()
{
    QPointF p = scenePos();
    if (snapToItemPoints(view, scene(), p, this))
        setPos(p);
}

// Qt takes the value returned for a rotation change as the new rotation, so returning 0 keeps the
// point upright whatever angle was asked for.
QVariant PointItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // A point is never turned.
    if (change == QGraphicsItem::ItemRotationChange)
        return 0.0;
    return ShapeItem<QGraphicsPixmapItem>::itemChange(change, value);
}

void PointItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // A selected point shows no selection outline.
    QStyleOptionGraphicsItem copy;
    QGraphicsPixmapItem::paint(painter, shapePaintOption(option, copy, true), widget);
}

void PointItem::fillAt(const QColor &newColor, double, double)
{
    // An unchanged colour stops here, so it causes neither a new pixmap nor a write to the title.
    if (color == newColor || !isFillableColor(color))
        return;
    setColor(newColor);
    // The new colour shows in either case; the row copy and the title change only for an own item.
    if (isOwnItem()) {
        penColor = colorToString(newColor);
        if (openTitle)
            openTitle->setItemPenColor(id, penColor);
    }
}

void PointItem::slot_updateOverstrike() { updateOverstrike(); }
void PointItem::editItemRestrSlot() { editShapeRestriction(); }

void PointItem::editProp()
{
    // The dialog starts from the row as stored now, not from the item's own copy.
    FileItem fresh = VarnelFile::getItem(id);
    editPropFor(fresh, this);
}

void PointItem::applyProp(const FileItem &row, bool save)
{
    applyRow(row, this, save);
}

void PointItem::editPropFor(FileItem &row, PointItem *item)
{
    PointProp dialog(prompts::dialogParent());
    dialog.setLeft(row.left);
    dialog.setTop(row.top);
    dialog.setLayer(row.layer);
    dialog.setColor(colorFromString(row.penColor));
    if (row.hasProp(QStringLiteral("NoFill")))
        dialog.setNoFill();
    // A row can be edited without an item on the page; the dialog then runs through the general
    // prompt helper. A cancelled dialog leaves the row untouched.
    const int result = item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
    if (result != QDialog::Accepted)
        return;
    row.left = dialog.left();
    row.top = dialog.top();
    row.layer = dialog.layer();
    row.penColor = colorToString(dialog.color());
    row.refPoint = 4;
    setNoFillEntry(row, dialog.noFill());
    applyRow(row, item, true);
}

void PointItem::applyRow(const FileItem &row, PointItem *item, bool save)
{
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeLayer | ShapePen | ShapeProp);
    if (!item)
        return;

    ShapeApplyScope scope(item, item, false);
    // With ignoreMove set the item stays where it is, while colour, layer and prop are still
    // applied.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->penColor = row.penColor;
    // Colours are compared after parsing, so the pixmap is rendered again only when the colour
    // really differs.
    const QColor newColor = colorFromString(row.penColor);
    if (newColor != item->color)
        item->setColor(newColor);
    item->prop = row.prop;
    item->updateToolTip();
}

} // namespace vq

#include "moc_PointItem.cpp"
