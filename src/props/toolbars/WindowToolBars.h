#ifndef VQ_WINDOWTOOLBARS_H
#define VQ_WINDOWTOOLBARS_H

namespace vq {

class ColPalToolBarMainWindow;
class GraphicsToolBar;

// The main window's drawing-tool bar and palette, for items, scenes and
// panels that follow the chosen tool or colours without the window's header.
// The window registers them each time it makes them; null while it has none
// and once it is gone.
namespace windowtoolbars {

GraphicsToolBar *graphics();
ColPalToolBarMainWindow *palette();
void setToolBars(GraphicsToolBar *graphics, ColPalToolBarMainWindow *palette);

} // namespace windowtoolbars

} // namespace vq

#endif
