#include "util/TimeScale.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cmath>

namespace vq {

namespace {

// Whether the factor is one a test may set: faster, never slower, and a number.
bool timeScaleUsable(double factor)
{
    return std::isfinite(factor) && factor > 0 && factor <= 1;
}

double timeScaleFromEnvironment()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("FOLVEX_TIME_SCALE").toDouble(&ok);
    return ok && timeScaleUsable(factor) ? factor : 1.0;
}

std::atomic<double> &timeScaleValue()
{
    static std::atomic<double> value(timeScaleFromEnvironment());
    return value;
}

} // namespace

double timeScale()
{
    return timeScaleValue().load();
}

void setTimeScale(double factor)
{
    timeScaleValue().store(timeScaleUsable(factor) ? factor : 1.0);
}

int scaledMs(int ms)
{
    const double factor = timeScale();
    if (ms <= 0 || factor == 1.0)
        return ms;
    return qMax(1, int(std::lround(ms * factor)));
}

} // namespace vq
