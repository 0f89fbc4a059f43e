#ifndef VQ_GRAPHICSWEBVIEWFILEITEM_H
#define VQ_GRAPHICSWEBVIEWFILEITEM_H

#include "items/GraphicsFileItem.h"
#include "items/GraphicsWebViewOpt.h"

namespace vq {

// The base of the page items shown in a web view (text, web and SVG items):
// the snapshot-painting view joined with the common item base, whose slots
// it forwards. A page item found by its row id is also a QGraphicsWebView
// whose page holds the item's content. Each item builds and runs its own
// context menu (buildContextMenu).
class GraphicsWebViewFileItem : public GraphicsWebViewOpt, public GraphicsFileItem
{
    Q_OBJECT

public:
    GraphicsWebViewFileItem(QGraphicsView *view, const FileItem &row, bool staticContent,
                            QGraphicsItem *parent = nullptr, bool pageOnDemand = false);
    ~GraphicsWebViewFileItem() override;

    // The highlight frame has been placed after the first resize.
    bool overstrikePlaced = false;

public slots:
    void slot_updateOverstrike();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void hoverLeavedSlot();

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
};

} // namespace vq

#endif
