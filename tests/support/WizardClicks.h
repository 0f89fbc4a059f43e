#ifndef VQTEST_WIZARDCLICKS_H
#define VQTEST_WIZARDCLICKS_H

#include "ModalDriver.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace vqtest {

// Steps of a wizard or dialog driven through ModalDriver with real pointer
// and key events. Unlike ModalDriver::click, these keep the event loop
// running while xdotool works. Each returns false, with the reason added to
// the driver's problem, when a step failed.

// xdotool with the arguments (see xdoArguments).
bool xdo(ModalDriver &d, const QStringList &args);
// A real click at the screen point; a pointer already there is moved by one
// pixel first: xdotool's synchronous move waits long for a move that does
// not happen.
bool realClickAt(ModalDriver &d, QPoint at);
// A real click in the middle of the widget once it stays in place.
bool realClick(ModalDriver &d, QWidget *widget);
// A real click on the widget, then the event loop until done() holds.
bool clickUntil(ModalDriver &d, QWidget *widget, const std::function<bool()> &done);
// A check box or radio button toggled by a real space key (a click in its
// middle may fall beside its text).
bool toggleUntil(ModalDriver &d, QAbstractButton *button, const std::function<bool()> &done);
// The exercise-properties dialog confirmed with a name, shown as an exercise.
ModalDriver::Action confirmProperties(const QString &name);

} // namespace vqtest

#endif
