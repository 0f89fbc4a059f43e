#ifndef VQ_SCENEINDEXPAUSE_H
#define VQ_SCENEINDEXPAUSE_H

#include <QGraphicsScene>

namespace vq {

// A page of more than this many items is emptied faster with the index
// paused; on a smaller one (measured with pages of shapes) the pause and
// the index built again cost more than the removals from it they spare. A
// page is filled with the index paused from the same size on: while it
// fills, each item that changes place is looked for in the index's list of
// items waiting to be indexed, which grows with the page.
constexpr int sceneIndexPauseMinItems = 300;

// While alive, the scene keeps no spatial index; the method it had comes
// back at the end and indexes every item in one go. Items that come or go
// by the hundred (a page shown, a page emptied) then cost no index update
// each.
class SceneIndexPause
{
public:
    explicit SceneIndexPause(QGraphicsScene *scene_) : scene(scene_), method(scene_->itemIndexMethod())
    {
        scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    }
    ~SceneIndexPause() { scene->setItemIndexMethod(method); }
    SceneIndexPause(const SceneIndexPause &) = delete;
    SceneIndexPause &operator=(const SceneIndexPause &) = delete;

private:
    QGraphicsScene *scene;
    QGraphicsScene::ItemIndexMethod method;
};

} // namespace vq

#endif
