#ifndef VQ_ROTATORRACK_H
#define VQ_ROTATORRACK_H

#include <QGraphicsRectItem>

class QColor;

namespace vq {

class GraphicsFileItem;
class Rotator;

// One bar of a corner bracket of the rotator in frame mode. It hands its
// press, moves and release to the rotator and tells it when the pointer
// comes and goes (a hover rotator lives while the pointer is on the item or
// a bar).
class RotatorRack : public QGraphicsRectItem
{
public:
    RotatorRack(Rotator *rotator, const QColor &colour);
    ~RotatorRack() override;

    // The page item the bracket turns; the scene's context menu offers its
    // menu on a right click.
    GraphicsFileItem *fileItem() const;
    Rotator *rotator() const { return owner; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class Rotator;
    Rotator *owner = nullptr;
};

} // namespace vq

#endif
