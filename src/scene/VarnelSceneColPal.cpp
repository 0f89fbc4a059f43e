// The floating colour palette over the page: shown where the user sees it
// or at a place, and taken off the page again.
#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "tools/FloatColorPalette.h"
#include "tools/FloatColorPaletteWidget.h"

#include <QGraphicsView>
#include <QtGlobal>

namespace vq {

void VarnelScene::showColorPalette()
{
    if (floatColorPalette && floatColorPalette->scene() == this) {
        floatColorPalette->setVisible(true);
        return;
    }
    if (!floatColorPalette) {
        floatColorPalette = new FloatColorPalette;
        // A small step in from the view's top left corner, less on small views.
        if (sceneView) {
            const QRect shown = sceneView->contentsRect();
            const int c = qMax(0, qMin(shown.width() - 273, shown.height() - 97) >> 4);
            floatColorPalette->setPos(sceneView->mapToScene(QPoint(c, c)));
        }
    }
    if (MainWindow::exists() && MainWindow::instance()->isColPalShown()) {
        addItem(floatColorPalette);
        floatColorPalette->rememberViewPos();
    }
    floatColorPalette->setVisible(true);
}

void VarnelScene::showColorPaletteAt(int x, int y)
{
    showColorPalette();
    floatColorPalette->setPos(x, y);
    // The new place is the one kept while the view scrolls and zooms.
    if (floatColorPalette->scene() == this)
        floatColorPalette->rememberViewPos();
}

void VarnelScene::hideColorPalette()
{
    if (!floatColorPalette)
        return;
    // A hidden palette waits for no dropper colour and blinks no more.
    if (FloatColorPaletteWidget *panel = floatColorPalette->paletteWidget())
        panel->pickCell(-1);
    if (floatColorPalette->scene() == this)
        removeItem(floatColorPalette);
}

} // namespace vq
