#ifndef VQ_ITEMRESIZER_H
#define VQ_ITEMRESIZER_H

#include "scene/ItemSizer.h"

#include <QList>
#include <QPointF>
#include <QTransform>

class QGraphicsItem;
class QGraphicsSceneMouseEvent;

namespace vq {

// The drag of one resize handle: which point of the item's box stays put,
// where the pointer grabbed it, and, for a group, one sizer per member. A
// resize frame keeps one for its item; the group property dialog, the
// property panel and page scripts make one for a single size request.
class ItemResizer : public ItemSizer
{
public:
    ItemResizer(QGraphicsItem *item, bool alwaysKeepAspect);
    ~ItemResizer();

    // Starts a drag of the handle with that code (0-7 the box points, the
    // index of a point for vertex and line-end handles, 8 the size request's
    // grab of the top-left corner).
    void press(int modifiers, bool geometryMode, int code);
    // Follows the pointer.
    void mouseMove(QGraphicsSceneMouseEvent *event);
    // The size request of a group between press and release.
    void drag(int code, double width, double height);
    // Ends the drag: settles the item and writes it to the open title unless
    // withoutSaving (the event may be null for box handles).
    void release(QGraphicsSceneMouseEvent *event, bool withoutSaving);
    // Deletes the member sizers.
    void clearMembers();

    int heldCode() const { return held; }
    QPointF fixedAnchor() const { return fixed; }
    QPointF movingAnchor() const { return moving; }
    int memberCount() const { return members.size(); }

private:
    bool keepAspectDecision(int modifiers) const;
    void buildDragBasis(QGraphicsSceneMouseEvent *event, bool decision, int modifierBits);
    void aspectSize(double dx, double dy, double &w, double &h) const;
    void putFixedAnchorBack();
    // The moves of vertex, arc, point and line-end handles.
    void moveHandlePoint(QGraphicsSceneMouseEvent *event);
    void moveArcHandle(QGraphicsSceneMouseEvent *event);
    // The vertex and arc steps that end such a drag.
    void releaseHandlePoint(QGraphicsSceneMouseEvent *event);
    // Group resizing: the member sizers of the press, their metrics at each
    // drag basis and their fit to the group's new size.
    void buildMembers();
    void buildMemberMetrics();
    void fitMembers(int modifiers, double width, double height, bool sizeRequest);

    int held = -1;
    QPointF fixed = QPointF(-1, -1);
    QPointF fixedScene = QPointF(0, 0);
    QPointF moving = QPointF(-1, -1);
    QPointF grabOffset;
    QPointF pointerOffset;
    QTransform pointerTransform;
    QList<ItemSizer *> members;
    int aspectState = -1;
    int modifierState = -1;
    bool geometryMode = false;
    bool centreMoved = false;

    ItemResizer(const ItemResizer &) = delete;
    ItemResizer &operator=(const ItemResizer &) = delete;
};

} // namespace vq

#endif
