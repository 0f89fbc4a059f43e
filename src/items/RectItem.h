#ifndef VQ_RECTITEM_H
#define VQ_RECTITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/RowShapeItem.h"

class QGraphicsPixmapItem;

namespace vq {

// A rectangle (type "rect"): drawn with the row's pen and brush, moved and
// resized on the page, edited through the rectangle property dialog and
// saved column by column at each change. The pattern of every shape item.
class RectItem : public PageShapeSlots, public RowShapeItem<AntialiasRect, RectItem>
{
    Q_OBJECT

public:
    RectItem(QGraphicsView *view, const FileItem &row);
    ~RectItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void postprocess() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    QPainterPath shape() const override;

    // The property dialog on a row (changed in place); item may be none.
    static void editPropFor(FileItem &row, RectItem *item);
    // Saves what changed (save) and applies the row to the item (given).
    static void applyRow(const FileItem &row, RectItem *item, bool save);

    // Re-places the item's own size handles (and measurements) on its
    // changed geometry, when they are shown.
    void updateHandles();
    void createMeasureLabels();
    // The four measurement labels (left, bottom, right, top); none while
    // measure is off.
    QGraphicsPixmapItem *measureLabel(int side) const;

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void editItemRestrSlot();

protected:
    // The rectangle's extent begins at its position.
    QPointF noteLimitExtent() override;
    // A dropped rectangle snaps by its four corners.
    void snapMovedShape() override;

private:
    void deleteMeasureLabels();

    QGraphicsPixmapItem *measureLabels[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace vq

#endif
