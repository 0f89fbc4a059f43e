#ifndef VQ_TRANSFORMHANDLES_H
#define VQ_TRANSFORMHANDLES_H

#include <QColor>
#include <QPointer>
#include <QRect>

class QGraphicsItem;
class QGraphicsRectItem;
class QObject;

namespace vq {

class GraphicsFileItem;

// The selection handles of one item: a resize frame around it and/or a
// rotator. The frame is a child item of the item's scene kept at screen size.
class TransformHandles
{
public:
    TransformHandles(QGraphicsItem *item, bool withResizeFrame, int resizeMode, bool withRotator,
                     const QColor &frameColour, int frameOption, const QColor &rotatorColour,
                     QObject *hoverTarget);
    ~TransformHandles();

    // Set while the pointer has left an item that shows rotator-only handles.
    bool hoverLeft = false;

    // Places the frame for the item's geometry unless busy (or forced).
    void update(bool force);
    bool hasResizeFrame() const { return frame != nullptr; }
    bool hasRotator() const { return withRotator; }
    // The item's rectangle in whole scene pixels; right = left + width - 1.
    QRect itemRect() const;
    void setBusy(bool busy);
    bool isBusy() const { return busy; }
    int resizeMode() const { return mode; }
    QObject *hoverTarget() const { return target.data(); }

private:
    QGraphicsItem *item = nullptr;
    GraphicsFileItem *fileItem = nullptr;
    QGraphicsRectItem *frame = nullptr;
    int mode = 0;
    bool withRotator = false;
    QColor rotatorColour;
    int frameOption = 0;
    QPointer<QObject> target;
    bool busy = false;

    TransformHandles(const TransformHandles &) = delete;
    TransformHandles &operator=(const TransformHandles &) = delete;
};

} // namespace vq

#endif
