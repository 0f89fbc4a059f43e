/*
 * Packs the ids, all of one kind, into a PageDrop in their given order and hands it to the scene's
 * insertDrop with one common point, so the insertion itself is left to the scene.
 */
#include "player/previews/InsertIntoShownPage.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/PageDrop.h"
#include "scene/VarnelScene.h"

namespace vq {

void insertIntoShownPage(QChar kind, const QList<int> &ids)
{
    if (!MainWindow::exists() || ids.isEmpty())
        return;
    MainWindow *window = MainWindow::instance();
    VarnelScene *scene = window->varnelScene();
    if (!scene)
        return;
    PageDrop drop;
    for (int id : ids) {
        DroppedObject object;
        object.kind = kind;
        object.id = id;
        drop.objects << object;
    }
    const QPointF point = SlideShowInstance::isOpen() ? scene->sceneRect().center() : window->viewCenterScenePos();
    scene->insertDrop(drop, point);
}

} // namespace vq
