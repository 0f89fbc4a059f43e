#ifndef VQTEST_XSERVERWINDOWS_H
#define VQTEST_XSERVERWINDOWS_H

namespace vqtest {

// How many windows the X server holds now under all its root windows, of
// every client, mapped or not (what "xwininfo -root -tree" lists), after
// the requests this process has made so far have reached the server; -1
// when there is no X display.
int xServerWindowCount();

} // namespace vqtest

#endif
