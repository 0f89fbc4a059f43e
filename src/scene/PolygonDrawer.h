#ifndef VQ_POLYGONDRAWER_H
#define VQ_POLYGONDRAWER_H

#include <QList>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsView;

namespace vq {

class VarnelScene;

// A polygon or polyline being drawn point by point on the page: a mark for
// every vertex and a line for every edge, owned here and shown in the scene.
class PolygonDrawer
{
public:
    PolygonDrawer(QGraphicsView *view, VarnelScene *scene);
    // The marks and lines leave the scene with the drawer.
    ~PolygonDrawer();
    PolygonDrawer(const PolygonDrawer &) = delete;
    PolygonDrawer &operator=(const PolygonDrawer &) = delete;

    // Hide and show every mark and line, e.g. around rendering the page.
    void hide();
    void show();
    // Saves the points drawn so far as a polyline item (PolygonDrawerFinish.cpp).
    void finishPolyline();

    QGraphicsView *view = nullptr;
    VarnelScene *scene = nullptr;
    QList<QGraphicsEllipseItem *> marks;
    QList<QGraphicsLineItem *> lines;
    bool dragging = false;
};

} // namespace vq

#endif
