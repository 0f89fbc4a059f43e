#include "items/GraphicsWebViewFileItem.h"

#include <QGraphicsSceneContextMenuEvent>

namespace vq {

GraphicsWebViewFileItem::GraphicsWebViewFileItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsWebViewOpt(nullptr), GraphicsFileItem(view_, row, this, this, false)
{
    setPos(row.left, row.top);
    resize(qMax(0, row.width), qMax(0, row.height));
    setZValue(row.layer);
}

GraphicsWebViewFileItem::~GraphicsWebViewFileItem() = default;

void GraphicsWebViewFileItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (event)
        event->ignore();
}

QVariant GraphicsWebViewFileItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    itemChanged(change, value);
    return GraphicsWebViewOpt::itemChange(change, value);
}

} // namespace vq

#include "moc_GraphicsWebViewFileItem.cpp"
