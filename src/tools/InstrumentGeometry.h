#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QGraphicsItem;
class QGraphicsSvgItem;
class QGraphicsView;

namespace vq {

// One vertex of an instrument's outline: where it lies on the instrument and
// on the page. The owner maps the item pair to the scene before each use;
// the functions below read the scene pair only.
struct InstrumentVertex {
    double itemX = 0;
    double itemY = 0;
    double sceneX = 0;
    double sceneY = 0;
};

// A convex outline of at least three vertices, clockwise on the screen.
using InstrumentOutline = QList<InstrumentVertex *>;

// Direction of the vector (dx, dy) in degrees, at least 0 and below 360,
// from the positive x axis towards the positive y axis: clockwise on the
// screen, like QGraphicsItem rotations. The components are compared by
// their whole parts, so (0, 0.5) gives 0.
double vectorAngle(double dx, double dy);

// Sets the angle, brought into (-180, 180], as the item's rotation; an angle
// that is not finite leaves the rotation as it is.
void setRotationNormalized(QGraphicsItem *item, double angle);

// Whether the SVG item paints a pixel that is not wholly transparent at the
// point (item coordinates); only that one pixel is rendered.
bool svgItemOpaqueAt(QGraphicsSvgItem *item, const QPointF &point);

// The part of the scene an instrument must keep touching: the view's
// viewport inset by up to 50 pixels, mapped to the scene.
QRectF visibleSceneArea(QGraphicsView *view);

// The outline lies wholly outside the area (touching counts as inside).
bool isOutsideArea(const QRectF &area, const InstrumentOutline &outline);

// Limits the move (dx, dy) of the outline so that it keeps touching the
// area. The result is the gap when the outline lies beyond one side of the
// area with its nearest vertices in the area's band on that side, -1 when
// the outline overlaps the area and -2 otherwise.
double clipMoveToArea(double &dx, double &dy, const QRectF &area, const InstrumentOutline &outline);

// Shortens the move of an outline that overlaps the area to the largest part
// of it after which the outline still touches the area.
void clipMoveAtCorner(double &dx, double &dy, const QRectF &area, const InstrumentOutline &outline);

// The distance between outline and area, taking a gap that clipMoveToArea
// returned as it is.
double outlineDistance(const QRectF &area, const InstrumentOutline &outline, double gap);

} // namespace vq
