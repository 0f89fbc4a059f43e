/*
 * Builds a polygon or polyline from presses, with a mark on every vertex and a line between
 * neighbours. A press goes to addPoint, moves during it to dragTo and its end to releaseAt;
 * hoverAt shows rings on the first vertex when a press there would close the shape. The positions
 * of the marks are the only record of the vertices, and points() reads them back. There is one
 * line less than there are marks once drawing has begun.
 */
#include "scene/PolygonDrawer.h"

#include "items/Antialiased.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/VarnelScene.h"
#include "tools/Attractor.h"
#include "items/SnapPoints.h"

#include <QBrush>
#include <QGraphicsView>
#include <QPen>

namespace vq {

namespace {

QColor drawerPenColour()
{
    const ColPalToolBar *bar = windowtoolbars::palette();
    return bar ? bar->penColor() : QColor(Qt::black);
}

int drawerPenWidth()
{
    const ColPalToolBar *bar = windowtoolbars::palette();
    return bar ? bar->penWidth() : 1;
}

// Marks and edges lie above the page items.
constexpr double drawerZ = 910;

} // namespace

PolygonDrawer::PolygonDrawer(QGraphicsView *drawingView, VarnelScene *drawingScene)
    : view(drawingView), scene(drawingScene)
{
}

PolygonDrawer::~PolygonDrawer()
{
    delete attractor;
    attractor = nullptr;
    qDeleteAll(lines);
    lines.clear();
    qDeleteAll(marks);
    marks.clear();
}

double PolygonDrawer::closingDistance() const
{
    // At a zoom of 2 the reach is 10 scene units. A scale of zero or below counts as 1, so the
    // division cannot fail or give a negative reach.
    const double scale = view ? view->transform().m11() : 1.0;
    return 20.0 / (scale > 0 ? scale : 1.0);
}

bool PolygonDrawer::nearFirstPoint(const QPointF &point) const
{
    // Needs at least one mark; both callers check the count first.
    const QPointF d = point - marks.first()->pos();
    const double reach = closingDistance();
    return reach * reach >= d.x() * d.x() + d.y() * d.y();
}

bool PolygonDrawer::addPoint(const QPointF &point)
{
    // With fewer than 3 vertices a press near the first one adds a further vertex.
    if (marks.size() >= 3 && nearFirstPoint(point))
        return true;
    dragging = true;
    const int width = drawerPenWidth();
    const QColor colour = drawerPenColour();
    // The mark stays visibly thicker than the line: width 2 gives 7, width 20 gives 35.
    const double diameter = width + qMax(5.0, 0.75 * width);
    auto *mark = new AntialiasEllipse(-diameter / 2, -diameter / 2, diameter, diameter);
    mark->setPen(Qt::NoPen);
    mark->setBrush(QBrush(colour, Qt::SolidPattern));
    mark->setZValue(drawerZ);
    mark->setPos(point);
    scene->addItem(mark);
    if (!marks.isEmpty()) {
        auto *line = new AntialiasLine(QLineF(marks.last()->pos(), point));
        QPen pen(colour, width, Qt::PenStyle(MainWindow::geomPenStyle()), Qt::RoundCap);
        line->setPen(pen);
        line->setZValue(drawerZ);
        scene->addItem(line);
        lines.append(line);
    }
    marks.append(mark);
    return false;
}

void PolygonDrawer::moveLastPoint(const QPointF &point)
{
    if (marks.isEmpty())
        return;
    marks.last()->setPos(point);
    if (!lines.isEmpty()) {
        QGraphicsLineItem *line = lines.last();
        // Only the newest edge ends at the moved vertex, so its start is kept.
        line->setLine(QLineF(line->line().p1(), point));
    }
}

void PolygonDrawer::dragTo(const QPointF &point)
{
    if (dragging)
        moveLastPoint(point);
}

void PolygonDrawer::releaseAt(const QPointF &point)
{
    if (!dragging)
        return;
    dragging = false;
    QPointF at = point;
    snapToItemPoints(view, scene, at, nullptr);
    moveLastPoint(at);
}

void PolygonDrawer::hoverAt(const QPointF &point)
{
    // The same minimum of 3 vertices as in addPoint, so rings never promise a closing that a press
    // would not do.
    if (marks.size() <= 2)
        return;
    const bool near = nearFirstPoint(point);
    // Rings are made on entering the reach and deleted on leaving it; moves in between change
    // nothing.
    if (near && !attractor) {
        const QPointF first = marks.first()->pos();
        attractor = new Attractor(scene, first.x(), first.y());
    } else if (!near && attractor) {
        delete attractor;
        attractor = nullptr;
    }
}

QList<QPointF> PolygonDrawer::points() const
{
    QList<QPointF> list;
    for (const QGraphicsEllipseItem *mark : marks)
        list.append(mark->pos());
    return list;
}

void PolygonDrawer::hide()
{
    for (QGraphicsEllipseItem *mark : qAsConst(marks))
        mark->hide();
    for (QGraphicsLineItem *line : qAsConst(lines))
        line->hide();
    if (attractor)
        attractor->hideRings();
}

void PolygonDrawer::show()
{
    for (QGraphicsEllipseItem *mark : qAsConst(marks))
        mark->show();
    for (QGraphicsLineItem *line : qAsConst(lines))
        line->show();
    if (attractor)
        attractor->showRings();
}

} // namespace vq
