#ifndef VQ_GRAPHICSFILEITEMGI_H
#define VQ_GRAPHICSFILEITEMGI_H

#include "items/BoxSizedItem.h"
#include "items/GraphicsFileItem.h"

#include <QGraphicsItem>
#include <QObject>
#include <QRectF>

class QMenu;

namespace vq {

// The base of page items drawn by a plain QGraphicsItem of their own. Until an
// item class draws its content, the item shows the box of its row: it stands
// at the row's left and top, with the row's layer as z value, and draws the
// outline of its box. It routes its events through the item interface and
// offers the common slots.
class GraphicsFileItemGI : public QObject, public QGraphicsItem, public GraphicsFileItem, public BoxSizedItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    GraphicsFileItemGI(QGraphicsView *view, const FileItem &row);
    ~GraphicsFileItemGI() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    void setSize(int width, int height) override;
    // Nothing in the base (GraphicsFileItemGISize.cpp).
    void applySize() override;

    // Builds the common menu on first use and runs it at the event's position.
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    QMenu *contextMenu();

public slots:
    void slot_updateOverstrike();
    void shiftFront();
    void shiftBack();
    void toFront();
    void toMiddle();
    void toBack();
    void lockAnonymous();
    void unlockAnonymous();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editScript();
    void editItemRestrSlot();
    void hoverLeavedSlot();

protected:
    // The drawn box in item coordinates; a box that is no rectangle (not a
    // number, infinite) is taken as empty.
    void setBox(const QRectF &rect);

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QRectF box;
    QMenu *menu = nullptr;
};

} // namespace vq

#endif
