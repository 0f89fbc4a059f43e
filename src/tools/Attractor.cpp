#include "tools/Attractor.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QPen>

namespace vq {

namespace {

const int attractorRings = 3;
const int attractorPhases = 25;

} // namespace

Attractor::Attractor(QGraphicsScene *scene, double x, double y)
    : holder(new QGraphicsWidget), centre(x, y)
{
    holder->setZValue(1000);
    for (int i = 0; i < attractorRings; ++i) {
        auto *ring = new QGraphicsEllipseItem(holder);
        ring->setPen(QPen(QColor(255, 140, 0), 4));
        rings << ring;
    }
    if (scene)
        scene->addItem(holder);
    connect(&timer, &QTimer::timeout, this, &Attractor::step);
    timer.start(40);
    step();
}

Attractor::~Attractor()
{
    delete holder.data();
}

void Attractor::hideRings()
{
    shown = false;
    if (holder)
        holder->setVisible(false);
}

void Attractor::showRings()
{
    shown = true;
    if (holder)
        holder->setVisible(true);
}

void Attractor::step()
{
    if (!holder)
        return;
    phase = (phase + 1) % attractorPhases;
    for (int i = 0; i < rings.size(); ++i) {
        const int p = (phase + i * attractorPhases / attractorRings) % attractorPhases;
        const double r = 10 + 3.0 * p;
        rings.at(i)->setRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        QPen pen = rings.at(i)->pen();
        QColor c = pen.color();
        c.setAlpha(255 - 255 * p / attractorPhases);
        pen.setColor(c);
        rings.at(i)->setPen(pen);
    }
}

} // namespace vq

#include "moc_Attractor.cpp"
