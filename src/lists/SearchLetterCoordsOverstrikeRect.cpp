/*
 * Sets the fixed look of a mark, whose alpha of 150 out of 255 keeps the letters below visible.
 */
#include "lists/SearchLetterCoordsOverstrikeRect.h"

#include <QBrush>
#include <QPen>

namespace vq {

SearchLetterCoordsOverstrikeRect::SearchLetterCoordsOverstrikeRect()
{
    setZValue(906);
    setPen(Qt::NoPen);
    setBrush(QBrush(QColor(255, 255, 0, 150)));
}

} // namespace vq
