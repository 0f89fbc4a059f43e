#ifndef VQ_ATTRACTOR_H
#define VQ_ATTRACTOR_H

#include "items/Antialiased.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QGraphicsScene;

namespace vq {

// Yellow rings that keep contracting toward one scene point, to show that
// the pointer has caught it. Every 40 ms one tick restyles the rings and
// makes or removes at most one of them; their size is in screen pixels at
// any zoom. They animate until the object is deleted.
class Attractor : public QObject
{
public:
    Attractor(QGraphicsScene *scene, double x, double y);
    ~Attractor() override;

    void setPoint(double x, double y);
    void hideRings();
    void showRings();

    QList<AntialiasEllipse *> ringItems() const { return rings; }
    int tickPhase() const { return phase; }
    // One step of the animation, as the timer runs it.
    void tick();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    AntialiasEllipse *makeRing();

    // Guarded: a scene that went first took the rings with it.
    QPointer<QGraphicsScene> scene;
    QPointF point;
    QList<AntialiasEllipse *> rings;
    int timerId = 0;
    int phase = 0;
};

} // namespace vq

#endif
