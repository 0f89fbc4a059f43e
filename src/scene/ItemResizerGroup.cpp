// Group resizing: one sizer per member, the members' start values at each
// drag basis, and their fit and place in the group's new size.

#include "scene/ItemResizer.h"

#include <QGraphicsItemGroup>

namespace vq {

void ItemResizer::buildMembers()
{
    clearMembers();
    if (!group)
        return;
    const QList<QGraphicsItem *> children = group->childItems();
    for (QGraphicsItem *child : children) {
        auto *member = new ItemSizer(child, alwaysKeepAspect, true);
        member->updateMinimumSize();
        members.append(member);
    }
}

void ItemResizer::buildMemberMetrics()
{
    const double w0 = curWidth;
    const double h0 = curHeight;
    for (ItemSizer *member : qAsConst(members)) {
        member->measure();
        const QRectF r = member->rectInParent();
        const double fx = r.x() + r.width() * fixed.x();
        const double fy = r.y() + r.height() * fixed.y();
        member->setMemberMetrics(r.size(), QSizeF(w0, h0),
                                 QPointF(w0 != 0 ? fx / w0 : 0.0, h0 != 0 ? fy / h0 : 0.0));
    }
}

void ItemResizer::fitMembers(int modifiers, double width, double height, bool sizeRequest)
{
    const bool ctrl = !sizeRequest && (modifiers & Qt::ControlModifier);
    const bool shift = ctrl && (modifiers & Qt::ShiftModifier);
    for (ItemSizer *member : qAsConst(members)) {
        member->fitMember(shift, ctrl, width, height, sizeRequest);
        const QPointF rel = member->relativePosition();
        const QSizeF start = member->groupStartSize();
        double tx;
        double ty;
        if (ctrl) {
            // Every member keeps its place and only changes its size.
            tx = rel.x() * start.width();
            ty = rel.y() * start.height();
        } else {
            tx = width >= 0 ? rel.x() * width : rel.x();
            ty = height >= 0 ? rel.y() * height : rel.y();
        }
        const QRectF r = member->rectInParent();
        member->moveBy(tx - (r.x() + r.width() * fixed.x()), ty - (r.y() + r.height() * fixed.y()));
        // The group takes up the member's new geometry.
        QGraphicsItem *item = member->item();
        group->removeFromGroup(item);
        group->addToGroup(item);
    }
}

} // namespace vq
