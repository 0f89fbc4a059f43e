#ifndef VQ_SVGTEXTREGION_H
#define VQ_SVGTEXTREGION_H

#include <QByteArray>
#include <QRect>

namespace vq {

// A text region drawn over a picture: its rectangle in picture pixels and
// the SVG text shown in it.
struct SvgTextRegion {
    QRect rect;
    QByteArray svg;
};

} // namespace vq

#endif
