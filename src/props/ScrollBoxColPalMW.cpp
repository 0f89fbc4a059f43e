/*
 * Hides the scene's floating palette on construction and shows one again on destruction; in
 * between, a picked colour goes through slot_done to the palette tool bar. Each step looks its
 * palette up anew, so no pointer to one is kept while the pop-up is open.
 */
#include "props/ScrollBoxColPalMW.h"

#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "tools/FloatColorPalette.h"

namespace vq {

namespace {

// The topmost floating palette item of the main window's page scene.
FloatColorPalette *colPalMWScenePalette(bool visibleOnly)
{
    if (!MainWindow::exists())
        return nullptr;
    VarnelScene *scene = shownpage::varnelScene();
    if (!scene)
        return nullptr;
    for (QGraphicsItem *item : scene->items(Qt::DescendingOrder)) {
        auto *palette = dynamic_cast<FloatColorPalette *>(item);
        if (palette && (!visibleOnly || palette->isVisible()))
            return palette;
    }
    return nullptr;
}

} // namespace

// The target becomes 0 or 1 before it is narrowed: 256 cast straight to quint8 would give 0 and
// pick the pen.
ScrollBoxColPalMW::ScrollBoxColPalMW(int colorTarget) : target(quint8(colorTarget != 0))
{
    connect(this, &ScrollBoxColPal::colorSelected, this, &ScrollBoxColPalMW::slot_done);
    // The page's floating palette would offer the same twice.
    if (FloatColorPalette *palette = colPalMWScenePalette(true)) {
        palette->setVisible(false);
        hidScenePalette = true;
    }
}

ScrollBoxColPalMW::~ScrollBoxColPalMW()
{
    if (!hidScenePalette)
        return;
    // The search takes hidden palettes too, since a visible-only one would pass over the palette
    // the constructor hid.
    if (FloatColorPalette *palette = colPalMWScenePalette(false))
        palette->setVisible(true);
}

void ScrollBoxColPalMW::slot_done(QColor color)
{
    if (!MainWindow::exists())
        return;
    ColPalToolBar *palette = windowtoolbars::palette();
    if (!palette)
        return;
    if (target != 0)
        palette->setBrushColor(color);
    else
        palette->setPenColor(color);
}

} // namespace vq

#include "moc_ScrollBoxColPalMW.cpp"
