#ifndef VQ_SVGTEXTOVERLAY_H
#define VQ_SVGTEXTOVERLAY_H

namespace vq {

class GraphicsFileItem;
class SvgTextItem;

// The SVG text item laid over a picture item (the text layer that resizing
// the picture carries along): among the SVG text items of
// the picture's scene with the same rounded position, the same width, the
// same author and the same group as the picture and a higher layer, the one
// with the lowest layer, then the lowest id. None for other items.
SvgTextItem *svgTextOverlay(GraphicsFileItem *picture);

} // namespace vq

#endif
