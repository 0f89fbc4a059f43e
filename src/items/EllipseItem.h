#ifndef VQ_ELLIPSEITEM_H
#define VQ_ELLIPSEITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/RowShapeItem.h"

namespace vq {

// An ellipse (type "ellipse") inscribed in the row's rectangle (0, 0, width,
// height): a rectangle item in every respect but the drawn part, its dragged
// centre snapping to points, and no measurement labels.
class EllipseItem : public PageShapeSlots, public RowShapeItem<AntialiasEllipse, EllipseItem>
{
    Q_OBJECT

public:
    EllipseItem(QGraphicsView *view, const FileItem &row);
    ~EllipseItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    QPainterPath shape() const override;
    // The whole ellipse reaches half the pen width beyond its rectangle all
    // round: that box, without stroking the outline as Qt does to find it.
    QRectF boundingRect() const override;

    // The property dialog on a row (changed in place); item may be none.
    static void editPropFor(FileItem &row, EllipseItem *item);
    // Saves what changed (save) and applies the row to the item (given).
    static void applyRow(const FileItem &row, EllipseItem *item, bool save);

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void editItemRestrSlot();

protected:
    // The ellipse's extent begins at its position.
    QPointF noteLimitExtent() override;
    // Only the centre of a dropped ellipse snaps; the outline has no
    // characteristic points.
    void snapMovedShape() override;
};

} // namespace vq

#endif
