#ifndef VQ_ITEMIDINDEX_H
#define VQ_ITEMIDINDEX_H

#include <QHash>
#include <QSet>

class QGraphicsItem;
class QGraphicsScene;

namespace vq {

class GraphicsFileItem;

// The page items of one scene by the id of their row, for lookups that do
// not walk the whole page. An entry is only believed after checking the
// item itself (still in the scene, still carrying that id): an id can change
// without notice (a new row for an item drawn before) and an item may join
// the scene by a path that tells nobody. A lookup without a believable entry
// reads the scene again, so it is never worse than a walk over the page.
// Ids that more than one item carries (a copy not saved yet over its
// original), or that an item carries which is not a page item, are looked
// up by a walk, topmost first. Items leave the index as they are deleted;
// the index lets go of every item when it goes itself.
class ItemIdIndex
{
public:
    explicit ItemIdIndex(const QGraphicsScene *scene);
    ~ItemIdIndex();
    ItemIdIndex(const ItemIdIndex &) = delete;
    ItemIdIndex &operator=(const ItemIdIndex &) = delete;

    // The topmost page item of the scene whose row id is id, or null.
    GraphicsFileItem *find(int id);
    // The topmost item of the scene that carries a row whose id is id (a
    // page item or another), or null.
    QGraphicsItem *findRow(int id);
    // The item entered the scene: listed at once when the index is built
    // (taken from the index of another scene first).
    void add(GraphicsFileItem *item);
    // The item left the scene or is being deleted.
    void forget(GraphicsFileItem *item);
    // Every entry goes; the next lookup reads the scene.
    void reset();

    // The item's entry in the index of the scene it is in, or out of the
    // one it was in: called from the item's change handling.
    static void noteSceneChange(GraphicsFileItem *item);
    // The lookups as walks over the items, topmost first, for any scene.
    static GraphicsFileItem *scanPageItems(const QGraphicsScene *scene, int id);
    static QGraphicsItem *scanRowItems(const QGraphicsScene *scene, int id);

private:
    GraphicsFileItem *listed(int id);
    void rebuild();
    void list(GraphicsFileItem *item, int id);
    void share(int id);
    bool holds(const GraphicsFileItem *item, int id) const;

    const QGraphicsScene *scene;
    QHash<int, GraphicsFileItem *> byId;
    QSet<int> shared;
    bool built = false;
};

} // namespace vq

#endif
