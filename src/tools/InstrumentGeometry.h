#pragma once

namespace vq {

// Direction of the vector (dx, dy) in degrees, at least 0 and below 360,
// from the positive x axis towards the positive y axis: clockwise on the
// screen, like QGraphicsItem rotations. The components are compared by
// their whole parts, so (0, 0.5) gives 0.
double vectorAngle(double dx, double dy);

} // namespace vq
