#ifndef VQ_TMPL10PARENT_H
#define VQ_TMPL10PARENT_H

#include <QString>

class QGraphicsSceneMouseEvent;
class QKeyEvent;

namespace vq {

class Tmpl10GRI;
class Tmpl10Img;
class Tmpl10Point;

// The host of a template-10 scene: the items edit nothing themselves and
// hand their events and menu requests to it. The configurator and the
// wizard's scene page both implement it, so the editing lives in one place.
class Tmpl10Parent
{
public:
    virtual ~Tmpl10Parent() = default;

    // Not handled: the view's own key handling runs.
    virtual bool keyPressed(QKeyEvent *event) = 0;
    virtual void backgroundPressed(QGraphicsSceneMouseEvent *event) = 0;
    // Consumed: the items get no press.
    virtual bool sceneMousePressed(QGraphicsSceneMouseEvent *event) = 0;
    virtual void sceneMouseMoved(QGraphicsSceneMouseEvent *event) = 0;
    virtual void sceneMouseReleased() = 0;
    virtual void selectPicture(Tmpl10Img *picture) = 0;
    virtual void selectPoint(Tmpl10Point *point) = 0;
    virtual void dragPoint(QGraphicsSceneMouseEvent *event) = 0;
    virtual void editPath(Tmpl10Point *point) = 0;
    virtual void handlePressed(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event) = 0;
    virtual void handleDragged(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event) = 0;
    virtual void setHandlesVisible(bool visible) = 0;
    virtual void placeHandles() = 0;
    virtual void markNearestFreePoint(double x, double y) = 0;
    // True when the picture now stands on a path.
    virtual bool offerPathAttachment(Tmpl10Img *picture) = 0;
    virtual void showPictureInfo(Tmpl10Img *picture) = 0;
    // "click", "click2" or "move".
    virtual QString mode() = 0;
    // Bit 1: the picture is not the bottom-most; bit 2: not the top-most.
    virtual int stackingFlags(Tmpl10Img *picture) = 0;
    virtual void bringToFront(Tmpl10Img *picture) = 0;
    virtual void sendToBack(Tmpl10Img *picture) = 0;
    // Also the hosts' slots of the zoom buttons.
    virtual void on_butZoomPlus_clicked() = 0;
    virtual void on_butZoomMinus_clicked() = 0;
};

} // namespace vq

#endif
