// The eraser outline that follows the pointer while the eraser is chosen.
#include "scene/FreeHandScene.h"

namespace vq {

void FreeHandScene::refreshEraserCursor(const QString &user, int pageId)
{
    // Filled in with the outline drawn at the pointer's place for the user's
    // layer of the page; until then the outline shown is repainted.
    Q_UNUSED(user);
    Q_UNUSED(pageId);
    if (eraserCursorShown)
        update(eraserCursorRect);
}

} // namespace vq
