#ifndef VQ_FLOATKEYBOARD_H
#define VQ_FLOATKEYBOARD_H

class QAction;
class QToolButton;

namespace vq {

// The button that opens the floating keyboard, as dialogs and panels place
// it without the window's header. The window registers its keyboard action
// when it is made and withdraws it when it goes.
namespace floatkeyboard {

void setAction(QAction *action);
// The window's keyboard action; null without a window.
QAction *action();
// On a touch interface, or when forced, the button opens the keyboard
// through the window's action; otherwise, and without a window, it hides.
void setupButton(QToolButton *button, bool force);
// The same with a given action: the window places its own buttons this way.
void setupButton(QToolButton *button, bool force, QAction *action);

} // namespace floatkeyboard

} // namespace vq

#endif
