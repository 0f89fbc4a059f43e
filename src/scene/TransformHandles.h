#ifndef VQ_TRANSFORMHANDLES_H
#define VQ_TRANSFORMHANDLES_H

#include <QColor>
#include <QRect>

class QGraphicsItem;
class QObject;

namespace vq {

class GraphicsFileItem;
class ResizeFrame;
class Rotator;

// The handles shown around one item: a resize frame and/or a rotator, either
// optional. The holder ties them to the item, keeps them at a constant size
// on screen whatever the zoom of the scene's views, and tells the item while
// one of its handles is dragged. Its handle items live in the item's scene;
// the holder belongs to whoever made it (on pages, the item base).
class TransformHandles
{
public:
    // The item must be in a scene. The frame colour matters only with a
    // frame, the rotator colour and the hover target only with a rotator.
    // With handlesInside the frame may put its handles inside a large enough
    // box (layout editors); with alwaysKeepAspect a resize keeps proportions.
    TransformHandles(QGraphicsItem *item, bool withResizeFrame, bool alwaysKeepAspect, bool withRotator,
                     const QColor &frameColour, bool handlesInside, const QColor &rotatorColour,
                     QObject *hoverTarget);
    ~TransformHandles();

    // Re-places the handles for the item's geometry and the views' zoom.
    // Without force nothing happens while a handle of this holder is dragged,
    // so the changes the drag itself makes do not move the handles under the
    // pointer.
    void update(bool force);
    // The item's rectangle in whole scene pixels (right = left + width - 1).
    QRect itemRect() const;

    QGraphicsItem *item() const { return heldItem; }
    GraphicsFileItem *fileItem() const { return heldFileItem; }
    ResizeFrame *resizeFrame() const { return frame; }
    Rotator *rotator() const { return turner; }
    bool hasResizeFrame() const { return frame != nullptr; }

    // Set by the frame and the rotator while one of their handles is held;
    // mirrored into the page item's handle-drag flag.
    void setDragging(bool dragging);
    bool isDragging() const { return draggingFlag; }

    // The pointer has left the item (or a grip) of a hover rotator.
    bool pointerLeft() const { return pointerLeftFlag; }
    void setPointerLeft(bool left) { pointerLeftFlag = left; }

private:
    bool pointerLeftFlag = false;
    QGraphicsItem *heldItem = nullptr;
    GraphicsFileItem *heldFileItem = nullptr;
    ResizeFrame *frame = nullptr;
    Rotator *turner = nullptr;
    bool draggingFlag = false;

    TransformHandles(const TransformHandles &) = delete;
    TransformHandles &operator=(const TransformHandles &) = delete;
};

} // namespace vq

#endif
