#ifndef VQ_COMPASS_H
#define VQ_COMPASS_H

#include "tools/AbstractSVG.h"

namespace vq {

class MainWindow;

// The compass of the page: the needle at the transform origin point, the
// pen at the opening in the direction of the angle.
class Compass : public AbstractSVG
{
public:
    // Only this constructor: one inherited from the base would make a
    // compass without its drawing.
    explicit Compass(MainWindow *mainWindow);

    // The compass is turned by its own handles, not by a grip of the base.
    bool isOnRotationGrip(const QPointF &) const override { return false; }

    // The angle is stored negated; the arm-length parameter goes back to 131.
    void setAngleRadius(double angle, double radius);
    // Arm-length parameter = max(0, length / own scale - 210.5); the needle
    // stays in place.
    void setArmLength(double length);
    // The needle's scene point, 360 minus the screen direction from the
    // needle to the pen, their distance; fourth: the arm-length parameter.
    void geometry(QPointF &pivot, double &angle, double &distance, double &fourth) const;
    double armLengthParameter() const { return armParameter; }

private:
    void build();
    QPointF penPoint() const;

    double angleValue = 0;
    double opening = 100;
    double armParameter = 131;
};

} // namespace vq

#endif
