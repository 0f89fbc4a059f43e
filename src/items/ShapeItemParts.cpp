/*
 * Holds the work of page shapes that needs no template: ShapeItem calls in here for its menu and
 * its clicks, and the editing functions serve the property dialogs. A dialog function fills a
 * RectProp from a FileItem row, runs it and writes the answers back into that row only when it was
 * accepted. saveChangedShapeColumns is a step of its own, which compares a row with the stored one
 * and writes the differences. The functions here that store do so through openTitle and leave the
 * title alone while it is null.
 */
#include "items/ShapeItemParts.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "app/Prompts.h"
#include "props/DialogGeometry.h"
#include "props/RectProp.h"
#include "scene/PagePictureRendering.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ShapePainting.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QRectF>

#include <cmath>
#include <QStyleOptionGraphicsItem>

namespace vq {

namespace {

QString shapeMenuText(const char *text)
{
    // One translation context serves all shapes, so a menu text is translated once for every kind.
    return QCoreApplication::translate("vq::RectItem", text);
}

} // namespace

QString shapeSnapText(int action, int scriptId)
{
    QString text = QString::number(action);
    // Script id 0 counts as a script: action 2 gives "2:0" with id 0 and "2" with id -1.
    if (scriptId >= 0)
        text += QLatin1Char(':') + QString::number(scriptId);
    return text;
}

QPen shapeOutlinePen(const FileItem &row)
{
    // Qt draws a pen of width 0 as a one-pixel line, so having no outline takes NoPen.
    if (row.penWidth == 0)
        return QPen(Qt::NoPen);
    return QPen(QBrush(colorFromString(row.penColor)), row.penWidth, Qt::PenStyle(row.penStyle),
                Qt::RoundCap, Qt::RoundJoin);
}

void setPageShapeFlags(QGraphicsItem *item, bool selectable)
{
    // One change of the flags instead of one per flag: each is told to the
    // item twice.
    QGraphicsItem::GraphicsItemFlags flags = item->flags() | QGraphicsItem::ItemIsMovable
        | QGraphicsItem::ItemSendsGeometryChanges | QGraphicsItem::ItemSendsScenePositionChanges;
    flags.setFlag(QGraphicsItem::ItemIsSelectable, selectable);
    item->setFlags(flags);
}

FileItem storedShapeRow(int id)
{
    return VarnelFile::getItem(id);
}

QMenu *buildShapeMenu(QObject *owner, GraphicsFileItem *item, bool withScript, bool withRestriction)
{
    // The menu has no parent, so the caller owns it and ends it with deleteShapeMenu. The slots
    // are found by name at run time: an owner without one of them still compiles, but that entry
    // then does nothing.
    auto *menu = new QMenu;
    menu->addAction(shapeMenuText("Posunout nahoru"), owner, SLOT(shiftFront()));
    menu->addAction(shapeMenuText("Do horní vrstvy"), owner, SLOT(toFront()));
    menu->addAction(shapeMenuText("Do střední vrstvy"), owner, SLOT(toMiddle()));
    menu->addAction(shapeMenuText("Do spodní vrstvy"), owner, SLOT(toBack()));
    menu->addAction(shapeMenuText("Posunout dolů"), owner, SLOT(shiftBack()));
    menu->addSeparator();
    // The lock, unlock and ignore-move actions belong to the menu and die with it, so the item may
    // use its pointers to them only while the menu lives.
    item->lockAction = menu->addAction(shapeMenuText("Uzamknout"), owner, SLOT(lockAnonymous()));
    item->lockAction->setEnabled(!item->locked);
    item->unlockAction = menu->addAction(shapeMenuText("Odemknout"), owner, SLOT(unlockAnonymous()));
    item->unlockAction->setEnabled(item->locked);
    item->ignoreMoveAction = menu->addAction(shapeMenuText("Neukládat změnu pozice"), owner,
                                             SLOT(setIgnoreMoveSlot()));
    item->ignoreMoveAction->setCheckable(true);
    item->ignoreMoveAction->setChecked(item->ignoreMove);
    // hideAction() and unhideAction() are each called twice and must return the same object both
    // times, since the connection has to sit on the action in the menu.
    menu->addAction(item->hideAction());
    QObject::connect(item->hideAction(), SIGNAL(triggered()), owner, SLOT(hideSlot()));
    menu->addAction(item->unhideAction());
    QObject::connect(item->unhideAction(), SIGNAL(triggered()), owner, SLOT(unhideSlot()));
    if (withRestriction)
        menu->addAction(shapeMenuText("Omezení přesunu..."), owner, SLOT(editItemRestrSlot()));
    menu->addSeparator();
    if (withScript) {
        QAction *script = menu->addAction(shapeMenuText("JavaScript..."), owner, SLOT(editScript()));
        script->setEnabled(item->isOwnItem());
        menu->addSeparator();
    }
    menu->addAction(shapeMenuText("Vlastnosti..."), owner, SLOT(editProp()));
    return menu;
}

void deleteShapeMenu(QMenu *menu)
{
    delete menu;
}

void runShapeMenu(QGraphicsItem *drawn, QMenu *menu, QGraphicsSceneContextMenuEvent *event)
{
    // Other selected items are cleared first, so that the shape under the menu ends as the only
    // one selected.
    if (QGraphicsScene *scene = drawn->scene())
        scene->clearSelection();
    drawn->setSelected(true);
    menu->exec(event->screenPos());
    event->accept();
}

void activateShape(GraphicsFileItem *item, QGraphicsSceneMouseEvent *event)
{
    // The press before a double-click has already had its chance to run the script; accepting the
    // event without running anything avoids a second run.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!item->script.isEmpty() && !item->isFillTarget())
        item->runScript(item->script);
    event->accept();
}

const QStyleOptionGraphicsItem *shapePaintOption(const QStyleOptionGraphicsItem *option,
                                                 QStyleOptionGraphicsItem &copy, bool dropSelection)
{
    if (!dropSelection && !PagePictureRendering::active())
        return option;
    // The caller owns copy and the returned pointer may point to it, so copy has to live until
    // painting is done. Without the selected state the Qt items draw no selection frame.
    copy = *option;
    copy.state &= ~QStyle::State_Selected;
    return &copy;
}

void setNoFillEntry(FileItem &row, bool on)
{
    const QString key = QStringLiteral("NoFill");
    // The presence of the entry is the whole setting; a row already in the wanted state is left
    // untouched.
    if (row.hasProp(key) == on)
        return;
    if (on)
        row.setPropEntry(key, QString());
    else
        row.removePropEntry(key);
}

void saveChangedShapeColumns(const FileItem &row, ShapeColumns columns)
{
    if (!openTitle)
        return;
    // Each requested column is compared with the stored row, so a call for ShapePos and ShapeSize
    // with only a new width writes the size pair and no position. Whether moves are ignored is
    // also read from the stored row, not from the one passed in.
    const FileItem stored = VarnelFile::getItem(row.id);
    if ((columns & ShapePos) && !stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
        openTitle->setItemPos(row.id, row.left, row.top);
    if ((columns & ShapeSize) && (row.width != stored.width || row.height != stored.height))
        openTitle->setItemSize(row.id, row.width, row.height);
    if ((columns & ShapeBrush) && !sameColorText(row.brushColor, stored.brushColor, true))
        openTitle->setItemBrushColor(row.id, row.brushColor);
    if ((columns & ShapeAngle) && row.angle != stored.angle)
        openTitle->setItemAngle(row.id, row.angle);
    if ((columns & ShapeLayer) && row.layer != stored.layer)
        openTitle->setItemLayer(row.id, row.layer);
    if ((columns & ShapePen) && !sameColorText(row.penColor, stored.penColor, true))
        openTitle->setItemPenColor(row.id, row.penColor);
    if ((columns & ShapeExposeLayer) && row.exposeLayer != stored.exposeLayer)
        openTitle->setItemExposeLayer(row.id, row.exposeLayer);
    if ((columns & ShapeMeasure) && row.measure != stored.measure)
        openTitle->setItemMeasure(row.id, row.measure);
    if ((columns & ShapeProp) && row.prop != stored.prop)
        openTitle->setItemProp(row.id, row.prop);
}

int runShapeDialog(QDialog *dialog, GraphicsFileItem *item)
{
    return item ? item->execDialog(dialog) : prompts::runDialog(dialog);
}

void storeSnapChoice(FileItem &row, GraphicsFileItem *item, int mark, int target, int acceptAction,
                     int revokeAction, int acceptScript, int revokeScript)
{
    const QString accept = shapeSnapText(acceptAction, acceptScript);
    const QString revoke = shapeSnapText(revokeAction, revokeScript);
    // The four snap values are kept as one set: a change in one writes them all to the row, the
    // title and, if there is one, the live item.
    if (mark == row.snapMark && target == row.snapTarget && accept == row.snapAccept && revoke == row.snapRevoke)
        return;
    row.snapMark = mark;
    row.snapTarget = target;
    row.snapAccept = accept;
    row.snapRevoke = revoke;
    if (openTitle)
        openTitle->setItemSnap(row.id, mark, target, accept, revoke);
    if (item) {
        item->snapMark = mark;
        item->snapTarget = target;
        item->snapAccept = accept;
        item->snapRevoke = revoke;
    }
}

void fillShapePen(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *item, const QColor &color)
{
    QPen recoloured = shape->pen();
    const QColor current = recoloured.color();
    // The colour tested is the present one: an outline whose colour does not count as fillable
    // keeps it.
    if (current == color || !isFillableColor(current))
        return;
    recoloured.setColor(color);
    shape->setPen(recoloured);
    // The new colour shows on the shape in either case; it is kept in the item and the title just
    // for an own item.
    if (item->isOwnItem() && openTitle) {
        item->penColor = colorToString(color);
        openTitle->setItemPenColor(item->id, item->penColor);
    }
}

void setShapePath(QGraphicsPathItem *item, const QPainterPath &path)
{
    // An item without elements gets a line first: for a single point (3, 4) it runs to (4, 4). The
    // last call replaces it, so the item ends with the given path.
    if (path.elementCount() == 1 && item->path().elementCount() == 0) {
        QPainterPath twoElements(path.elementAt(0));
        twoElements.lineTo(QPointF(path.elementAt(0)) + QPointF(1.0, 0.0));
        item->setPath(twoElements);
    }
    item->setPath(path);
}

void rejoinShapeGroup(GraphicsFileItem *item, QGraphicsItem *shape, QGraphicsItemGroup *group)
{
    if (!group) {
        item->updateRacks();
        return;
    }
    group->addToGroup(shape);
    if (ItemGroup *itemGroup = dynamic_cast<ItemGroup *>(group))
        itemGroup->updateRacks();
}

bool editInRectProp(FileItem &row, GraphicsFileItem *item, bool withMeasure)
{
    RectProp dialog(prompts::dialogParent());
    dialog.setId(row.id);
    showGeometry(dialog, row);
    dialog.setExposeLayer(row.exposeLayer);
    dialog.setBrushColor(row.brushQColor());
    if (withMeasure)
        dialog.setMeasure(row.measure);
    else
        dialog.removeMeasure();
    dialog.setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    if (row.hasProp(QStringLiteral("NoFill")))
        dialog.setNoFill();

    // Up to here row is only read, so a cancelled dialog leaves its geometry, colour and measure
    // as they were.
    const int result = runShapeDialog(&dialog, item);
    if (result != QDialog::Accepted)
        return false;

    takeGeometry(dialog, row);
    row.brushColor = colorToString(dialog.brushColor());
    row.exposeLayer = dialog.exposeLayer();
    if (withMeasure)
        row.measure = dialog.measure();
    row.refPoint = dialog.refPoint();
    takeSnapChoice(dialog, row, item);
    setNoFillEntry(row, dialog.noFill());
    return true;
}

bool editInRegionProp(FileItem &row, const QRectF &box, GraphicsFileItem *item, bool withBrush)
{
    RectProp dialog(prompts::dialogParent());
    // The box of the points, each side rounded half away from zero.
    const int boxWidth = int(std::lround(box.width()));
    const int boxHeight = int(std::lround(box.height()));
    dialog.setId(row.id);
    dialog.setLeft(int(std::lround(box.x())));
    dialog.setTop(int(std::lround(box.y())));
    dialog.setItemWidth(boxWidth);
    dialog.setItemHeight(boxHeight);
    // The rounded size decides: a box 0.4 wide counts as 0 and its width field is disabled, while
    // one 0.5 wide becomes 1 and stays editable.
    if (boxWidth == 0)
        dialog.disableWidth();
    if (boxHeight == 0)
        dialog.disableHeight();
    // Without a brush, the fields for fill colour, expose layer and snapping are neither filled
    // nor read, so the row keeps those values. The measure and NoFill settings are handled in both
    // cases.
    if (!withBrush) {
        dialog.removeExposeLayer();
        dialog.removeBrushColor();
    }
    dialog.setAngle(row.angle);
    dialog.setLayer(row.layer);
    if (withBrush) {
        dialog.setExposeLayer(row.exposeLayer);
        dialog.setBrushColor(row.brushQColor());
    }
    dialog.setMeasure(row.measure);
    if (withBrush)
        dialog.setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    if (row.hasProp(QStringLiteral("NoFill")))
        dialog.setNoFill();

    if (runShapeDialog(&dialog, item) != QDialog::Accepted)
        return false;

    takeGeometry(dialog, row);
    if (withBrush) {
        row.brushColor = colorToString(dialog.brushColor());
        row.exposeLayer = dialog.exposeLayer();
    }
    row.measure = dialog.measure();
    row.refPoint = dialog.refPoint();
    if (withBrush)
        takeSnapChoice(dialog, row, item);
    setNoFillEntry(row, dialog.noFill());
    return true;
}

} // namespace vq
