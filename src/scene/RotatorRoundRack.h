#ifndef VQ_ROTATORROUNDRACK_H
#define VQ_ROTATORROUNDRACK_H

#include <QGraphicsEllipseItem>

namespace vq {

class Rotator;

// An invisible round grip of the rotator in geometry mode, 28 pixels across
// around a point of the item's geometry; only its cursor shows it.
class RotatorRoundRack : public QGraphicsEllipseItem
{
public:
    RotatorRoundRack(Rotator *rotator, int gripIndex);
    ~RotatorRoundRack() override;

    int gripIndex() const { return index; }
    Rotator *rotator() const { return owner; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class Rotator;
    Rotator *owner = nullptr;
    int index = 0;
};

} // namespace vq

#endif
