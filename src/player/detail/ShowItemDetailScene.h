#ifndef VQ_SHOWITEMDETAILSCENE_H
#define VQ_SHOWITEMDETAILSCENE_H

#include "scene/FreeHandScene.h"

namespace vq {

class GVOverrideCursor;
class ShowItemDetail;

// The scene of one entry of an item detail window. The user draws on it with
// the main window's free-hand, highlighter and eraser tools; every press goes
// to that drawing, to hand dragging of the view or to the window's edit
// pencil, and Ctrl+wheel zooms the window by one step.
class ShowItemDetailScene : public FreeHandScene
{
    Q_OBJECT

public:
    ShowItemDetailScene(ShowItemDetail *dialog, GVOverrideCursor *view);
    ~ShowItemDetailScene() override;

    // Arms one hand drag of the view until the next release.
    void startHandDrag();
    bool isHandDragging() const { return handDragging; }

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    // The tool bar's current tool, -1 when the main window has no tool bar.
    static int currentTool();
    void startViewDrag();

    ShowItemDetail *dialog = nullptr;
    GVOverrideCursor *detailView = nullptr;
    bool handDragging = false;
};

} // namespace vq

#endif
