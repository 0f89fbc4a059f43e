// Refreshing the page items after a change of the view and the quality
// render hints of web views during a zoom animation.
#include "scene/FreeHandScene.h"

#include "items/GraphicsFileItem.h"
#include "items/GraphicsItemExtension.h"
#include "items/GraphicsWebViewOpt.h"

#include <QGraphicsItem>
#include <QPainter>

#include <typeinfo>
#include <vector>

namespace vq {

namespace {

enum class RefreshKind { plain, extension, fileItem };

// What refreshing does with an item depends on its class alone and a page
// holds items of a few classes: which of the casts can succeed is found once
// for each class, so an item needs one cast at most.
RefreshKind refreshKindOf(QGraphicsItem *item)
{
    struct Kind
    {
        const std::type_info *type;
        RefreshKind kind;
    };
    static std::vector<Kind> kinds;
    const std::type_info *type = &typeid(*item);
    for (const Kind &known : kinds) {
        if (known.type == type)
            return known.kind;
    }
    RefreshKind kind = RefreshKind::plain;
    if (dynamic_cast<GraphicsFileItem *>(item))
        kind = RefreshKind::fileItem;
    else if (dynamic_cast<GraphicsItemExtension *>(item))
        kind = RefreshKind::extension;
    kinds.push_back(Kind{type, kind});
    return kind;
}

} // namespace

void FreeHandScene::refreshItems()
{
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        switch (refreshKindOf(item)) {
        case RefreshKind::plain:
            break;
        case RefreshKind::extension:
            dynamic_cast<GraphicsItemExtension *>(item)->updateRacks();
            break;
        case RefreshKind::fileItem: {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
            fileItem->updateRacks();
            fileItem->postprocess();
            fileItem->updateOverstrike();
            break;
        }
        }
    }
}

void FreeHandScene::suspendWebViewRenderHints()
{
    const QPainter::RenderHints quality(0x0F);
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item->toGraphicsObject());
        if (!web || web->zoomState != 0)
            continue;
        web->savedRenderHints = web->renderHints();
        web->zoomState = 1;
        if (!web->snapshot && (web->savedRenderHints & quality))
            web->setRenderHints(web->savedRenderHints & ~quality);
    }
}

bool FreeHandScene::restoreWebViewRenderHints()
{
    bool done = false;
    const QList<QGraphicsItem *> all = itemsTopmostFirst();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item->toGraphicsObject());
        if (!web || web->zoomState == 0)
            continue;
        if (web->renderHints() != web->savedRenderHints) {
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
        web->zoomState = 0;
    }
    return false;
}

} // namespace vq
