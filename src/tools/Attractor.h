#ifndef VQ_ATTRACTOR_H
#define VQ_ATTRACTOR_H

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>

class QGraphicsEllipseItem;
class QGraphicsScene;
class QGraphicsWidget;

namespace vq {

// Rings that draw attention to a scene point: they grow and fade, driven
// by a 40 ms timer, until the attractor is deleted.
class Attractor : public QObject
{
    Q_OBJECT

public:
    Attractor(QGraphicsScene *scene, double x, double y);
    ~Attractor() override;

    void hideRings();
    void showRings();
    bool ringsShown() const { return shown; }

private slots:
    void step();

private:
    // Holds the rings; guarded: clearing the scene deletes it with them.
    QPointer<QGraphicsWidget> holder;
    QPointF centre;
    QList<QGraphicsEllipseItem *> rings;
    QTimer timer;
    int phase = 0;
    bool shown = true;
};

} // namespace vq

#endif
