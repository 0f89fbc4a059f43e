#include "scene/WheelConsumed.h"

namespace vq {

bool wheelConsumed = false;

} // namespace vq
