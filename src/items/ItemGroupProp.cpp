// The item group's property dialog: the typed position, size and angle
// applied to the group and saved through its members' rows.

#include "items/ItemGroup.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "props/GroupProp.h"
#include "scene/ItemResizer.h"
#include "titledb/VarnelFile.h"

#include <QDialog>

namespace vq {

namespace {

// The move that puts the chosen reference point (0-8, row by row from the
// top left) of a box w x h at the typed position; (left, top) is the box's
// corner now. Half sizes are cut to whole units.
QPoint groupPropShift(int typedX, int typedY, int left, int top, int w, int h, int refPoint)
{
    int dx = typedX - left;
    int dy = typedY - top;
    const int column = refPoint >= 0 && refPoint <= 8 ? refPoint % 3 : 0;
    const int row = refPoint >= 0 && refPoint <= 8 ? refPoint / 3 : 0;
    if (column == 1)
        dx = int(dx - w * 0.5);
    else if (column == 2)
        dx -= w;
    if (row == 1)
        dy = int(dy - h * 0.5);
    else if (row == 2)
        dy -= h;
    return QPoint(dx, dy);
}

} // namespace

void ItemGroup::editProp()
{
    GroupProp dialog(MainWindow::dialogParent());
    const QRectF r = boundingRect();
    const int x0 = qRound(r.x());
    const int y0 = qRound(r.y());
    const int w0 = qRound(r.width());
    const int h0 = qRound(r.height());
    const int left = int(x0 + x());
    const int top = int(y0 + y());
    dialog.setId(id);
    dialog.setX(left);
    dialog.setY(top);
    dialog.setWidth(w0);
    dialog.setHeight(h0);
    dialog.setAngle(int(groupAngle));
    dialog.setLayer(layer);
    if (MainWindow::runDialog(&dialog) != QDialog::Accepted)
        return;

    const int w = dialog.width();
    const int h = dialog.height();
    const QPoint shift = groupPropShift(dialog.x(), dialog.y(), left, top, w, h, dialog.refPoint());
    if (w != w0 || h != h0) {
        ItemResizer resizer(this, false, MainWindow::exists() ? MainWindow::instance() : nullptr);
        resizer.press(0, false, 5);
        resizer.drag(5, w, h);
        resizer.release(nullptr, false);
    }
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
