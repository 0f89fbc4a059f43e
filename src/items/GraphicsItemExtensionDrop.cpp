// A page item dropped onto others: the order of the targets, the dispatch by
// their class and the snap actions of drag-and-drop exercises.

#include "items/GraphicsItemExtension.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/SVGItem.h"
#include "items/SvgTextItem.h"
#include "items/TimeLineItem.h"
#include "items/WebItem.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/ItemKinds.h"
#include "items/ItemGeometry.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace vq {

namespace {

// The action number of a snap text: the integer before the first ":" (the
// whole text without one); 0 when it is no number.
int snapActionNumber(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    bool ok = false;
    const int number = (colon < 0 ? text : text.left(colon)).trimmed().toInt(&ok);
    return ok ? number : 0;
}

struct DropTarget
{
    int id;
    int overlap;
};

// A target that left the scene while the drop was handled gets nothing more.
bool dropTargetOnScene(GraphicsFileItem *target)
{
    return target->graphicsItem() && target->graphicsItem()->scene();
}

} // namespace

bool GraphicsItemExtension::imageMapDropAt(const QPointF &)
{
    return false;
}

void GraphicsItemExtension::dropOnItemsBelow(QGraphicsSceneMouseEvent *event)
{
    auto *scene = dynamic_cast<VarnelScene *>(drawnItem ? drawnItem->scene() : nullptr);
    if (!scene || !fileItem)
        return;
    ScriptFunc::lastDropId = fileItem->id;

    // Most overlapped first; among equals the lower item (Qt lists the
    // upper first, and the stable sort keeps that order reversed).
    QList<DropTarget> targets;
    const QList<QGraphicsItem *> colliding = drawnItem->collidingItems(Qt::IntersectsItemShape);
    for (auto it = colliding.crbegin(); it != colliding.crend(); ++it) {
        auto *below = dynamic_cast<GraphicsFileItem *>(*it);
        if (below && below != fileItem)
            targets.append({below->id, itemOverlapPercent(fileItem->id, below->id)});
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const DropTarget &a, const DropTarget &b) { return a.overlap > b.overlap; });

    const QPointF point = event->scenePos();
    // The items may go while the drop runs: each is looked up again by id,
    // and this item's row is kept as a copy.
    const FileItem self = *fileItem;
    for (const DropTarget &entry : qAsConst(targets)) {
        GraphicsFileItem *target = scene->getFileItemById(entry.id);
        if (!target)
            continue;
        const bool snap = self.snapMark > 0 && target->snapMark > 0;
        const FileItem targetRow = *target;
        const QPointF targetPos = target->graphicsItem()->pos();
        const bool picture = dynamic_cast<GraphicsFilePixmapItem *>(target)
                             || dynamic_cast<GraphicsFileProxyImageItem *>(target);
        if (picture) {
            if (snap) {
                applySnapActions(targetRow, targetPos.x(), targetPos.y());
                if (scene->getFileItemById(entry.id) == target && dropTargetOnScene(target))
                    target->imageMapDropAt(point);
                return;
            }
            if (target->imageMapDropAt(point))
                return;
            continue;
        }
        if (dynamic_cast<TimeLineItem *>(target) || dynamic_cast<WebItem *>(target)
            || dynamic_cast<SvgTextItem *>(target)) {
            if (target->imageMapDropAt(point))
                return;
            continue;
        }
        if (snap) {
            applySnapActions(targetRow, targetPos.x(), targetPos.y());
            return;
        }
        if (dynamic_cast<SVGItem *>(target) && target->imageMapDropAt(point))
            return;
    }
}

void GraphicsItemExtension::applySnapActions(const FileItem &target, double targetX, double targetY)
{
    if (!fileItem)
        return;
    const FileItem self = *fileItem;
    const bool accepted = self.snapMark == target.snapMark;
    const int number = snapActionNumber(accepted ? self.snapAccept : self.snapRevoke);
    ScriptFunc api(self.id);
    switch (number) {
    case 2: {
        // Whole units, as the exercise was laid out: 51 / 2 is 25.
        int dx = (target.width - self.width) / 2;
        int dy = (target.height - self.height) / 2;
        if (target.type == itemkind::poly) {
            dx = int(dx - target.width * 0.5);
            dy = int(dy - target.height * 0.5);
        }
        if (self.type == itemkind::poly) {
            dx = int(dx + self.width * 0.5);
            dy = int(dy + self.height * 0.5);
        }
        api.pos(self.id, int(targetX + dx), int(targetY + dy));
        break;
    }
    case 3:
        if (self.snapTarget == 1) {
            api.hide(target.id);
        } else if (self.snapTarget == 2) {
            api.hide(self.id);
            api.hide(target.id);
        } else {
            api.hide(self.id);
        }
        break;
    case 4:
        api.pos(self.id, qRound(pressPos.x()), qRound(pressPos.y()));
        break;
    default:
        break;
    }
    if (self.snapTarget == 3
        && snapActionNumber(accepted ? target.snapAccept : target.snapRevoke) == 3)
        api.hide(target.id);

    const int s1 = self.snapTarget == 1 ? -1 : self.snapActionItemId(accepted);
    const int s2 = self.snapTarget == 0 ? -1 : target.snapActionItemId(accepted);
    if (s1 >= 0)
        api.action(s1);
    if (s2 >= 0)
        api.action(s2);
}

} // namespace vq
