/*
 * Does the point arithmetic for polygons, parts of which the polyline shares: outline length,
 * fitting a region to a typed box, and labels along the edges. Points are either in page
 * coordinates, as in the region text, or in item coordinates around the box centre, and
 * fitRegionToRow yields both forms. The static methods take all they need as arguments, which lets
 * another shape pass its own points and label list.
 */
#include "items/PolyItem.h"

#include "items/ItemGeometry.h"

#include <QGraphicsPixmapItem>
#include <QLineF>

#include <cmath>

namespace vq {

void PolyItem::setPoints(const QPolygonF &points)
{
    setPolygon(points);
    postprocess();
}

void PolyItem::storePoints()
{
    QPolygonF points = polygon();
    const QPointF at = scenePos();
    // The corners are handed over in item coordinates together with the item's place on the page.
    storePolygon(points, at.x(), at.y());
}

double PolyItem::outlineLength(const QPolygonF &points, bool closed)
{
    const int n = points.size();
    if (n < 2)
        return 0.0;
    double length = 0.0;
    for (int i = 0; i + 1 < n; ++i)
        length += QLineF(points.at(i), points.at(i + 1)).length();
    // For (0,0), (3,0), (3,4) the open line measures 3 + 4 = 7; the closing side of 5 makes the
    // closed outline 12.
    if (closed)
        length += QLineF(points.last(), points.first()).length();
    return length;
}

double PolyItem::perimeter() const
{
    return outlineLength(polygon(), true);
}

bool PolyItem::fitRegionToRow(const FileItem &stored, const FileItem &row, QString &region,
                              QPolygonF &centred, QPointF &centre)
{
    const QRectF box = regionBounds(stored);
    const double minX = box.x();
    const double minY = box.y();
    const double w = box.width();
    const double h = box.height();
    const int L = row.left;
    const int T = row.top;
    const int W = row.width;
    const int H = row.height;
    // The typed values are integers, so the stored box is rounded for the comparison. A left edge
    // of 10.4 shown as 10 counts as unchanged and keeps its fraction.
    if (L == qRound(minX) && T == qRound(minY) && W == qRound(w) && H == qRound(h))
        return false;
    // A side of length 0 cannot be stretched: every point takes the typed edge.
    const double sx = w != 0.0 ? W / w : 0.0;
    const double sy = h != 0.0 ? H / h : 0.0;
    // A box from x 10 with width 100, typed as left 50 and width 200, has sx 2: a point at 60 goes
    // to (60 - 10) * 2 + 50 = 150.
    QPolygonF points = stored.regionPolygon();
    for (QPointF &p : points)
        p = QPointF((p.x() - minX) * sx + L, (p.y() - minY) * sy + T);
    const QRectF fitted = points.isEmpty() ? QRectF() : points.boundingRect();
    centre = fitted.center();
    centred = points;
    translatePolygon(centred, -centre.x(), -centre.y());
    // A stored "do not save moves" keeps the stored shape's old centre while
    // the item shows the new place.
    if (stored.ignoreMove)
        translatePolygon(points, (w - W) / 2.0 + (minX - L), (h - H) / 2.0 + (minY - T));
    // For ignoreMove the shift in that example is (100 - 200) / 2 + (10 - 50) = -90, which takes
    // the centre from 150 back to 60. The temporary row just turns the points into region text.
    FileItem text;
    text.setRegionPolygon(points);
    region = text.region;
    return true;
}

void PolyItem::placeEdgeLabels(GraphicsFileItem *item, QGraphicsItem *shape,
                               QList<QGraphicsPixmapItem *> &labels, const QPolygonF &points,
                               bool closed, double penWidth)
{
    const int n = points.size();
    // Four points have four edges when closed and three segments when open.
    const int wanted = closed ? n : n - 1;
    if (!closed && n < 2)
        return;
    while (labels.size() < wanted) {
        auto *label = new QGraphicsPixmapItem(shape);
        label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        labels.append(label);
    }
    while (labels.size() > wanted)
        delete labels.takeLast();
    for (int i = wanted - 1; i >= 0; --i) {
        const QPointF a = points.at(i);
        // The last edge of a closed outline wraps round to point 0.
        const QPointF b = points.at(i + 1 < n ? i + 1 : 0);
        const QPointF sa = shape->mapToScene(a);
        const QPointF sb = shape->mapToScene(b);
        const QPointF d = b - a;
        // The label sits at the middle of the edge in the scene, but its value is the length in
        // item coordinates.
        item->placeMeasureLabel(labels.at(i), (sa + sb) / 2.0, QLineF(a, b).length(), d.x(), d.y(),
                                penWidth);
    }
}

} // namespace vq
