#ifndef VQ_TRIGRULER_H
#define VQ_TRIGRULER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The triangle ruler (set square) of the page: a right isosceles triangle
// with its long side on top, marked every unit; its three sides are straight
// edges that glue to the ruler's.
class TrigRuler : public AbstractSVGCircRot
{
public:
    using AbstractSVGCircRot::AbstractSVGCircRot;
    TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unit, double displayScale);

    void setScales(double unit, double displayScale);
    double unit() const { return unitValue; }

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void build();

    double unitValue = 1.0;
};

} // namespace vq

#endif
