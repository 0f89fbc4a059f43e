#ifndef VQ_MARKER_H
#define VQ_MARKER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The reading strip instrument of the page.
class Marker : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
};

} // namespace vq

#endif
