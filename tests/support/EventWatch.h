#ifndef VQTEST_EVENTWATCH_H
#define VQTEST_EVENTWATCH_H

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <initializer_list>

namespace vqtest {

// Calls seen with each event of the given types that reaches the object,
// for as long as the watch lives; the events go on to the object unchanged.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, std::initializer_list<QEvent::Type> types, std::function<void(QEvent *)> seen);
    ~EventWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> target;
    QSet<int> types;
    std::function<void(QEvent *)> seen;
};

} // namespace vqtest

#endif
