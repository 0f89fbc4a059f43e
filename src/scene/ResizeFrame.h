#ifndef VQ_RESIZEFRAME_H
#define VQ_RESIZEFRAME_H

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QRect>

class QGraphicsSceneMouseEvent;
class QTransform;

namespace vq {

class GraphicsFileItem;
class ItemResizer;
class MainWindow;
class Rack;
class TransformHandles;

// The small square handles around an item selected for editing. Dragging a
// handle resizes the item or, for polygons, polylines, arcs, points and (in
// geometry mode) lines, moves one of its defining points. The frame creates
// and places the handles for the item's geometry and the zoom, forwards the
// mouse events of a handle to the item resizer and shows the size in the
// status bar while a handle is dragged. It belongs to one TransformHandles
// holder; the handles are top-level items of the item's scene.
class ResizeFrame
{
public:
    // The handles are made by the first update.
    ResizeFrame(TransformHandles *holder, bool alwaysKeepAspect, const QColor &colour, bool handlesInside);
    ~ResizeFrame();

    // Creates, removes and places the handles: zoom and inverseZoom scale by
    // the views' level of detail and its inverse, unitsPerPixel is 1 / level.
    void update(const QTransform &zoom, const QTransform &inverseZoom, double unitsPerPixel);
    // The item's box in whole pixels.
    QRect itemRect() const;
    // The page item the frame belongs to; null for items of dialogs.
    GraphicsFileItem *fileItem() const;
    void deleteRacks();

    void rackPressed(QGraphicsSceneMouseEvent *event, int code);
    void rackMoved(QGraphicsSceneMouseEvent *event);
    void rackReleased(QGraphicsSceneMouseEvent *event);

    // In list order: box mode 0 top-left, 1 left, 2 bottom-left, 3 top-right,
    // 4 right, 5 bottom-right, 6 top, 7 bottom (no 6 and 7 for text views).
    QList<Rack *> racks() const { return handles; }
    ItemResizer *resizer() const { return sizer; }
    TransformHandles *holder() const { return owner; }
    bool isGeometryMode() const { return geometryMode; }
    // Whether the last idle update put the handles inside the box.
    bool handlesInsideDecision() const { return insideDecision; }
    // 0 idle, -1 while a handle is pressed, 1 in the update after a release.
    int state() const { return frameState; }

private:
    friend class Rack;

    // A handle deleted by its scene (a page being cleared) leaves the list.
    void forgetRack(Rack *rack);
    Rack *addTurningRack(double angle, int code, bool centred);
    Rack *addPointRack(int code);
    // The points the handles of polygons, polylines and arcs sit on, in the
    // item's coordinates.
    QPolygonF vertexPoints() const;

    MainWindow *mainWindow = nullptr;
    TransformHandles *owner = nullptr;
    ItemResizer *sizer = nullptr;
    QList<Rack *> handles;
    bool geometryMode = false;
    QColor colour;
    bool handlesInside = false;
    bool insideDecision = false;
    int frameState = 0;
    // Set to true when the frame is deleted while one of its handlers runs
    // (the resizer's release may lead to the holder being removed).
    bool *deletedFlag = nullptr;

    ResizeFrame(const ResizeFrame &) = delete;
    ResizeFrame &operator=(const ResizeFrame &) = delete;
};

} // namespace vq

#endif
