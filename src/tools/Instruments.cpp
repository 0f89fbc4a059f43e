// The instruments' own drawings: outlines, marks and straight edges.
#include "props/toolbars/WindowToolBars.h"
#include "tools/InstrumentStrip.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "tools/InstrumentGeometry.h"
#include "tools/InstrumentSvg.h"

#include "items/GraphicsItemExtension.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

void instrumentAdd(QGraphicsScene *scene, QGraphicsItem *item)
{
    if (scene)
        scene->addItem(item);
}

// The tick step: the step of a numbered unit, ten times larger as long as it
// is below one item unit. Bounded: a unit that is no positive number gives 1.
double instrumentTickStep(double step0)
{
    if (!(step0 > 0) || !std::isfinite(step0))
        return 1;
    double step = step0;
    for (int i = 0; step < 1 && i < 400; ++i)
        step *= 10;
    return step;
}

// The zoom an instrument is drawn for: 1, or 2 on wide pages; anything that
// is no positive number counts as 1, and it is kept within 1 to 2.
double instrumentZoom(double zoom)
{
    return zoom > 0 && std::isfinite(zoom) ? qBound(1.0, zoom, 2.0) : 1.0;
}

// A unit scale from the page or its scripts: one that is no positive number
// counts as 1 (the page's own scale); a huge one is bounded, so that the
// document stays of the instrument's size.
double instrumentUnit(double unit)
{
    return unit > 0 && std::isfinite(unit) ? qBound(1e-6, unit, 1e4) : 1.0;
}

QString instrumentSvgHead(double width)
{
    return QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"68\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><g stroke=\"black\" stroke-width=\"1\" "
                          "fill=\"none\">")
        .arg(width);
}

// The two lines that mark a strip's far end, the resize handle.
QString instrumentEndLines(double length)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"67\"/><line x1=\"%2\" y1=\"2\" x2=\"%2\" "
                          "y2=\"65\"/>")
        .arg(length + 0.5)
        .arg(length + 2.5);
}

// The length a resize drag gives: the running value, at least 50; a
// shortening that leaves the instrument out of view stops at the shortest
// length that keeps it touching the visible area (found by bisection).
template <typename Place>
double instrumentResizedLength(AbstractSVG *strip, QGraphicsView *view, double running, double current,
                               const Place &place)
{
    double b = clampStripLength(running);
    if (!(b < current))
        return b;
    const QRectF area = visibleSceneArea(view);
    place(b);
    if (!strip->isOutside(area))
        return b;
    double outside = b;
    double inside = current;
    for (int i = 0; i < 200; ++i) {
        const double middle = (outside + inside) / 2;
        if (!(middle > outside && middle < inside))
            break;
        place(middle);
        if (strip->isOutside(area))
            outside = middle;
        else
            inside = middle;
    }
    return inside;
}

// The resize cursor over a far end, by the instrument's turn: none while a
// drawing tool (free hand, eraser, highlighter) is current.
void instrumentResizeCursor(QGraphicsItem *item, bool onGrip, bool alongY)
{
    int tool = 0;
    if (windowtoolbars::graphics())
        tool = windowtoolbars::graphics()->tool();
    if (!onGrip || tool == 3 || tool == 9 || tool == 10) {
        item->unsetCursor();
        return;
    }
    double b = 22.5 + item->rotation();
    b -= 360 * std::round(b / 360);
    if (b < 0)
        b += 180;
    static const Qt::CursorShape alongX[] = {Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                             Qt::SizeBDiagCursor};
    static const Qt::CursorShape alongYShapes[] = {Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                   Qt::SizeFDiagCursor};
    const int band = b < 45 ? 0 : b < 90 ? 1 : b < 135 ? 2 : 3;
    item->setCursor(alongY ? alongYShapes[band] : alongX[band]);
}

} // namespace

double clampStripLength(double x)
{
    if (!(x == x))
        return 50;
    return qBound(50.0, x, InstrumentStrip::maxLength);
}

void InstrumentStrip::setLength(double x)
{
    lengthL = clampStripLength(x);
    placeEndVertices(lengthL);
    build();
}

double InstrumentStrip::length() const
{
    return (4.5 + lengthL) * transform().m11();
}

bool InstrumentStrip::isOnResizeGrip(const QPointF &point) const
{
    return point.x() >= lengthL;
}

void InstrumentStrip::placeStripEdges(double x, bool glueSides)
{
    // A = (x + 4.5, 0), B = (x + 4.5, 67), C = (0, 67), D = (0, 0); edges
    // bottom, zero end, top and far end, moved in place so that a glue holds.
    const QList<QLineF> edges = Ruler::rulerEdges(x);
    setOutline({edges.at(2).p2(), edges.at(0).p1(), edges.at(1).p1(), edges.at(1).p2()});
    if (drawingEdgesInScene().size() != edges.size()) {
        clearEdges();
        for (int i = 0; i < edges.size(); ++i)
            addDrawingEdge(edges.at(i).p1(), edges.at(i).p2(), glueSides && i < 3);
        return;
    }
    for (int i = 0; i < edges.size(); ++i)
        moveDrawingEdge(i, edges.at(i).p1(), edges.at(i).p2());
}

QString InstrumentStrip::stripOutlineSvg(const QString &fill) const
{
    const double L = lengthL;
    return instrumentSvgHead(L + 5.5)
        + QStringLiteral("<polygon points=\"0,0 %1,0 %1,67 0,67\" %2/>").arg(L + 4.5).arg(fill)
        + instrumentEndLines(L);
}

QString InstrumentStrip::stripGripsSvg(const char *hideSlot)
{
    const double L = lengthL;
    return closeCrossSvg(hideSlot, L - 13.5, 13, 13) + rotationArrowSvg(L - 14, 50, 21, 0, 1);
}

void InstrumentStrip::showStripDocument(const QByteArray &document, double zoom, const QPointF &centre)
{
    // The document is drawn for the zoom; the item shows it that much larger.
    setTransform(QTransform::fromScale(zoom, zoom));
    setSvg(document, centre, {QRectF(lengthL - 29.5, 32, 31, 36)});
    update();
}

void InstrumentStrip::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    resizing = event->pos().x() >= lengthL;
    if (!resizing) {
        AbstractSVGRectRot::mousePressEvent(event);
        return;
    }
    resizeValue = lengthL;
    event->accept();
}

void InstrumentStrip::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!resizing) {
        AbstractSVGRectRot::mouseMoveEvent(event);
        return;
    }
    if (!scene()) {
        resizing = false;
        event->ignore();
        return;
    }
    event->accept();
    resizeValue += event->pos().x() - event->lastPos().x();
    lengthL = instrumentResizedLength(this, view, resizeValue, lengthL,
                                      [this](double x) { placeEndVertices(x); });
    placeEndVertices(lengthL);
    build();
    itemDraggedSincePress = true;
}

bool InstrumentStrip::dropDrag()
{
    const bool was = resizing;
    resizing = false;
    return was;
}

void InstrumentStrip::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (resizing) {
        resizing = false;
        event->accept();
        return;
    }
    setGlueCandidate(releaseGlueCandidate());
    AbstractSVGRectRot::mouseReleaseEvent(event);
}

void InstrumentStrip::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    instrumentResizeCursor(this, event->pos().x() >= lengthL, false);
    AbstractSVGRectRot::hoverMoveEvent(event);
}

Ruler::Ruler(QGraphicsView *view, QGraphicsScene *scene, int length, double unit, double displayScale)
    : InstrumentStrip(view, qobject_cast<VarnelScene *>(scene)), unitValue(instrumentUnit(unit)),
      zoomValue(instrumentZoom(displayScale))
{
    setAcceptHoverEvents(true);
    setLength(length - 4.5);
    instrumentAdd(scene, this);
}

QByteArray Ruler::svgDocument() const
{
    const double z = instrumentZoom(zoomValue);
    const double step0 = unitValue * 10 / z;
    const double step = instrumentTickStep(step0);
    const double L = lengthL;
    QString svg = stripOutlineSvg(QStringLiteral("fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\""));
    svg += scaleTicksSvg(15, 8, 12, 20, 28, 35, step, (L - 55.5) / step);
    svg += const_cast<Ruler *>(this)->stripGripsSvg("slot_hideRuler");
    svg += QStringLiteral("</g>");
    if (step0 >= 0.005)
        svg += scaleNumbersSvg(int((L - 55.5) / step0), 15, 55, step0, 20);
    svg += QStringLiteral("</svg>");
    return svg.toUtf8();
}

void Ruler::build()
{
    showStripDocument(svgDocument(), instrumentZoom(zoomValue), QPointF(15, 0));
}

void Ruler::placeEndVertices(double x)
{
    placeStripEdges(x, true);
}

AbstractSVG *Ruler::releaseGlueCandidate() const
{
    // The ruler glues to the page's triangle ruler when that is shown.
    return pageScene ? pageScene->trigRuler() : nullptr;
}

QList<QLineF> Ruler::rulerEdges(double length)
{
    // Bottom, zero end and top glue to another instrument; the far end is
    // only drawn along. Each runs clockwise round the strip.
    const QPointF a(length + 4.5, 0);
    const QPointF b(length + 4.5, 67);
    const QPointF c(0, 67);
    const QPointF d(0, 0);
    return {QLineF(b, c), QLineF(c, d), QLineF(d, a), QLineF(a, b)};
}

void Ruler::rebuildSvg(double unit, double displayScale)
{
    unitValue = instrumentUnit(unit);
    zoomValue = instrumentZoom(displayScale);
    build();
}

void Ruler::setScales(double unit, double displayScale)
{
    rebuildSvg(unit, displayScale);
}

double clampTrigRulerSize(double x)
{
    if (!(x == x))
        return 350;
    return qBound(50.0, x, 350.0);
}

TrigRuler::TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unit, double displayScale)
    : AbstractSVGCircRot(view, qobject_cast<VarnelScene *>(scene)), unitValue(instrumentUnit(unit)),
      zoomValue(instrumentZoom(displayScale))
{
    setAcceptHoverEvents(true);
    setSize(350);
    instrumentAdd(scene, this);
}

void TrigRuler::setSize(double x)
{
    sizeS = clampTrigRulerSize(x);
    placeVertices(sizeS);
    rebuildShape();
}

void TrigRuler::placeVertices(double x)
{
    // A = (0, 0), B = (2x, 0), C = (x, x); edges long side, right leg, left
    // leg, all three glue edges, moved in place so that a glue holds.
    const QPointF a(0, 0);
    const QPointF b(2 * x, 0);
    const QPointF c(x, x);
    setOutline({a, b, c});
    const QList<QLineF> edges{QLineF(a, b), QLineF(b, c), QLineF(c, a)};
    if (drawingEdgesInScene().size() != edges.size()) {
        clearEdges();
        for (const QLineF &edge : edges)
            addDrawingEdge(edge.p1(), edge.p2(), true);
        return;
    }
    for (int i = 0; i < edges.size(); ++i)
        moveDrawingEdge(i, edges.at(i).p1(), edges.at(i).p2());
}

void TrigRuler::rebuildShape()
{
    prepareGeometryChange();
    outlinePath = QPainterPath();
    outlinePath.moveTo(0, 0);
    outlinePath.lineTo(2 * sizeS, 0);
    outlinePath.lineTo(sizeS, sizeS);
    outlinePath.closeSubpath();
    rebuildSvg();
}

QByteArray TrigRuler::svgDocument() const
{
    const double s = sizeS;
    const double e = 0.5 + 0.09 * s;
    const double r = 0.5 + 0.04 * s;
    const double h = 2.414213562373095 * 2 * e;
    const double a = s < 200 ? s / 200 : 1.0;
    const double z = instrumentZoom(zoomValue);
    const double step0 = unitValue * 10 / z;
    const double step = instrumentTickStep(step0);
    const double x0 = 50 * a;
    const double root2 = 1.4142135623730951;
    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                                 "<g stroke=\"black\" stroke-width=\"1\"><path d=\"M0 0 H%1 L%2 %2Z")
                      .arg(2 * s)
                      .arg(s);
    const QString window = QStringLiteral(" M%1 %9 S%2 %6 %3 %6 H%5 S%4 %6 %4 %9 V%10 S%4 %8 %5 %7Z");
    svg += window.arg(h + r).arg(h).arg(h + root2 * r).arg(s - e).arg(s - e - r).arg(2 * e).arg(s + e - h - r)
               .arg(s + e - h).arg(2 * e + r).arg(s + e - h - root2 * r);
    svg += window.arg(2 * s - h - r).arg(2 * s - h).arg(2 * s - h - root2 * r).arg(s + e).arg(s + e + r)
               .arg(2 * e).arg(s + e - h - r).arg(s + e - h).arg(2 * e + r).arg(s + e - h - root2 * r);
    svg += QStringLiteral("\" fill-rule=\"evenodd\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>");
    svg += scaleTicksSvg(x0, 8 * a, 11 * a, 14 * a, 17 * a, 20 * a, step, 2 * (s - x0) / step);
    svg += const_cast<TrigRuler *>(this)->closeCrossSvg("slot_hideTrigRuler", s, 0.8 * s, 13 * s / 350);
    const double ra = 21 * s / 350;
    double xa = 1.67 * s;
    double ya = 0.18 * s;
    const double c = 0.18 * s - ra - 35 * a;
    if (c < 0) {
        xa += c;
        ya -= c;
    }
    svg += rotationArrowSvg(xa, ya, ra, -1, 0);
    const double t = qMax(3.0, 0.01 * s);
    const QString vertical = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>");
    svg += vertical.arg(s).arg(0.8 * s - 19 * s / 350).arg(qMin(2 * e, 50.0));
    svg += vertical.arg(s).arg(0.8 * s + 19 * s / 350).arg(s - t);
    const QString stroke = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>");
    svg += stroke.arg(s).arg(s - t).arg(0.91 * s + t).arg(0.91 * s);
    svg += stroke.arg(s).arg(s - t).arg(1.09 * s - t).arg(0.91 * s);
    svg += QStringLiteral("</g>");
    if (step0 >= 0.005)
        svg += scaleNumbersSvg(int(2 * (s - x0) / step0), x0, 34 * a, step0, 20 * a);
    svg += QStringLiteral("</svg>");
    return svg.toUtf8();
}

void TrigRuler::rebuildSvg()
{
    const double s = sizeS;
    const double a = s < 200 ? s / 200 : 1.0;
    const double ra = 21 * s / 350;
    double xa = 1.67 * s;
    double ya = 0.18 * s;
    const double c = 0.18 * s - ra - 35 * a;
    if (c < 0) {
        xa += c;
        ya -= c;
    }
    resizeThreshold = 0.91 * s;
    setTransform(QTransform::fromScale(instrumentZoom(zoomValue), instrumentZoom(zoomValue)));
    setSvg(svgDocument(), QPointF(50 * a, 0), xa, ya, ra);
    update();
}

bool TrigRuler::isOnResizeGrip(const QPointF &point) const
{
    return point.y() >= resizeThreshold;
}

QRectF TrigRuler::boundingRect() const
{
    return AbstractSVGCircRot::boundingRect().adjusted(-1, -1, 1, 1);
}

QPainterPath TrigRuler::shape() const
{
    // The transparent corners beside the triangle are no part of it. One
    // made without a size has only its drawing's box.
    return outlinePath.isEmpty() ? AbstractSVGCircRot::shape() : outlinePath;
}

void TrigRuler::resizeKeepingTop(double x)
{
    placeVertices(x);
    const QPointF d = topMiddleAtPress - mapToScene(QPointF(x, 0));
    moveBy(d.x(), d.y());
}

void TrigRuler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    resizing = event->pos().y() >= resizeThreshold;
    if (!resizing) {
        AbstractSVGCircRot::mousePressEvent(event);
        return;
    }
    resizeValue = sizeS;
    topMiddleAtPress = mapToScene(QPointF(sizeS, 0));
    event->accept();
}

void TrigRuler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!resizing) {
        AbstractSVGCircRot::mouseMoveEvent(event);
        return;
    }
    if (!scene()) {
        resizing = false;
        event->ignore();
        return;
    }
    event->accept();
    const double dy = event->pos().y() - event->lastPos().y();
    if (dy == 0)
        return;
    // Glued along a leg, the glue goes: a leg changes its length and place.
    if (gluePartner() && !isGluedAlong(0))
        unglue();
    resizeValue += dy;
    double v = clampTrigRulerSize(resizeValue);
    resizeKeepingTop(v);
    if (v < sizeS) {
        const QRectF area = visibleSceneArea(view);
        if (isOutside(area)) {
            double outside = v;
            double inside = sizeS;
            for (int i = 0; i < 200; ++i) {
                const double middle = (outside + inside) / 2;
                if (!(middle > outside && middle < inside))
                    break;
                resizeKeepingTop(middle);
                if (isOutside(area))
                    outside = middle;
                else
                    inside = middle;
            }
            v = inside;
            resizeKeepingTop(v);
        }
    }
    sizeS = v;
    rebuildShape();
    itemDraggedSincePress = true;
}

// The resize grip's press, release and drop read like the strip's, but each
// passes on to its own base (a circle's rotation here, a rectangle's there)
// and the grip lies along another axis; they stay apart.
bool TrigRuler::dropDrag()
{
    const bool was = resizing;
    resizing = false;
    return was;
}

void TrigRuler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (resizing) {
        resizing = false;
        event->accept();
        return;
    }
    // The triangle ruler glues to the page's ruler when that is shown.
    setGlueCandidate(pageScene ? pageScene->ruler() : nullptr);
    AbstractSVGCircRot::mouseReleaseEvent(event);
}

void TrigRuler::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    instrumentResizeCursor(this, event->pos().y() >= resizeThreshold, true);
    AbstractSVGCircRot::hoverMoveEvent(event);
}

void TrigRuler::setScales(double unit, double displayScale)
{
    unitValue = instrumentUnit(unit);
    zoomValue = instrumentZoom(displayScale);
    rebuildSvg();
}

Marker::Marker(QGraphicsView *view, QGraphicsScene *scene, int length, double displayScale)
    : InstrumentStrip(view, qobject_cast<VarnelScene *>(scene)), zoomValue(instrumentZoom(displayScale))
{
    setAcceptHoverEvents(true);
    setLength(length - 4.5);
    instrumentAdd(scene, this);
}

QByteArray Marker::svgDocument() const
{
    QString svg = stripOutlineSvg(QStringLiteral("fill=\"rgb(255,222,143)\""));
    svg += const_cast<Marker *>(this)->stripGripsSvg("slot_hideMarker");
    svg += QStringLiteral("</g></svg>");
    return svg.toUtf8();
}

void Marker::build()
{
    showStripDocument(svgDocument(), instrumentZoom(zoomValue), QPointF(0, 0));
}

void Marker::placeEndVertices(double x)
{
    placeStripEdges(x, false);
}

AbstractSVG *Marker::releaseGlueCandidate() const
{
    // The strip never glues.
    return nullptr;
}

void Marker::rebuildSvg()
{
    build();
}

void Marker::setZoom(double displayScale)
{
    const double zoom = instrumentZoom(displayScale);
    if (zoom == zoomValue)
        return;
    zoomValue = zoom;
    rebuildSvg();
}

Protractor::Protractor(QGraphicsView *view, QGraphicsScene *scene)
    : AbstractSVGRectRot(view, qobject_cast<VarnelScene *>(scene))
{
    // Only the parts of the grips over the painted lower corners take a press.
    setSvg(svgDocument(), QPointF(200, 200), {QRectF(-30, 230, 60, 60), QRectF(370, 230, 60, 60)});
    // The base strip, then the outer arc every 5 degrees from the left end
    // over the top: clockwise on the screen.
    QList<QPointF> outline{QPointF(400, 200), QPointF(400, 260), QPointF(0, 260), QPointF(0, 200)};
    for (int k = 5; k <= 175; k += 5) {
        const double a = qDegreesToRadians(double(k));
        outline << QPointF(200 * (1 - std::cos(a)), 200 * (1 - std::sin(a)));
    }
    setOutline(outline);
    instrumentAdd(scene, this);
}

QByteArray Protractor::svgDocument() const
{
    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                                 "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">")
                      .arg(401)
                      .arg(261);
    // The half disc on its base strip, and the window of radius 140 with its
    // lower corners rounded off; the window is a hole.
    svg += QStringLiteral("<path d=\"M0 %2 a%2 %2 0 1 1 %10 0 v%3 h-%10Z M%1 %2 S%3 %2 %4 %5 a%6 %6 0 0 1 %7 0 "
                          "S%8 %2 %9 %2Z\"")
               .arg(72.20180398467214)
               .arg(200)
               .arg(60)
               .arg(60.532742267155626)
               .arg(187.79819601532785)
               .arg(140)
               .arg(278.9345154656888)
               .arg(340)
               .arg(327.79819601532785)
               .arg(400);
    svg += QStringLiteral(" fill-rule=\"evenodd\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>");
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%1\" x2=\"%1\" y2=\"%2\"/>").arg(200).arg(224);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>").arg(200).arg(254).arg(260);
    // Degree marks inwards from the outer arc, 0 at the left end of the base.
    const QString mark = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>");
    for (int i = 0; i <= 180; ++i) {
        const double a = qDegreesToRadians(double(i));
        const double c = std::cos(a);
        const double sn = std::sin(a);
        const double d = i % 15 == 0 ? 186 : i % 5 == 0 ? 192 : 196;
        svg += mark.arg(200 - d * c).arg(200 - d * sn).arg(200 - 200 * c).arg(200 - 200 * sn);
    }
    svg += const_cast<Protractor *>(this)->closeCrossSvg("slot_hideProtractor", 200, 239, 13);
    svg += rotationArrowSvg(15, 245, 21, 0.9716676031619469, 0.2363515791475006);
    svg += rotationArrowSvg(385, 245, 21, -0.9716676031619469, 0.2363515791475006);
    svg += QStringLiteral("</g>");
    // Two rings of numbers: the outer reads 0 at the right end, the inner
    // 180 there; each label stands along its radius.
    const QString label =
        QStringLiteral("<text fill=\"black\" x=\"%1\" y=\"%2\" transform=\"rotate(%3 %4 %5)\">%6</text>");
    QString inner = QStringLiteral("<g font-size=\"17\" fill=\"rgb(220,220,220)\" stroke=\"rgb(220,220,220)\">");
    svg += QStringLiteral("<g font-family=\"Arial\" font-size=\"20\">");
    for (int k = 0; k <= 180; k += 15) {
        const int n = 180 - k;
        const double a = qDegreesToRadians(double(k));
        const double e = std::cos(a);
        const double f = std::sin(a);
        const double w = k < 10 ? 6 : k <= 99 ? 12 : 18;
        svg += label.arg(200 + 174 * e - w).arg(207 - 174 * f).arg(n - 90).arg(200 + 174 * e).arg(200 - 174 * f).arg(k);
        const double w2 = n < 10 ? 5 : n < 100 ? 10 : 15;
        inner += label.arg(200 + 153 * e - w2).arg(206 - 153 * f).arg(n - 90).arg(200 + 153 * e).arg(200 - 153 * f)
                     .arg(n);
    }
    svg += inner + QStringLiteral("</g>");
    svg += QStringLiteral("</g></svg>");
    return svg.toUtf8();
}

} // namespace vq

