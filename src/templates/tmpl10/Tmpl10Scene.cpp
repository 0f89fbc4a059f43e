/*
 * Splits the scene's mouse and wheel input between Qt's delivery to the items and the host.
 */
#include "templates/tmpl10/Tmpl10Scene.h"

#include "templates/tmpl10/Tmpl10Parent.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

namespace vq {

Tmpl10Scene::Tmpl10Scene(Tmpl10Parent *host) : QGraphicsScene(nullptr), host(host) {}

void Tmpl10Scene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A consumed press skips the base class, so it makes no item the mouse grabber.
    if (host->sceneMousePressed(event))
        return;
    QGraphicsScene::mousePressEvent(event);
}

void Tmpl10Scene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    host->sceneMouseMoved(event);
}

void Tmpl10Scene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    host->sceneMouseReleased();
}

void Tmpl10Scene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // A wheel turn without Ctrl keeps Qt's own handling.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsScene::wheelEvent(event);
        return;
    }
    if (event->delta() > 0)
        host->on_butZoomPlus_clicked();
    else
        host->on_butZoomMinus_clicked();
    // Accepted so that the view does not scroll as well.
    event->accept();
}

} // namespace vq
