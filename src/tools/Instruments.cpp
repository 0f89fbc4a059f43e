// The instruments' own drawings: outlines, marks and straight edges.
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include "scene/VarnelScene.h"
#include "tools/InstrumentGeometry.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

const double rulerWidth = 67;
// Half the triangle ruler's long side, which is also its height.
const double trigHalf = 350;

// Marks every unit x 10 scene units (a centimetre of the page) along a
// line, taller every fifth.
void instrumentMarks(QPainterPath &marks, const QLineF &along, double unit)
{
    const double step = 10.0 * (unit > 0 ? unit : 1.0);
    const double length = along.length();
    if (!(step > 0) || length <= 0)
        return;
    const QPointF dir = (along.p2() - along.p1()) / length;
    const QPointF normal(-dir.y(), dir.x());
    int i = 0;
    for (double d = 0; d <= length && i < 2000; d += step, ++i) {
        const QPointF at = along.p1() + dir * d;
        marks.moveTo(at);
        marks.lineTo(at + normal * (i % 5 == 0 ? 14 : 7));
    }
}

void instrumentAdd(QGraphicsScene *scene, QGraphicsItem *item)
{
    if (scene)
        scene->addItem(item);
}

} // namespace

Ruler::Ruler(QGraphicsView *view, QGraphicsScene *scene, int length, double unit, double displayScale)
    : AbstractSVGRectRot(view, qobject_cast<VarnelScene *>(scene)), innerLength(qMax(10, length)), unitValue(unit)
{
    setScale(displayScale);
    build();
    instrumentAdd(scene, this);
}

void Ruler::build()
{
    QPainterPath outline;
    outline.addRect(0, 0, innerLength, rulerWidth);
    QPainterPath marks;
    instrumentMarks(marks, QLineF(0, 0, innerLength, 0), unitValue);
    setRotationCentre(QPointF(0, 0));
    setOwnDrawing(outline, marks, rulerEdges(innerLength), 3);
}

QList<QLineF> Ruler::rulerEdges(double width)
{
    // Bottom, zero end and top glue to another instrument; the far end is
    // only drawn along. Each runs clockwise round the strip.
    const QPointF a(width, 0);
    const QPointF b(width, rulerWidth);
    const QPointF c(0, rulerWidth);
    const QPointF d(0, 0);
    return {QLineF(b, c), QLineF(c, d), QLineF(d, a), QLineF(a, b)};
}

void Ruler::setScales(double unit, double displayScale)
{
    unitValue = unit;
    setScale(displayScale);
    build();
}

void Ruler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The ruler glues to the page's triangle ruler when that is shown.
    setGlueCandidate(pageScene ? pageScene->trigRuler() : nullptr);
    AbstractSVGRectRot::mouseReleaseEvent(event);
}

double Ruler::length() const
{
    // The display scale counts as part of the item's scaling.
    return (4.5 + innerLength) * transform().m11() * scale();
}

TrigRuler::TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unit, double displayScale)
    : AbstractSVGCircRot(view, qobject_cast<VarnelScene *>(scene)), unitValue(unit)
{
    setScale(displayScale);
    build();
    instrumentAdd(scene, this);
}

void TrigRuler::build()
{
    // The long side on top, the right angle below its middle.
    const QPointF a(0, 0);
    const QPointF b(2 * trigHalf, 0);
    const QPointF c(trigHalf, trigHalf);
    QPainterPath outline;
    outline.moveTo(a);
    outline.lineTo(b);
    outline.lineTo(c);
    outline.closeSubpath();
    QPainterPath marks;
    instrumentMarks(marks, QLineF(a, b), unitValue);
    setRotationCentre(QPointF(0, 0));
    // All three sides glue to the ruler's edges.
    setOwnDrawing(outline, marks, {QLineF(a, b), QLineF(b, c), QLineF(c, a)}, 3);
    setOutline({a, b, c});
}

void TrigRuler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The triangle ruler glues to the page's ruler when that is shown.
    setGlueCandidate(pageScene ? pageScene->ruler() : nullptr);
    AbstractSVGCircRot::mouseReleaseEvent(event);
}

void TrigRuler::setScales(double unit, double displayScale)
{
    unitValue = unit;
    setScale(displayScale);
    build();
}

Marker::Marker(QGraphicsView *view, QGraphicsScene *scene, int length, double displayScale)
    : AbstractSVGRectRot(view, qobject_cast<VarnelScene *>(scene)), innerLength(qMax(10, length))
{
    setScale(displayScale);
    // A band with an open slot 30 high for the line being read.
    QPainterPath outline;
    outline.setFillRule(Qt::OddEvenFill);
    outline.addRect(0, 0, innerLength, 90);
    outline.addRect(10, 30, innerLength - 20, 30);
    setRotationCentre(QPointF(10, 60));
    // The strip is drawn along but never glues.
    setOwnDrawing(outline, QPainterPath(),
                  {QLineF(10, 30, innerLength - 10, 30), QLineF(10, 60, innerLength - 10, 60)});
    instrumentAdd(scene, this);
}

double Marker::length() const
{
    // The display scale counts as part of the item's scaling.
    return (4.5 + innerLength) * transform().m11() * scale();
}

Protractor::Protractor(QGraphicsView *view, QGraphicsScene *scene)
    : AbstractSVGRectRot(view, qobject_cast<VarnelScene *>(scene))
{
    const double r = 200;
    QPainterPath outline;
    outline.moveTo(2 * r, r);
    outline.arcTo(QRectF(0, 0, 2 * r, 2 * r), 0, 180);
    outline.closeSubpath();
    QPainterPath marks;
    for (int degrees = 0; degrees <= 180; degrees += 10) {
        const double a = qDegreesToRadians(double(degrees));
        const QPointF dir(std::cos(a), -std::sin(a));
        marks.moveTo(QPointF(r, r) + dir * r);
        marks.lineTo(QPointF(r, r) + dir * (r - (degrees % 30 == 0 ? 24 : 12)));
    }
    setRotationCentre(QPointF(r, r));
    setOwnDrawing(outline, marks, {});
    instrumentAdd(scene, this);
}

Compass::Compass(MainWindow *mainWindow)
{
    Q_UNUSED(mainWindow)
    build();
}

void Compass::build()
{
    const QPointF pen = penPoint();
    // The hinge sits above the middle, higher for longer arms.
    const QPointF middle = pen / 2;
    const double rise = 60 + armParameter / 2;
    const QPointF hinge(middle.x(), middle.y() - rise);
    QPainterPath outline;
    outline.moveTo(0, 0);
    outline.lineTo(hinge + QPointF(-8, 0));
    outline.lineTo(hinge + QPointF(8, 0));
    outline.lineTo(pen);
    outline.lineTo(pen + QPointF(6, 0));
    outline.lineTo(hinge + QPointF(12, 6));
    outline.lineTo(hinge + QPointF(-12, 6));
    outline.lineTo(QPointF(6, 0));
    outline.closeSubpath();
    setRotationCentre(QPointF(0, 0));
    setTransformOriginPoint(0, 0);
    setOwnDrawing(outline, QPainterPath(), {});
}

QPointF Compass::penPoint() const
{
    const double a = qDegreesToRadians(angleValue);
    return QPointF(opening * std::cos(a), opening * std::sin(a));
}

void Compass::setAngleRadius(double angle, double radius)
{
    angleValue = -angle;
    opening = radius;
    armParameter = 131;
    build();
}

void Compass::setArmLength(double length)
{
    const double own = transform().m11() != 0 ? transform().m11() : 1.0;
    armParameter = qMax(0.0, length / own - 210.5);
    // Angle and opening are applied again: the needle stays where it is.
    build();
}

void Compass::geometry(QPointF &pivot, double &angle, double &distance, double &fourth) const
{
    pivot = mapToScene(transformOriginPoint());
    const QPointF pen = mapToScene(penPoint());
    const QPointF d = pen - pivot;
    distance = std::hypot(d.x(), d.y());
    angle = 360.0 - vectorAngle(d.x(), d.y());
    fourth = armParameter;
}

} // namespace vq

