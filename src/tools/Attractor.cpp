/*
 * Animates a set of yellow rings around one scene point from a 40 ms timer. The constructor runs
 * the first tick itself, and each tick sizes and colours the rings by their index in the list,
 * then steps the phase through 0 to 17. The scene pointer decides who frees the rings: while the
 * scene lives the destructor deletes them, and once it is gone the list is merely emptied.
 */
#include "tools/Attractor.h"

#include <QGraphicsScene>
#include <QPen>
#include <QTimerEvent>

namespace vq {

namespace {

const int attractorCycle = 18;

QPen attractorPen(int alpha, Qt::PenStyle style)
{
    QPen pen(QColor(255, 255, 0, alpha), 2, style);
    return pen;
}

} // namespace

Attractor::Attractor(QGraphicsScene *scene, double x, double y)
    : scene(scene), point(x, y)
{
    tick();
    timerId = startTimer(40, Qt::CoarseTimer);
}

Attractor::~Attractor()
{
    if (timerId)
        killTimer(timerId);
    if (scene)
        qDeleteAll(rings);
    rings.clear();
}

AntialiasEllipse *Attractor::makeRing()
{
    auto *ring = new AntialiasEllipse;
    ring->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    ring->setPos(point);
    ring->setBrush(QColor(0, 0, 0, 0));
    ring->setZValue(930.5);
    scene->addItem(ring);
    return ring;
}

void Attractor::setPoint(double x, double y)
{
    point = QPointF(x, y);
    for (AntialiasEllipse *ring : qAsConst(rings))
        ring->setPos(point);
}

void Attractor::hideRings()
{
    for (AntialiasEllipse *ring : qAsConst(rings))
        ring->setVisible(false);
}

void Attractor::showRings()
{
    for (AntialiasEllipse *ring : qAsConst(rings))
        ring->setVisible(true);
}

void Attractor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId)
        tick();
}

void Attractor::tick()
{
    if (!scene) {
        // The scene and its rings are gone; nothing is left to animate.
        if (timerId)
            killTimer(timerId);
        timerId = 0;
        rings.clear();
        return;
    }
    const int p = phase;
    // At most one ring is made or removed per tick.
    if (p == 0) {
        if (rings.isEmpty())
            rings.append(makeRing());
        else if (rings.size() > 3)
            delete rings.takeLast();
    } else {
        // The limit is 4 at phases 1 and 2 and 3 from phase 3 on, so a fourth ring made at phase 1
        // goes again at phase 3, when the smallest contracting ring has all but closed.
        const int limit = (74 - p) / 18;
        if (rings.size() > limit)
            delete rings.takeLast();
        else if (rings.size() < limit && p == 1)
            rings.append(makeRing());
    }
    int contracting = rings.size();
    if (p != 0 && !rings.isEmpty()) {
        AntialiasEllipse *fresh = rings.last();
        fresh->setRect(-20, -20, 40, 40);
        fresh->setPen(attractorPen(155 + (100 * p) / 18, Qt::SolidLine));
        contracting = rings.size() - 1;
    }
    for (int i = 0; i < contracting; ++i) {
        // Rings differ by 18 pixels in diameter and lose one per tick: at phase 0 three rings have
        // radii 20, 11 and 2.
        const double r = (40 - p - 18 * i) / 2.0;
        rings.at(i)->setRect(-r, -r, 2 * r, 2 * r);
        rings.at(i)->setPen(attractorPen(qMax(0, 255 - 85 * i), Qt::DotLine));
    }
    phase = p + 1 < attractorCycle ? p + 1 : 0;
}

} // namespace vq
