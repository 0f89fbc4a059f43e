#ifndef VQ_PROTRACTOR_H
#define VQ_PROTRACTOR_H

#include "tools/AbstractSVG.h"

namespace vq {

// The protractor instrument of the page.
class Protractor : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
};

} // namespace vq

#endif
