#ifndef VQ_POLYGONDRAWER_H
#define VQ_POLYGONDRAWER_H

#include <QList>
#include <QPointF>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsView;

namespace vq {

class Attractor;
class FileItem;
class VarnelScene;

// A polygon or polyline being drawn point by point on the page: a mark for
// every vertex and a line for every edge, owned here and shown in the scene.
class PolygonDrawer
{
public:
    PolygonDrawer(QGraphicsView *view, VarnelScene *scene);
    // The marks, lines and the attention rings leave the scene with the drawer.
    ~PolygonDrawer();
    PolygonDrawer(const PolygonDrawer &) = delete;
    PolygonDrawer &operator=(const PolygonDrawer &) = delete;

    // A press at the scene point: true when it closes the shape (3 vertices
    // or more and the point within closingDistance of the first one;
    // nothing is added then), false when a vertex was added.
    bool addPoint(const QPointF &point);
    // Moves the newest vertex while its press lasts.
    void dragTo(const QPointF &point);
    // The press ends: the newest vertex snaps to the points of shape items.
    void releaseAt(const QPointF &point);
    // Rings on the first vertex while the pointer is close enough to close.
    void hoverAt(const QPointF &point);
    void moveLastPoint(const QPointF &point);
    // 20 screen pixels in scene units at the view's zoom.
    double closingDistance() const;
    // Saves the vertices as a filled polygon or an open polyline item
    // (PolygonDrawerFinish.cpp); nothing is put on the page when the row
    // was not written.
    void finishPolygon();
    void finishPolyline();
    // The vertices in click order.
    QList<QPointF> points() const;

    // Hide and show every mark and line, e.g. around rendering the page.
    void hide();
    void show();

    QGraphicsView *view = nullptr;
    VarnelScene *scene = nullptr;
    QList<QGraphicsEllipseItem *> marks;
    QList<QGraphicsLineItem *> lines;
    Attractor *attractor = nullptr;
    bool dragging = false;

private:
    bool nearFirstPoint(const QPointF &point) const;
    void finish(bool closed);
};

} // namespace vq

#endif
