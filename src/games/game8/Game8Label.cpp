/*
 * Shrinks a label whose text is too wide: a 200 by 50 box with text 400 wide becomes 25 high, with
 * font size 20.
 */
#include "games/game8/Game8Label.h"

#include <QFontMetrics>

namespace vq {

void Game8Label::shrinkToFit(bool shrinkHeight)
{
    const int tw = QFontMetrics(font).horizontalAdvance(text);
    const int bw = rect.width();
    if (bw >= tw || tw <= 0)
        return;
    if (shrinkHeight)
        rect.setBottom(rect.top() + int(double(rect.height()) * bw / tw) - 1);
    font.setPixelSize(qMax(1, int(rect.height() * 0.8)));
}

} // namespace vq
