// Drops on the page: what a drop brings is read and checked here, then
// handed to the insertion.
#include "scene/VarnelScene.h"

#include "scene/PageDrop.h"

#include <QGraphicsSceneDragDropEvent>

namespace vq {

void VarnelScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // The own format names rows of the open title by id: it is taken only
    // from a drag that one of this program's views started. A drag from
    // another program, or from another running copy with another title, has
    // no source widget and brings no objects.
    const bool fromOwnView = isOwnDragSource(event->source());
    const PageDrop drop = readPageDrop(event->mimeData(), fromOwnView);
    if (!drop.handled())
        return;
    insertDrop(drop, event->scenePos());
    // The proposed action becomes the drop's action; the view hands it to
    // the drag's source only for an accepted event.
    event->acceptProposedAction();
    event->accept();
}

void VarnelScene::insertDrop(const PageDrop &, const QPointF &)
{
    // Filled in with the insertion of dropped pictures, sounds and copies.
}

} // namespace vq
