#ifndef VQ_FLOATCOLORPALETTE_H
#define VQ_FLOATCOLORPALETTE_H

#include <QColor>
#include <QGraphicsRectItem>
#include <QList>
#include <QPoint>

namespace vq {

// The colour palette floating over the page.
class FloatColorPalette : public QGraphicsRectItem
{
public:
    FloatColorPalette();
    // The palette's cells as it starts, in order.
    static constexpr int colorCount = 12;
    static const QColor color[colorCount];
    ~FloatColorPalette() override;
    // The palette widget's colour index; -1 drops a colour it was about to
    // take (FloatColorPaletteIndex.cpp).
    void setColorIndex(int index);
    // The palette's colour slots; a slot index chosen by setColorIndex waits
    // for a picked colour.
    QList<QColor> colors() const { return slotColors; }
    bool waitsForColor() const { return waitingSlot >= 0; }
    // A waiting slot takes the colour and stops waiting: true; else false.
    bool takeRequestedColor(const QColor &color);
    // The palette keeps its place on the screen, not on the page: its scene
    // position as a point of the scene's first view, and back there after
    // the view scrolled or zoomed (nothing before a first remembering).
    void rememberViewPosition();
    void restoreViewPosition();

private:
    QList<QColor> slotColors;
    int waitingSlot = -1;
    QPoint viewPosition;
    bool viewPositionKept = false;
};

} // namespace vq

#endif
