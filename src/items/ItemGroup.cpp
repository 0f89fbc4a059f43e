/*
 * Presents a group of page items as one scene object and keeps its record in the open title in
 * step. Menu actions lead to slots that change the scene item and save at once when a title is
 * open. A press first has to hit the box around the members; the shared handling of
 * GraphicsItemExtension then decides whether it activates the group, which runs its script or
 * marks a click. The group's angle is a field of its own, apart from the rotation of the graphics
 * item.
 */
#include "items/ItemGroup.h"

#include "editors/CodeEdit.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/PagePictureRendering.h"
#include "scene/Rotator.h"
#include "scene/TransformHandles.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace vq {

ItemGroup::ItemGroup(QGraphicsView *view_)
    : QObject(nullptr), QGraphicsItemGroup(nullptr), FileItemGroup(),
      GraphicsItemExtension(view_, this, nullptr, this, this, true)
{
    setUp();
}

ItemGroup::ItemGroup(QGraphicsView *view_, int groupId_)
    : QObject(nullptr), QGraphicsItemGroup(nullptr), FileItemGroup(groupId_),
      GraphicsItemExtension(view_, this, nullptr, this, this, true)
{
    setZValue(layer);
    QGraphicsItemGroup::setVisible(visible);
    setUp();
}

ItemGroup::~ItemGroup()
{
    // These actions were made without a parent and the menu only lists them, so they are deleted
    // here; entries the menu created from text go with it. The QPointer gives null if the editor
    // is already gone.
    delete lockAction;
    delete unlockAction;
    delete deactivateAction;
    delete menu;
    ScriptHost::release(scriptHost);
    delete scriptEditor.data();
}

void ItemGroup::setUp()
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    // Without this flag Qt does not report position changes to itemChange.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setAngle(0);
    buildMenu();
}

void ItemGroup::buildMenu()
{
    menu = new QMenu;
    // Slots are named as strings here, so a renamed slot still compiles and fails only at run
    // time.
    menu->addAction(tr("Posunout nahoru"), this, SLOT(shiftFront()));
    menu->addAction(tr("Do horní vrstvy"), this, SLOT(toFront()));
    menu->addAction(tr("Do střední vrstvy"), this, SLOT(toMiddle()));
    menu->addAction(tr("Do spodní vrstvy"), this, SLOT(toBack()));
    menu->addAction(tr("Posunout dolů"), this, SLOT(shiftBack()));
    menu->addSeparator();
    // A rebuilt menu reuses the actions; connecting them again would run each slot twice per
    // click.
    if (!lockAction) {
        lockAction = new QAction(tr("Uzamknout"), nullptr);
        connect(lockAction, SIGNAL(triggered()), this, SLOT(lock()));
        unlockAction = new QAction(tr("Odemknout"), nullptr);
        connect(unlockAction, SIGNAL(triggered()), this, SLOT(unlock()));
        deactivateAction = new QAction(tr("Deaktivovat"), nullptr);
        deactivateAction->setCheckable(true);
        connect(deactivateAction, SIGNAL(triggered()), this, SLOT(setIsDeact()));
        connect(hideAction(), SIGNAL(triggered()), this, SLOT(hideSlot()));
        connect(unhideAction(), SIGNAL(triggered()), this, SLOT(unhideSlot()));
    }
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    deactivateAction->setChecked(deactivated);
    menu->addAction(lockAction);
    menu->addAction(unlockAction);
    menu->addAction(deactivateAction);
    menu->addAction(hideAction());
    menu->addAction(unhideAction());
    menu->addSeparator();
    menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    updateHideActions();
}

// Groups without a creator or by "Anonymous" belong to everyone; a named creator needs an open
// title to compare with.
bool ItemGroup::isOwnItem() const
{
    if (createdBy.isEmpty() || createdBy == QLatin1String("Anonymous"))
        return true;
    return openTitle && createdBy == openTitle->currentUser();
}

// Records the angle without calling setRotation, so the members stay where they are; turnTo is the
// way to turn them.
void ItemGroup::setAngle(double degrees)
{
    groupAngle = degrees;
    // The highlight frame follows the new angle.
    itemChange(QGraphicsItem::ItemRotationHasChanged, QVariant(0));
}

void ItemGroup::turnTo(bool noSave, double angle)
{
    if (!std::isfinite(angle) || !scene())
        return;
    // Remembers whether the handles were made just for this turn, so that handles already showing
    // are not removed.
    const bool made = attachRacks();
    if (Rotator *rotator = racks() ? racks()->rotator() : nullptr)
        rotator->rotate(noSave, angle);
    if (made)
        removeRacks();
}

void ItemGroup::runScript(const QString &text)
{
    ScriptHost::runFor(scriptHost, id, text);
}

void ItemGroup::updateHideActions()
{
    if (unhideActionObject)
        unhideActionObject->setEnabled(!visible);
}

void ItemGroup::fillChildren(const QColor &color, const QPointF &scenePoint)
{
    const QList<QGraphicsItem *> children = childItems();
    for (QGraphicsItem *child : children) {
        auto *member = dynamic_cast<GraphicsFileItem *>(child);
        if (!member)
            continue;
        // The point is converted to the member's own coordinates, so a turned member is tested
        // where it shows.
        if (member->takesFill()) {
            // The member decides whether the point hits it.
            const QPointF p = child->mapFromScene(scenePoint);
            member->fillAt(color, p.x(), p.y());
        } else {
            member->doAction(false);
        }
    }
}

void ItemGroup::doAction(bool force)
{
    if (deactivated && !force)
        return;
    // Force overrides only the deactivation, not this switch.
    if (isActionOnClickOff() || !mainWindow)
        return;
    mainWindow->showGroupDetail(this);
}

// --- slots: each change is saved at once

void ItemGroup::applyLayer(double z)
{
    setZValue(z);
    // Saved as a whole number: a z value of 65.5 is stored as 65.
    if (openTitle)
        openTitle->setGroupLayer(id, int(z));
    setToolTip(name);
}

void ItemGroup::shiftFront()
{
    applyLayer(zValue() + 1);
}

void ItemGroup::shiftBack()
{
    if (zValue() > 0)
        applyLayer(zValue() - 1);
}

void ItemGroup::toFront()
{
    // Ten steps of shiftBack lead from here to the middle layer's 65, ten more to the bottom's 55.
    applyLayer(75);
}

void ItemGroup::toMiddle()
{
    applyLayer(65);
}

void ItemGroup::toBack()
{
    applyLayer(55);
}

void ItemGroup::hideSlot()
{
    if (visible) {
        visible = false;
        // The value passed is the new visible flag, hence false when hiding and true in
        // unhideSlot.
        if (openTitle)
            openTitle->setGroupHidden(id, false);
        updateHideActions();
    }
    // Applied even when the flag was already false, as the scene item's own visibility can differ
    // from it.
    QGraphicsItemGroup::setVisible(false);
}

void ItemGroup::unhideSlot()
{
    if (!visible) {
        visible = true;
        if (openTitle)
            openTitle->setGroupHidden(id, true);
        updateHideActions();
    }
    QGraphicsItemGroup::setVisible(true);
}

void ItemGroup::lock()
{
    locked = true;
    lockAction->setEnabled(false);
    unlockAction->setEnabled(true);
    if (openTitle)
        openTitle->setGroupLocked(id, true);
    // Qt also deselects an item that loses this flag, and setSelected(true) has no effect until
    // unlock restores it.
    setFlag(QGraphicsItem::ItemIsSelectable, false);
}

void ItemGroup::unlock()
{
    locked = false;
    unlockAction->setEnabled(false);
    lockAction->setEnabled(true);
    if (openTitle)
        openTitle->setGroupLocked(id, false);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void ItemGroup::setIsDeact()
{
    // A checkable action has already switched when triggered arrives, so this is the new state.
    const bool checked = deactivateAction->isChecked();
    if (openTitle)
        openTitle->setGroupDeactivated(id, checked);
    deactivated = checked;
}

void ItemGroup::editScript()
{
    // The pointer clears itself when the editor is destroyed; an editor that still exists is
    // raised with its text untouched.
    if (!scriptEditor)
        scriptEditor = new CodeEdit(mainWindow, script, 1, id, false, 0, true);
    scriptEditor->show();
    scriptEditor->raise();
    scriptEditor->activateWindow();
}

// --- menu, painting and events

void ItemGroup::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (!menu)
        buildMenu();
    setSelected(true);
    // Brings the actions in line with the flags, which may have changed without the slots.
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    deactivateAction->setChecked(deactivated);
    if (event) {
        menu->exec(event->screenPos());
        event->accept();
    }
}

void ItemGroup::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // setSelected does not deselect other items, so they are cleared first to leave the group
    // alone selected.
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    setSelected(true);
    menu->exec(event->screenPos());
    event->accept();
}

void ItemGroup::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Qt's group paints its own box when the selected state is set, so the state is removed from a
    // copy; page pictures get no frame at all.
    if (!(option->state & QStyle::State_Selected) || PagePictureRendering::active()) {
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~QStyle::State_Selected;
        QGraphicsItemGroup::paint(painter, &plain, widget);
        return;
    }
    // No Qt selection box: one frame around the members, one screen pixel out.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsItemGroup::paint(painter, &plain, widget);
    const QGraphicsView *pageView = mainWindow && mainWindow->zoomView() ? mainWindow->zoomView() : view.data();
    const double scale = pageView ? pageView->transform().m11() : 1.0;
    // One screen pixel in scene units: 0.5 at zoom 2.
    const double m = scale > 0.0 ? 1.0 / scale : 1.0;
    const QRectF r = childrenFrameRect(this);
    painter->drawRect(QRectF(r.left() - m, r.top() - m, r.width() + m, r.height() + m));
}

bool ItemGroup::pressInsideChildren(const QPointF &pos) const
{
    // A group without members has a null box that contains no point, so presses on it are ignored.
    return childrenFrameRect(this).contains(pos);
}

void ItemGroup::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Outside the members' box the press belongs to what lies below.
    if (!pressInsideChildren(event->pos())) {
        event->ignore();
        return;
    }
    // Must precede the base handler, which may change the selection on a press.
    notePressSelection();
    QGraphicsItemGroup::mousePressEvent(event);
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
}

void ItemGroup::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!pressInsideChildren(event->pos()) || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // mousePressEvent also calls this method with its press event, and only that call goes on to
    // the script or click. A real double click follows a press already handled, so going on would
    // run the script a second time.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    // A script runs at the press; otherwise a click ends in the action.
    if (!script.isEmpty())
        runScript(script);
    else
        clickKind = 1;
}

void ItemGroup::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler is not called, so Qt does not drag the group itself; followMouse does it
    // when the shared handling agrees.
    if (itemMouseMove(event))
        followMouse(event);
}

void ItemGroup::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt may still change the selection on release, so finishPress comes after it.
    QGraphicsItemGroup::mouseReleaseEvent(event);
    finishPress(event);
}

void ItemGroup::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItemGroup::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void ItemGroup::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItemGroup::hoverMoveEvent(event);
    itemHoverEnter(event->pos());
}

void ItemGroup::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItemGroup::hoverLeaveEvent(event);
    itemHoverLeave();
}

QVariant ItemGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The shared handling is only informed; the value goes on to Qt unchanged.
    itemChanged(change, value);
    return QGraphicsItemGroup::itemChange(change, value);
}

} // namespace vq

#include "moc_ItemGroup.cpp"
