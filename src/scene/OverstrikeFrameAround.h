#ifndef VQ_OVERSTRIKEFRAMEAROUND_H
#define VQ_OVERSTRIKEFRAMEAROUND_H

#include "items/Antialiased.h"
#include "scene/Overstrike.h"

#include <QObject>

class QBasicTimer;
class QTimerEvent;

namespace vq {

// The yellow highlight frame around a whole item, a top-level item on the
// item's scene. Its user places it (rectangle, rotation, z); a blinking frame
// is shown and hidden in turn every 100 ms until it is deleted.
class OverstrikeFrameAround : public AntialiasRect, public Overstrike, public QObject
{
public:
    OverstrikeFrameAround(QGraphicsItem *item, int penWidth, bool blink);
    ~OverstrikeFrameAround() override;

    bool isBlinking() const { return blinkTimer != nullptr; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer *blinkTimer = nullptr;
};

// The pen of the highlight overlays: solid yellow, round caps and joins,
// cosmetic (its width in device pixels at any zoom).
QPen overstrikePen(double width);

} // namespace vq

#endif
