#ifndef VQ_LINEITEM_H
#define VQ_LINEITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/RowShapeItem.h"

#include <QPen>

class QGraphicsPixmapItem;

namespace vq {

// A straight line (type "line") from the row's left and top to the second
// end (left + width, top + height): width and height are the signed offset
// of that end. Moved, edited in the line dialog and saved column by column.
class LineItem : public PageShapeSlots, public RowShapeItem<AntialiasLine, LineItem>
{
    Q_OBJECT

public:
    LineItem(QGraphicsView *view, const FileItem &row);
    ~LineItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void postprocess() override;
    QPainterPath shape() const override;
    // The box of the stroked line, kept while line and pen stay the same:
    // Qt strokes the whole shape on every call, and the scene asks for the
    // box several times per paint.
    QRectF boundingRect() const override;

    // The click on a line: the row's script on a left press; a double click
    // (which the page scene hands here) is only accepted.
    void clickAction(QGraphicsSceneMouseEvent *event);
    // Re-places the item's own size handles (and measurements) on its
    // changed geometry, when they are shown.
    void updateHandles();
    void createMeasureLabel();
    QGraphicsPixmapItem *measureLabel() const { return label; }

    // The line dialog on a row (changed in place); item may be none.
    static void editPropFor(FileItem &row, LineItem *item);
    // Saves what changed (save) and applies the row to the item (given).
    static void applyRow(const FileItem &row, LineItem *item, bool save);

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void editItemRestrSlot();

protected:
    // The row copy's width and height become the rounded size of the
    // bounding rectangle, whose top-left corner is returned: the offset of
    // the line's extent from its position, for the movement limits.
    QPointF noteLimitExtent() override;
    // A dropped line snaps by its two ends.
    void snapMovedShape() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    void deleteMeasureLabel();

    QGraphicsPixmapItem *label = nullptr;
    mutable bool boxKept = false;
    mutable QLineF boxLine;
    mutable QPen boxPen;
    mutable QRectF box;
};

} // namespace vq

#endif
