// Refreshing the page items after a change of the view and the quality
// render hints of web views during a zoom animation.
#include "scene/FreeHandScene.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsItemExtension.h"
#include "items/GraphicsWebViewOpt.h"
#include "scene/ClassAnswer.h"

#include <QGraphicsItem>
#include <QPainter>

namespace vq {

void FreeHandScene::refreshItems()
{
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        if (isOfClass<GraphicsFileItem>(item)) {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
            fileItem->updateRacks();
            fileItem->postprocess();
            fileItem->updateOverstrike();
        } else if (isOfClass<GraphicsItemExtension>(item)) {
            dynamic_cast<GraphicsItemExtension *>(item)->updateRacks();
        }
    }
}

void FreeHandScene::suspendWebViewRenderHints()
{
    // The mask covers the low four hint bits: hints of 0x13 would be cut to 0x10.
    const QPainter::RenderHints quality(0x0F);
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item->toGraphicsObject());
        // The cast gives null both for items that are no graphics objects and for other objects. A
        // view already suspended is skipped, or its reduced hints would overwrite the saved ones.
        if (!web || web->zoomState != 0)
            continue;
        web->savedRenderHints = web->renderHints();
        web->zoomState = 1;
        if (!web->snapshot && (web->savedRenderHints & quality))
            web->setRenderHints(web->savedRenderHints & ~quality);
    }
}

// Repaints at most one view per call, which spreads the cost, and returns true while another still
// waits. With two reduced views the first call restores one and returns true at the second; the
// next call restores that one and returns false.
bool FreeHandScene::restoreWebViewRenderHints()
{
    bool done = false;
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item->toGraphicsObject());
        if (!web || web->zoomState == 0)
            continue;
        if (web->renderHints() != web->savedRenderHints) {
            // Leaving here keeps this view's zoomState, which is how the next call finds it again.
            if (done)
                return true;
            web->setRenderHints(web->savedRenderHints);
            done = true;
        } else if (web->zoomState < 0) {
            if (done)
                return true;
            web->update();
            done = true;
        }
        // Also reached by views whose hints never changed; they cost no repaint and do not count
        // as the one done.
        web->zoomState = 0;
    }
    return false;
}

} // namespace vq
