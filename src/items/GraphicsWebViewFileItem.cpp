/*
 * Joins the web view to the common item base: the slots forward to the base's layer, lock and
 * frame functions, and a right click goes to buildContextMenu. Events are looked at here first and
 * then passed on to the view.
 */
#include "items/GraphicsWebViewFileItem.h"

#include <QEvent>
#include <QGraphicsSceneContextMenuEvent>

namespace vq {

// The item base gets this object for both of its item arguments, and the final true makes web
// items rotatable without a choice by the caller.
GraphicsWebViewFileItem::GraphicsWebViewFileItem(QGraphicsView *view_, const FileItem &row, bool staticContent_,
                                                 QGraphicsItem *parent, bool pageOnDemand)
    : GraphicsWebViewOpt(view_, staticContent_, parent, pageOnDemand), GraphicsFileItem(view_, row, this, this, true)
{
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked);
}

GraphicsWebViewFileItem::~GraphicsWebViewFileItem() = default;

void GraphicsWebViewFileItem::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsWebViewFileItem::shiftFront() { layerUp(); }
void GraphicsWebViewFileItem::shiftBack() { layerDown(); }
void GraphicsWebViewFileItem::toBack() { layerToBack(); }
void GraphicsWebViewFileItem::toMiddle() { layerToMiddle(); }
void GraphicsWebViewFileItem::toFront() { layerToFront(); }
void GraphicsWebViewFileItem::lockAnonymous() { lockItem(); }
void GraphicsWebViewFileItem::unlockAnonymous() { unlockItem(); }
void GraphicsWebViewFileItem::hoverLeavedSlot() { refreshHoverRacks(); }

bool GraphicsWebViewFileItem::event(QEvent *event)
{
    // The frame follows the view's size, which is known after the first resize.
    if (!overstrikePlaced && event->type() == QEvent::GraphicsSceneResize) {
        // Set before the call, so that a resize sent from inside updateOverstrike does not enter
        // this branch again.
        overstrikePlaced = true;
        updateOverstrike();
    }
    return GraphicsWebViewOpt::event(event);
}

void GraphicsWebViewFileItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    buildContextMenu(event);
}

} // namespace vq

#include "moc_GraphicsWebViewFileItem.cpp"
