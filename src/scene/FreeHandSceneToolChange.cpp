// The free-hand state when the drawing tool changes.
#include "scene/FreeHandScene.h"

namespace vq {

void FreeHandScene::toolChanged(int tool, const QString &user, int pageId)
{
    updateDrawingMode();
    // The eraser's outline shows at the pointer; every other tool takes it away.
    if (tool == 9)
        showEraserCursorAtPointer(user, pageId);
    else
        hideEraserCursor();
}

} // namespace vq
