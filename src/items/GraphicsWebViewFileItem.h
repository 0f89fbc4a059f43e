#ifndef VQ_GRAPHICSWEBVIEWFILEITEM_H
#define VQ_GRAPHICSWEBVIEWFILEITEM_H

#include "items/GraphicsFileItem.h"
#include "items/GraphicsWebViewOpt.h"

namespace vq {

// A page item drawn as a web view: the view stands at the row's place with
// the row's size and layer, so a page item found by its row id is also a
// QGraphicsWebView whose page holds the item's text.
class GraphicsWebViewFileItem : public GraphicsWebViewOpt, public GraphicsFileItem
{
    Q_OBJECT

public:
    GraphicsWebViewFileItem(QGraphicsView *view, const FileItem &row);
    ~GraphicsWebViewFileItem() override;

    // The view shows its page; it has no menu of its own.
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;

public slots:
    void slot_updateOverstrike() { updateOverstrike(); }
    void hoverLeavedSlot() { checkHoverRotator(); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

} // namespace vq

#endif
