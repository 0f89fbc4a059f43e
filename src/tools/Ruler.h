#ifndef VQ_RULER_H
#define VQ_RULER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The ruler instrument of the page.
class Ruler : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;

    // The length in the page scripts' terms: the inner length plus the
    // ends, times the item's horizontal scale.
    double length() const { return (4.5 + innerLength) * transform().m11(); }
    double innerLength = 0;
};

} // namespace vq

#endif
