// The window's own refresh for a title just opened (its caption and the
// title list's icon): what the new page's pixels do not need. It runs once the page view has painted the page
// and before any input reaches the window.
//
// The window's paint request is an event posted at low priority, and the
// event loop delivers every posted event of a pass before it comes to the
// window system's queue; the refresh is posted at the same priority after
// the request, so that it runs in the same pass, right after the paint. An
// input that reaches the application before it (one queued while the open
// ran) has the refresh run first, and so has a reader of what it sets
// (finishPending()): none ever meets the window half refreshed.
#ifndef VQ_OPENEDTITLEREFRESH_H
#define VQ_OPENEDTITLEREFRESH_H

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace vq {

class OpenedTitleRefresh : public QObject
{
public:
    explicit OpenedTitleRefresh(QObject *parent = nullptr);
    ~OpenedTitleRefresh() override;

    // Holds the refresh until the widget (the page view's viewport) has
    // painted; one still waiting runs first. It runs at once when the widget
    // is gone or hidden.
    void post(QWidget *painted, std::function<void()> refresh);
    // Runs the waiting refresh now, if there is one.
    void finish();
    bool isPending() const { return bool(refresh); }

    // The same for the window's refresh, from any reader of what it sets.
    static void finishPending();
    // The refreshes still waiting, of every window.
    static int pending();

    // The rounds of posted events the refresh waits for the paint at most:
    // a view with nothing to paint gets no paint at all.
    static const int paintRounds = 3;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void postRound();
    void run();

    QPointer<QWidget> painted;
    std::function<void()> refresh;
    bool hasPainted = false;
    bool inFlight = false;
    int rounds = 0;
};

} // namespace vq

#endif
