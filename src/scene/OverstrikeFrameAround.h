#ifndef VQ_OVERSTRIKEFRAMEAROUND_H
#define VQ_OVERSTRIKEFRAMEAROUND_H

#include <QGraphicsRectItem>
#include <QObject>

class QTimer;

namespace vq {

// The yellow highlight frame around an item, on the item's scene; with blink
// it blinks on a 100 ms timer.
class OverstrikeFrameAround : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    OverstrikeFrameAround(QGraphicsItem *item, int penWidth, bool blink);
    ~OverstrikeFrameAround() override;

    bool isBlinking() const { return blinkTimer != nullptr; }

private slots:
    void blinkStep();

private:
    QTimer *blinkTimer = nullptr;
};

} // namespace vq

#endif
