#include "tools/FloatColorPalette.h"

namespace vq {

void FloatColorPalette::setColorIndex(int index)
{
    Q_UNUSED(index)
    // Filled in with the palette's colour slots.
}

} // namespace vq
