/*
 * Forwards the events and requests of the scene and its items to the scene editor, one call for
 * one call, and hands back the editor's answer where there is one. None of the forwarders tests
 * editor, so the host must have set it before the first event arrives. The methods are virtual,
 * and the editor itself calls some of them through the host, such as selectPicture and
 * offerPathAttachment, so a host that overrides one also changes what the editor does.
 */
#include "templates/tmpl10/Tmpl10Parent.h"

#include "templates/tmpl10/Tmpl10SceneEditor.h"

namespace vq {

bool Tmpl10Parent::keyPressed(QKeyEvent *event) { return editor->keyPressed(event); }
void Tmpl10Parent::backgroundPressed(QGraphicsSceneMouseEvent *event) { editor->backgroundPressed(event); }
bool Tmpl10Parent::sceneMousePressed(QGraphicsSceneMouseEvent *event) { return editor->sceneMousePressed(event); }
void Tmpl10Parent::sceneMouseMoved(QGraphicsSceneMouseEvent *event) { editor->sceneMouseMoved(event); }
void Tmpl10Parent::sceneMouseReleased() { editor->sceneMouseReleased(); }
void Tmpl10Parent::selectPicture(Tmpl10Img *picture) { editor->selectPicture(picture); }
void Tmpl10Parent::selectPoint(Tmpl10Point *point) { editor->selectPoint(point); }
void Tmpl10Parent::dragPoint(QGraphicsSceneMouseEvent *event) { editor->dragPoint(event); }
void Tmpl10Parent::editPath(Tmpl10Point *point) { editor->editPath(point); }
void Tmpl10Parent::handlePressed(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event) { editor->handlePressed(handle, event); }
void Tmpl10Parent::handleDragged(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event) { editor->handleDragged(handle, event); }
void Tmpl10Parent::setHandlesVisible(bool visible) { editor->setHandlesVisible(visible); }
void Tmpl10Parent::placeHandles() { editor->placeHandles(); }
void Tmpl10Parent::markNearestFreePoint(double x, double y) { editor->markNearestFreePoint(x, y); }
// False leaves the caller to select the picture itself, as the editor does after placing one.
bool Tmpl10Parent::offerPathAttachment(Tmpl10Img *picture) { return editor->offerPathAttachment(picture); }
void Tmpl10Parent::showPictureInfo(Tmpl10Img *picture) { editor->showPictureInfo(picture); }
int Tmpl10Parent::stackingFlags(Tmpl10Img *picture) { return editor->stackingFlags(picture); }
void Tmpl10Parent::bringToFront(Tmpl10Img *picture) { editor->bringToFront(picture); }
void Tmpl10Parent::sendToBack(Tmpl10Img *picture) { editor->sendToBack(picture); }

} // namespace vq
