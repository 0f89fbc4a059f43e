// The item group's property dialog: the typed position, size and angle
// applied to the group and saved through its members' rows.

#include "items/ItemGroup.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"

#include "items/GraphicsFileItem.h"
#include "props/GroupProp.h"
#include "scene/ItemResizer.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <QDialog>

#include <cmath>

namespace vq {

namespace {

// The group box's corner on the scene, in whole pixels, as the dialog shows it.
QPoint groupPropCorner(const ItemGroup *group)
{
    const QRectF r = group->boundingRect();
    return QPoint(int(std::lround(r.x() + group->x())), int(std::lround(r.y() + group->y())));
}

} // namespace

void ItemGroup::editProp()
{
    GroupProp dialog(prompts::dialogParent());
    const QRectF r = boundingRect();
    const int w0 = int(std::lround(r.width()));
    const int h0 = int(std::lround(r.height()));
    const QPoint corner = groupPropCorner(this);
    dialog.setGid(id);
    dialog.setLeft(corner.x());
    dialog.setTop(corner.y());
    dialog.setItemWidth(w0);
    dialog.setItemHeight(h0);
    dialog.setAngle(int(groupAngle));
    dialog.setLayer(layer);
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return;

    // The dialog has already moved the corner about the reference point;
    // the box is resized first and then moved so its corner lands there.
    const int w = dialog.itemWidth();
    const int h = dialog.itemHeight();
    if (w != w0 || h != h0) {
        ItemResizer resizer(this, false);
        resizer.press(0, false, 5);
        resizer.drag(5, w, h);
        resizer.release(nullptr, false);
    }
    const QPoint shift = QPoint(dialog.left(), dialog.top()) - groupPropCorner(this);
    if (dialog.angle() != groupAngle)
        turnTo(false, dialog.angle());
    if (!shift.isNull()) {
        const QList<QGraphicsItem *> children = childItems();
        for (QGraphicsItem *child : children) {
            auto *member = dynamic_cast<GraphicsFileItem *>(child);
            if (!member)
                continue;
            removeFromGroup(child);
            member->left += shift.x();
            member->top += shift.y();
            if (openTitle)
                openTitle->setItemPos(member->id, member->left, member->top);
            child->moveBy(shift.x(), shift.y());
            // Polygons and polylines are stored by their points: they move too.
            if (auto *polygon = dynamic_cast<PolyItem *>(child))
                polygon->storePoints();
            else if (auto *polyline = dynamic_cast<PolyLineItem *>(child))
                polyline->storePoints();
            addToGroup(child);
        }
    }
    updateRacks();
}

} // namespace vq
