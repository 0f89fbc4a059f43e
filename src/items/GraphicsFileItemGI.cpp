/*
 * Gives page items without a Qt picture class of their own a drawn box, a common context menu and
 * the routing of Qt events into the item interface. The constructor places the item from its row;
 * later moves come through itemChange, which clamps them. Menu actions end in slots that only
 * forward to the row-backed operations of GraphicsFileItem. Mouse handlers let the interface
 * decide whether a press counts as an activation and whether a move drags the item.
 */
#include "items/GraphicsFileItemGI.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace vq {

// The position is set before geometry changes are reported and before limitPosition is on, so a
// stored position outside the limits is taken as it stands.
GraphicsFileItemGI::GraphicsFileItemGI(QGraphicsView *view_, const FileItem &row)
    : QObject(nullptr), QGraphicsItem(nullptr),
      GraphicsFileItem(view_, row, this, this, true)
{
    setBox(QRectF(0.0, 0.0, row.width, row.height));
    setPos(row.left, row.top);
    setZValue(row.layer);
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    limitPosition = true;
}

GraphicsFileItemGI::~GraphicsFileItemGI()
{
    // The menu has no parent widget, so the item owns it.
    delete menu;
}

QRectF GraphicsFileItemGI::boundingRect() const
{
    return box;
}

void GraphicsFileItemGI::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPen pen(QColor(128, 128, 128));
    // A cosmetic pen stays one pixel wide at any zoom.
    pen.setCosmetic(true);
    pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
}

// Keeps the box's top left corner and turns negative sides into 0. Only the row copy changes;
// nothing is saved here.
void GraphicsFileItemGI::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    setBox(QRectF(box.topLeft(), QSizeF(width, height)));
}

void GraphicsFileItemGI::setBox(const QRectF &rect)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y())
        && std::isfinite(rect.width()) && std::isfinite(rect.height());
    QRectF r = finite ? rect : QRectF();
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    // An unchanged box costs no scene update. Otherwise Qt must be told before the box changes, or
    // its index keeps the old bounds and leaves traces on screen.
    if (r == box)
        return;
    prepareGeometryChange();
    box = r;
}

QMenu *GraphicsFileItemGI::contextMenu()
{
    // The menu is built once and kept, so the connections below are made a single time. lockItem
    // and unlockItem keep the two lock actions current afterwards.
    if (menu)
        return menu;
    menu = new QMenu;
    menu->addAction(tr("Posunout nahoru"), this, &GraphicsFileItemGI::shiftFront);
    menu->addAction(tr("Posunout dolů"), this, &GraphicsFileItemGI::shiftBack);
    menu->addAction(tr("Do horní vrstvy"), this, &GraphicsFileItemGI::toFront);
    menu->addAction(tr("Do střední vrstvy"), this, &GraphicsFileItemGI::toMiddle);
    menu->addAction(tr("Do spodní vrstvy"), this, &GraphicsFileItemGI::toBack);
    menu->addSeparator();
    lockAction = menu->addAction(tr("Uzamknout"), this, &GraphicsFileItemGI::lockAnonymous);
    unlockAction = menu->addAction(tr("Odemknout"), this, &GraphicsFileItemGI::unlockAnonymous);
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    ignoreMoveAction = menu->addAction(tr("Neukládat změnu pozice"));
    ignoreMoveAction->setCheckable(true);
    ignoreMoveAction->setChecked(ignoreMove);
    connect(ignoreMoveAction, &QAction::triggered, this, &GraphicsFileItemGI::setIgnoreMoveSlot);
    menu->addAction(tr("Omezení přesunu..."), this, &GraphicsFileItemGI::editItemRestrSlot);
    menu->addSeparator();
    connect(hideAction(), &QAction::triggered, this, &GraphicsFileItemGI::hideSlot);
    connect(unhideAction(), &QAction::triggered, this, &GraphicsFileItemGI::unhideSlot);
    menu->addAction(hideAction());
    menu->addAction(unhideAction());
    return menu;
}

void GraphicsFileItemGI::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // popup returns at once while the menu is still open, so the menu has to outlive this call.
    contextMenu()->popup(event->screenPos());
}

void GraphicsFileItemGI::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsFileItemGI::shiftFront() { layerUp(); }
void GraphicsFileItemGI::shiftBack() { layerDown(); }
void GraphicsFileItemGI::toFront() { layerToFront(); }
void GraphicsFileItemGI::toMiddle() { layerToMiddle(); }
void GraphicsFileItemGI::toBack() { layerToBack(); }
void GraphicsFileItemGI::lockAnonymous() { lockItem(); }
void GraphicsFileItemGI::unlockAnonymous() { unlockItem(); }
void GraphicsFileItemGI::setIgnoreMoveSlot() { setIgnoreMove(); }
void GraphicsFileItemGI::hideSlot() { setItemVisible(false); }
void GraphicsFileItemGI::unhideSlot() { setItemVisible(true); }
void GraphicsFileItemGI::editScript() { openScriptEditor(); }
void GraphicsFileItemGI::editItemRestrSlot() { editItemRestr(0.0, 0.0); }
void GraphicsFileItemGI::hoverLeavedSlot() { refreshHoverRacks(); }

QVariant GraphicsFileItemGI::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The clamped value goes to the Qt base and its answer back to Qt; returning the original
    // value would undo the limits.
    return QGraphicsItem::itemChange(change, handleItemChange(change, value, 0.0, 0.0));
}

void GraphicsFileItemGI::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    buildContextMenu(event);
}

void GraphicsFileItemGI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Must precede the Qt handler, which may change the selection that is to be noted.
    notePressSelection();
    QGraphicsItem::mousePressEvent(event);
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
}

void GraphicsFileItemGI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt's own move handler is not called, so followMouse alone drags the item.
    if (itemMouseMove(event))
        followMouse(event);
}

void GraphicsFileItemGI::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The Qt handler finishes its press before the item interface evaluates the release.
    QGraphicsItem::mouseReleaseEvent(event);
    itemMouseRelease(event);
}

void GraphicsFileItemGI::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click is only accepted; a press handed on as an
    // activation runs the row's script when it ends as a click.
    if (event->type() != QEvent::GraphicsSceneMouseDoubleClick && !script.isEmpty())
        clickKind = 2;
    event->accept();
}

// The hover handlers of the page item classes look alike, but each first runs
// its own Qt base's handler, so they stay per class. Here a move goes through
// itemHoverEnter as well: that hands the point on to a group's hovered child
// and keeps the hover rotator in place.
void GraphicsFileItemGI::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void GraphicsFileItemGI::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverMoveEvent(event);
    itemHoverEnter(event->pos());
}

void GraphicsFileItemGI::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    itemHoverLeave();
}

} // namespace vq

#include "moc_GraphicsFileItemGI.cpp"
