// Item groups and the free-hand layers of a page scene.
#include "scene/FreeHandScene.h"

#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandLayer.h"
#include "titledb/FileItem.h"

#include <QGraphicsItem>

namespace vq {

// Searches from the top of the stacking order down, so the topmost group wins if two share an id.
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

FreeHandLayer *FreeHandScene::findLayer(const QString &user) const
{
    for (int i = layerList.size() - 1; i >= 0; --i) {
        if (layerList.at(i)->owner() == user)
            return layerList.at(i);
    }
    return nullptr;
}

// Makes the layer on first use and puts it at the front of the list. Callers that must not create
// one use findLayer.
FreeHandLayer *FreeHandScene::layerFor(const QString &user)
{
    FreeHandLayer *layer = findLayer(user);
    if (!layer) {
        layer = new FreeHandLayer(this, user);
        layerList.prepend(layer);
    }
    return layer;
}

void FreeHandScene::moveLayerToFront(const QString &user)
{
    // Index 0 is left out, since a layer already in front needs no move.
    for (int i = layerList.size() - 1; i >= 1; --i) {
        if (layerList.at(i)->owner() == user) {
            layerList.move(i, 0);
            return;
        }
    }
}

// The drawing goes to the layer of the row's creator, not of the current user.
void FreeHandScene::loadStoredDrawing(const FileItem &row)
{
    FreeHandLayer *layer = layerFor(row.createdBy);
    layer->loadDrawing(row);
    layer->revealPage(row.pgId);
}

// Without a layer for the user it returns false and leaves id, visible and dirty untouched.
bool FreeHandScene::pageDrawingInfo(const QString &user, int pageId, int &id, bool &visible,
                                    bool &dirty) const
{
    const FreeHandLayer *layer = findLayer(user);
    return layer && layer->pageDrawingInfo(id, visible, dirty, pageId);
}

void FreeHandScene::dropPageDrawing(const QString &user, int pageId)
{
    if (FreeHandLayer *layer = findLayer(user))
        layer->dropPageDrawing(pageId);
}

void FreeHandScene::dropSettledPageDrawing(const QString &user, int pageId)
{
    if (FreeHandLayer *layer = findLayer(user))
        layer->dropSettledPageDrawing(pageId);
}

QStringList FreeHandScene::freeHandLayerUsers() const
{
    QStringList users;
    for (const FreeHandLayer *layer : layerList)
        users << layer->owner();
    return users;
}

void FreeHandScene::markFreeHandUnsaved()
{
    // The window is told only when the flag goes up, not for every stroke that follows.
    if (freeHandUnsaved)
        return;
    freeHandUnsaved = true;
    if (mainWindow)
        mainWindow->slot_unsavedChangeChanged();
}

void FreeHandScene::checkFreeHandSaved()
{
    for (const FreeHandLayer *layer : layerList) {
        // One modified layer is enough to keep the whole scene unsaved.
        if (layer->isModified())
            return;
    }
    freeHandUnsaved = false;
    if (mainWindow)
        mainWindow->slot_unsavedChangeChanged();
}

} // namespace vq
