#ifndef VQ_COMPASS_H
#define VQ_COMPASS_H

#include "tools/AbstractSVG.h"

namespace vq {

class MainWindow;

// The drawing compass of the page ("Kružítko"): a needle leg and a pencil
// leg hanging from a hinge disc under a head, drawn from SVG that the
// compass builds for its opening and leg length. The needle tip is the
// transform origin point: the compass turns about it, and it is the point
// that scripts place. The page scene shows it twice the size on pages 1600
// wide or more.
class Compass : public AbstractSVG
{
public:
    // Only this constructor: one inherited from the base would make a
    // compass without its drawing.
    explicit Compass(MainWindow *mainWindow);

    // The compass is turned by its own handles, not by a grip of the base.
    bool isOnRotationGrip(const QPointF &) const override { return false; }

    // The legs back at their first length, then opened so that the pencil
    // lies radius scene units from the needle in the direction angle
    // (degrees counter-clockwise). The item is not moved.
    void setAngleRadius(double angle, double radius);
    // Arm-length parameter = max(0, length / own scale - 210.5); the opening
    // and direction are kept and the needle stays in place.
    void setArmLength(double length);
    // The needle's scene point, 360 minus the screen direction from the
    // needle to the pencil, their distance; fourth: the arm-length parameter.
    void geometry(QPointF &pivot, double &angle, double &distance, double &fourth) const;
    double armLengthParameter() const { return armParameter; }

    // The drawing for the current opening and leg length.
    QByteArray svgDocument() const;
    QPointF needleTip() const { return QPointF(hingeX - 2, hingeY + legLength()); }
    QPointF pencilTip() const { return pencilPoint(2.5, legLength()); }

private:
    // Builds the drawing, the needle tip becoming the transform origin.
    void rebuild();
    // Opens towards the direction (degrees, clockwise on the screen) to the
    // radius in scene units; the legs only grow when they must.
    void setOpening(double direction, double radius);
    double legLength() const { return 210.5 + armParameter; }
    double ownScale() const;
    // Points of the pencil leg and of the head, (x, y) along the leg from
    // the hinge; the head lies on the bisector of the legs.
    QPointF pencilPoint(double x, double y) const;
    QPointF headPoint(double x, double y) const;

    double armParameter = 131;
    double opening = 0;
    double hingeX = 22;
    double hingeY = 44.5;
    double width = 0;
};

} // namespace vq

#endif
