#ifndef VQTEST_XDODRIVER_H
#define VQTEST_XDODRIVER_H

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace vqtest {

// Runs xdotool with the arguments while the program keeps handling its
// events, then handles the events it sent to this process's windows (or,
// while a program the test started runs, or off the X display, waits a
// short while); false with the reason in problem when it did not start,
// did not finish in time, failed, or its events did not come.
bool runXdo(const QStringList &args, QString *problem = nullptr);

// The arguments to start xdotool with, for callers that run it themselves:
// a "mousemove --sync" to where the pointer already is loses its "--sync"
// (xdotool would wait for the pointer to leave until its own time runs
// out), and a click or press after such a move waits out the double-click
// time since the last one, so that it stays a press of its own; that wait
// runs the event loop unless runEvents is false (see xdoPressSpacingMs).
QStringList xdoArguments(const QStringList &args, bool runEvents = true);

// The time kept between two presses at one place: the double-click time
// of the program that takes them and a margin. That is this process's own
// time, which a test on the X display lowers as it starts, or, while a
// program the test started runs, the platform's, which that program keeps.
int xdoPressSpacingMs();

// Where the X window (an id xdotool gave) lies on the screen; an empty
// rectangle with the reason in problem when xdotool could not tell.
QRect xdoWindowRect(const QString &window, QString *problem = nullptr);

// The whole X screen: read directly when this test runs on the X display,
// else with ImageMagick's import into the path while the program keeps
// handling its events; null when neither could read it.
QImage rootScreenShot(const QString &path);

} // namespace vqtest

#endif
