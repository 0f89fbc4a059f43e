#include "mainwindow/InputTurns.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>

namespace vq {

namespace {

// GUI thread only; goes with the application.
QPointer<InputTurns> turns;

// The part of a slice's time that a slice's loop may take: the slice's own
// start and end and the round of posted events around it take the rest.
const int sliceMicroseconds = 150;

} // namespace

InputTurns::InputTurns(QObject *parent)
    : QObject(parent)
{
}

InputTurns *InputTurns::instance()
{
    if (!turns)
        turns = new InputTurns(QCoreApplication::instance());
    return turns;
}

void InputTurns::runNow(QObject *context, const std::function<bool()> &slice)
{
    const QPointer<QObject> alive(context);
    while (alive && !slice()) {
    }
}

void InputTurns::queue(QWidget *shownOn, QObject *context, std::function<bool()> slice)
{
    if (!shownOn || !shownOn->isVisible())
        runNow(context, slice);
    else
        later(context, std::move(slice));
}

void InputTurns::later(QObject *context, std::function<bool()> slice)
{
    if (!QCoreApplication::instance()) {
        runNow(context, slice);
        return;
    }
    InputTurns *self = instance();
    self->slices.push_back(Slice{QPointer<QObject>(context), std::move(slice)});
    self->post();
}

int InputTurns::pending()
{
    return turns ? int(turns->slices.size()) + turns->running : 0;
}

QDeadlineTimer InputTurns::sliceDeadline()
{
    return QDeadlineTimer(std::chrono::microseconds(sliceMicroseconds), Qt::PreciseTimer);
}

void InputTurns::post()
{
    if (posted || slices.empty())
        return;
    posted = true;
    // Below the priority of the paint requests, as the read-ahead of the
    // next page's rows waits; posted only once the slice before has run, so
    // that the event loop takes its input between the two.
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority - 1);
}

bool InputTurns::event(QEvent *event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    posted = false;
    if (!slices.empty()) {
        Slice slice = std::move(slices.front());
        slices.pop_front();
        // A slice counts as pending while it runs (what it calls may ask);
        // one not done goes behind the others.
        if (slice.context) {
            ++running;
            const bool done = slice.run();
            --running;
            if (!done && slice.context)
                slices.push_back(std::move(slice));
        }
    }
    post();
    return true;
}

} // namespace vq
