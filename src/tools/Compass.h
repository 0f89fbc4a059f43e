#ifndef VQ_COMPASS_H
#define VQ_COMPASS_H

#include "tools/AbstractSVG.h"

namespace vq {

// The compass instrument of the page.
class Compass : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
};

} // namespace vq

#endif
