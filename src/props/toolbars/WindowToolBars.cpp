/*
 * Holds the two registered bars in guarded pointers, which turn null by themselves when a bar is
 * deleted. The getters ask appwindow::exists() first, so a bar that is still alive is not handed
 * out once the window is gone.
 */
#include "props/toolbars/WindowToolBars.h"

#include "app/AppWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"

#include <QPointer>

namespace vq {
namespace windowtoolbars {

namespace {

// Guarded: the window deletes its bars in more than one place.
QPointer<GraphicsToolBar> &graphicsRef()
{
    static QPointer<GraphicsToolBar> bar;
    return bar;
}

QPointer<ColPalToolBarMainWindow> &paletteRef()
{
    static QPointer<ColPalToolBarMainWindow> bar;
    return bar;
}

} // namespace

GraphicsToolBar *graphics()
{
    return appwindow::exists() ? graphicsRef().data() : nullptr;
}

ColPalToolBarMainWindow *palette()
{
    return appwindow::exists() ? paletteRef().data() : nullptr;
}

void setToolBars(GraphicsToolBar *graphics, ColPalToolBarMainWindow *palette)
{
    // The guarded pointers take no ownership; passing null simply unregisters a bar.
    graphicsRef() = graphics;
    paletteRef() = palette;
}

} // namespace windowtoolbars
} // namespace vq
