#include "tools/Compass.h"

#include "tools/InstrumentGeometry.h"

#include <QLineF>

namespace vq {

void Compass::geometry(QPointF &pivot, double &angle, double &distance, double &armLength) const
{
    pivot = mapToScene(transformOriginPoint());
    const QPointF pen = mapToScene(penPoint);
    distance = QLineF(pivot, pen).length();
    angle = 360.0 - vectorAngle(pen.x() - pivot.x(), pen.y() - pivot.y());
    armLength = armLengthValue;
}

} // namespace vq
