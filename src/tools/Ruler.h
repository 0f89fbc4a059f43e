#ifndef VQ_RULER_H
#define VQ_RULER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The ruler instrument of the page: a strip with marks every unit (scene
// units per millimetre of the page); its four sides are straight edges, and
// its bottom, zero end and top glue to the triangle ruler's sides.
class Ruler : public AbstractSVGRectRot
{
public:
    using AbstractSVGRectRot::AbstractSVGRectRot;
    Ruler(QGraphicsView *view, QGraphicsScene *scene, int length, double unit, double displayScale);

    // Rebuilds the marks for the unit and shows the ruler at the scale.
    void setScales(double unit, double displayScale);
    // The length in the script API's terms.
    double length() const;
    double unit() const { return unitValue; }

    // The strip's edges for its width: bottom, zero end, top, far end.
    static QList<QLineF> rulerEdges(double width);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void build();

    double innerLength = 660;
    double unitValue = 1.0;
};

} // namespace vq

#endif
