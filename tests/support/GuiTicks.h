#ifndef VQTEST_GUITICKS_H
#define VQTEST_GUITICKS_H

#include <QObject>
#include <QTimer>

#include <functional>

namespace vqtest {

// A timer of the GUI thread that ticks every 50 ms while it lives: a call
// that blocked the thread would let none fire. The probe, when given, is
// asked at each tick (the state of a window while it waits).
class GuiTicks : public QObject
{
public:
    explicit GuiTicks(std::function<void()> probe = {});

    int count() const { return ticks; }

private:
    QTimer timer;
    std::function<void()> probe;
    int ticks = 0;
};

} // namespace vqtest

#endif
