#ifndef VQ_ITEMCREATORS_H
#define VQ_ITEMCREATORS_H

#include <QString>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;

namespace vq {

class FileItem;
class ItemGroup;
class VarnelFile;

// The title builds a page's view objects without knowing their classes: the
// item classes register a creator per stored item type (items/PageItemCreators).
namespace itemcreators {

// The view object of one stored row, nullptr when the row shows nothing.
using Create = QGraphicsItem *(*)(VarnelFile &file, QGraphicsScene *scene, QGraphicsView *view,
                                  FileItem &row);

struct Creator
{
    Create create = nullptr;
    // Turned with setRotation alone, not about the item's centre.
    bool plainRotation = false;
};

// What the page needs of the item classes beyond making them.
struct SceneHooks
{
    void (*rotate)(QGraphicsItem *item, double angle) = nullptr;
    // The group object of groupId on the scene, made when there is none.
    ItemGroup *(*groupFor)(QGraphicsScene *scene, int groupId) = nullptr;
    void (*joinGroup)(ItemGroup *group, QGraphicsItem *item) = nullptr;
};

void add(const QString &type, Create create, bool plainRotation = false);
Creator find(const QString &type);

void setSceneHooks(const SceneHooks &hooks);
const SceneHooks &sceneHooks();

} // namespace itemcreators
} // namespace vq

#endif
