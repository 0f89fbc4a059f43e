#ifndef VQ_TRIGRULER_H
#define VQ_TRIGRULER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The triangle ruler instrument of the page.
class TrigRuler : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
};

} // namespace vq

#endif
