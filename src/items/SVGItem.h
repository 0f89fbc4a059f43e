#ifndef VQ_SVGITEM_H
#define VQ_SVGITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QSizeF>

class QSvgRenderer;

namespace vq {

// An SVG picture (type "svg"). The item's box is the drawing's natural size;
// the item transform scales it to the row's width and height.
class SVGItem : public GraphicsFileItemGI
{
public:
    // homeHint: where the file is looked for: negative decided from the
    // row's author, 0 the title folder, positive the home copy.
    SVGItem(QGraphicsView *view, const FileItem &row, bool fixedSize, int homeHint);
    ~SVGItem() override;

    // Reads the drawing from the title (a src that leaves the title folder
    // is not read); without a drawing the box is the row's size.
    bool loadSvg();
    bool hasDrawing() const { return renderer != nullptr; }
    QSizeF naturalSize() const { return natural; }
    // Scales the drawing so that its box fills the row's width and height
    // (SVGItemSize.cpp).
    void applySize();
    void scaleToRow() { applySize(); }
    // The row's size changes; the box stays the drawing's.
    void setSize(int width, int height) override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    bool fixedSize;
    int homeHint;

private:
    QSvgRenderer *renderer = nullptr;
    QSizeF natural;
};

} // namespace vq

#endif
