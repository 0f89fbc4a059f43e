#ifndef VQ_POLYITEM_H
#define VQ_POLYITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace vq {

// A closed polygon (type "poly"). Its corners are the row's region points in
// page coordinates; the item stands at the centre of their bounding box.
class PolyItem : public GraphicsFileItemGI
{
public:
    PolyItem(QGraphicsView *view, const FileItem &row);
    ~PolyItem() override;

    // The bounding box of the row's region points (empty for no points).
    static QRectF regionBounds(const FileItem &row);
    // Sets the row's width and height to the rounded size of that box and
    // returns the offset from the box centre to its top-left corner.
    static QPointF regionCentreOffset(FileItem &row);
    // The corners in item coordinates; setPoints replaces them, redraws the
    // box around them and runs the postprocess (PolyItemPoints.cpp).
    QPolygonF polygon() const { return shapePoints; }
    void setPoints(const QPolygonF &points);

protected:
    // Places the item at the centre of the region's box and draws the box.
    void placeOnRegion();

    QPolygonF shapePoints;
};

} // namespace vq

#endif
