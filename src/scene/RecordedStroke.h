#ifndef VQ_RECORDEDSTROKE_H
#define VQ_RECORDEDSTROKE_H

#include <QColor>

namespace vq {

// One pen or eraser mark as the macro recorder keeps it: scene coordinates
// rounded, the pen's colour (invalid for the eraser) and its width (the
// eraser size for the eraser). Equal start and end make a dot.
struct RecordedStroke
{
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
    QColor color;
    double width = 0;

    bool isDot() const { return startX == endX && startY == endY; }
};

} // namespace vq

#endif
