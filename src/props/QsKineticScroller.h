#ifndef VQ_QSKINETICSCROLLER_H
#define VQ_QSKINETICSCROLLER_H

#include <QObject>

#include <functional>

class QAbstractScrollArea;
class QEvent;

namespace vq {

// Finger-style scrolling of a scroll area for touch screens and whiteboards:
// the content follows a drag with the button held and, released while it
// moves, keeps going and slows to a stop. Every press is taken; a press and
// release that did not become a drag is handed back as a click.
class QsKineticScroller : public QObject
{
    Q_OBJECT

public:
    explicit QsKineticScroller(Qt::Orientation orientation, QObject *parent = nullptr);
    ~QsKineticScroller() override;

    void attachTo(QAbstractScrollArea *area);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // While set, a press followed by moves stays a click.
    bool holdScroll = false;

    // The flick's speed in scroll-bar units per tick (positive: the value
    // goes down), 0 when none runs.
    int currentVelocity() const;
    bool isFlicking() const;

    // The clock the flick speed is measured with, in milliseconds since the
    // epoch; tests give their own so that a drag's duration is exact.
    void setClock(std::function<qint64()> clock);

public slots:
    void onOrientationChanged(Qt::Orientation orientation);
    void onKineticTimerElapsed();

private:
    struct State;

    void stopFlick();
    void detach();

    State *d;
    Qt::Orientation orientation;
};

} // namespace vq

#endif
