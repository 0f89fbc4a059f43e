/*
 * Answers id lookups for one scene from a hash that is filled at the first lookup. find() and
 * findRow() ask listed(), which checks an entry with holds() and calls rebuild() when none stands
 * up; ids in the shared set are looked up by a scan instead. A listed item points back through
 * listedIn and listedId, so the hash and those fields have to change together. noteSceneChange()
 * carries an item from one scene's index to another's.
 */
#include "scene/ItemIdIndex.h"

#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

namespace vq {

ItemIdIndex::ItemIdIndex(const QGraphicsScene *scene_) : scene(scene_)
{
}

ItemIdIndex::~ItemIdIndex()
{
    reset();
}

GraphicsFileItem *ItemIdIndex::find(int id)
{
    if (GraphicsFileItem *item = listed(id))
        return item;
    // listed() has just read the scene again if it had no good entry, so an id that is not shared
    // either is not there and needs no scan.
    return shared.contains(id) ? scanPageItems(scene, id) : nullptr;
}

QGraphicsItem *ItemIdIndex::findRow(int id)
{
    if (GraphicsFileItem *item = listed(id))
        return item->graphicsItem();
    return shared.contains(id) ? scanRowItems(scene, id) : nullptr;
}

void ItemIdIndex::add(GraphicsFileItem *item)
{
    // Before the first build nothing is stored; rebuild() will meet the item in the scene.
    if (built)
        list(item, item->id);
}

void ItemIdIndex::forget(GraphicsFileItem *item)
{
    if (item->listedIn != this)
        return;
    // Uses the id the item was listed under, since item->id may have changed since then. The
    // comparison protects an entry that now belongs to another item.
    const auto it = byId.find(item->listedId);
    if (it != byId.end() && it.value() == item)
        byId.erase(it);
    item->listedIn = nullptr;
}

void ItemIdIndex::reset()
{
    // The items may outlive the index, so none may keep a pointer to it.
    for (GraphicsFileItem *item : qAsConst(byId))
        item->listedIn = nullptr;
    byId.clear();
    shared.clear();
    built = false;
}

void ItemIdIndex::noteSceneChange(GraphicsFileItem *item)
{
    const QGraphicsItem *drawn = item->graphicsItem();
    auto *pageScene = drawn ? qobject_cast<FreeHandScene *>(drawn->scene()) : nullptr;
    ItemIdIndex *target = pageScene ? &pageScene->itemIdIndex() : nullptr;
    // An item that stays in the same scene is not forgotten here; add() lists it anew under its
    // current id.
    if (item->listedIn && item->listedIn != target)
        item->listedIn->forget(item);
    if (target)
        target->add(item);
}

GraphicsFileItem *ItemIdIndex::scanPageItems(const QGraphicsScene *scene, int id)
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> all = scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *drawn : all) {
        auto *item = dynamic_cast<GraphicsFileItem *>(drawn);
        if (item && item->id == id)
            return item;
    }
    return nullptr;
}

QGraphicsItem *ItemIdIndex::scanRowItems(const QGraphicsScene *scene, int id)
{
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> all = scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *drawn : all) {
        const auto *row = dynamic_cast<const FileItem *>(drawn);
        if (row && row->id == id)
            return drawn;
    }
    return nullptr;
}

// The believable entry for the id, the scene read again when there is none;
// null for a shared id.
GraphicsFileItem *ItemIdIndex::listed(int id)
{
    if (shared.contains(id))
        return nullptr;
    if (built) {
        GraphicsFileItem *item = byId.value(id);
        if (item && holds(item, id))
            return item;
    }
    rebuild();
    return shared.contains(id) ? nullptr : byId.value(id);
}

void ItemIdIndex::rebuild()
{
    reset();
    const QList<QGraphicsItem *> all = scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *drawn : all) {
        // Only page items fit into the hash. The id of any other row is marked shared, which sends
        // findRow() to the scan.
        if (auto *item = dynamic_cast<GraphicsFileItem *>(drawn))
            list(item, item->id);
        else if (const auto *row = dynamic_cast<const FileItem *>(drawn))
            share(row->id);
    }
    built = true;
}

void ItemIdIndex::list(GraphicsFileItem *item, int id)
{
    // Drops the item's own old entry first. Otherwise listing an item twice under one id would
    // look like two items and make the id shared.
    if (item->listedIn)
        item->listedIn->forget(item);
    if (shared.contains(id))
        return;
    const auto it = byId.find(id);
    // The entry may be left over from a change of id; a second item that
    // really carries the id makes the id a shared one.
    if (it != byId.end() && holds(it.value(), id)) {
        // If two items carry id 7, the second removes the first one's entry and neither stays
        // listed.
        share(id);
        return;
    }
    if (it != byId.end()) {
        it.value()->listedIn = nullptr;
        byId.erase(it);
    }
    byId.insert(id, item);
    item->listedIn = this;
    item->listedId = id;
}

void ItemIdIndex::share(int id)
{
    const auto it = byId.find(id);
    if (it != byId.end()) {
        it.value()->listedIn = nullptr;
        byId.erase(it);
    }
    shared.insert(id);
}

// Reads the item itself, so a deleted item must have left through forget() before this is called.
bool ItemIdIndex::holds(const GraphicsFileItem *item, int id) const
{
    const QGraphicsItem *drawn = item->graphicsItem();
    return drawn && drawn->scene() == scene && item->id == id;
}

} // namespace vq
