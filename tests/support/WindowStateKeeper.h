#ifndef VQTEST_WINDOWSTATEKEEPER_H
#define VQTEST_WINDOWSTATEKEEPER_H

#include <QSet>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace vqtest {

// On a bare X server (Xvfb without a window manager) nobody answers what a
// program asks a window manager: a minimised window stays as it was and its
// _NET_WM_STATE never changes. While this object lives it does that share of
// a window manager's work for every program on the display, so that a test
// reads window states with xprop as on a desktop: a window asked to be
// iconic is unmapped with _NET_WM_STATE_HIDDEN and WM_STATE Iconic, mapped
// again it loses both; _NET_WM_STATE requests are applied to the property.
class WindowStateKeeper
{
public:
    WindowStateKeeper();
    ~WindowStateKeeper();
    WindowStateKeeper(const WindowStateKeeper &) = delete;
    WindowStateKeeper &operator=(const WindowStateKeeper &) = delete;

    // False when the display could not be reached.
    bool isRunning() const { return connection != nullptr; }

private:
    void takeEvents();
    void takeClientMessage(const void *event);
    void changeStates(unsigned window, unsigned action, const QList<unsigned> &atoms);
    void setIconic(unsigned window, bool iconic);

    xcb_connection_t *connection = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    unsigned root = 0;
    unsigned netWmState = 0;
    unsigned netWmStateHidden = 0;
    unsigned wmState = 0;
    unsigned wmChangeState = 0;
    QSet<unsigned> iconic;
};

// The atoms of a window's _NET_WM_STATE read with xprop, by name (empty when
// it has none); *problem says why xprop failed.
QStringList netWmStateOf(const QString &windowId, QString *problem = nullptr);

} // namespace vqtest

#endif
