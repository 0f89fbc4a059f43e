#include "tools/Compass.h"

#include "tools/InstrumentGeometry.h"

#include <QStringList>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

const double compassFullOpening = 2 * M_PI / 3;

QString compassNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString compassPoint(const QPointF &p)
{
    return compassNumber(p.x()) + QLatin1Char(',') + compassNumber(p.y());
}

QString compassPoints(const QList<QPointF> &points)
{
    QStringList out;
    for (const QPointF &p : points)
        out << compassPoint(p);
    return out.join(QLatin1Char(' '));
}

QString compassLine(const QPointF &a, const QPointF &b)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
        .arg(compassNumber(a.x()), compassNumber(a.y()), compassNumber(b.x()), compassNumber(b.y()));
}

// The leg length at which an opening of 120 degrees reaches the radius b
// (item units).
double compassLegForRadiusAtFullOpening(double b)
{
    return (std::sqrt(b * b - 0.1875) - 2.25) / std::sqrt(3.0);
}

} // namespace

Compass::Compass(MainWindow *mainWindow)
{
    Q_UNUSED(mainWindow)
    setZValue(930);
    rebuild();
}

double Compass::ownScale() const
{
    const double scale = transform().m11();
    return scale > 0 ? scale : 1.0;
}

QPointF Compass::pencilPoint(double x, double y) const
{
    const double s = std::sin(opening);
    const double c = std::cos(opening);
    return QPointF(hingeX + x * c + y * s, hingeY - x * s + y * c);
}

QPointF Compass::headPoint(double x, double y) const
{
    const double s = std::sin(opening / 2);
    const double c = std::cos(opening / 2);
    return QPointF(hingeX + x * c + y * s, hingeY - x * s + y * c);
}

void Compass::rebuild()
{
    const double lg = legLength();
    // The topmost of the pencil leg's outer corner and the head's corner
    // sits at y = 0, the head's leftmost corner at x = 0 or more.
    hingeX = 22;
    hingeY = 44.5;
    hingeY = 44.5 - qMin(pencilPoint(22, lg - 20).y(), headPoint(11, -44.5).y());
    const double left = headPoint(-11, -44.5).x();
    hingeX = left < 0 ? 22 - left : 22;
    width = opening < M_PI / 2 ? qMax(pencilPoint(22, lg - 20).x(), pencilPoint(5, lg).x())
                               : pencilPoint(0, lg).x();
    const QPointF needle = needleTip();
    loadSvg(svgDocument(), needle);
    // Kept in view by the box of the drawing.
    const double height = hingeY + lg;
    setOutline({QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height)});
    update();
}

QByteArray Compass::svgDocument() const
{
    const double lg = legLength();
    const double hx = hingeX;
    const double hy = hingeY;
    const double h = hy + lg;
    const auto needle = [hx, hy](double x, double y) { return QPointF(hx + x, hy + y); };
    const auto pencil = [this](double x, double y) { return pencilPoint(x, y); };
    const auto head = [this](double x, double y) { return headPoint(x, y); };
    const QPointF upperHole = pencil(11, lg - 128);
    const QPointF lowerHole = pencil(11, lg - 32);

    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
                      .arg(compassNumber(width), compassNumber(h));
    svg += QStringLiteral("<polygon points=\"%1\" stroke-width=\"0\" fill=\"white\" fill-opacity=\"0.2\"/>")
               .arg(compassPoints({needle(-2, lg - 21), needle(-2, lg - 1), needle(-6, lg - 21)}));
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"2\">");
    svg += QStringLiteral("<polygon points=\"%1\" fill=\"black\" fill-opacity=\"0.2\"/>")
               .arg(compassPoints({QPointF(hx - 21, hy + 1.5), QPointF(hx - 1, hy + 1.5), QPointF(hx - 1, h - 21),
                                   QPointF(hx - 21, h - 21)}));
    svg += compassLine(QPointF(hx - 2, h - 21), QPointF(hx - 2, h));
    svg += compassLine(QPointF(hx - 6, h - 21), QPointF(hx - 2, h - 0.18));
    svg += QStringLiteral("<polygon points=\"%1\" fill=\"black\" fill-opacity=\"0.2\"/>")
               .arg(compassPoints({pencil(1, 1.5), pencil(21, 1.5), pencil(21, lg - 21), pencil(1, lg - 21)}));
    svg += QStringLiteral("</g>");
    // The grip band with its two holes left empty.
    QString band = QStringLiteral("M") + compassPoint(pencil(21, lg - 21)) + QStringLiteral(" L")
                   + compassPoint(pencil(1, lg - 21)) + QStringLiteral(" L") + compassPoint(pencil(1, lg - 140))
                   + QStringLiteral(" L") + compassPoint(pencil(21, lg - 140)) + QStringLiteral("Z");
    for (const QPointF &hole : {upperHole, lowerHole})
        band += QStringLiteral(" M%1 %2 a 9 9 0 1 0 0.00001 0Z")
                    .arg(compassNumber(hole.x()), compassNumber(hole.y() - 9));
    svg += QStringLiteral("<path d=\"%1\" stroke-width=\"0\" fill-rule=\"evenodd\" fill=\"black\"/>").arg(band);
    // The cross in the upper hole: the hole that turns without drawing.
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"2\">")
           + compassLine(pencil(4, lg - 135), pencil(18, lg - 121))
           + compassLine(pencil(4, lg - 121), pencil(18, lg - 135)) + QStringLiteral("</g>");
    // The pencil: 5 wide, then its 3 wide tip.
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"5\">")
           + compassLine(pencil(2.5, lg - 20), pencil(2.5, lg - 1)) + QStringLiteral("</g>");
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"3\">")
           + compassLine(pencil(2.5, lg - 20), pencil(2.5, lg)) + QStringLiteral("</g>");
    svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"22\" stroke-width=\"0\" fill=\"black\"/>")
               .arg(compassNumber(hx), compassNumber(hy));
    svg += QStringLiteral("<polygon points=\"%1\" stroke-width=\"0\" fill=\"black\"/>")
               .arg(compassPoints({head(-11, -44.5), head(11, -44.5), head(11, 0), head(-11, 0)}));
    // The close mark on the top of the head.
    svg += QStringLiteral("<polygon points=\"%1\" fill=\"white\"/>")
               .arg(compassPoints({head(-8, -42.5), head(-5.5, -42.5), head(8, -29), head(8, -26.5), head(5.5, -26.5),
                                   head(-8, -40)}));
    svg += QStringLiteral("<polygon points=\"%1\" fill=\"white\"/>")
               .arg(compassPoints({head(8, -42.5), head(8, -40), head(-5.5, -26.5), head(-8, -26.5), head(-8, -29),
                                   head(5.5, -42.5)}));
    svg += QStringLiteral("</svg>");
    return svg.toUtf8();
}

void Compass::setOpening(double direction, double radius)
{
    const double b = radius / ownScale();
    double turn = direction;
    if (!(b > 4.5)) {
        opening = 0;
    } else {
        const double lg = legLength();
        const double fullLeg = compassLegForRadiusAtFullOpening(b);
        double across = 0;
        double up = 0;
        if (fullLeg >= lg) {
            // Even 120 degrees do not reach: the legs grow just enough.
            opening = compassFullOpening;
            armParameter = fullLeg - 210.5;
            across = std::sqrt(3.0) / 2 * fullLeg + 0.75;
            up = 1.5 * fullLeg + 1.25 * std::sqrt(3.0);
        } else {
            // The triangle hinge, needle tip, pencil tip.
            const double needleSide = lg * lg + 4;
            const double pencilSide = lg * lg + 6.25;
            const double cosine =
                (needleSide + pencilSide - b * b) / (2 * std::sqrt(needleSide) * std::sqrt(pencilSide));
            const double phi = std::acos(qBound(-1.0, cosine, 1.0));
            opening = qBound(0.0, phi - std::atan(2 / lg) - std::atan(2.5 / lg), compassFullOpening);
            across = 2.5 * std::cos(opening) + lg * std::sin(opening) + 2;
            up = 2.5 * std::sin(opening) - lg * std::cos(opening) + lg;
        }
        turn = direction + qRadiansToDegrees(std::atan(up / across));
    }
    rebuild();
    setRotationNormalized(this, turn);
}

void Compass::setAngleRadius(double angle, double radius)
{
    armParameter = 131;
    setOpening(-angle, radius);
}

void Compass::setArmLength(double length)
{
    const QPointF needleBefore = mapToScene(needleTip());
    const QPointF reach = mapToScene(pencilTip()) - needleBefore;
    armParameter = qMax(0.0, length / ownScale() - 210.5);
    setOpening(vectorAngle(reach.x(), reach.y()), std::hypot(reach.x(), reach.y()));
    const QPointF needleAfter = mapToScene(needleTip());
    moveBy(needleBefore.x() - needleAfter.x(), needleBefore.y() - needleAfter.y());
}

void Compass::geometry(QPointF &pivot, double &angle, double &distance, double &fourth) const
{
    pivot = mapToScene(transformOriginPoint());
    const QPointF pen = mapToScene(pencilTip());
    const QPointF d = pen - pivot;
    distance = std::hypot(d.x(), d.y());
    angle = 360.0 - vectorAngle(d.x(), d.y());
    fourth = armParameter;
}

} // namespace vq
