#ifndef VQ_MARKER_H
#define VQ_MARKER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The reading strip of the page: a band with an open slot for the line
// being read; the slot's long sides are straight edges.
class Marker : public AbstractSVGRectRot
{
public:
    using AbstractSVGRectRot::AbstractSVGRectRot;
    Marker(QGraphicsView *view, QGraphicsScene *scene, int length, double displayScale);

    // The length in the script API's terms.
    double length() const;

private:
    double innerLength = 660;
};

} // namespace vq

#endif
