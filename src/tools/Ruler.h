#ifndef VQ_RULER_H
#define VQ_RULER_H

#include "tools/InstrumentStrip.h"

namespace vq {

// The ruler instrument of the page ("Rovné pravítko"): a half-transparent
// green strip 67 units high with a scale along its top edge, numbers under
// it, a close cross and a rotation arrow at its far end, which is dragged to
// lengthen or shorten it. Its bottom, zero end and top glue to the triangle
// ruler's sides.
class Ruler : public InstrumentStrip
{
public:
    using InstrumentStrip::InstrumentStrip;
    // length: the whole length n (the inner length is n - 4.5); unit: scene
    // pixels per tenth of a numbered unit; displayScale: 1, or 2 on wide pages.
    Ruler(QGraphicsView *view, QGraphicsScene *scene, int length, double unit, double displayScale);

    // Rebuilds the document for the unit and the zoom (1, or 2 on wide
    // pages) and shows the ruler that much larger.
    void rebuildSvg(double unit, double displayScale);
    void setScales(double unit, double displayScale);
    double zoom() const { return zoomValue; }
    double unit() const { return unitValue; }

    // The document for the inner length, unit and zoom (SVG text).
    QByteArray svgDocument() const;
    // The strip's edges for its inner length: bottom, zero end, top, far end.
    static QList<QLineF> rulerEdges(double length);

protected:
    void build() override;
    void placeEndVertices(double x) override;
    AbstractSVG *releaseGlueCandidate() const override;

private:
    double unitValue = 1.0;
    // The item's transform is scale(zoom, zoom).
    double zoomValue = 1.0;
};

} // namespace vq

#endif
