#ifndef VQ_POINTITEM_H
#define VQ_POINTITEM_H

#include "items/PageShapeSlots.h"
#include "items/ShapeItem.h"

#include <QColor>
#include <QGraphicsPixmapItem>

namespace vq {

// A marked position on the page (type "point"): a 9 x 9 pixel cross centred
// on the row's left and top that keeps its screen size at every zoom, never
// rotates and never acts on a click. Shapes moved near it snap to it.
class PointItem : public PageShapeSlots, public ShapeItem<QGraphicsPixmapItem>
{
    Q_OBJECT

public:
    PointItem(QGraphicsView *view, const FileItem &row);
    ~PointItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void applyProp(const FileItem &row, bool save) override;

    // A new marker colour, shown at once; nothing is written (the colour
    // palette writes pen_color itself).
    void setColor(const QColor &color);
    QColor markerColor() const { return color; }
    void renderMarker();

    // The point dialog on a row (changed in place); item may be none.
    static void editPropFor(FileItem &row, PointItem *item);
    // Saves what changed (save) and applies the row to the item (given).
    static void applyRow(const FileItem &row, PointItem *item, bool save);

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editItemRestrSlot();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // A dropped point snaps onto the points of other shapes.
    void snapMovedShape() override;

private:
    QColor color;
};

} // namespace vq

#endif
