// The instruments' own drawings: outlines, marks and straight edges.
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include "scene/VarnelScene.h"
#include "tools/InstrumentGeometry.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

const double rulerWidth = 60;
const double trigLeg = 400;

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
    setOwnDrawing(outline, marks, {QLineF(0, 0, innerLength, 0), QLineF(0, rulerWidth, innerLength, rulerWidth)});
}

void Ruler::setScales(double unit, double displayScale)
{
    unitValue = unit;
    setScale(displayScale);
    build();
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
    QPainterPath outline;
    outline.moveTo(0, 0);
    outline.lineTo(trigLeg, 0);
    outline.lineTo(0, trigLeg);
    outline.closeSubpath();
    QPainterPath marks;
    instrumentMarks(marks, QLineF(0, 0, trigLeg, 0), unitValue);
    setRotationCentre(QPointF(0, 0));
    setOwnDrawing(outline, marks,
                  {QLineF(0, 0, trigLeg, 0), QLineF(trigLeg, 0, 0, trigLeg), QLineF(0, trigLeg, 0, 0)});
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

