// Dropping the free-hand drawing of a page scene when another title is opened.
#include "scene/FreeHandScene.h"

#include "scene/FreeHandLayer.h"

namespace vq {

void FreeHandScene::clearFreeHandStrokes()
{
    freeHandUndoCount = 0;
    strokeSource = -1;
    // The layers stay; their drawings of every page go, stored rows stay.
    for (FreeHandLayer *layer : layerList)
        layer->clearAll();
    update();
}

} // namespace vq
