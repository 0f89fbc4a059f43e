// Work the window does between its input: each slice runs from an event of
// its own, posted below the paints' priority once the slice before it has
// run, so that the input and the paints that came meanwhile are taken
// between two slices. Slices run in the order they were queued; a slice
// returns false when it has more to do and is queued again behind the
// others. A slice whose context object has gone is dropped.
#ifndef VQ_INPUTTURNS_H
#define VQ_INPUTTURNS_H

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>

namespace vq {

class InputTurns : public QObject
{
public:
    // Queues the slice while the widget is shown (the window then takes
    // input between the slices); with the widget hidden or gone, the slice
    // runs to its end at once, as the work did before it was sliced.
    static void queue(QWidget *shownOn, QObject *context, std::function<bool()> slice);
    // Queues the slice whatever is shown, while an application runs: work
    // that is never wanted before the window's next turns (a closed title's
    // pages freed). Without an application it runs to its end at once.
    static void later(QObject *context, std::function<bool()> slice);
    // Slices queued and not run to their end yet.
    static int pending();
    // The deadline, from now, of a slice that can stop after any of its
    // parts: the window then waits no more than about a third of a
    // millisecond for the slice.
    static QDeadlineTimer sliceDeadline();

protected:
    bool event(QEvent *event) override;

private:
    struct Slice {
        QPointer<QObject> context;
        std::function<bool()> run;
    };

    explicit InputTurns(QObject *parent);
    static InputTurns *instance();
    static void runNow(QObject *context, const std::function<bool()> &slice);
    void post();

    std::deque<Slice> slices;
    bool posted = false;
    int running = 0;
};

} // namespace vq

#endif
