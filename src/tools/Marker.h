#ifndef VQ_MARKER_H
#define VQ_MARKER_H

#include "tools/InstrumentStrip.h"

namespace vq {

// The bookmark strip of the page ("Záložka"): the ruler's strip, opaque light
// orange, without scale or numbers; its far end is dragged to lengthen or
// shorten it. It is drawn along but never glues.
class Marker : public InstrumentStrip
{
public:
    using InstrumentStrip::InstrumentStrip;
    Marker(QGraphicsView *view, QGraphicsScene *scene, int length, double displayScale);

    QByteArray svgDocument() const;
    // Shows the document at the zoom (1, or 2 on wide pages).
    void rebuildSvg();
    void setZoom(double displayScale);
    double zoom() const { return zoomValue; }

protected:
    void build() override;
    void placeEndVertices(double x) override;
    AbstractSVG *releaseGlueCandidate() const override;

private:
    // The item's transform is scale(zoom, zoom).
    double zoomValue = 1.0;
};

} // namespace vq

#endif
