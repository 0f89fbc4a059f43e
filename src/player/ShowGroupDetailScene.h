#ifndef VQ_SHOWGROUPDETAILSCENE_H
#define VQ_SHOWGROUPDETAILSCENE_H

#include "scene/FreeHandScene.h"

#include <QPointer>

namespace vq {

class DetailDialog;
class FreeHandView;
class MainWindow;

// The scene of the group and picture detail windows. The user draws on it
// with the main window's free-hand, highlighter and eraser tools and pans
// the view with the hand; the items shown take presses, releases and double
// clicks only with Shift held, and Ctrl+wheel zooms the window by one step.
class ShowGroupDetailScene : public FreeHandScene
{
    Q_OBJECT

public:
    ShowGroupDetailScene(DetailDialog *dialog, FreeHandView *view);
    ~ShowGroupDetailScene() override;

    // Arms one hand drag of the view until the next release.
    void startHandDrag();
    bool isHandDragging() const { return handDragging; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    // The tool bar's current tool, -1 when the main window has no tool bar.
    int currentTool() const;
    void startViewDrag();
    // The pen of the palette, as wide on the screen at any zoom.
    void takePalettePen();

    QPointer<MainWindow> mainWindow;
    DetailDialog *dialog = nullptr;
    FreeHandView *detailView = nullptr;
    bool handDragging = false;
};

} // namespace vq

#endif
