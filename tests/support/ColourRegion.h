#ifndef VQTEST_COLOURREGION_H
#define VQTEST_COLOURREGION_H

#include <QRect>
#include <QSize>

#include <functional>

namespace vqtest {

// The bounding box of the largest group of touching pixels (the eight
// neighbours count) of a picture of that size for which member(x, y) holds;
// empty when none does. An item on the page is found on a screenshot by its
// colour even when the page's thumbnail in the page list or an icon shows
// the same colour elsewhere.
QRect largestRegionBox(const QSize &size, const std::function<bool(int x, int y)> &member);

} // namespace vqtest

#endif
