#ifndef VQ_TMPL10PARENT_H
#define VQ_TMPL10PARENT_H

#include <QString>

class QGraphicsSceneMouseEvent;
class QKeyEvent;

namespace vq {

class Tmpl10GRI;
class Tmpl10Img;
class Tmpl10Point;
class Tmpl10SceneEditor;

// The host of a template-10 scene: the items edit nothing themselves and
// hand their events and menu requests to it, and it hands them on to its
// scene editor. The configurator and the wizard's scene page are hosts; the
// editing lives in the one editor.
class Tmpl10Parent
{
public:
    virtual ~Tmpl10Parent() = default;

    // Not handled: the view's own key handling runs.
    virtual bool keyPressed(QKeyEvent *event);
    virtual void backgroundPressed(QGraphicsSceneMouseEvent *event);
    // Consumed: the items get no press.
    virtual bool sceneMousePressed(QGraphicsSceneMouseEvent *event);
    virtual void sceneMouseMoved(QGraphicsSceneMouseEvent *event);
    virtual void sceneMouseReleased();
    virtual void selectPicture(Tmpl10Img *picture);
    virtual void selectPoint(Tmpl10Point *point);
    virtual void dragPoint(QGraphicsSceneMouseEvent *event);
    virtual void editPath(Tmpl10Point *point);
    virtual void handlePressed(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event);
    virtual void handleDragged(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event);
    virtual void setHandlesVisible(bool visible);
    virtual void placeHandles();
    virtual void markNearestFreePoint(double x, double y);
    // True when the picture now stands on a path.
    virtual bool offerPathAttachment(Tmpl10Img *picture);
    virtual void showPictureInfo(Tmpl10Img *picture);
    // "click", "click2" or "move".
    virtual QString mode() = 0;
    // Bit 1: the picture is not the bottom-most; bit 2: not the top-most.
    virtual int stackingFlags(Tmpl10Img *picture);
    virtual void bringToFront(Tmpl10Img *picture);
    virtual void sendToBack(Tmpl10Img *picture);
    // Also the hosts' slots of the zoom buttons.
    virtual void on_butZoomPlus_clicked() = 0;
    virtual void on_butZoomMinus_clicked() = 0;

    // Made by the host once its controls stand; it outlives the scene's items.
    Tmpl10SceneEditor *editor = nullptr;
};

} // namespace vq

#endif
