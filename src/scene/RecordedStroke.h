#ifndef VQ_RECORDEDSTROKE_H
#define VQ_RECORDEDSTROKE_H

#include <QColor>

namespace vq {

// One piece of a free-hand stroke as the macro recorder files it: scene
// coordinates, the colour (invalid for the eraser) and the width. Start
// equal to end is a dot.
struct RecordedStroke
{
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    QColor color;
    double width = 0;
};

} // namespace vq

#endif
