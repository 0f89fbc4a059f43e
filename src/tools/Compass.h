#ifndef VQ_COMPASS_H
#define VQ_COMPASS_H

#include "tools/AbstractSVG.h"

namespace vq {

// The compass instrument of the page.
class Compass : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;

    // Pivot (the transform origin in the scene), the direction from it to
    // the pen point as 360 minus its screen angle, the pivot-to-pen
    // distance; the fourth value is the arm length.
    void geometry(QPointF &pivot, double &angle, double &distance, double &armLength) const;
    // The pen point in item coordinates.
    QPointF penPoint;
    double armLengthValue = 131;
};

} // namespace vq

#endif
