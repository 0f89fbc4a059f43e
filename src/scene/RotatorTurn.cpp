// The turn by the rotator: press, drag with 45-degree steps on Shift, the
// release in whole degrees written to the title, and a group's angle set from
// code.

#include "scene/Rotator.h"

#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "tools/InstrumentGeometry.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QTransform>

#include <cmath>

namespace vq {

namespace {

// Item data keys of a turn: the position at the press, the scene position
// and the rotation at the start of a group turn.
const int turnPressPosKey = 1;
// This key and the next are written again whenever Ctrl changes during a drag, while the press
// position stays for applyRotation() to compare with.
const int turnGroupScenePosKey = 2;
const int turnGroupRotationKey = 3;

// Changes an arc's transform origin without its movement limits pulling it
// elsewhere on the way.
void setArcOriginFreely(ArcItem *arc, const QPointF &origin)
{
    const bool limited = arc->limitPosition;
    arc->limitPosition = false;
    setTransformOriginKeepPos(arc, origin);
    arc->limitPosition = limited;
}

// The angle in the range above -360 up to 0.
double turnRange(double angle)
{
    // 30 becomes -330, -400 becomes -40 and -360 becomes 0. An infinite angle would never leave
    // the loops, which is why drag() drops such input first.
    while (angle > 0)
        angle -= 360;
    while (angle <= -360)
        angle += 360;
    return angle;
}

} // namespace

void Rotator::press(int gripIndex)
{
    if (!turnedItem || !owner)
        return;
    dragging = true;
    // drag() never computes -1 for the Ctrl state, so the first move of a group always records its
    // start.
    ctrlState = -1;
    owner->setDragging(true);
    running = turnedItem->rotation();

    if (line && geometryMode) {
        // Turned about the end opposite the pressed grip.
        if (gripIndex >= 0 && gripIndex <= 1 && gripList.size() == 2) {
            QGraphicsItem *pressed = gripList.at(gripIndex);
            // The grip and the line get the same scene point as pivot, each in its own
            // coordinates. applyRotation() leaves a line at rotation 0, where a new origin does
            // not shift it.
            const QPointF other = gripList.at(1 - gripIndex)->pos();
            pressed->setTransformOriginPoint(pressed->mapFromScene(other));
            turnedItem->setTransformOriginPoint(turnedItem->mapFromScene(other));
        }
    } else if (line) {
        centerTransformOrigin(turnedItem);
    } else if (arc && !geometryMode) {
        // The same pivot that update() gives the grips of an arc in frame mode; in geometry mode
        // the arc keeps its own origin.
        setArcOriginFreely(arc, arc->boundingRect().center());
    }

    if (group) {
        const QList<QGraphicsItem *> members = group->childItems();
        for (QGraphicsItem *member : members)
            member->setData(turnPressPosKey, member->pos());
    } else {
        turnedItem->setData(turnPressPosKey, turnedItem->pos());
    }
}

// Later angles of a group count from here. When Ctrl changes in mid-drag, the turn made so far
// stays and only the rest is done the new way: recorded at -330, an angle of -320 adds 10 degrees
// to each member's recorded rotation.
void Rotator::recordGroupStart()
{
    groupBaseAngle = running;
    const QList<QGraphicsItem *> members = group->childItems();
    for (QGraphicsItem *member : members) {
        member->setData(turnGroupRotationKey, member->rotation());
        member->setData(turnGroupScenePosKey, member->scenePos());
    }
}

void Rotator::drag(QGraphicsItem *grip, QGraphicsSceneMouseEvent *event)
{
    if (!grip || !event || !turnedItem)
        return;
    const int ctrl = int(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    if (group && ctrl != ctrlState) {
        ctrlState = ctrl;
        recordGroupStart();
    }
    const QPointF origin = grip->transformOriginPoint();
    // Both points are in the grip's present coordinates, so the difference of their directions is
    // the turn since the last event, whatever the zoom or the grip's rotation.
    const QPointF v = event->pos() - origin;
    const QPointF w = event->lastPos() - origin;
    // A pointer on the pivot has no direction; one off every scale none
    // that could be stored.
    if (v.isNull() || w.isNull() || !std::isfinite(v.x() + v.y() + w.x() + w.y()))
        return;
    // The range also absorbs the jump where directions wrap: from 355 to 5 with running at -10,
    // the sum is -360, which becomes 0, a turn of 10 degrees.
    running = turnRange(running + vectorAngle(v.x(), v.y()) - vectorAngle(w.x(), w.y()));
    double angle = running;
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
        angle = 45 * std::round(running / 45);
    rotateTo(ctrl != 0, angle);
}

void Rotator::rotateTo(bool eachOnOwnCentre, double angle)
{
    if (!turnedItem)
        return;
    // The group item itself is not rotated. Each member leaves it, is turned and joins again, with
    // the turn measured from groupBaseAngle.
    if (group) {
        lastGroupAngle = angle;
        const double delta = angle - groupBaseAngle;
        const QPointF centre = group->mapToScene(group->transformOriginPoint());
        const QTransform turn = QTransform().rotate(delta);
        const QList<QGraphicsItem *> members = group->childItems();
        for (QGraphicsItem *member : members) {
            group->removeFromGroup(member);
            if (eachOnOwnCentre)
                setTransformOriginKeepPos(member, member->boundingRect().center());
            else
                member->setPos(centre + turn.map(member->data(turnGroupScenePosKey).toPointF() - centre));
            member->setRotation(member->data(turnGroupRotationKey).toDouble() + delta);
            if (eachOnOwnCentre)
                setTransformOriginKeepPos(member, QPointF(0.0, 0.0));
            group->addToGroup(member);
        }
    } else {
        turnedItem->setRotation(angle);
    }
    if (owner)
        owner->update(true);
    showAngle(angle);
}

void Rotator::showAngle(double angle)
{
    QString text;
    if (line) {
        const QLineF l = line->line();
        const QPointF d = turnedItem->mapToScene(l.p2()) - turnedItem->mapToScene(l.p1());
        if (!d.isNull()) {
            // A line shows its direction, not its rotation, from above -180 up to 180: a direction
            // of 90 gives 270 and shows -90. A line without length leaves the text empty.
            double a = 360 - vectorAngle(d.x(), d.y());
            if (a > 180)
                a -= 360;
            // + 0.0 keeps a turn of nothing from showing as -0.
            text = QStringLiteral("%1º").arg(std::round(a) + 0.0);
        }
    } else {
        // Qt counts clockwise as positive and the text the other way, so -330 shows as 330.
        text = QStringLiteral("%1º").arg(std::round(-angle) + 0.0);
    }
    if (window) {
        if (VarnelScene *scene = window->varnelScene())
            scene->showToolMessage(text);
    }
}

void Rotator::release()
{
    if (!turnedItem || !owner)
        return;
    // With a hover target the title stays null, and the turn is not written to it.
    VarnelFile *title = target ? nullptr : openTitle;
    if (group) {
        finishGroupMembers(title);
        owner->update(true);
    } else {
        if (arc)
            setArcOriginFreely(arc, QPointF(0.0, 0.0));
        const int r = applyRotation(title, turnedItem);
        // A line already has the turn in its points and needs only its handles placed; another
        // page item is now set to the whole angle.
        if (line)
            owner->update(true);
        else if (file)
            rotateTo(false, r);
    }
    owner->setDragging(false);
    // Cleared last, so that the updates above cannot switch the mode and delete the grip whose
    // release handler is running.
    dragging = false;
}

void Rotator::finishGroupMembers(VarnelFile *title)
{
    const QList<QGraphicsItem *> members = group->childItems();
    for (QGraphicsItem *member : members) {
        group->removeFromGroup(member);
        // Turned about its centre, a member does not wander when its angle is rounded. Arcs keep
        // their origin, as in release().
        if (!dynamic_cast<ArcItem *>(member))
            setTransformOriginKeepPos(member, member->boundingRect().center());
        const int r = applyRotation(title, member);
        // applyRotation() has already set a line to 0, and the 0 it returns for items that are no
        // page items would undo their turn.
        if (dynamic_cast<GraphicsFileItem *>(member) && !dynamic_cast<QGraphicsLineItem *>(member))
            member->setRotation(r);
        setTransformOriginKeepPos(member, QPointF(0.0, 0.0));
        group->addToGroup(member);
    }
    if (auto *itemGroup = dynamic_cast<ItemGroup *>(group)) {
        double angle = itemGroup->angle() - lastGroupAngle;
        if (angle > 360)
            angle -= 360;
        itemGroup->setAngle(angle);
    }
}

int Rotator::applyRotation(VarnelFile *title, QGraphicsItem *item)
{
    if (!item)
        return 0;
    auto *row = dynamic_cast<GraphicsFileItem *>(item);
    if (auto *lineItem = dynamic_cast<QGraphicsLineItem *>(item)) {
        // The turn goes into the end points.
        const QPointF o = item->transformOriginPoint();
        const QTransform turn = QTransform().rotate(item->rotation());
        item->setRotation(0);
        const QLineF l = lineItem->line();
        const QPointF a = turn.map(l.p1() - o);
        const QPointF b = turn.map(l.p2() - o);
        // The line now starts at 0, 0 and the position takes up the rest. At 10, 10, a line from
        // 0, 0 to 40, 0 turned by 90 about 20, 0 has a = 0, -20 and b = 0, 20: it becomes 0, 0 to
        // 0, 40 at position 30, -10.
        lineItem->setLine(QLineF(QPointF(0.0, 0.0), b - a));
        item->setPos(item->pos() + o + a);
        if (!row)
            return 0;
        if (auto *page = dynamic_cast<LineItem *>(item))
            page->postprocess();
        if (!row->ignoreMove) {
            row->left = int(std::round(item->scenePos().x()));
            row->top = int(std::round(item->scenePos().y()));
            if (title)
                title->setItemPos(row->id, row->left, row->top);
        }
        const QLineF turned = lineItem->line();
        // The size is the signed offset of the second end, so a line running left has a negative
        // width. It is stored even when ignoreMove keeps the position out.
        row->width = int(std::round(turned.x2() - turned.x1()));
        row->height = int(std::round(turned.y2() - turned.y1()));
        row->angle = 0;
        if (title) {
            title->setItemSize(row->id, row->width, row->height);
            if (VarnelFile::itemAngle(row->id) != 0)
                title->setItemAngle(row->id, 0);
        }
        return 0;
    }
    if (!row)
        return 0;

    // From -359 to 0, stored with the sign turned: a rotation of 30 gives -330 and is stored as
    // 330.
    const int r = int(turnRange(std::round(item->rotation())));
    if (!title)
        return r;
    row->angle = -r;
    title->setItemAngle(row->id, -r);
    if (row->ignoreMove)
        return r;
    const QPointF p = item->data(turnPressPosKey).toPointF();
    const QPointF pos = item->pos();
    auto *shape = dynamic_cast<QGraphicsPolygonItem *>(item);
    auto *path = dynamic_cast<PolyLineItem *>(item);
    if (shape || path) {
        // A polygon or polyline that has not moved since the press keeps its stored points; the
        // angle is already written.
        if (std::fabs(p.x() - pos.x()) <= 1e-12 && std::fabs(p.y() - pos.y()) <= 1e-12)
            return r;
        QPolygonF points = shape ? shape->polygon() : path->points();
        const QPointF at = item->scenePos();
        row->storePolygon(points, at.x(), at.y());
        return r;
    }
    // Other items settle on whole pixels: 12.4, 7.6 becomes 12, 8. If that equals the position at
    // the press, no position is written.
    const int ix = qRound(pos.x());
    const int iy = qRound(pos.y());
    if (std::fabs(p.x() - ix) <= 1e-12 && std::fabs(p.y() - iy) <= 1e-12)
        return r;
    item->setPos(ix, iy);
    row->left = ix;
    row->top = iy;
    title->setItemPos(row->id, ix, iy);
    return r;
}

void Rotator::rotate(bool noSave, double angle)
{
    auto *itemGroup = dynamic_cast<ItemGroup *>(turnedItem);
    if (!itemGroup || !group || !owner)
        return;
    // finishGroupMembers() subtracts the last angle from the stored one, so the goal is stored
    // minus wanted: 30 stored and 75 wanted give -45, and 30 + 45 ends at 75.
    const double goal = itemGroup->angle() - angle;
    ctrlState = -1;
    owner->setDragging(true);
    running = group->rotation();
    const QList<QGraphicsItem *> members = group->childItems();
    for (QGraphicsItem *member : members)
        member->setData(turnPressPosKey, member->pos());
    // No drag() runs here to notice a Ctrl change, so the start of the turn is recorded directly.
    ctrlState = 0;
    recordGroupStart();
    rotateTo(false, goal);
    VarnelFile *title = (!target && !noSave) ? openTitle : nullptr;
    finishGroupMembers(title);
    owner->update(true);
    owner->setDragging(false);
}

} // namespace vq
