#ifndef VQ_FLOATCOLORPALETTE_H
#define VQ_FLOATCOLORPALETTE_H

#include <QGraphicsRectItem>

namespace vq {

// The colour palette floating over the page.
class FloatColorPalette : public QGraphicsRectItem
{
public:
    FloatColorPalette();
    ~FloatColorPalette() override;
    // The palette widget's colour index; -1 drops a colour it was about to
    // take (FloatColorPaletteIndex.cpp).
    void setColorIndex(int index);
};

} // namespace vq

#endif
