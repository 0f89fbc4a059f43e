#ifndef VQ_POLYLINEITEM_H
#define VQ_POLYLINEITEM_H

#include "items/Antialiased.h"
#include "items/PageShapeSlots.h"
#include "items/RowShapeItem.h"

#include <QList>
#include <QPolygonF>

class QGraphicsPixmapItem;

namespace vq {

// An open broken line (type "polyline" without the curve marker): placed
// like the polygon from the row's region points, drawn as an open path and
// never filled; the fill tool colours its line.
class PolyLineItem : public PageShapeSlots, public RowShapeItem<AntialiasPath, PolyLineItem>
{
    Q_OBJECT

public:
    PolyLineItem(QGraphicsView *view, const FileItem &row);
    ~PolyLineItem() override;

    void fillAt(const QColor &color, double x, double y) override;
    void postprocess() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // Builds the path through the points (item coordinates); no points leave
    // the path as it was.
    void setPath(const QPolygonF &points);
    void setPoints(const QPolygonF &points);
    // The points of the path in item coordinates.
    QPolygonF points() const;
    void storePoints();
    // The length of the line, without a closing segment.
    double length() const;

    static void editPropFor(FileItem &row, PolyLineItem *item);
    static void applyRow(const FileItem &row, PolyLineItem *item, bool save);

    const QList<QGraphicsPixmapItem *> &segmentLabels() const { return measureLabels; }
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
