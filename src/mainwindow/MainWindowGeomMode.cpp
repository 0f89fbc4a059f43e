#include "mainwindow/MainWindow.h"

#include "items/GraphicsItemExtension.h"
#include "scene/FreeHandScene.h"

#include <QAction>
#include <QGraphicsItem>
#include <QList>
#include <QWidget>

namespace vq {

void MainWindow::on_actionGeomMode_triggered()
{
    // Filled in with the geometry tool bar's creation on first use; until
    // then a tool bar that exists is only shown or hidden.
    if (geomToolBar)
        geomToolBar->setVisible(isGeomMode());
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    // Shapes draw and place their handles differently in geometry mode. The
    // items are collected first: updating handles deletes handle items.
    QList<QGraphicsItem *> shapes;
    QList<GraphicsItemExtension *> extensions;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        if (auto *extension = dynamic_cast<GraphicsItemExtension *>(item)) {
            shapes.append(item);
            extensions.append(extension);
        }
    }
    for (int i = 0; i < shapes.size(); ++i) {
        shapes.at(i)->update();
        extensions.at(i)->updateRacks();
    }
}

} // namespace vq
