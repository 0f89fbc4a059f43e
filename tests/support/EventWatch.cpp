/*
 * Filters the watched object's events, passing the chosen types to a callback and returning false
 * so that delivery goes on; the guarded pointer allows the object and its watch to die in either
 * order.
 */
#include "EventWatch.h"

namespace vqtest {

EventWatch::EventWatch(QObject *watched, std::initializer_list<QEvent::Type> eventTypes,
                       std::function<void(QEvent *)> onEvent)
    : target(watched)
    , seen(std::move(onEvent))
{
    for (QEvent::Type type : eventTypes)
        types.insert(int(type));
    target->installEventFilter(this);
}

EventWatch::~EventWatch()
{
    // The watched object may have gone first.
    if (target)
        target->removeEventFilter(this);
}

bool EventWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target && types.contains(int(event->type())))
        seen(event);
    return false;
}

} // namespace vqtest
