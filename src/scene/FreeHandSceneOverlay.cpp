// The labels and pictures laid over the free-hand drawing of a page scene.
#include "scene/FreeHandScene.h"

#include "scene/AnswerOverlay.h"

#include "scene/FreeHandOverlay.h"

namespace vq {

void FreeHandScene::setFreeHandOverlay(FreeHandOverlay *overlay)
{
    if (overlay == freeHandOverlayRecord)
        return;
    delete freeHandOverlayRecord;
    freeHandOverlayRecord = overlay;
    update();
}

void FreeHandScene::setAnswerOverlay(AnswerOverlay *overlay)
{
    if (overlay == answerOverlay)
        return;
    delete answerOverlay;
    answerOverlay = overlay;
    update();
}

} // namespace vq
