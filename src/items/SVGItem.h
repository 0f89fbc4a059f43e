#ifndef VQ_SVGITEM_H
#define VQ_SVGITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An SVG picture (type "svg").
class SVGItem : public GraphicsFileItemGI
{
public:
    SVGItem(QGraphicsView *view, const FileItem &row, bool fixedSize, int homeHint);
    ~SVGItem() override;

    // Scales the drawing so that its box fills the row's width and height
    // (SVGItemSize.cpp).
    void applySize();

    bool fixedSize;
    int homeHint;
};

} // namespace vq

#endif
