#ifndef VQ_POINTITEM_H
#define VQ_POINTITEM_H

#include "items/GraphicsFileItem.h"

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QObject>

class QMenu;

namespace vq {

// A marked position on the page (type "point"): a 9 x 9 pixel cross centred
// on the row's left and top that keeps its screen size at every zoom, never
// rotates and never acts on a click. Shapes moved near it snap to it.
class PointItem : public QObject, public QGraphicsPixmapItem, public GraphicsFileItem
{
    Q_OBJECT

public:
    PointItem(QGraphicsView *view, const FileItem &row);
    ~PointItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void applyProp(const FileItem &row, bool save) override;

    // A new marker colour, shown at once; nothing is written (the colour
    // palette writes pen_color itself).
    void setColor(const QColor &color);
    QColor markerColor() const { return color; }
    void renderMarker();

    // The point dialog on a row (changed in place); item may be none.
    static void editRecordProp(FileItem &row, PointItem *item);
    // Saves what changed (save) and applies the row to the item (given).
    static void applyRow(const FileItem &row, PointItem *item, bool save);

    QMenu *contextMenu() const { return menu; }

public slots:
    void slot_updateOverstrike();
    void editProp();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editItemRestrSlot();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QMenu *menu = nullptr;
    QColor color;
};

} // namespace vq

#endif
