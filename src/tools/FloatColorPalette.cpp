#include "tools/FloatColorPalette.h"

namespace vq {

// The palette's colour slots, its placing at the view and picking colours
// are filled in with the presentation tools.
FloatColorPalette::FloatColorPalette()
    : QGraphicsRectItem(0, 0, 273, 97)
{
}

FloatColorPalette::~FloatColorPalette() = default;

} // namespace vq
