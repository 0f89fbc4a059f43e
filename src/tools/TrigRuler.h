#ifndef VQ_TRIGRULER_H
#define VQ_TRIGRULER_H

#include "tools/AbstractSVG.h"

#include <QPainterPath>

namespace vq {

// The triangle ruler (set square) of the page ("Trojúhelník"): a
// half-transparent green right isosceles triangle with its long side on top
// carrying a scale with numbers, two triangular windows, a middle line, a
// close cross, a rotation arrow and a resize mark in the right-angle corner.
// Dragging that corner resizes it about the middle of its long side. Its
// three sides glue to the ruler's edges.
class TrigRuler : public AbstractSVGCircRot
{
public:
    using AbstractSVGCircRot::AbstractSVGCircRot;
    TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unit, double displayScale);

    // The document for the unit and the zoom (1, or 2 on wide pages); the
    // item shows it that much larger.
    void setScales(double unit, double displayScale);
    double unit() const { return unitValue; }
    double zoom() const { return zoomValue; }
    // Half the long side and the height, kept within 50 to 350.
    void setSize(double x);
    double size() const { return sizeS; }
    bool isOnResizeGrip(const QPointF &point) const override;

    QByteArray svgDocument() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    bool dropDrag() override;

private:
    void placeVertices(double x);
    void rebuildShape();
    void rebuildSvg();
    // Places the vertices for the size and moves the item so that the middle
    // of the long side stays where it was at the press.
    void resizeKeepingTop(double x);

    double unitValue = 1.0;
    // The item's transform is scale(zoom, zoom).
    double zoomValue = 1.0;
    double sizeS = 350;
    double resizeValue = 0;
    QPointF topMiddleAtPress;
    double resizeThreshold = 318.5;
    bool resizing = false;
    QPainterPath outlinePath;
};

// A triangle ruler size within 50 to 350 (not a number gives 350).
double clampTrigRulerSize(double x);

} // namespace vq

#endif
