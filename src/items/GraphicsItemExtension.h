#ifndef VQ_GRAPHICSITEMEXTENSION_H
#define VQ_GRAPHICSITEMEXTENSION_H

#include "imagemap/ImageMapRegion.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QVariant>

class QAction;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QObject;

namespace vq {

class FileItem;
class GraphicsFileItem;
class ItemGroup;
class MainWindow;
class OverstrikeFrameAround;
class OverstrikePolygon;
class TransformHandles;

// The page scene's drag mark: cleared at every press on the page scene, set
// by every drag step of an item or an instrument; while it is set the page
// view's taps and swipes do nothing. (The ids of the items dragged and
// dropped last belong to the page scripts: ScriptFunc.)
extern bool itemDraggedSincePress;

// The interface of every object on a page, groups included. It is not a
// QObject: each item class derives a Qt graphics item and this interface
// (through GraphicsFileItem when the item has a row in table items), routes
// its mouse, hover and change events here and forwards its common slots.
class GraphicsItemExtension
{
    Q_DECLARE_TR_FUNCTIONS(GraphicsItemExtension)

public:
    // view: the page view the item is shown in; graphicsItem: the Qt part of
    // the same object; fileItem: set for items with a row; itemGroup: set for
    // a group (the name group() belongs to QGraphicsItem).
    GraphicsItemExtension(QGraphicsView *view, QGraphicsItem *graphicsItem,
                          GraphicsFileItem *fileItem, ItemGroup *itemGroup,
                          QObject *notifyObject, bool rotatable);
    virtual ~GraphicsItemExtension();

    // --- the item's own behaviour
    // The item's action on a click in presentation.
    virtual void doAction(bool force);
    virtual bool isLocked() const = 0;
    virtual bool isDeactivated() const = 0;
    // True when the current user may change the item.
    virtual bool isOwnItem() const = 0;
    // Items that show image maps without a picture of their own.
    virtual bool isPrevImgEmpty() const;
    // Item actions on click are off: the tool bar's switch or the
    // region-snapshot tool.
    static bool isActionOnClickOff();

    // --- accessors
    QGraphicsItem *graphicsItem() const { return drawnItem; }
    TransformHandles *racks() const { return handles; }
    ItemGroup *itemGroup() const { return groupItem; }
    // Null once the view is gone: an item may outlive the view it was made
    // for (a closed detail window, a queued re-rendering).
    QGraphicsView *pageView() const;
    bool isPositionChanged() const { return positionChanged; }
    void setPositionChanged(bool changed) { positionChanged = changed; }
    void setNoPosReport(bool on) { noPosReport = on; }
    // Set by the item's handles while one of them is dragged.
    void setHandleDragging(bool dragging) { handlesBusy = dragging; }
    bool isHandleDragging() const { return handlesBusy; }
    bool wasMoved() const { return (pressState & 2) != 0; }
    void notePressSelection();
    void setImageMaps(const QList<ImageMapRegion> &regions) { imageMaps = regions; }
    // A copy shown in a detail window: a press neither selects nor drags it,
    // and its release runs no action or script. Only the detail loader sets it.
    void setDisplayCopy(bool copy) { displayCopy = copy; }
    bool isDisplayCopy() const { return displayCopy; }
    void shiftPressOffset(double dx, double dy);
    void scalePressOffset(double factor);

    // --- handles
    bool attachRacks();
    void updateRacks();
    void removeRacks();
    bool hasHoverRacks() const;
    // The rotator shown while the pointer is over an item that may be
    // turned and the select tool is current; removed otherwise.
    void updateHoverRacks();
    void refreshHoverRacks();

    // --- highlight frame and polygons
    void showOverstrikeFrame(int penWidth, bool blink);
    void placeOverstrikeFrame();
    void removeOverstrikeFrame();
    void updateOverstrike();
    OverstrikeFrameAround *overstrikeFrameItem() const { return overstrikeFrame; }
    int overstrikePolygonCount() const { return overstrikePolygons.size(); }
    bool hasOverstrike() const { return overstrikeFrame || !overstrikePolygons.isEmpty(); }

    // --- change handling: every item class calls it from its itemChange
    void itemChanged(QGraphicsItem::GraphicsItemChange change, const QVariant &value);

    // --- the common press, move, release and hover handling
    bool itemMousePress(QGraphicsSceneMouseEvent *event);
    bool itemMouseMove(QGraphicsSceneMouseEvent *event);
    void followMouse(QGraphicsSceneMouseEvent *event);
    // Moves a dropped shape so that the nearest of its characteristic points
    // (item coordinates) lies on a snapping point of another shape.
    void snapToPoints(const QList<QPointF> &points);
    void finishPress(QGraphicsSceneMouseEvent *event);
    void itemMouseRelease(QGraphicsSceneMouseEvent *event);
    void itemHoverEnter(const QPointF &pos);
    void itemHoverMove(const QPointF &pos);
    void itemHoverLeave();
    void leaveHoveredChild();
    // --- drops (GraphicsItemExtensionDrop.cpp)
    // The drop of a moved item onto the page items below it, the most
    // overlapped first: snap actions between drag-and-drop marks and the
    // drop actions of the targets' image maps.
    virtual void dropOnItemsBelow(QGraphicsSceneMouseEvent *event);
    // What the drop of this item on the target (its row and position) does
    // by the two items' snap texts: centre, hide, send back, and scripts.
    void applySnapActions(const FileItem &target, double targetX, double targetY);
    // The drop entry of an item whose image-map regions take dropped items:
    // runs the drop actions at the scene point; true when they changed the
    // active page. Items without such regions take no drop.
    virtual bool imageMapDropAt(const QPointF &scenePoint);

    // The menu entries "Skrýt" and "Odkrýt trvale", made when first asked
    // for: a page of hundreds of items opens few menus, and two actions for
    // every item cost more than reading its row.
    QAction *hideAction();
    QAction *unhideAction();
    // Brings the entries' enabled state in line with the record; they keep
    // it from then on.
    virtual void updateHideActions() {}
    // Not 0: itemChanged ignores every change (the resize handles raise it).
    int suspendCount = 0;
    // The press belongs to an inner part of the item: it is not dragged.
    bool innerGrab = false;
    // What a click does when the press ends: 0 nothing, 1 doAction, other:
    // the row's script.
    int clickKind = 0;
    QPointF mapScale = QPointF(1.0, 1.0);
    QPointF mapOffset;
    // A point of the item in the coordinates of its image map.
    QPointF mapPointAt(const QPointF &itemPoint) const
    {
        // A scale of 0 (a picture not measured yet) counts as 1.
        const double sx = mapScale.x() != 0.0 ? mapScale.x() : 1.0;
        const double sy = mapScale.y() != 0.0 ? mapScale.y() : 1.0;
        return QPointF(itemPoint.x() / sx + mapOffset.x(), itemPoint.y() / sy + mapOffset.y());
    }
    // The regions shown over the item, in the coordinates of its picture.
    QList<ImageMapRegion> imageMaps;
    bool rotatable = false;

protected:
    QAction *hideActionObject = nullptr;
    QAction *unhideActionObject = nullptr;
    MainWindow *mainWindow = nullptr;
    QPointer<QGraphicsView> view;
    bool positionChanged = false;
    bool dragStarted = false;
    QGraphicsItem *drawnItem = nullptr;
    GraphicsFileItem *fileItem = nullptr;
    QPointF pressPos;
    QPointF pressOffset;
    int pressState = 0;
    bool noPosReport = false;
    QList<QGraphicsItem *> pressSelection;
    QList<QPointF> pressSelectionPos;
    bool handlesBusy = false;
    bool displayCopy = false;
    TransformHandles *handles = nullptr;
    bool inScene = false;
    OverstrikeFrameAround *overstrikeFrame = nullptr;
    QList<OverstrikePolygon *> overstrikePolygons;
    bool frameBeforeHover = false;
    bool hovering = false;
    ItemGroup *groupItem = nullptr;
    QObject *notifyObject = nullptr;
    QGraphicsItem *hoveredChild = nullptr;
    GraphicsItemExtension *hoveredChildExt = nullptr;

private:
    void deleteOverstrikePolygons();
    Q_DISABLE_COPY(GraphicsItemExtension)
};

} // namespace vq

#endif
