#include "scene/SvgTextOverlay.h"

#include "items/GraphicsFileItem.h"
#include "items/SvgTextItem.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

namespace vq {

namespace {

bool overlayLiesOver(const SvgTextItem *text, const GraphicsFileItem *picture)
{
    const QPoint textPos = text->GraphicsItemExtension::graphicsItem()->pos().toPoint();
    const QPoint picturePos = picture->graphicsItem()->pos().toPoint();
    return textPos == picturePos && text->width == picture->width
           && text->getCreatedBy() == picture->getCreatedBy() && text->groupId == picture->groupId
           && text->layer > picture->layer;
}

bool overlayComesFirst(const SvgTextItem *a, const SvgTextItem *b)
{
    return a->layer < b->layer || (a->layer == b->layer && a->id < b->id);
}

} // namespace

SvgTextItem *svgTextOverlay(GraphicsFileItem *picture)
{
    if (!picture || picture->FileItem::type != QLatin1String("image") || !picture->graphicsItem())
        return nullptr;
    QGraphicsScene *scene = picture->graphicsItem()->scene();
    if (!scene)
        return nullptr;
    SvgTextItem *best = nullptr;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *graphics : items) {
        auto *text = dynamic_cast<SvgTextItem *>(graphics);
        if (text && text->GraphicsItemExtension::graphicsItem() && overlayLiesOver(text, picture)
            && (!best || overlayComesFirst(text, best)))
            best = text;
    }
    return best;
}

} // namespace vq
