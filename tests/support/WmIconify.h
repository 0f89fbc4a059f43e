#ifndef VQTEST_WMICONIFY_H
#define VQTEST_WMICONIFY_H

namespace vqtest {

// Marks the X window minimised (iconic) or back in its normal state as a
// window manager does when its task bar entry is pressed: the window's
// WM_STATE property is set over a connection of its own. False when the
// display could not be reached or the server refused the change.
bool iconifyLikeWindowManager(unsigned long window, bool iconic);

} // namespace vqtest

#endif
