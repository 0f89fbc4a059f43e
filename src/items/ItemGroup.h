#ifndef VQ_ITEMGROUP_H
#define VQ_ITEMGROUP_H

#include "items/GraphicsItemExtension.h"

#include <QGraphicsItemGroup>
#include <QObject>
#include <QString>

namespace vq {

// The page object of an item group (a row of table item_groups): holds the
// group's page items as children, so they move, layer and hide together.
class ItemGroup : public QObject, public QGraphicsItemGroup, public GraphicsItemExtension
{
    Q_OBJECT

public:
    // Reads the group's row from the open title; a group without a row keeps
    // layer 0 and stays visible.
    ItemGroup(QGraphicsView *view, int groupId);
    ~ItemGroup() override;

    int groupId() const { return id; }
    bool isOwnItem() const override;
    bool isLocked() const override { return locked; }
    bool isDeactivated() const override { return deactivated; }

    // The group's rotation in degrees (the rotator and the property dialog
    // set it); setting it lets the highlight frame follow (ItemGroupProp.cpp).
    double angle() const { return groupAngle; }
    void setAngle(double degrees);

    QString createdBy;
    int layer = 0;
    bool visible = true;
    bool locked = false;
    bool deactivated = false;

public slots:
    void slot_updateOverstrike() { updateOverstrike(); }
    // The group property dialog: moves, resizes and turns the group and
    // saves its members' new positions (ItemGroupProp.cpp).
    void editProp();

private:
    int id;
    double groupAngle = 0;
};

} // namespace vq

#endif
