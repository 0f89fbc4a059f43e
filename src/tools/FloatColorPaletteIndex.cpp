#include "tools/FloatColorPalette.h"

namespace vq {

void FloatColorPalette::setColorIndex(int index)
{
    // Only an existing slot can wait for a colour.
    waitingSlot = index >= 0 && index < slotColors.size() ? index : -1;
}

bool FloatColorPalette::takeRequestedColor(const QColor &color)
{
    if (waitingSlot < 0)
        return false;
    slotColors[waitingSlot] = color;
    waitingSlot = -1;
    update();
    return true;
}

} // namespace vq
