// The floating colour palette over the page: shown at a place, or where the
// user sees it, and removed again.
#include "scene/VarnelScene.h"

#include "tools/FloatColorPalette.h"

namespace vq {

void VarnelScene::showColPal()
{
    // Near the top left corner of what the view shows, else of the page.
    const QPointF at = visibleArea.isEmpty() ? QPointF(20, 20) : visibleArea.topLeft() + QPointF(20, 20);
    showColPalAt(qRound(at.x()), qRound(at.y()));
}

void VarnelScene::showColPalAt(int x, int y)
{
    if (!floatColorPalette) {
        floatColorPalette = new FloatColorPalette;
        floatColorPalette->setZValue(1000);
        addItem(floatColorPalette);
    }
    floatColorPalette->setPos(x, y);
    floatColorPalette->setVisible(true);
}

void VarnelScene::removeColPal()
{
    // The palette unchecks the main window's action as it goes.
    delete floatColorPalette;
    floatColorPalette = nullptr;
}

} // namespace vq
