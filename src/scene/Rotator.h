#ifndef VQ_ROTATOR_H
#define VQ_ROTATOR_H

#include <QColor>

class QGraphicsItem;
class QObject;
class QTransform;

namespace vq {

class TransformHandles;

// The rotation tool of an item's handles, owned by its holder.
class Rotator
{
public:
    Rotator(TransformHandles *holder, const QColor &gripColour, QObject *hoverTarget);
    ~Rotator();

    // Places the grips for the item's geometry and the zoom of the views.
    void update(const QTransform &zoom, const QTransform &inverseZoom);

    TransformHandles *holder() const { return owner; }
    QGraphicsItem *item() const { return turnedItem; }
    QColor gripColour() const { return colour; }
    QObject *hoverTarget() const { return target; }

private:
    TransformHandles *owner = nullptr;
    QColor colour;
    QObject *target = nullptr;
    QGraphicsItem *turnedItem = nullptr;

    Rotator(const Rotator &) = delete;
    Rotator &operator=(const Rotator &) = delete;
};

} // namespace vq

#endif
