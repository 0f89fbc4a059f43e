#ifndef VQ_RULER_H
#define VQ_RULER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The ruler instrument of the page.
class Ruler : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
};

} // namespace vq

#endif
