#include "GuiTicks.h"

#include <utility>

namespace vqtest {

GuiTicks::GuiTicks(std::function<void()> probe) : probe(std::move(probe))
{
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, [this] {
        ++ticks;
        if (this->probe)
            this->probe();
    });
    timer.start();
}

} // namespace vqtest
