#ifndef VQ_MARKER_H
#define VQ_MARKER_H

#include "tools/AbstractSVG.h"

namespace vq {

// The bookmark strip of the page ("Záložka"): the ruler's strip, opaque light
// orange, without scale or numbers; its far end is dragged to lengthen or
// shorten it. It is drawn along but never glues.
class Marker : public AbstractSVGRectRot
{
public:
    using AbstractSVGRectRot::AbstractSVGRectRot;
    Marker(QGraphicsView *view, QGraphicsScene *scene, int length, double displayScale);

    // The inner length L (never below 50), where the far end begins.
    void setLength(double x);
    double innerLength() const { return lengthL; }
    // The length in scene units: (L + 4.5) at the item's zoom.
    double length() const;
    double sceneLength() const { return length(); }
    bool isOnResizeGrip(const QPointF &point) const override;

    QByteArray svgDocument() const;
    // Shows the document at the zoom (1, or 2 on wide pages).
    void rebuildSvg();
    void setZoom(double displayScale);
    double zoom() const { return zoomValue; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void build();
    void placeEndVertices(double x);

    // The item's transform is scale(zoom, zoom).
    double zoomValue = 1.0;
    double lengthL = 655.5;
    double resizeValue = 0;
    bool resizing = false;
};

} // namespace vq

#endif
