/*
 * Keeps small non-zero values from vanishing: 0.2 gives 1, -0.2 gives -1.
 */
#include "items/ItemGeometry.h"

#include <cmath>

namespace vq {

int roundNonZero(double value)
{
    const int rounded = int(std::round(value));
    if (rounded == 0 && value > 0)
        return 1;
    if (rounded == 0 && value < 0)
        return -1;
    return rounded;
}

} // namespace vq
