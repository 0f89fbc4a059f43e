// The free-hand state when the drawing tool changes.
#include "scene/FreeHandScene.h"

namespace vq {

void FreeHandScene::toolChanged(int tool, const QString &user, int pageId)
{
    Q_UNUSED(user)
    Q_UNUSED(pageId)
    updateDrawingMode();
    // The eraser's outline at the pointer is filled in with the eraser input;
    // every other tool takes it away.
    if (tool != 9)
        hideEraserCursor();
}

} // namespace vq
