#ifndef VQ_POLYITEM_H
#define VQ_POLYITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/RowShapeItem.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

class QGraphicsPixmapItem;

namespace vq {

// A closed polygon (type "poly"). Its corners are the row's region points in
// page coordinates; the item stands at the centre of their bounding box and
// holds the points less that centre. Otherwise a shape like the rectangle.
class PolyItem : public PageShapeSlots, public RowShapeItem<AntialiasPolygon, PolyItem>
{
    Q_OBJECT

public:
    PolyItem(QGraphicsView *view, const FileItem &row);
    ~PolyItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void postprocess() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // The bounding box of the row's region points (all 0 for no points).
    static QRectF regionBounds(const FileItem &row);
    // Sets the row's width and height to the rounded size of that box and
    // returns the offset from the box centre to its top-left corner.
    static QPointF regionCentreOffset(FileItem &row);
    // The property dialog on a row (changed in place); item may be none.
    static void editPropFor(FileItem &row, PolyItem *item);
    static void applyRow(const FileItem &row, PolyItem *item, bool save);

    // --- points (PolyItemPoints.cpp)
    // Replaces the corners (item coordinates) and re-places the labels.
    void setPoints(const QPolygonF &points);
    // Writes the corners, moved to the page, as the row's region when they
    // changed (after a move or a reshape).
    void storePoints();
    // The length of the closed outline in item units.
    double perimeter() const;
    // The length of a broken line through the points, closed or open.
    static double outlineLength(const QPolygonF &points, bool closed);
    // Scales the stored row's region to the box typed into the edited row.
    // When the box changed: true, the new region text, and the new points
    // less their centre with that centre (where the item goes).
    static bool fitRegionToRow(const FileItem &stored, const FileItem &row, QString &region,
                               QPolygonF &centred, QPointF &centre);
    // Keeps one label per edge (closed) or segment (open) and places each
    // beside its edge, in page units.
    static void placeEdgeLabels(GraphicsFileItem *item, QGraphicsItem *shape,
                                QList<QGraphicsPixmapItem *> &labels, const QPolygonF &points,
                                bool closed, double penWidth);

    const QList<QGraphicsPixmapItem *> &edgeLabels() const { return measureLabels; }
    void deleteMeasureLabels();

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void editItemRestrSlot();

protected:
    // The offset from the centre of the points' box to its corner.
    QPointF noteLimitExtent() override;

private:
    QList<QGraphicsPixmapItem *> measureLabels;
};

} // namespace vq

#endif
