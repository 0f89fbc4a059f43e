#ifndef VQ_INSTRUMENTSVG_H
#define VQ_INSTRUMENTSVG_H

#include <QString>

namespace vq {

// SVG pieces that the instruments splice into the documents they generate,
// in the document's own coordinates; numbers in format 'g', 6 digits.

// A circular arrow about (cx, cy) of the size whose 60-degree gap faces the
// direction (ux, -uy) (a unit vector): the mark of a rotation grip.
QString rotationArrowSvg(double cx, double cy, double size, double ux, double uy);

// The tick lines of a scale hanging from y = 0, from x0 on, count steps of
// the step apart, with the tick lengths l1 < l2 < l3 < l4 < l5.
QString scaleTicksSvg(double x0, double l1, double l2, double l3, double l4, double l5, double step,
                      double count);

// The numbers 0 to at most n of a scale, centred on their ticks, at a
// spacing that keeps them readable for the step.
QString scaleNumbersSvg(int n, double x0, double y, double step, double size);

} // namespace vq

#endif
