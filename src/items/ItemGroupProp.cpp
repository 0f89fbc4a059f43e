#include "items/ItemGroup.h"

#include "items/GraphicsFileItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"
#include "props/GroupProp.h"
#include "scene/ItemResizer.h"
#include "titledb/VarnelFile.h"
#include "util/ItemGeometry.h"

#include <QDialog>

namespace vq {

void ItemGroup::setAngle(double degrees)
{
    groupAngle = degrees;
    itemChange(QGraphicsItem::ItemRotationHasChanged, QVariant(0));
}

void ItemGroup::editProp()
{
    GroupProp dialog(MainWindow::dialogParent());
    const QRectF r = boundingRect();
    const int w0 = qRound(r.width());
    const int h0 = qRound(r.height());
    const int left = int(qRound(r.x()) + x());
    const int top = int(qRound(r.y()) + y());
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
    const int rp = dialog.refPoint();
    // The typed position is that of the chosen reference point of the new size.
    int dx = dialog.x() - left;
    int dy = dialog.y() - top;
    if (rp == 1 || rp == 4 || rp == 7)
        dx = int(dx - w * 0.5);
    else if (rp == 2 || rp == 5 || rp == 8)
        dx -= w;
    if (rp == 3 || rp == 4 || rp == 5)
        dy = int(dy - h * 0.5);
    else if (rp == 6 || rp == 7 || rp == 8)
        dy -= h;

    if (w != w0 || h != h0) {
        ItemResizer resizer(this, false, MainWindow::instance());
        resizer.press(0, false, 5);
        resizer.drag(5, w, h);
        resizer.release(nullptr, false);
    }
    if (dialog.angle() != int(groupAngle)) {
        // Turned about the middle of the members, as the rotator turns it.
        setTransformOriginKeepPos(this, childrenBoundingRect().center());
        setRotation(-dialog.angle());
        setAngle(dialog.angle());
    }
    if (dx != 0 || dy != 0) {
        const QList<QGraphicsItem *> children = childItems();
        for (QGraphicsItem *child : children) {
            auto *member = dynamic_cast<GraphicsFileItem *>(child);
            if (!member)
                continue;
            removeFromGroup(child);
            if (openTitle)
                openTitle->setItemPos(member->id, member->left + dx, member->top + dy);
            member->left += dx;
            member->top += dy;
            child->moveBy(dx, dy);
            // Polygons and polylines are placed by their points.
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
