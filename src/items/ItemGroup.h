#ifndef VQ_ITEMGROUP_H
#define VQ_ITEMGROUP_H

#include "editors/CodeEdit.h"
#include "items/GraphicsItemExtension.h"
#include "titledb/FileItemGroup.h"

#include <QGraphicsItemGroup>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QColor;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneHoverEvent;
class QMenu;

namespace vq {

class ScriptHost;

// The page object of an item group (a row of table item_groups): holds the
// group's page items as children, so they are selected, moved, layered,
// locked, hidden and scripted together. It has no row in table items; its
// own columns are saved through the group setters of the open title.
class ItemGroup : public QObject, public QGraphicsItemGroup, public FileItemGroup, public GraphicsItemExtension
{
    Q_OBJECT

public:
    // A group with an empty record (id -1) for the group action, which sets
    // the id, the members and the layer afterwards.
    explicit ItemGroup(QGraphicsView *view);
    // The group of that row of the open title: its layer is the z value and
    // its hidden column the visibility.
    ItemGroup(QGraphicsView *view, int groupId);
    ~ItemGroup() override;

    int groupId() const { return id; }
    // The record has its own visible flag; these are the graphics item's.
    using QGraphicsItemGroup::isVisible;
    using QGraphicsItemGroup::setVisible;

    void doAction(bool force) override;
    bool isOwnItem() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The group's menu for a right click on one of its members (the scene
    // calls it when Ctrl is not held).
    virtual void showContextMenu(QGraphicsSceneContextMenuEvent *event);
    bool isLocked() const override { return locked; }
    bool isDeactivated() const override { return deactivated; }

    // The rotation in degrees that the rotator and the property dialog set.
    double angle() const { return groupAngle; }
    void setAngle(double degrees);
    // Turns the group to the angle through the rotator of its handles, made
    // for this when it shows none, so angle and member places are written as
    // a drag writes them; noSave turns it on the page only.
    void turnTo(bool noSave, double angle);
    // Runs the script in a new host of the group's id (the previous one goes).
    void runScript(const QString &text);
    void updateHideActions() override;
    // The fill tool on the group: fillable members take the colour at the
    // point (scene coordinates), the others run their action.
    void fillChildren(const QColor &color, const QPointF &scenePoint);

    QMenu *contextMenu() const { return menu; }
    QAction *lockAction = nullptr;
    QAction *unlockAction = nullptr;
    QAction *deactivateAction = nullptr;
    ScriptHost *lastScriptHost() const { return scriptHost; }
    CodeEdit *scriptEditorWindow() const { return scriptEditor.data(); }

public slots:
    void slot_updateOverstrike() { updateOverstrike(); }
    void unhideSlot();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void hideSlot();
    void lock();
    void unlock();
    void setIsDeact();
    // The group property dialog: moves, resizes and turns the group and
    // saves its members' new positions (ItemGroupProp.cpp).
    void editProp();
    void editScript();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void setUp();
    void buildMenu();
    // The new z value saved as the group's layer; the name becomes the tool tip.
    void applyLayer(double z);
    bool pressInsideChildren(const QPointF &pos) const;

    QMenu *menu = nullptr;
    double groupAngle = 0;
    ScriptHost *scriptHost = nullptr;
    QPointer<CodeEdit> scriptEditor;
};

} // namespace vq

#endif
