#include "tools/InstrumentGeometry.h"

#include <cmath>

namespace vq {

double vectorAngle(double dx, double dy)
{
    static const double degPerRad = 180.0 / M_PI;
    // Whole parts compared in double: no overflow for huge components.
    if (std::fabs(std::trunc(dx)) < std::fabs(std::trunc(dy)))
        return (dy < 0 ? 270.0 : 90.0) - std::atan(dx / dy) * degPerRad;
    if (dx == 0)
        return 0.0;
    const double a = std::atan(dy / dx) * degPerRad;
    if (dx < 0)
        return a + 180.0;
    if (dy < 0)
        return a + 360.0;
    return a;
}

} // namespace vq
