/*
 * Turns the drag of a handle, or a size request, into a new size for one item or a group. press()
 * chooses the point that stays put and stores its scene position. mouseMove() maps the pointer
 * into the item, adds the distance moved to the size at the drag basis, and has
 * putFixedAnchorBack() undo any shift of that point. drag() does the same for a group from a given
 * size, and release() applies the result and ends the drag.
 */
#include "scene/ItemResizer.h"

#include "items/GraphicsFileItem.h"
#include "scene/Rack.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItemGroup>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace vq {

ItemResizer::ItemResizer(QGraphicsItem *item, bool alwaysKeepAspect_)
    : ItemSizer(item, alwaysKeepAspect_)
{
    // Kind 1 keeps the proportions only while Shift is held, see keepAspectDecision().
    if (group)
        aspectKind = 1;
}

ItemResizer::~ItemResizer()
{
    clearMembers();
}

void ItemResizer::clearMembers()
{
    qDeleteAll(members);
    members.clear();
}

void ItemResizer::press(int modifiers, bool geometryMode_, int code)
{
    if (shapeItem) {
        modifierState = modifiers;
        // For shape items held is the pressed code itself, not the opposite box point as below.
        held = code;
        centreMoved = false;
        return;
    }
    geometryMode = geometryMode_;
    // Matches neither decision, so the first mouseMove() builds a basis.
    aspectState = -1;

    int fixedCode;
    int movingCode;
    if (webView) {
        // Text in a web view: only its width follows the handle.
        if (code >= 0 && code <= 2) {
            fixedCode = 6;
            movingCode = 0;
        } else {
            fixedCode = 0;
            movingCode = (code == 3 || code == 7) ? code : 6;
        }
    } else if (line && geometryMode) {
        fixedCode = movingCode = code;
    } else {
        // The opposite of the eight box points: 2 is held at 6, 7 at 3. Code 8 gives 4, the corner
        // opposite 0.
        fixedCode = (code + 4) % 8;
        movingCode = code;
    }
    // A code that names no point of the box starts no drag.
    if (code < 0 || code > 8 || fixedCode < 0 || fixedCode > 7) {
        held = -1;
        fixed = moving = QPointF(-1, -1);
        return;
    }
    // held is the point that stays put, not the one pressed. Opposite points differ by 4, so the
    // tests for odd codes and for the pairs 3/7 and 1/5 work for either.
    held = fixedCode;
    fixed = rackHandleFractions[fixedCode];
    // Code 8 has no moving point. mouseMove() then does nothing, while drag() does not need one.
    moving = movingCode >= 0 && movingCode <= 7 ? rackHandleFractions[movingCode] : QPointF(-1, -1);

    updateMinimumSize();

    if (group) {
        modifierState = -1;
        // The children's rectangle need not start at (0, 0), so its corner is added in, unlike for
        // a single item.
        const QRectF r = childrenRect(sizedItem);
        fixedScene = sizedItem->mapToScene(
            QPointF(r.x() + r.width() * fixed.x(), r.y() + r.height() * fixed.y()));
        buildMembers();
    } else if (sizedItem) {
        const QRectF r = itemRect(false);
        fixedScene = sizedItem->mapToScene(QPointF(r.width() * fixed.x(), r.height() * fixed.y()));
    }
}

bool ItemResizer::keepAspectDecision(int modifiers) const
{
    if (alwaysKeepAspect)
        return true;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (aspectKind == 1)
        return shift;
    if (aspectKind == 2)
        return !shift;
    return false;
}

// Takes the current size as the new start. A key pressed in mid-drag therefore changes the rule
// from here on and does not recompute the whole drag.
void ItemResizer::buildDragBasis(QGraphicsSceneMouseEvent *event, bool decision, int modifierBits)
{
    aspectState = decision ? 1 : 0;
    modifierState = modifierBits;
    basis = sizedItem->transform();
    measure();
    grabOffset = QPointF(curWidth * moving.x(), curHeight * moving.y());
    QPointF p = grabOffset;
    // The grab point is in scaled pixels, so it is divided by the item's own scale before mapping:
    // 200 at a scale of 2 is 100. A scale of 0 is left out.
    if (svgItem) {
        if (basis.m11() != 0)
            p.setX(p.x() / basis.m11());
        if (basis.m22() != 0)
            p.setY(p.y() / basis.m22());
    }
    // The gap between the pointer and the exact handle point; without it the edge would jump to
    // the pointer at the first move.
    pointerOffset = sizedItem->mapToScene(p) - event->lastScenePos();
    bool invertible = false;
    // Kept until the next basis, so distances are measured in one fixed frame although the item
    // moves meanwhile.
    pointerTransform = sizedItem->sceneTransform().inverted(&invertible);
    if (!invertible)
        pointerTransform = QTransform();
    // Brings the mapped pointer back to scaled pixels, the unit of grabOffset.
    if (svgItem)
        pointerTransform = pointerTransform * basis;
    if (group)
        buildMemberMetrics();
}

void ItemResizer::aspectSize(double dx, double dy, double &w, double &h) const
{
    const double cw = curWidth, ch = curHeight;
    const double aw = aspectWidth, ah = aspectHeight;
    w = cw;
    h = ch;
    // The height leads and the width follows: with a basis of 200 x 100 and a height of 100, a dy
    // of 50 gives 300 x 150.
    if (held == 3 || held == 7) {
        if (ch != 0) {
            h = ch + dy;
            if (ah != 0)
                w = h * aw / ah;
        }
        return;
    }
    if (held == 1 || held == 5) {
        if (cw != 0) {
            w = cw + dx;
            if (aw != 0)
                h = w * ah / aw;
        }
        return;
    }
    // A box without width can only grow in height; one without height, below, only in width.
    if (cw <= 0) {
        if (ch > 0)
            h = ch + dy;
        return;
    }
    w = cw + dx;
    if (ch <= 0)
        return;
    h = ch + dy;
    // Onto the line through (0, 0) and the aspect basis.
    const double dot = w * aw + h * ah;
    // Divides by the longer side. With a basis and size of 200 x 100, a dx of 60 gives 260 x 100;
    // dot is 62000, d is 250, and the result is 248 x 124.
    if (ah > aw) {
        const double d = aw * aw / ah + ah;
        if (d != 0) {
            h = dot / d;
            w = h * aw / ah;
        }
    } else if (aw != 0) {
        const double d = ah * ah / aw + aw;
        if (d != 0) {
            w = dot / d;
            h = w * ah / aw;
        }
    }
}

void ItemResizer::putFixedAnchorBack()
{
    QPointF a;
    if (group) {
        const QRectF r = childrenRect(sizedItem);
        a = QPointF(r.x() + r.width() * fixed.x(), r.y() + r.height() * fixed.y());
    } else {
        const QRectF r = itemRect(false);
        a = QPointF(r.width() * fixed.x(), r.height() * fixed.y());
    }
    // The difference is taken in scene coordinates, so it also holds for a rotated item.
    const QPointF d = fixedScene - sizedItem->mapToScene(a);
    moveBy(d.x(), d.y());
}

void ItemResizer::mouseMove(QGraphicsSceneMouseEvent *event)
{
    if (!event || !sizedItem)
        return;
    // A pointer position that is no number would end up in the row.
    const QPointF at = event->scenePos();
    const QPointF last = event->lastScenePos();
    if (!std::isfinite(at.x() + at.y() + last.x() + last.y()))
        return;
    if (shapeItem || point || (line && geometryMode)) {
        moveHandlePoint(event);
        return;
    }
    if (held < 0 || moving.x() < 0)
        return;

    const int modifiers = int(event->modifiers());
    const bool decision = keepAspectDecision(modifiers);
    const int bits = modifiers & int(Qt::ShiftModifier | Qt::ControlModifier);
    // Ctrl matters only to groups, where fitMembers() reads it, so a single item gets no new basis
    // for it.
    if ((decision ? 1 : 0) != aspectState || (group && bits != modifierState))
        buildDragBasis(event, decision, bits);

    const QPointF q = pointerTransform.map(event->scenePos() + pointerOffset);
    double dx = q.x() - grabOffset.x();
    double dy = q.y() - grabOffset.y();
    if (held % 2 == 1) {
        // A side handle: only the distance across that side counts.
        if (held == 3 || held == 7) {
            if (dy == 0)
                return;
            dx = 0;
        } else {
            if (dx == 0)
                return;
            dy = 0;
        }
    }
    // With the right edge fixed the left one moves, and a pointer going left by 30 must add 30 to
    // the width.
    if (fixed.x() == 1)
        dx = -dx;
    if (fixed.y() == 1)
        dy = -dy;

    // Stays raised while size and position change in separate steps. There must be no return
    // before the matching decrement.
    if (file)
        ++file->suspendCount;
    double w;
    double h;
    if (decision) {
        aspectSize(dx, dy, w, h);
    } else {
        w = curWidth + dx;
        h = curHeight + dy;
    }
    if (group) {
        fitMembers(modifiers, w, h, false);
        if (!members.isEmpty())
            centerTransformOrigin(sizedItem);
    } else {
        setSize(decision, w, h);
    }
    putFixedAnchorBack();
    if (file)
        --file->suspendCount;
}

void ItemResizer::drag(int, double width, double height)
{
    // Scripts may ask for anything; a size that is no number is refused.
    if (!group || !std::isfinite(width) || !std::isfinite(height))
        return;
    // A size request counts as a drag without keys; the basis is built once and then serves
    // further requests.
    if (aspectState != 0 || modifierState != 0) {
        aspectState = 0;
        modifierState = 0;
        basis = sizedItem->transform();
        measure();
        buildMemberMetrics();
    }
    const QRectF bounds = group->boundingRect();
    // The request is meant for the bounding rectangle, so only the difference is added: 300 asked,
    // bounds of 250 and a curWidth of 240 give 290.
    const double w = curWidth + (width - bounds.width());
    const double h = curHeight + (height - bounds.height());
    fitMembers(0, w, h, true);
    if (!members.isEmpty())
        centerTransformOrigin(sizedItem);
    putFixedAnchorBack();
}

void ItemResizer::release(QGraphicsSceneMouseEvent *event, bool withoutSaving)
{
    if (!sizedItem)
        return;
    releaseHandlePoint(event);
    VarnelFile *title = withoutSaving ? nullptr : openTitle;
    // A null title is how withoutSaving reaches apply(), here and for the members.
    apply(title);
    if (!group)
        return;
    for (ItemSizer *member : qAsConst(members)) {
        QGraphicsItem *memberItem = member->item();
        // Each member leaves the group while it is applied, with its transform origin at its
        // centre, and rejoins with the origin back at (0, 0). The loop runs over the sizers, so
        // regrouping does not disturb it.
        group->removeFromGroup(memberItem);
        setTransformOriginKeepPos(memberItem, memberItem->boundingRect().center());
        member->apply(title);
        setTransformOriginKeepPos(memberItem, QPointF(0.0, 0.0));
        group->addToGroup(memberItem);
    }
    clearMembers();
}

} // namespace vq
