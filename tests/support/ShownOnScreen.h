#ifndef VQTEST_SHOWNONSCREEN_H
#define VQTEST_SHOWNONSCREEN_H

#include <QString>

class QWidget;

namespace vqtest {

// The share (0 to 1) of the widget's pixels, within its window and the
// screen, that the X screen shows as the widget draws them: read from the
// root window, so that a window or panel standing over it counts against
// it. seen tells what the screen showed, for a failure's message.
double shareShownOnScreen(QWidget *widget, QString *seen);

} // namespace vqtest

#endif
