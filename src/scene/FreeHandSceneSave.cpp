// Saving the free-hand layers with the title.
#include "scene/FreeHandScene.h"

#include "scene/FreeHandLayer.h"
#include "titledb/VarnelFile.h"

namespace vq {

void FreeHandScene::saveFreeHand(VarnelFile *title)
{
    if (!title)
        return;
    // The rows a layer writes carry its owner in created_by.
    for (FreeHandLayer *layer : layerList) {
        title->setUserOverride(layer->owner());
        layer->save();
        title->clearUserOverride();
    }
}

} // namespace vq
