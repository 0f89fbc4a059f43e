// The item factory: builds the object of an items row and puts it on a
// scene. Which class stands for which row the item classes register
// (titledb/ItemCreators.h), so the title includes none of them. Building never
// writes the row: what the factory changes in the record stays in memory.

#include "titledb/VarnelFile.h"
#include "titledb/ItemCreators.h"
#include "titledb/SqlText.h"

#include "util/FileNames.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSqlQuery>

namespace vq {

QGraphicsItem *VarnelFile::createItem(QGraphicsScene *scene, FileItem &row)
{
    if (!scene)
        return nullptr;
    QGraphicsView *view = scene->views().value(0);

    // Paths of other systems. A row without a source (a shape) has none to
    // convert, whatever its kind.
    if (!row.src.isEmpty() && row.srcKind() != 0 && !row.src.startsWith(QLatin1Char(':')))
        normalizeSeparators(row.src);
    if (!row.prevImg.startsWith(QLatin1Char(':')))
        normalizeSeparators(row.prevImg);

    const itemcreators::Creator creator = itemcreators::find(row.type);
    QGraphicsItem *item = creator.create ? creator.create(*this, scene, view, row) : nullptr;
    if (!item)
        return nullptr;
    item->setVisible(row.visible);
    scene->addItem(item);
    const itemcreators::SceneHooks &hooks = itemcreators::sceneHooks();
    if (creator.plainRotation || !hooks.rotate)
        item->setRotation(-row.angle);
    else
        hooks.rotate(item, -row.angle);
    return item;
}

QGraphicsItem *VarnelFile::createSceneItem(QGraphicsScene *scene, const FileItem &row)
{
    FileItem copy = row;
    QGraphicsItem *item = createItem(scene, copy);
    const itemcreators::SceneHooks &hooks = itemcreators::sceneHooks();
    if (!item || row.groupId <= 0 || !hooks.groupFor || !hooks.joinGroup)
        return item;
    hooks.joinGroup(hooks.groupFor(scene, row.groupId), item);
    return item;
}

ItemGroup *VarnelFile::createSceneGroup(QGraphicsScene *scene, int groupId)
{
    QList<int> ids;
    QSqlQuery query(connectionFor(nullptr));
    if (execBound(query, QStringLiteral("select id from items where group_id = ? order by id"), {groupId})) {
        while (query.next())
            ids.append(query.value(0).toInt());
    }
    for (const int id : ids) {
        const FileItem row = getItem(id);
        if (row.id == id)
            createSceneItem(scene, row);
    }
    const itemcreators::SceneHooks &hooks = itemcreators::sceneHooks();
    return hooks.groupFor ? hooks.groupFor(scene, groupId) : nullptr;
}

} // namespace vq
