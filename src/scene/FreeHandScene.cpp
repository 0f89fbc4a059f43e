#include "scene/FreeHandScene.h"

#include "items/GraphicsFileItem.h"

#include <QGraphicsItem>

namespace vq {

FreeHandScene::FreeHandScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

FreeHandScene::~FreeHandScene() = default;

QGraphicsItem *FreeHandScene::getItemById(const QGraphicsScene *scene, int id)
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> all = scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        const GraphicsFileItem *fileItem = dynamic_cast<const GraphicsFileItem *>(item);
        if (fileItem && fileItem->id == id)
            return item;
    }
    return nullptr;
}

} // namespace vq

#include "moc_FreeHandScene.cpp"
