#ifndef VQ_PROTRACTOR_H
#define VQ_PROTRACTOR_H

#include "tools/AbstractSVG.h"

namespace vq {

// The protractor of the page: a half disc marked every 10 degrees, its
// anchor the centre of the base line.
class Protractor : public AbstractSVGRectRot
{
public:
    using AbstractSVGRectRot::AbstractSVGRectRot;
    Protractor(QGraphicsView *view, QGraphicsScene *scene);
};

} // namespace vq

#endif
