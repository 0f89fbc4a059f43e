#ifndef VQTEST_WMRESTACK_H
#define VQTEST_WMRESTACK_H

#include <QList>

namespace vqtest {

// What a window manager does to the stacking and the focus of top-level X
// windows, each over a connection of its own, and what the X server's
// stacking is; false (or an empty list) when the display could not be
// reached or the server refused a request.

// The root window's children, bottom first (XQueryTree), as
// "xwininfo -root -tree" lists them top first.
QList<unsigned long> serverStacking();

// Whether upper stands above lower among the root window's children.
bool standsAbove(unsigned long upper, unsigned long lower);

// Raised above its siblings, as a window manager raises a window it
// restores or activates.
bool raiseLikeWindowManager(unsigned long window);

// Unmapped and marked iconic, or mapped and marked normal again, as a window
// manager iconifies a window (and the transients that go with it) and gives
// it back.
bool mapLikeWindowManager(unsigned long window, bool mapped);

// Made the active window: the root's _NET_ACTIVE_WINDOW names it and it
// takes the input focus.
bool activateLikeWindowManager(unsigned long window);

} // namespace vqtest

#endif
