#ifndef VQTEST_WMCLOSE_H
#define VQTEST_WMCLOSE_H

namespace vqtest {

// Asks the X window to close as a window manager does when its close button
// is pressed (a WM_DELETE_WINDOW message of WM_PROTOCOLS), over a connection
// of its own; false when the display could not be reached or the server
// refused the message (no such window).
bool closeLikeWindowManager(unsigned long window);

} // namespace vqtest

#endif
