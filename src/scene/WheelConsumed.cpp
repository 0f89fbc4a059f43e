#include "scene/WheelConsumed.h"

namespace vq {

bool wheelTakenByItem = false;

} // namespace vq
