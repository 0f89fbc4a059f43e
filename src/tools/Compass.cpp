/*
 * Draws a pair of compasses as generated SVG and lets the mouse move, turn, open and lengthen it.
 * The opening theta and the leg extension define the shape; rebuildSvg turns them into picture,
 * outlines and rotation origin, and because that shifts the needle inside the item, callers that
 * must hold the needle put it back in the scene afterwards. A press picks a mode and stores the
 * geometry it needs, the move events run that mode's step against those stored values and cut back
 * what would leave the view, and the release saves a drawn arc or snaps to a point.
 */
#include "tools/Compass.h"

#include "items/Antialiased.h"
#include "items/ArcItem.h"
#include "items/GraphicsItemExtension.h"
#include "mainwindow/MainWindow.h"
#include "scene/NewShapeRow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "items/SnapPoints.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMetaObject>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QSvgRenderer>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

const double compassFullOpening = 2 * M_PI / 3;
int compassLiveRenderers = 0;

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

// acos that takes the rounding error of a cosine just past +-1.
double compassAcos(double cosine)
{
    return std::acos(qBound(-1.0, cosine, 1.0));
}

// atan(a / b) where b may be 0: the limit for a != 0, else 0.
double compassAtanRatio(double a, double b)
{
    if (b != 0)
        return std::atan(a / b);
    if (a == 0)
        return 0;
    return a > 0 ? M_PI / 2 : -M_PI / 2;
}

// The angle brought into (-180, 180].
double compassReduced(double angle)
{
    double a = std::fmod(angle, 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

double compassRoundAway(double value)
{
    return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
}

bool compassFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

Compass::Compass(MainWindow *mainWindow)
    : window(mainWindow)
{
    for (InstrumentVertex &v : needlePoint)
        outlineA.append(&v);
    for (InstrumentVertex &v : needleLeg)
        outlineB.append(&v);
    for (InstrumentVertex &v : pencilLeg)
        outlineC.append(&v);
    setZValue(930);
    rebuildSvg();
}

Compass::~Compass()
{
    delete preview;
    preview = nullptr;
    // A shared renderer is not owned by the SVG item, so the compass deletes it itself and keeps
    // the live count in step.
    if (renderer) {
        delete renderer;
        --compassLiveRenderers;
    }
}

int Compass::rendererCount()
{
    return compassLiveRenderers;
}

// The leg length at which the tips stand b apart with the legs at 120 degrees. The tips sit 2 and
// 2.5 off their leg lines, so b squared is (sqrt(3) * leg + 2.25) squared plus 0.1875, solved here
// for the leg. A leg of 210.5 corresponds to b of about 366.8.
double Compass::legForRadiusAtFullOpening(double b)
{
    return (std::sqrt(qMax(0.0, b * b - 0.1875)) - 2.25) / std::sqrt(3.0);
}

// Scene units per item unit, read from the item's transform; scene lengths are divided by it
// before they meet leg lengths. A scale that is zero, negative or not finite counts as 1.
double Compass::ownScale() const
{
    const double scale = transform().m11();
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

// Takes a point given along the pencil leg, x across it and y down from the hinge, to item
// coordinates. The needle leg hangs straight down in the item, so theta is the angle between the
// legs: at 90 degrees the point (0, 100) lands 100 to the right of the hinge.
QPointF Compass::pencilPoint(double x, double y) const
{
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    return QPointF(hingeX + x * c + y * s, hingeY - x * s + y * c);
}

QPointF Compass::headPoint(double x, double y) const
{
    const double s = std::sin(theta / 2);
    const double c = std::cos(theta / 2);
    return QPointF(hingeX + x * c + y * s, hingeY - x * s + y * c);
}

QGraphicsView *Compass::pageView() const
{
    if (window && window->view())
        return window->view();
    return scene() && !scene()->views().isEmpty() ? scene()->views().first() : nullptr;
}

bool Compass::viewArea(QRectF &inner) const
{
    QGraphicsView *view = pageView();
    if (!view || view->scene() != scene())
        return false;
    inner = visibleSceneArea(view);
    return true;
}

void Compass::mapOutline(const InstrumentOutline &outline) const
{
    for (InstrumentVertex *v : outline) {
        const QPointF p = mapToScene(QPointF(v->itemX, v->itemY));
        v->sceneX = p.x();
        v->sceneY = p.y();
    }
}

void Compass::setManipulating(bool on)
{
    if (manipulating == on)
        return;
    manipulating = on;
    if (auto *page = dynamic_cast<VarnelScene *>(scene()))
        page->updateDrawingMode();
}

void Compass::rebuildSvg()
{
    const double lg = legLength();
    // The topmost of the pencil leg's outer corner and the head's corner
    // sits at y = 0, the head's leftmost corner at x = 0 or more.
    hingeX = 22;
    // pencilPoint and headPoint read the hinge, so it first gets a trial height, and the second
    // assignment shifts it by what the corners then measure. With legs of 210.5, theta 0 keeps
    // hingeY at 44.5, while 120 degrees puts the pencil leg's corner at about -69.8 and the hinge
    // at about 114.3.
    hingeY = 44.5;
    hingeY = 44.5 - qMin(pencilPoint(22, lg - 20).y(), headPoint(11, -44.5).y());
    const double left = headPoint(-11, -44.5).x();
    hingeX = left < 0 ? 22 - left : 22;
    svgWidth = theta < M_PI / 2 ? qMax(pencilPoint(22, lg - 20).x(), pencilPoint(5, lg).x())
                                : pencilPoint(0, lg).x();
    const double hx = hingeX;
    const double hy = hingeY;
    const double h = hy + lg;
    // Rotation turns about the needle tip, whose place in the item changes with hinge and leg
    // length, so the origin is set anew with each drawing.
    setTransformOriginPoint(needleTip());

    const auto needle = [hx, hy](double x, double y) { return QPointF(hx + x, hy + y); };
    const auto pencil = [this](double x, double y) { return pencilPoint(x, y); };
    const auto head = [this](double x, double y) { return headPoint(x, y); };

    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
                      .arg(compassNumber(svgWidth), compassNumber(h));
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
    // An SVG arc whose ends coincide is not drawn, so each full circle ends 0.00001 beside its
    // start and is then closed; the even-odd fill leaves it as a hole in the band.
    for (const QPointF &hole : {upperHoleCentre(), lowerHoleCentre()})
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
    svgText = svg.toUtf8();

    // The outlines that keep the compass in view.
    const QPointF a[3] = {QPointF(hx - 6, h - 21), QPointF(hx - 2, h - 21), QPointF(hx - 2, h)};
    const QPointF b[4] = {QPointF(hx - 21, hy + 22), QPointF(hx - 1, hy + 22), QPointF(hx - 1, h - 21),
                          QPointF(hx - 21, h - 21)};
    const QPointF c[4] = {pencil(1, 22), pencil(21, 22), pencil(21, lg - 140), pencil(1, lg - 140)};
    for (int i = 0; i < 3; ++i) {
        needlePoint[i].itemX = a[i].x();
        needlePoint[i].itemY = a[i].y();
    }
    for (int i = 0; i < 4; ++i) {
        needleLeg[i].itemX = b[i].x();
        needleLeg[i].itemY = b[i].y();
        pencilLeg[i].itemX = c[i].x();
        pencilLeg[i].itemY = c[i].y();
    }

    // Each drawing gets a renderer of its own; the one it replaces goes at
    // once, so a long drag holds one renderer, not one per step.
    auto *fresh = new QSvgRenderer(svgText);
    ++compassLiveRenderers;
    QSvgRenderer *old = renderer;
    renderer = fresh;
    prepareGeometryChange();
    // The item switches to the new renderer before the old one is deleted, so that it is not left
    // pointing at a dead one. The hit picture is released below because it shows the previous
    // drawing.
    setSharedRenderer(fresh);
    if (old) {
        delete old;
        --compassLiveRenderers;
    }
    hitCache.release();
    update();
}

// needleAtPress must be set before this is called: it is the scene place the needle goes back to
// after the rebuild has shifted it inside the item. The rotation can be changed afterwards without
// moving the needle, which is the rotation origin.
void Compass::rebuildKeepingNeedle()
{
    rebuildSvg();
    const QPointF now = sceneNeedle();
    if (compassFinite(needleAtPress) && compassFinite(now))
        moveBy(needleAtPress.x() - now.x(), needleAtPress.y() - now.y());
}

// The direction from needle to pencil counts as item rotations do, and the radius is in scene
// units. The needle is not put back here. A radius that is not finite changes nothing.
void Compass::setOpening(double direction, double radius)
{
    const double b = radius / ownScale();
    if (std::isnan(b) || std::isinf(b))
        return;
    double turn = direction;
    // Closed legs already hold the tips 2 + 2.5 = 4.5 apart on a level line, so a smaller radius
    // closes them and needs no correction of the turn.
    if (!(b > 4.5)) {
        theta = 0;
    } else {
        const double lg = legLength();
        const double fullLeg = legForRadiusAtFullOpening(b);
        double across = 0;
        double up = 0;
        if (fullLeg >= lg) {
            // Even 120 degrees do not reach: the legs grow just enough.
            theta = compassFullOpening;
            extension = qMax(extension, fullLeg - 210.5);
            across = std::sqrt(3.0) / 2 * fullLeg + 0.75;
            up = 1.5 * fullLeg + 1.25 * std::sqrt(3.0);
        } else {
            // The triangle hinge, needle tip, pencil tip.
            const double needleSide = lg * lg + 4;
            const double pencilSide = lg * lg + 6.25;
            const double phi =
                compassAcos((needleSide + pencilSide - b * b) / (2 * std::sqrt(needleSide) * std::sqrt(pencilSide)));
            // phi is the angle at the hinge between the lines to the two tips; each tip stands off
            // its leg line, so two small angles come off to leave the angle between the legs. With
            // legs of 341.5 and a radius of 341.5, phi is about 60.0 degrees and theta about 59.2.
            theta = qBound(0.0, phi - std::atan(2 / lg) - std::atan(2.5 / lg), compassFullOpening);
            across = 2.5 * std::cos(theta) + lg * std::sin(theta) + 2;
            up = 2.5 * std::sin(theta) - lg * std::cos(theta) + lg;
        }
        // At rotation 0 the pencil tip lies to the right of the needle and above it, so the turn
        // has to add that upward angle to reach the direction. For legs and radius of 341.5 it is
        // about 29.7 degrees.
        turn = direction + qRadiansToDegrees(std::atan2(up, across));
    }
    rebuildSvg();
    setRotationNormalized(this, turn);
}

void Compass::openWithDefaultLegs(double angle, double radius)
{
    extension = 131;
    setOpening(-angle, radius);
}

void Compass::setLength(double length)
{
    const double wanted = length / ownScale() - 210.5;
    if (std::isnan(wanted))
        return;
    // Needle and pencil are read before the extension changes, so the compass opens again to the
    // same distance and direction with its new legs. Legs too short to span that distance at 120
    // degrees are lengthened again by setOpening.
    const QPointF needleBefore = sceneNeedle();
    const QPointF reach = scenePencil() - needleBefore;
    extension = std::isfinite(wanted) ? qMax(0.0, wanted) : extension;
    setOpening(vectorAngle(reach.x(), reach.y()), std::hypot(reach.x(), reach.y()));
    const QPointF needleAfter = sceneNeedle();
    moveBy(needleBefore.x() - needleAfter.x(), needleBefore.y() - needleAfter.y());
}

void Compass::place(double x, double y, double angle, double radius, double length)
{
    const double wanted = length / ownScale() - 210.5;
    if (std::isfinite(wanted))
        extension = qMax(0.0, wanted);
    setOpening(-angle, radius);
    const QPointF needle = sceneNeedle();
    if (std::isfinite(x) && std::isfinite(y))
        moveBy(x - needle.x(), y - needle.y());
}

void Compass::state(QPointF &needle, double &angle, double &radius, double &legLength) const
{
    needle = sceneNeedle();
    const QPointF d = scenePencil() - needle;
    radius = std::hypot(d.x(), d.y());
    // Counted against item rotations, as place takes it: a pencil direction of 90 gives 270, and
    // place then opens towards -270, the same direction.
    angle = 360.0 - vectorAngle(d.x(), d.y());
    legLength = legLengthInScene();
}

double Compass::legLengthInScene() const
{
    return legLength() * ownScale();
}

bool Compass::isOutOfView(const QRectF &inner)
{
    for (const InstrumentOutline *outline : {&outlineC, &outlineB, &outlineA}) {
        mapOutline(*outline);
        if (!isOutsideArea(inner, *outline))
            return false;
    }
    return true;
}

// Shortens a move so that at least one outline goes on meeting the area. The first such outline
// that allows the full move settles it; otherwise the longest of the shortened moves wins, since
// the outline it came from stays in view.
QPointF Compass::clipMove(const QPointF &move, const QRectF &inner)
{
    if (move.isNull() || !compassFinite(move))
        return QPointF();
    const InstrumentOutline *outlines[3] = {&outlineC, &outlineB, &outlineA};
    bool anyMeets = false;
    QPointF longest;
    for (const InstrumentOutline *outline : outlines) {
        mapOutline(*outline);
        if (isOutsideArea(inner, *outline))
            continue;
        anyMeets = true;
        double dx = move.x();
        double dy = move.y();
        clipMoveToArea(dx, dy, inner, *outline);
        if (dx == move.x() && dy == move.y())
            return move;
        if (std::hypot(dx, dy) > std::hypot(longest.x(), longest.y()))
            longest = QPointF(dx, dy);
    }
    if (anyMeets)
        return longest;
    // Wholly out of view: the part whose clipped move brings it nearest.
    double best = 0;
    QPointF chosen;
    bool first = true;
    for (const InstrumentOutline *outline : outlines) {
        double dx = move.x();
        double dy = move.y();
        const double gap = clipMoveToArea(dx, dy, inner, *outline);
        const double rating = outlineDistance(inner, *outline, gap);
        if (first || rating < best) {
            best = rating;
            chosen = QPointF(dx, dy);
            first = false;
        }
    }
    return compassFinite(chosen) ? chosen : QPointF();
}

bool Compass::isOpaqueAt(const QPointF &point)
{
    return hitCache.opaqueAt(this, point);
}

bool Compass::takesPressAt(const QPointF &point)
{
    // The hinge circle has radius 22 and the holes radius 9 (squares 484 and 81). The holes are
    // asked before the pixel test because the band leaves them unpainted.
    const QPointF p = point - hinge();
    if (QPointF::dotProduct(p, p) <= 484)
        return true;
    const QPointF upper = point - upperHoleCentre();
    const QPointF lower = point - lowerHoleCentre();
    if (QPointF::dotProduct(upper, upper) <= 81 || QPointF::dotProduct(lower, lower) <= 81)
        return true;
    return isOpaqueAt(point);
}

// Takes the grabbed point relative to the hinge. grabAngle is its angle off the pencil leg plus
// the needle tip's angle off the needle leg, so theta + grabAngle is the angle at the hinge
// between the two. needleOffsetAngle must be set first.
void Compass::setGrabPoint(const QPointF &p)
{
    grabDistance2 = QPointF::dotProduct(p, p);
    grabDistance = std::sqrt(grabDistance2);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    grabAngle = compassAtanRatio(c * p.x() - s * p.y(), s * p.x() + c * p.y()) + needleOffsetAngle;
}

// Solves the triangle of needle tip, hinge and grabbed point for a pointer at q, given from the
// needle in item coordinates. The two sides at the hinge are fixed, so the pointer's distance
// gives the opening and its direction the turn. snapAfterDrag gives up unless valid is set, which
// needs an opening that was not limited.
Compass::Opening Compass::openingForPoint(const QPointF &q) const
{
    Opening result;
    result.theta = theta;
    double base = 0;
    QPointF q2 = q;
    // The hinge lies at (2, -pressLeg) from the needle, so this is negative for a pointer on the
    // far side from the pencil. The compass then swings half a turn and the mirrored point is
    // solved instead of a negative opening.
    if (pressLeg * q.x() + 2 * q.y() < 0) {
        base = M_PI;
        q2 = -q;
    }
    const double d2 = QPointF::dotProduct(q, q);
    if (!(grabDistance > 0) || !(needleHinge > 0) || !std::isfinite(d2)) {
        result.change = qRadiansToDegrees(base);
        return result;
    }
    // Cosine rule at the hinge. From 1 up the pointer is nearer to the needle than the two sides
    // allow when folded together; from -1 down it is farther than they reach when stretched.
    const double cosPhi = (needleHinge2 + grabDistance2 - d2) / (2 * needleHinge * grabDistance);
    if (cosPhi >= 1) {
        result.theta = 0;
    } else if (cosPhi <= -1) {
        result.theta = compassFullOpening;
    } else {
        const double t = std::acos(cosPhi) - grabAngle;
        result.theta = qBound(0.0, t, compassFullOpening);
        result.valid = result.theta == t;
    }
    double change = base;
    // beta is the angle at the needle between hinge and grabbed point after the opening, gamma
    // that between hinge and pointer; their difference points the grabbed point at the pointer
    // even when its distance could not be met. A pointer on the needle has no direction and adds
    // no such turn.
    if (d2 > 0.001) {
        const double r2 = needleHinge2 + grabDistance2
                          - 2 * needleHinge * grabDistance * std::cos(result.theta + grabAngle);
        const double r = std::sqrt(qMax(0.0, r2));
        const double beta = r > 0 ? compassAcos((needleHinge2 + r * r - grabDistance2) / (2 * needleHinge * r)) : 0;
        const double gamma = compassAcos((2 * q2.x() - pressLeg * q2.y()) / (needleHinge * std::sqrt(d2)));
        change = base - beta + gamma;
    }
    result.change = qRadiansToDegrees(change);
    return result;
}

// rotationBefore is the rotation under which q was mapped. The line from needle to hinge keeps its
// direction in the item while the leg length stays, so several points from one mapping can be
// tried in turn.
void Compass::openTowards(const QPointF &q, double rotationBefore)
{
    const Opening opened = openingForPoint(q);
    theta = opened.theta;
    rebuildKeepingNeedle();
    setRotationNormalized(this, rotationBefore + opened.change);
}

// Changes the legs with the tips left where they are: the altitude h over the line between the
// tips follows from the leg, and the opening is the sum of the two angles beside it less the tips'
// offsets. With tips 300 apart, legs of 210.5 give about 89.7 degrees and legs of 341.5 about
// 51.4.
void Compass::applyLegLength()
{
    const double lg = legLength();
    const double h = std::sqrt(qMax(1e-12, lg * lg - footSquareLess4));
    const double t = std::atan(footDistance / h) + std::atan(footRest / h) - std::atan(2 / lg) - std::atan(2.5 / lg);
    theta = std::isfinite(t) ? qBound(0.0, t, compassFullOpening) : theta;
    rebuildKeepingNeedle();
    const QPointF d = scenePencil() - sceneNeedle();
    setRotationNormalized(this, pencilDirectionAtPress + rotation() - vectorAngle(d.x(), d.y()));
}

void Compass::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->pos() - hinge();
    moved = false;
    // This stays in force for a press on the head between the hinge circle and the close area, for
    // which no branch below sets a mode.
    mode = LengthMode;
    const QPointF upper = event->pos() - upperHoleCentre();
    const QPointF lower = event->pos() - lowerHoleCentre();
    if (QPointF::dotProduct(p, p) <= 484) {
        mode = LengthMode;
    } else if (QPointF::dotProduct(upper, upper) <= 81) {
        mode = TurnMode;
    } else if (QPointF::dotProduct(lower, lower) <= 81) {
        mode = DrawMode;
    } else if (!isOpaqueAt(event->pos())) {
        event->ignore();
        return;
    } else {
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        const double sh = std::sin(theta / 2);
        const double ch = std::cos(theta / 2);
        // Height above the hinge along the head. The head's sides, 11 from its middle, leave the
        // hinge circle at sqrt(22 * 22 - 11 * 11) = sqrt(363), about 19; below that the press is
        // on a leg.
        const double up = -sh * p.x() - ch * p.y();
        if (up < std::sqrt(363.0)) {
            const bool onBand = s * p.x() + c * p.y() >= legLength() - 140;
            const bool pencilSide = ch * p.x() - sh * p.y() >= 0;
            mode = onBand && pencilSide ? OpenMode : MoveMode;
        } else if (up >= 24.5) {
            // The top of the head closes the compass through its action.
            event->accept();
            // Queued, so that whatever the unchecking sets off runs after this handler has
            // returned.
            if (window && window->compassAction)
                QMetaObject::invokeMethod(window->compassAction.data(), "setChecked", Qt::QueuedConnection,
                                          Q_ARG(bool, false));
            return;
        }
    }
    event->accept();
    setManipulating(true);

    const QPointF press = event->scenePos();
    if (mode == MoveMode) {
        moveOffset = pos() - press;
        return;
    }
    needleAtPress = sceneNeedle();
    if (mode == OpenMode) {
        pressLeg = legLength();
        needleHinge2 = pressLeg * pressLeg + 4;
        needleHinge = std::sqrt(needleHinge2);
        needleOffsetAngle = std::atan(2 / pressLeg);
        setGrabPoint(p);
        return;
    }
    const QPointF reach = scenePencil() - needleAtPress;
    pencilDirectionAtPress = vectorAngle(reach.x(), reach.y());
    radiusAtPress = std::hypot(reach.x(), reach.y());
    if (mode == TurnMode || mode == DrawMode) {
        pressPos = press;
        const QPointF from = press - needleAtPress;
        // Added to the pointer's direction on each step, so the compass does not jump towards the
        // pointer when the turn starts.
        rotationOffset = rotation() - vectorAngle(from.x(), from.y());
        if (mode == DrawMode) {
            sweepDegrees = 0;
            arcRect = QRectF(-radiusAtPress, -radiusAtPress, 2 * radiusAtPress, 2 * radiusAtPress);
        }
        return;
    }
    // The hinge: the legs lengthen along the altitude from the needle-pencil
    // line to the hinge, which is measured from where it is now.
    const double scale = ownScale();
    const double d = qMax(4.5, radiusAtPress / scale);
    // Distance from the needle to the foot of the altitude. The squared sides are lg * lg + 4 and
    // lg * lg + 6.25, so the leg length cancels out and the foot stays put while the legs change:
    // with tips 300 apart it is about 149.996.
    footDistance = (d * d + 4 - 6.25) / (2 * d);
    footRest = d - footDistance;
    footSquareLess4 = footDistance * footDistance - 4;
    const double full = legForRadiusAtFullOpening(d);
    const double shortest = full < 210.5 ? 210.5 : full;
    shortestLeg = shortest;
    smallestAltitude = std::sqrt(qMax(0.0, shortest * shortest - footSquareLess4));
    const QPointF pencilNow = scenePencil();
    const QPointF foot = needleAtPress + (pencilNow - needleAtPress) * (footDistance / d);
    QPointF axis = mapToScene(hinge()) - foot;
    // Measured from here, the pointer stands exactly at the current altitude at the press, so the
    // drag starts without a jump.
    lengthReference = press - axis;
    const double norm = std::hypot(axis.x(), axis.y());
    lengthAxis = norm > 1e-12 ? axis / norm : QPointF(0, -1);
}

void Compass::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    setManipulating(true);
    itemDraggedSincePress = true;
    QRectF area;
    const QRectF *inner = viewArea(area) ? &area : nullptr;
    const QPointF pointer = event->scenePos();
    if (!compassFinite(pointer))
        return;
    switch (mode) {
    case TurnMode:
    case DrawMode:
        turnStep(pointer, inner);
        break;
    case MoveMode:
        moveStep(pointer, inner);
        break;
    case OpenMode:
        openStep(pointer, event->lastScenePos(), inner);
        break;
    default:
        lengthStep(pointer, inner);
        break;
    }
}

// Looks for the largest part of the turn that keeps the compass in view, down in steps of one
// degree and then by halving. For a turn of 10 with the view lost beyond 6.5, it tries 9, 8, 7 and
// 6, then narrows between 6 and 7. False means no part was found, and the rotation is back at old.
bool Compass::reduceTurn(double old, double change, const QRectF &inner)
{
    const double sign = change < 0 ? -1 : 1;
    double d = std::fabs(change);
    double e = 0;
    for (int i = 0; i < 2000; ++i) {
        const double f = d - e >= 2 ? d - 1 : (e + d) / 2;
        if (!(f > e && f < d))
            break;
        setRotationNormalized(this, old + sign * f);
        if (isOutOfView(inner))
            d = f;
        else
            e = f;
    }
    setRotationNormalized(this, old + sign * e);
    return e != 0;
}

void Compass::turnStep(const QPointF &pointer, const QRectF *inner)
{
    if (pointer == needleAtPress)
        return;
    const double old = rotation();
    const QPointF from = pointer - needleAtPress;
    setRotationNormalized(this, vectorAngle(from.x(), from.y()) + rotationOffset);
    // The shorter way round: from 350 to 10 the difference of -340 becomes 20.
    const double change = compassReduced(rotation() - old);
    if (change == 0)
        return;
    if (inner && isOutOfView(*inner)) {
        if (!reduceTurn(old, change, *inner)) {
            setRotationNormalized(this, old);
            if (!isOutOfView(*inner))
                return;
            // Out of view already: only a turn that brings it back.
            const QPointF wanted = pointer - pressPos;
            const QPointF clipped = clipMove(wanted, *inner);
            const double cross = clipped.x() * wanted.y() - clipped.y() * wanted.x();
            const bool parallel = std::fabs(cross) <= 1e-9 * (1 + QPointF::dotProduct(wanted, wanted))
                                  && QPointF::dotProduct(clipped, wanted) > 0;
            if (clipped.isNull() || !parallel)
                return;
            const QPointF to = clipped + pressPos - needleAtPress;
            setRotationNormalized(this, vectorAngle(to.x(), to.y()) + rotationOffset);
            if (rotation() == old)
                return;
        }
    }
    // Closed legs draw nothing: the pencil turns on the needle's own spot.
    if (mode == DrawMode && !legsClosedAtPress())
        updateArcPreview();
}

void Compass::updateArcPreview()
{
    // The preview is made at the first turn that changes the rotation, so a press alone leaves
    // none and the release makes no arc. It sits at the needle, which lets arcRect be centred on
    // 0, 0.
    if (!preview && scene()) {
        QPen pen{QColor(palettePenColourText())};
        pen.setWidth(palettePenWidth());
        pen.setCapStyle(Qt::RoundCap);
        pen.setStyle(Qt::PenStyle(qBound(1, MainWindow::geomPenStyle(), 5)));
        preview = new AntialiasPath();
        preview->setPen(pen);
        preview->setZValue(930);
        preview->setPos(needleAtPress);
        scene()->addItem(preview);
    }
    const QPointF d = scenePencil() - needleAtPress;
    const double now = vectorAngle(d.x(), d.y());
    // Adds up the sweep without jumps where the angle wraps. With the pencil at 10 at the press, a
    // sweep of 8 so far and the pencil now at 358, the difference is (10 - 358) - 8 = -356, which
    // becomes 4 and makes the sweep 12. Positive is counterclockwise, as arcTo takes it.
    double delta = (pencilDirectionAtPress - now) - sweepDegrees;
    delta -= 360 * compassRoundAway(delta / 360);
    sweepDegrees += delta;
    // Back where it began, up to the rounding of the turn: no arc at all.
    if (std::fabs(sweepDegrees) < 1e-9)
        sweepDegrees = 0;
    if (sweepDegrees != 0) {
        if (sweepDegrees >= 720)
            sweepDegrees -= 360;
        else if (sweepDegrees <= -720)
            sweepDegrees += 360;
    }
    QPainterPath path;
    if (sweepDegrees != 0) {
        path.arcMoveTo(arcRect, -pencilDirectionAtPress);
        path.arcTo(arcRect, -pencilDirectionAtPress, sweepDegrees);
    }
    if (preview)
        preview->setPath(path);
}

void Compass::moveStep(const QPointF &pointer, const QRectF *inner)
{
    // Measured from the current place, so after a clipped step the compass catches up once the
    // pointer comes back.
    QPointF wanted = pointer + moveOffset - pos();
    if (inner)
        wanted = clipMove(wanted, *inner);
    if (wanted.isNull() || !compassFinite(wanted))
        return;
    moved = true;
    moveBy(wanted.x(), wanted.y());
}

void Compass::openStep(const QPointF &pointer, const QPointF &previous, const QRectF *inner)
{
    moved = true;
    const double oldTheta = theta;
    const double oldRotation = rotation();
    const QPointF needle = needleTip();
    // Both pointer places are mapped before the first openTowards, because that changes the item's
    // coordinates. They stay usable through the search, as each try starts from oldRotation.
    const QPointF current = mapFromScene(pointer) - needle;
    const QPointF before = compassFinite(previous) ? mapFromScene(previous) - needle : current;
    openTowards(current, oldRotation);
    if (!inner || !isOutOfView(*inner))
        return;
    // Out of view: the last pointer place between the two that keeps it in.
    QPointF inside = before;
    QPointF outside = current;
    for (int i = 0; i < 200; ++i) {
        const QPointF mid = (inside + outside) / 2;
        if ((std::fabs(mid.x() - inside.x()) <= 1e-12 && std::fabs(mid.y() - inside.y()) <= 1e-12)
            || (std::fabs(mid.x() - outside.x()) <= 1e-12 && std::fabs(mid.y() - outside.y()) <= 1e-12))
            break;
        openTowards(mid, oldRotation);
        if (isOutOfView(*inner))
            outside = mid;
        else
            inside = mid;
    }
    if (inside == before) {
        openTowards(before, oldRotation);
        if (isOutOfView(*inner)) {
            theta = oldTheta;
            rebuildKeepingNeedle();
            setRotationNormalized(this, oldRotation);
        }
        return;
    }
    openTowards(inside, oldRotation);
}

void Compass::lengthStep(const QPointF &pointer, const QRectF *inner)
{
    const double oldExtension = extension;
    const double along = QPointF::dotProduct(pointer - lengthReference, lengthAxis) / ownScale();
    // At the smallest altitude the legs are exactly the shortest they may be.
    const double lg = std::isfinite(along) && along > smallestAltitude
                          ? qMax(shortestLeg, std::sqrt(qMax(0.0, along * along + footSquareLess4)))
                          : shortestLeg;
    extension = qMax(0.0, lg - 210.5);
    applyLegLength();
    // Lengthening is not limited by the view. For a shortening, the halving takes the old
    // extension as its upper end and finishes at the shortest one found in view.
    if (!inner || !(extension < oldExtension) || !isOutOfView(*inner))
        return;
    double low = extension;
    double high = oldExtension;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        if (!(mid > low && mid < high))
            break;
        extension = mid;
        applyLegLength();
        if (isOutOfView(*inner))
            low = mid;
        else
            high = mid;
    }
    extension = high;
    applyLegLength();
}

void Compass::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setManipulating(false);
    event->accept();
    if (preview) {
        delete preview;
        preview = nullptr;
        if (sweepDegrees != 0)
            finishArc();
        sweepDegrees = 0;
    } else if (moved && snapAfterDrag()) {
        // After a snap the close mark is not swung back, as that would take an opened pencil off
        // the point it was snapped to.
        return;
    }
    if (mode == TurnMode || mode == DrawMode || (mode == OpenMode && moved))
        swingCloseMarkIntoReach();
}

QVariant Compass::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is announced while the compass is still in its old scene, so the old page gets
    // its drawing mode updated. A drag cut off here leaves no arc and no snap behind.
    if (change == ItemSceneChange && value.value<QGraphicsScene *>() != scene()) {
        delete preview;
        preview = nullptr;
        sweepDegrees = 0;
        moved = false;
        setManipulating(false);
        hitCache.release();
    }
    return QGraphicsSvgItem::itemChange(change, value);
}

bool Compass::legsClosedAtPress() const
{
    // Half a pixel of the page over the smallest radius is no opening.
    return radiusAtPress <= closedRadius * ownScale() + 0.5;
}

void Compass::finishArc()
{
    if (legsClosedAtPress())
        return;
    // An arc stays only with its row: without a writable title there is none.
    if (!openTitle || openTitle->isReadOnly() || !scene())
        return;
    // The item angle turned into a counterclockwise one: 90 becomes 270. The sweep is then held
    // just short of a full circle, so 365 is stored as 359.999.
    const double start = pencilDirectionAtPress == 0 ? 0 : 360 - pencilDirectionAtPress;
    const double magnitude = qBound(0.001, std::fabs(sweepDegrees), 359.999);
    const double span = sweepDegrees < 0 ? -magnitude : magnitude;
    if (!compassFinite(needleAtPress) || !std::isfinite(radiusAtPress))
        return;
    FileItem row = newShapeRow(QStringLiteral("arc"), int(compassRoundAway(needleAtPress.x())),
                               int(compassRoundAway(needleAtPress.y())), 0, 0);
    row.penColor = palettePenColourText();
    row.penWidth = palettePenWidth();
    row.brushColor = QString();
    row.region = ArcItem::arcText(radiusAtPress, start, span);
    row.measure = MainWindow::measureNewItems();
    row.penStyle = MainWindow::geomPenStyle();
    const int id = openTitle->insertItem(row, -1);
    if (id < 1)
        return;
    row.id = id;
    openTitle->createItem(scene(), row);
}

bool Compass::snapAfterDrag()
{
    QGraphicsView *view = pageView();
    if (!view || !scene())
        return false;
    if (mode == OpenMode) {
        QPointF point = scenePencil();
        if (!snapToItemPoints(view, scene(), point, this))
            return false;
        // The pencil tip replaces the point the mouse had grabbed, so openingForPoint solves for
        // the tip itself.
        setGrabPoint(pencilTip() - hinge());
        const Opening opened = openingForPoint(mapFromScene(point) - needleTip());
        if (!opened.valid)
            return false;
        needleAtPress = sceneNeedle();
        const double before = rotation();
        theta = opened.theta;
        rebuildKeepingNeedle();
        setRotationNormalized(this, before + opened.change);
        return true;
    }
    if (mode == MoveMode) {
        const QPointF needle = sceneNeedle();
        QPointF point = needle;
        if (!snapToItemPoints(view, scene(), point, this))
            return false;
        moveBy(point.x() - needle.x(), point.y() - needle.y());
        return true;
    }
    return false;
}

namespace {

// Distance from a point to the nearest place of the area, 0 inside it: with right and bottom at
// 100, the point (103, 104) gives 5.
double compassGapTo(const QRectF &area, const QPointF &p)
{
    const double dx = qMax(0.0, qMax(area.left() - p.x(), p.x() - area.right()));
    const double dy = qMax(0.0, qMax(area.top() - p.y(), p.y() - area.bottom()));
    return std::hypot(dx, dy);
}

} // namespace

void Compass::swingCloseMarkIntoReach()
{
    // Turned about the needle the head may end off the view, and with it the
    // cross that closes the compass: it swings back about the needle by the
    // smallest turn that brings the cross into the view's inner rectangle,
    // or as near to it as it comes. Needle, opening and what was drawn stay.
    QRectF inner;
    if (!viewArea(inner) || !inner.isValid())
        return;
    const double start = rotation();
    double bestGap = compassGapTo(inner, mapToScene(closeMarkCentre()));
    if (bestGap == 0 || !std::isfinite(bestGap))
        return;
    double bestTurn = 0;
    for (int step = 1; step <= 180 && bestGap > 0; ++step) {
        // Whole degrees are tried outwards from the start, and a turn must give a smaller gap to
        // replace the best, so of equal results the smaller turn stays. If nothing improves, the
        // last line restores the start rotation.
        for (const int sign : {1, -1}) {
            setRotationNormalized(this, start + sign * step);
            const double gap = compassGapTo(inner, mapToScene(closeMarkCentre()));
            if (gap < bestGap) {
                bestGap = gap;
                bestTurn = sign * step;
                if (gap == 0)
                    break;
            }
        }
    }
    setRotationNormalized(this, start + bestTurn);
}

} // namespace vq
