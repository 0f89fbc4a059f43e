#ifndef VQ_SHAPEITEM_H
#define VQ_SHAPEITEM_H

#include "items/GraphicsFileItem.h"
#include "items/ShapeItemParts.h"

#include <QFlags>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QMenu;

namespace vq {

// How a page shape takes its menu and mouse events.
enum ShapeRule {
    // "JavaScript..." in the context menu.
    ShapeScriptMenu = 0x1,
    // "Omezení přesunu..." in the context menu.
    ShapeRestrictionMenu = 0x2,
    // A left press runs the row's script.
    ShapeActsOnPress = 0x4,
    // A double-click is only accepted; without it the Qt item takes it as
    // one more press.
    ShapeTakesDoubleClick = 0x8,
    // A release after a move hands the shape to the drop handling of moved
    // items; without it the press only ends.
    ShapeJoinsDrops = 0x10
};
Q_DECLARE_FLAGS(ShapeRules, ShapeRule)

// What the page shapes (rectangle, ellipse, line, polygon, polyline, arc,
// point, curve) do alike between their Qt item and their own class: the
// context menu, made when it is first opened or asked for (a page of many
// items makes none of them), the press, move and release handling, and the
// change handling with its movement limits. Each kind names its rules, its
// extent for the limits and the points its moved shape snaps by; a kind
// that departs further overrides the event itself and says why. The owner
// is the concrete QObject class: the menu is connected to its slots. A
// template cannot be a QObject, so the slots the shapes share are in
// PageShapeSlots.
template <class QtShape>
class ShapeItem : public QtShape, public GraphicsFileItem
{
public:
    ShapeItem(QGraphicsView *view, const FileItem &row, QObject *owner, bool rotatable, ShapeRules rules)
        : QtShape(nullptr), GraphicsFileItem(view, row, this, owner, rotatable), shapeRules(rules)
    {
    }

    ~ShapeItem() override
    {
        deleteShapeMenu(menu);
        menu = nullptr;
    }

    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override
    {
        buildMenu();
        runShapeMenu(this, menu, event);
    }

    void buildMenu()
    {
        if (!menu)
            menu = buildShapeMenu(notifyObject, this, shapeRules.testFlag(ShapeScriptMenu),
                                  shapeRules.testFlag(ShapeRestrictionMenu));
    }

    QMenu *contextMenu()
    {
        buildMenu();
        return menu;
    }

    // The movement restriction dialog on the shape's present extent.
    void editShapeRestriction()
    {
        const QPointF offset = noteLimitExtent();
        editItemRestr(offset.x(), offset.y());
    }

protected:
    // Notes the shape's size in the row copy for the movement limits and
    // returns the offset of its extent from its position; none by default.
    virtual QPointF noteLimitExtent() { return QPointF(); }
    // Moves the shape just dropped after a drag onto a snapping point; none
    // by default.
    virtual void snapMovedShape() {}

    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override
    {
        QPointF offset;
        if (change == QGraphicsItem::ItemPositionChange)
            offset = noteLimitExtent();
        QVariant result = handleItemChange(change, QtShape::itemChange(change, value), offset.x(), offset.y());
        // Measurement labels follow a turn.
        if (change == QGraphicsItem::ItemRotationHasChanged)
            postprocess();
        return result;
    }

    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override { buildContextMenu(event); }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        notePressSelection();
        QtShape::mousePressEvent(event);
        if (itemMousePress(event) && shapeRules.testFlag(ShapeActsOnPress))
            activateShape(this, event);
    }

    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (shapeRules.testFlag(ShapeTakesDoubleClick))
            activateShape(this, event);
        else
            QtShape::mouseDoubleClickEvent(event);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (itemMouseMove(event))
            followMouse(event);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QtShape::mouseReleaseEvent(event);
        if (wasMoved())
            snapMovedShape();
        if (shapeRules.testFlag(ShapeJoinsDrops))
            itemMouseRelease(event);
        else
            finishPress(event);
    }

private:
    const ShapeRules shapeRules;
    QMenu *menu = nullptr;
};

} // namespace vq

Q_DECLARE_OPERATORS_FOR_FLAGS(vq::ShapeRules)

#endif
