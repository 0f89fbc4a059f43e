/*
 * Shows a widget as a page item by routing each event to both the proxy widget and the item base,
 * in a set order. Changes reported by Qt pass the item base before the proxy. The context menu is
 * built once, on first use, and its entries call small slots that forward to the item base. With
 * fixed set, the mouse, change and menu code skips the item part.
 */
#include "items/GraphicsProxyWidgetFileItem.h"

#include "items/ProxyWidgetPrint.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace vq {

GraphicsProxyWidgetFileItem::GraphicsProxyWidgetFileItem(QGraphicsView *view_, const FileItem &row,
                                                         bool withDeactivate_, bool withIgnoreMove_,
                                                         bool withHide_, bool rotatable_, bool fixed_)
    : QGraphicsProxyWidget(nullptr, Qt::WindowFlags()),
      GraphicsFileItem(view_, row, this, this, rotatable_),
      fixed(fixed_), withDeactivate(withDeactivate_), withIgnoreMove(withIgnoreMove_),
      withHide(withHide_)
{
    // These setters call itemChange, which during construction resolves to this class's version
    // and reads fixed, so fixed has to be set in the initialiser list.
    setZValue(row.layer);
    setFlag(QGraphicsItem::ItemIsMovable, !fixed);
    // A locked row loses only the selectable flag here; mouseMoveEvent is what keeps a locked item
    // from being dragged.
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked && !fixed);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

GraphicsProxyWidgetFileItem::~GraphicsProxyWidgetFileItem()
{
    // The actions made for the menu are its children (or deleted by the
    // subclass that made them without a parent).
    delete menu;
    menu = nullptr;
}

void GraphicsProxyWidgetFileItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (paintsOnPrinter(painter))
        printProxyWidget(this, painter, option);
    else
        QGraphicsProxyWidget::paint(painter, option, widget);
}

void GraphicsProxyWidgetFileItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The selection is noted before the widget reacts to the press; the item's own handling
    // follows after it.
    if (!fixed)
        notePressSelection();
    QGraphicsProxyWidget::mousePressEvent(event);
    if (!fixed)
        itemMousePress(event); // widget items have no press activation
}

void GraphicsProxyWidgetFileItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (locked || fixed) {
        QGraphicsProxyWidget::mouseMoveEvent(event);
        return;
    }
    // Only the item handles this move; the widget does not get it. The flags are read again so
    // that a lock set during itemMouseMove still stops followMouse.
    if (itemMouseMove(event) && !locked && !fixed)
        followMouse(event);
}

void GraphicsProxyWidgetFileItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    if (!fixed)
        finishPress(event);
}

QVariant GraphicsProxyWidgetFileItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (!fixed)
        itemChanged(change, value);
    return QGraphicsProxyWidget::itemChange(change, value);
}

void GraphicsProxyWidgetFileItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    buildContextMenu(event);
}

void GraphicsProxyWidgetFileItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (fixed)
        return;
    if (QGraphicsScene *itemScene = scene())
        itemScene->clearSelection();
    // Has no effect on an item that is not selectable, so a right click on such an item leaves the
    // selection empty.
    setSelected(true);
    ensureContextMenu();
    if (withDeactivate && deactivateAction)
        deactivateAction->setChecked(deactivated);
    // Without an event (tests, programmatic refresh) the menu is only kept current.
    if (event) {
        menu->exec(event->screenPos());
        event->accept();
    }
}

QMenu *GraphicsProxyWidgetFileItem::ensureContextMenu()
{
    if (!menu) {
        menu = new QMenu;
        // The slots are matched by name at run time, so renaming one breaks its entry without a
        // compile error. The qualified tr looks the texts up in the QGraphicsProxyWidget context,
        // where translations have to be filed.
        menu->addAction(QGraphicsProxyWidget::tr("Posunout nahoru"), this, SLOT(shiftFront()));
        menu->addAction(QGraphicsProxyWidget::tr("Do horní vrstvy"), this, SLOT(toFront()));
        menu->addAction(QGraphicsProxyWidget::tr("Do střední vrstvy"), this, SLOT(toMiddle()));
        menu->addAction(QGraphicsProxyWidget::tr("Do spodní vrstvy"), this, SLOT(toBack()));
        menu->addAction(QGraphicsProxyWidget::tr("Posunout dolů"), this, SLOT(shiftBack()));
        menu->addSeparator();
        lockAction = menu->addAction(QGraphicsProxyWidget::tr("Uzamknout"), this,
                                     SLOT(lockAnonymous()));
        unlockAction = menu->addAction(QGraphicsProxyWidget::tr("Odemknout"), this,
                                       SLOT(unlockAnonymous()));
        lockAction->setEnabled(!locked);
        unlockAction->setEnabled(locked);
        // Without this option deactivateAction stays null, which buildContextMenu and setIsDeact
        // test for.
        if (withDeactivate) {
            deactivateAction = menu->addAction(QGraphicsProxyWidget::tr("Deaktivovat"), this,
                                               SLOT(setIsDeact()));
            deactivateAction->setCheckable(true);
            deactivateAction->setChecked(deactivated);
        }
        if (withIgnoreMove) {
            ignoreMoveAction = menu->addAction(QGraphicsProxyWidget::tr("Neukládat změnu pozice"),
                                               this, SLOT(setIgnoreMoveSlot()));
            ignoreMoveAction->setCheckable(true);
            ignoreMoveAction->setChecked(ignoreMove);
        }
        if (withHide) {
            // Connected inside the one-time branch, because connecting at each opening would run
            // the slots several times per click.
            menu->addAction(hideAction());
            connect(hideAction(), SIGNAL(triggered()), this, SLOT(hideSlot()));
            menu->addAction(unhideAction());
            connect(unhideAction(), SIGNAL(triggered()), this, SLOT(unhideSlot()));
        }
        menu->addSeparator();
        // menu is already set, so an override may call ensureContextMenu() without starting a
        // second build.
        addMenuEntries();
    }
    return menu;
}

void GraphicsProxyWidgetFileItem::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsProxyWidgetFileItem::shiftFront() { layerUp(); }
void GraphicsProxyWidgetFileItem::shiftBack() { layerDown(); }
void GraphicsProxyWidgetFileItem::toBack() { layerToBack(); }
void GraphicsProxyWidgetFileItem::toMiddle() { layerToMiddle(); }
void GraphicsProxyWidgetFileItem::toFront() { layerToFront(); }
void GraphicsProxyWidgetFileItem::lockAnonymous() { lockItem(); }
void GraphicsProxyWidgetFileItem::unlockAnonymous() { unlockItem(); }
void GraphicsProxyWidgetFileItem::setIgnoreMoveSlot() { setIgnoreMove(); }
void GraphicsProxyWidgetFileItem::hideSlot() { setItemVisible(false); }
void GraphicsProxyWidgetFileItem::unhideSlot() { setItemVisible(true); }
void GraphicsProxyWidgetFileItem::editScript() { openScriptEditor(); }

void GraphicsProxyWidgetFileItem::setIsDeact()
{
    if (!deactivateAction)
        return;
    // Qt flips a checkable action before it emits triggered, so this is the new state: with
    // deactivated false, a click gives on = true.
    const bool on = deactivateAction->isChecked();
    if (openTitle)
        openTitle->setItemDeactivated(id, on);
    deactivated = on;
}

} // namespace vq

#include "moc_GraphicsProxyWidgetFileItem.cpp"
