#include "scene/PolygonDrawer.h"

#include "scene/VarnelScene.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>

namespace vq {

// Adding points, dragging the newest one and finishing the shape are
// filled in with the polygon tool.
PolygonDrawer::PolygonDrawer(QGraphicsView *drawingView, VarnelScene *drawingScene)
    : view(drawingView), scene(drawingScene)
{
}

PolygonDrawer::~PolygonDrawer()
{
    qDeleteAll(lines);
    lines.clear();
    qDeleteAll(marks);
    marks.clear();
}

void PolygonDrawer::hide()
{
    for (QGraphicsEllipseItem *mark : qAsConst(marks))
        mark->hide();
    for (QGraphicsLineItem *line : qAsConst(lines))
        line->hide();
}

void PolygonDrawer::show()
{
    for (QGraphicsEllipseItem *mark : qAsConst(marks))
        mark->show();
    for (QGraphicsLineItem *line : qAsConst(lines))
        line->show();
}

} // namespace vq
