/*
 * Switches the window between normal drawing and geometry mode and answers what pen style and
 * measuring new shapes get. The toolbar is built the first time the mode is turned on and
 * afterwards only shown or hidden, and each switch makes the shapes on the page redraw and refresh
 * their handles. The two query methods read their state from that toolbar and from the measure
 * action, so no copy of it is kept here.
 */
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "items/GraphicsItemExtension.h"
#include "props/toolbars/GeomToolBar.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/FreeHandScene.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QIcon>
#include <QList>
#include <QWidget>

namespace vq {

void MainWindow::on_actionGeomMode_triggered()
{
    if (isGeomMode() && !geomToolBar) {
        // Must run before the list below is put together, which reads compassAction.
        ensureCompassAction(this);
        QList<QAction *> actions;
        if (graphicsToolBarObj) {
            for (int tool : {14, 5, 1, 13, 4})
                actions << graphicsToolBarObj->toolAction(tool);
        }
        actions << nullptr << uiAction(&Ui::MainWindow::actionShowRuler) << uiAction(&Ui::MainWindow::actionShowProtractor)
                << uiAction(&Ui::MainWindow::actionShowTrigRuler) << compassAction.data() << nullptr << measureAction()
                << snapToPointsAction();
        auto *bar = new GeomToolBar(actions, uiAction(&Ui::MainWindow::actionGeomMode), this);
        addToolBar(Qt::TopToolBarArea, bar);
        geomToolBar = bar;
        applySavedPanelLayout(QStringLiteral("GeomToolBar"), bar);
    }
    // Stays null until the mode was first turned on, so switching it off before that does nothing
    // here.
    if (geomToolBar)
        geomToolBar->setVisible(isGeomMode());
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    // Shapes draw and place their handles differently in geometry mode. The
    // items are collected first: updating handles deletes handle items.
    QList<QGraphicsItem *> shapes;
    // Runs parallel to shapes: the same index means the same item, once as a scene item and once
    // as its extension.
    QList<GraphicsItemExtension *> extensions;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        // Only lines and filled shapes count; items of other classes are skipped even if they have
        // the extension.
        const bool shape = dynamic_cast<QGraphicsLineItem *>(item) || dynamic_cast<QAbstractGraphicsShapeItem *>(item);
        auto *extension = shape ? dynamic_cast<GraphicsItemExtension *>(item) : nullptr;
        if (extension) {
            shapes.append(item);
            extensions.append(extension);
        }
    }
    for (int i = 0; i < shapes.size(); ++i) {
        shapes.at(i)->update(QRectF());
        extensions.at(i)->updateRacks();
    }
}

// Falls back to a solid line outside geometry mode and while no toolbar exists, so callers always
// get a usable style.
int MainWindow::geomPenStyle()
{
    if (!isGeomMode())
        return int(Qt::SolidLine);
    const GeomToolBar *bar = instance()->geomToolBar;
    return bar ? bar->penStyle() : int(Qt::SolidLine);
}

bool MainWindow::measureNewItems()
{
    const QAction *measure = measureAction();
    // A missing action counts as measuring switched off.
    return measure && measure->isChecked();
}

} // namespace vq
