#ifndef VQ_RACK_H
#define VQ_RACK_H

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QPointF>

class QGraphicsSceneMouseEvent;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

namespace vq {

class GraphicsFileItem;
class ResizeFrame;

// The points of an item's box that the transform handles name, by handle
// code: counter-clockwise from the top-left corner, (0, 0) top-left and
// (1, 1) bottom-right. Code (c + 4) % 8 is the point opposite code c.
extern const QPointF rackHandleFractions[8];

// One small square handle of a resize frame. It is a top-level item of the
// item's scene, placed in scene coordinates; the frame gives it an item
// transform that keeps its 7 by 7 pixel picture at that size on screen.
// A handle with a code of 0 or more hands its press, moves and release to the
// frame; a negative code marks a point that does not react.
class Rack : public QGraphicsPixmapItem
{
public:
    // A handle that turns with its item (angle in degrees: 0 left and right
    // sides, 90 top and bottom, 45 top-left and bottom-right, 135 the other
    // corners); its picture hangs from its position to the right and down.
    Rack(ResizeFrame *frame, double angle, const QColor &colour, int code);
    // A handle centred on a point (a vertex, a line end, a point item).
    Rack(ResizeFrame *frame, const QColor &colour, int code);
    ~Rack() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Turns the handle and, for a reacting handle, chooses the resize cursor
    // that points along the turned direction of the handle.
    void setHandleRotation(double angle);
    // The page item the handle belongs to; null for items that are no page
    // items (previews in dialogs) and for a handle whose frame is gone.
    GraphicsFileItem *fileItem() const;

    ResizeFrame *frame() const { return owner; }
    int code() const { return handleCode; }
    double angleOffset() const { return offsetAngle; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class ResizeFrame;

    void drawHandlePicture(const QColor &colour);

    ResizeFrame *owner = nullptr;
    double offsetAngle = 0;
    int handleCode = -1;
};

} // namespace vq

#endif
