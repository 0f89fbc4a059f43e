#ifndef VQTEST_SCREENPATCH_H
#define VQTEST_SCREENPATCH_H

#include <QColor>
#include <QImage>
#include <QRect>

namespace vqtest {

// The box of the largest connected patch of pixels near the colour (each
// channel within the tolerance) on the screenshot; empty when there is
// none. Small copies of the colour (a page preview beside the page) lose
// to the page's own patch.
QRect largestColourPatch(const QImage &shot, const QColor &colour, int tolerance = 12);

} // namespace vqtest

#endif
