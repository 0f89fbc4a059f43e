#ifndef VQ_MARKER_H
#define VQ_MARKER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The reading strip instrument of the page.
class Marker : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;

    // The length in the page scripts' terms: the strip's inner length plus
    // its ends, times the item's horizontal scale.
    double length() const { return (4.5 + innerLength) * transform().m11(); }
    double innerLength = 0;
};

} // namespace vq

#endif
