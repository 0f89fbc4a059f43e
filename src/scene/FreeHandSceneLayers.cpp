// Item groups and free-hand layers of a page scene.
#include "scene/FreeHandScene.h"

#include "items/ItemGroup.h"
#include "titledb/FileItem.h"

#include <QGraphicsItem>

namespace vq {

ItemGroup *FreeHandScene::getGroupById(int groupId) const
{
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        ItemGroup *group = dynamic_cast<ItemGroup *>(item);
        if (group && group->groupId() == groupId)
            return group;
    }
    return nullptr;
}

void FreeHandScene::loadFreeHandRow(const FileItem &row)
{
    int at = -1;
    for (int i = 0; i < freeHandLayers.size(); ++i) {
        if (freeHandLayers.at(i).user == row.createdBy) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        FreeHandLayer layer;
        layer.user = row.createdBy;
        freeHandLayers.prepend(layer);
        at = 0;
    }
    FreeHandDrawing drawing;
    drawing.itemId = row.id;
    drawing.visible = row.visible;
    drawing.src = row.src;
    drawing.area = QRectF(row.left, row.top, row.width, row.height);
    freeHandLayers[at].pages.insert(row.pgId, drawing);
    update(drawing.area);
}

bool FreeHandScene::freeHandPageState(const QString &user, int pageId, int *itemId,
                                      bool *visible, bool *unsaved) const
{
    for (const FreeHandLayer &layer : freeHandLayers) {
        if (layer.user != user)
            continue;
        const auto found = layer.pages.constFind(pageId);
        if (found == layer.pages.constEnd())
            return false;
        if (itemId)
            *itemId = found->itemId;
        if (visible)
            *visible = found->visible;
        if (unsaved)
            *unsaved = found->unsaved;
        return true;
    }
    return false;
}

void FreeHandScene::dropFreeHandPage(const QString &user, int pageId)
{
    for (FreeHandLayer &layer : freeHandLayers) {
        if (layer.user != user)
            continue;
        const auto found = layer.pages.find(pageId);
        if (found == layer.pages.end())
            return;
        const QRectF area = found->area;
        layer.pages.erase(found);
        update(area);
        return;
    }
}

QStringList FreeHandScene::freeHandLayerUsers() const
{
    QStringList users;
    for (const FreeHandLayer &layer : freeHandLayers)
        users << layer.user;
    return users;
}

} // namespace vq
