#ifndef VQ_SCREENFIT_H
#define VQ_SCREENFIT_H

#include <QMargins>

class QWidget;

namespace vq {

// The frame a window manager draws round the top-level window, as far as it
// is known: the window's own once the manager has framed it, else that of
// another framed top-level window of the program (one manager frames them
// alike); none without a window manager.
QMargins windowFrameMargins(const QWidget *window);

// Moves the top-level window, and shrinks it where it must, so that its
// whole frame lies inside the free area of its screen; with fullHeight the
// frame is made exactly as high as that area. A window inside another
// widget is left alone.
void fitFrameIntoScreen(QWidget *window, bool fullHeight);

} // namespace vq

#endif
