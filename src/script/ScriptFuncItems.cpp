// The script API's operations on the items and groups of the shown page.

#include "script/ScriptFunc.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QTimer>

#include <cmath>

namespace vq {

namespace {

FreeHandScene *scriptItemsScene()
{
    return MainWindow::exists() ? MainWindow::instance()->pageScene() : nullptr;
}

GraphicsFileItem *scriptItemsItem(int itemId)
{
    FreeHandScene *scene = scriptItemsScene();
    return scene ? scene->getFileItemById(itemId) : nullptr;
}

// Deletes a page item taken off its scene once the current event is over:
// its own event handler may still be running.
void scriptItemsDeleteLater(QGraphicsItem *item)
{
    if (auto *object = dynamic_cast<QObject *>(item)) {
        object->deleteLater();
        return;
    }
    QTimer::singleShot(0, [item]() { delete item; });
}

} // namespace

void ScriptFunc::pos(int itemId, int x, int y)
{
    GraphicsFileItem *item = scriptItemsItem(itemId);
    QGraphicsItem *drawn = item ? item->graphicsItem() : nullptr;
    if (!drawn)
        return;
    const QPointF target(x, y);
    // A group member is placed by its position in the group.
    drawn->setPos(drawn->parentItem() ? drawn->parentItem()->mapFromScene(target) : target);
}

void ScriptFunc::hide(int itemId)
{
    GraphicsFileItem *item = scriptItemsItem(itemId);
    QGraphicsItem *drawn = item ? item->graphicsItem() : nullptr;
    if (!drawn || !drawn->scene())
        return;
    item->closeOpenDialog();
    drawn->scene()->removeItem(drawn);
    scriptItemsDeleteLater(drawn);
}

void ScriptFunc::action(int itemId)
{
    if (GraphicsFileItem *item = scriptItemsItem(itemId)) {
        item->doAction(false);
        return;
    }
    FreeHandScene *scene = scriptItemsScene();
    if (!scene || !openTitle)
        return;
    FileItem row = VarnelFile::getItem(itemId);
    if (row.id != itemId)
        return;
    // Built off the page for its action only.
    QGraphicsItem *built = openTitle->createItem(scene, row);
    auto *extension = dynamic_cast<GraphicsFileItem *>(built);
    if (extension)
        extension->doAction(false);
    if (built) {
        if (built->scene())
            built->scene()->removeItem(built);
        scriptItemsDeleteLater(built);
    }
}

void ScriptFunc::actionGroup(int groupId)
{
    FreeHandScene *scene = scriptItemsScene();
    if (ItemGroup *group = scene ? scene->getGroupById(groupId) : nullptr)
        group->doAction(false);
}

void ScriptFunc::rotateGroup(int groupId, double angle)
{
    FreeHandScene *scene = scriptItemsScene();
    ItemGroup *group = scene ? scene->getGroupById(groupId) : nullptr;
    if (!group)
        return;
    // Remainders keep the sign of the angle: -30 from 20 is -10.
    group->turnTo(true, std::fmod(std::fmod(angle, 360.0) + group->angle(), 360.0));
}

} // namespace vq
