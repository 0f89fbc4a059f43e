#include "tools/FloatColorPalette.h"

namespace vq {

// The palette's colour slots, its placing at the view and picking colours
// are filled in with the presentation tools.
FloatColorPalette::FloatColorPalette()
    : QGraphicsRectItem(0, 0, 273, 97)
{
    // Eight slots, filled with the colours a teacher reaches for first.
    slotColors = {Qt::black, Qt::red, Qt::blue, QColor(0, 128, 0), Qt::yellow, QColor(255, 128, 0), Qt::magenta,
                  Qt::white};
}

FloatColorPalette::~FloatColorPalette() = default;

} // namespace vq
