#ifndef VQ_SLIDESHOWSCENE_H
#define VQ_SLIDESHOWSCENE_H

#include "scene/FreeHandScene.h"

namespace vq {

class MainWindow;

// The scene of the slide show: each slide keeps its own free-hand drawing,
// keyed by the slide's number as a page's is by the page id.
class SlideShowScene : public FreeHandScene
{
    Q_OBJECT

public:
    explicit SlideShowScene(QGraphicsView *view);

    int activePageId() const override { return slideNumber; }
    void setSlideNumber(int number) { slideNumber = number; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int currentTool() const;
    MainWindow *mainWindow = nullptr;
    int slideNumber = 0;
};

} // namespace vq

#endif
