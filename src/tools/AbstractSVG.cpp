/*
 * Makes an SVG picture a draggable instrument on a scene: it can be moved, turned by its grips,
 * held within the visible area and glued edge to edge to a partner. A press stores the pointer's
 * offset from the item or its angle, each move works from those stored values, and the release
 * ends the drag and snaps or glues. Outline and edge vertices carry item coordinates plus a copy
 * in scene coordinates, and that copy must be refreshed after a move or turn before geometry is
 * tested. A glue is a mutual link, so both instruments are set and cleared together.
 */
#include "tools/AbstractSVG.h"

#include "app/Prompts.h"
#include "items/GraphicsItemExtension.h"
#include "items/LineItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "items/SnapPoints.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <cmath>
#include <limits>

namespace vq {

namespace {

// Bounds every search over turns and moves; each halves its interval or
// steps down a degree, so far fewer steps suffice.
const int instrumentSearchSteps = 400;

// Compares the sum of both distances with 1e-10, so it absorbs rounding and nothing more: points
// 0.001 apart already count as different.
bool nearlyZero(double x, double y)
{
    return std::fabs(x) + std::fabs(y) < 1e-10;
}

// QString::number writes a decimal point whatever the user's locale, as SVG coordinates require;
// six significant digits turn 81.6000001 into 81.6.
QString numberG(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// The item has no parent, so its position is in scene coordinates; the code that passes scene
// distances to moveBy relies on this.
AbstractSVG::AbstractSVG(QGraphicsView *view_, VarnelScene *scene_)
    : QGraphicsSvgItem(nullptr), pageScene(scene_), view(view_)
{
    setZValue(929);
    setFlag(ItemIsMovable, true);
}

AbstractSVG::~AbstractSVG()
{
    // Goes first so that the partner does not keep a pointer to an instrument that is gone.
    unglue();
    clearEdges();
    qDeleteAll(vertices);
    // QGraphicsSvgItem does not own a shared renderer, so it is deleted here.
    delete renderer;
}

bool AbstractSVG::isOnResizeGrip(const QPointF &) const
{
    // This class offers no resize grip, which leaves takesPressAt to judge by the cross, the
    // rotation grip and the opaque parts.
    return false;
}

void AbstractSVG::loadSvg(const QByteArray &svg, const QPointF &rotationCentre)
{
    // The new renderer is set before the old one is deleted, because the item draws from the old
    // one until then. An emptied body makes boundingRect and paint fall back to the SVG, and since
    // that changes the bounds, prepareGeometryChange comes first. The hit cache is released
    // because it belongs to the former drawing.
    auto *next = new QSvgRenderer(svg);
    prepareGeometryChange();
    body = QPainterPath();
    bodyMarks = QPainterPath();
    setSharedRenderer(next);
    delete renderer;
    renderer = next;
    hitCache.release();
    setRotationCentre(rotationCentre);
}

// Returns the cross as two diagonal six-cornered bars and, as a side effect, sets the area and the
// slot name that a press on the cross uses. For x = y = 100 and c = 26, u is 18.4 and w is 5: the
// bars span 81.6 to 118.4, while the press area is the larger square from 74 to 126.
QString AbstractSVG::closeCrossSvg(const char *slot, double x, double y, double c)
{
    const double u = 9.2 * c / 13;
    const double w = 2.5 * c / 13;
    const double x0 = x - u;
    const double x1 = x + u;
    const double y0 = y - u;
    const double y1 = y + u;
    const QString polygon = QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%6 %7,%8 %9,%10 %11,%12\" fill=\"black\"/>");
    const auto bar = [&polygon](const QList<double> &points) {
        QString out = polygon;
        // Each arg() fills the lowest placeholder still left, so the values must come as x, y
        // pairs in drawing order, twelve to a bar.
        for (double value : points)
            out = out.arg(numberG(value));
        return out;
    };
    closeRect = QRectF(QPointF(x - c, y - c), QPointF(x + c, y + c));
    // Holds the bare method name, without a parameter list, as QMetaObject::invokeMethod expects
    // it.
    hideSlot = QByteArray(slot);
    return bar({x0, y0, x0 + w, y0, x1, y1 - w, x1, y1, x1 - w, y1, x0, y0 + w})
        + bar({x1, y0, x1, y0 + w, x0 + w, y1, x0, y1, x0, y1 - w, x1 - w, y0});
}

// Rewrites the scene copy of the outline and edge vertices. It is const since it changes what the
// pointers lead to and not the item; nothing calls it when the item moves, so whoever reads sceneX
// and sceneY has to call it first.
void AbstractSVG::updateSceneVertices() const
{
    for (const QList<InstrumentVertex *> *list : {&vertices, &edgeVertices}) {
        for (InstrumentVertex *v : *list) {
            const QPointF p = mapToScene(QPointF(v->itemX, v->itemY));
            v->sceneX = p.x();
            v->sceneY = p.y();
        }
    }
}

QList<QLineF> AbstractSVG::drawingEdgesInScene() const
{
    updateSceneVertices();
    QList<QLineF> lines;
    for (const InstrumentEdge *edge : qAsConst(drawingEdges))
        lines.append(QLineF(edge->from->sceneX, edge->from->sceneY, edge->to->sceneX, edge->to->sceneY));
    return lines;
}

// Decides, for a point in item coordinates, whether the instrument takes a press or leaves it to
// drawing. The cross and the grips are asked first, so they win even where they lie close to an
// edge.
bool AbstractSVG::takesPressAt(const QPointF &p)
{
    if (closeRect.contains(p) || isOnRotationGrip(p) || isOnResizeGrip(p))
        return true;
    if (!isOpaqueAt(p))
        return false;
    // Near an edge the drawing tool draws along the instrument.
    for (const InstrumentEdge *edge : qAsConst(drawingEdges)) {
        const double ex = edge->to->itemX - edge->from->itemX;
        const double ey = edge->to->itemY - edge->from->itemY;
        // The cross product is the distance from the edge's line times the edge's length, so
        // comparing squares tests for 16 units without a root. For an edge from (0,0) to (100,0),
        // the point (50,10) gives 1000² against 256 · 10000 and is near; (50,20) gives 2000² and
        // is not. The distance is to the endless line, not to the segment.
        const double cross = ex * (p.y() - edge->from->itemY) - ey * (p.x() - edge->from->itemX);
        if (cross * cross <= 16.0 * 16.0 * (ex * ex + ey * ey))
            return false;
    }
    return true;
}

// An ignored press is passed by Qt to the item beneath, so transparent parts of the picture do not
// block what lies under them.
bool AbstractSVG::acceptIfOpaque(QGraphicsSceneMouseEvent *event)
{
    const bool opaque = isOpaqueAt(event->pos());
    event->setAccepted(opaque);
    return opaque;
}

bool AbstractSVG::isOpaqueAt(const QPointF &point)
{
    return hitCache.opaqueAt(this, point);
}

void AbstractSVG::showPositionLabel()
{
    VarnelScene *target = pageScene ? pageScene : qobject_cast<VarnelScene *>(scene());
    if (!target)
        return;
    const QPointF c = sceneTransform().map(centre);
    const double r = rotation();
    // Rounds the negated rotation to the nearest whole degree, halves away from zero: a rotation
    // of -30.4 gives int(30.9) = 30, and 30.4 gives -30. Qt turns clockwise for positive values,
    // so the label counts anticlockwise as positive.
    const int a = int(r < 0 ? 0.5 - r : -0.5 - r);
    // As a tool's text: the scene does not write the selection's over it.
    target->showToolMessage(QStringLiteral("(%1,%2) %3\u00BA").arg(int(c.x() + 0.5)).arg(int(c.y() + 0.5)).arg(a));
}

bool AbstractSVG::isOutside(const QRectF &area)
{
    // Without an outline there is nothing to keep in view.
    if (vertices.size() < 3)
        return false;
    // Refreshing here lets callers move or turn the instrument and ask at once, as the searches in
    // reduceTurn and slideGlued do.
    updateSceneVertices();
    return isOutsideArea(area, vertices);
}

// Tests whether e, an edge of this instrument, lies close enough along f, an edge of the other,
// and on success stores the middle of the shared stretch as each instrument's glue anchor. It
// reads scene coordinates, so both instruments need updateSceneVertices beforehand. On failure the
// anchors keep their former values.
bool AbstractSVG::matchEdges(InstrumentEdge *e, InstrumentEdge *f, AbstractSVG *other, double limit2)
{
    if (!e || !f || !other)
        return false;
    const QPointF f0(f->from->sceneX, f->from->sceneY);
    const QPointF f1(f->to->sceneX, f->to->sceneY);
    const QPointF e0(e->from->sceneX, e->from->sceneY);
    const QPointF e1(e->to->sceneX, e->to->sceneY);
    const QPointF fv = f1 - f0;
    const double fLength2 = fv.x() * fv.x() + fv.y() * fv.y();
    // Written as a negation so that a NaN length is refused as well as a zero one; the projection
    // divides by it.
    if (!(fLength2 > 0))
        return false;
    const auto project = [&](const QPointF &p) {
        const double t = ((p.x() - f0.x()) * fv.x() + (p.y() - f0.y()) * fv.y()) / fLength2;
        return f0 + t * fv;
    };
    // Positions along f are compared by the axis on which f extends further, which keeps the
    // divisor fb - fa from being zero.
    const bool byX = std::fabs(fv.x()) >= std::fabs(fv.y());
    const auto coordinate = [byX](const QPointF &p) { return byX ? p.x() : p.y(); };
    const QPointF pe0 = project(e0);
    const QPointF pe1 = project(e1);
    const double fa = coordinate(f0), fb = coordinate(f1);
    const double ea = coordinate(pe0), eb = coordinate(pe1);
    const double low = std::max(std::min(fa, fb), std::min(ea, eb));
    const double high = std::min(std::max(fa, fb), std::max(ea, eb));
    // Edges that meet in a single point share no stretch, and an edge at right angles to f
    // projects to one point; both are refused.
    if (!(low < high) || ea == eb)
        return false;
    // The overlap's ends on f's line and the points of e's line over them.
    const auto onF = [&](double c) { return f0 + (c - fa) / (fb - fa) * fv; };
    const auto onE = [&](double c) { return e0 + (c - ea) / (eb - ea) * (e1 - e0); };
    const QPointF fLow = onF(low), fHigh = onF(high);
    const QPointF eLow = onE(low), eHigh = onE(high);
    const double d1 = QLineF(fLow, eLow).length();
    const double d2 = QLineF(fHigh, eHigh).length();
    // Tests d1 + d2 < sqrt(limit2) without a root. With limit2 = 1600, gaps of 15 and 20 give t =
    // 975 and 360000 < 950625, which passes, as 35 < 40; two gaps of 20 give 640000 on both sides
    // and fail. With the largest double as limit, t * t becomes infinite and the overlap alone
    // decides.
    const double t = limit2 - d1 * d1 - d2 * d2;
    if (!(t > 0) || !(4 * d1 * d1 * d2 * d2 < t * t))
        return false;
    glueAnchor = mapFromScene((eLow + eHigh) / 2);
    other->glueAnchor = other->mapFromScene((fLow + fHigh) / 2);
    return true;
}

// Moves this instrument and leaves the partner in place, so the caller chooses who follows: a
// slide aligns the dragged one, a turn calls this on the partner. The two edges end up running in
// opposite directions, hence the 180. With the partner at 30, its edge at 0 and the own edge at
// 180, the rotation becomes 30 + 180 + 0 - 180 = 30.
void AbstractSVG::alignToPartner()
{
    if (!partner || !glueEdge || !partner->glueEdge)
        return;
    setRotationNormalized(this, partner->rotation() + 180 + partner->glueEdge->direction - glueEdge->direction);
    // Measured after the turn, since turning shifts where the own anchor lies in the scene.
    const QPointF d = partner->mapToScene(partner->glueAnchor) - mapToScene(glueAnchor);
    moveBy(d.x(), d.y());
}

void AbstractSVG::unglue()
{
    if (!partner)
        return;
    // The other side is cleared first, while the pointer to it is still there. The glue edges stay
    // set; whether a glue exists is told by partner.
    partner->partner = nullptr;
    partner = nullptr;
}

// The anchor here is the rotation centre, not the glue anchor.
void AbstractSVG::placeAnchorAt(const QPointF &scenePoint)
{
    const QPointF d = scenePoint - mapToScene(centre);
    moveBy(d.x(), d.y());
}

QRectF AbstractSVG::boundingRect() const
{
    if (body.isEmpty())
        return QGraphicsSvgItem::boundingRect();
    // The extra unit on each side covers the pen, half of whose width lies outside the path, and
    // its smoothed border.
    return body.boundingRect().united(bodyMarks.boundingRect()).adjusted(-1, -1, 1, 1);
}

void AbstractSVG::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (body.isEmpty()) {
        QGraphicsSvgItem::paint(painter, option, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(40, 40, 40), 1));
    painter->setBrush(QColor(255, 255, 210, 190));
    painter->drawPath(body);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(bodyMarks);
    painter->restore();
}

// The outline serves the tests against the visible area; with fewer than three points those are
// skipped. Edges have vertices of their own, so replacing the outline leaves them and a glue
// intact.
void AbstractSVG::setOutline(const QList<QPointF> &points)
{
    qDeleteAll(vertices);
    vertices.clear();
    for (const QPointF &p : points) {
        auto *v = new InstrumentVertex;
        v->itemX = p.x();
        v->itemY = p.y();
        vertices.append(v);
    }
}

// The instrument owns the returned edge, which lives until clearEdges. The direction is in degrees
// in item coordinates with y downwards: from (0,0) to (0,50) it is 90.
InstrumentEdge *AbstractSVG::addDrawingEdge(const QPointF &from, const QPointF &to, bool glue)
{
    auto *a = new InstrumentVertex{from.x(), from.y(), 0, 0};
    auto *b = new InstrumentVertex{to.x(), to.y(), 0, 0};
    edgeVertices << a << b;
    auto *edge = new InstrumentEdge;
    edge->from = a;
    edge->to = b;
    edge->direction = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180.0 / M_PI;
    drawingEdges.append(edge);
    if (glue)
        glueEdges.append(edge);
    return edge;
}

// Changes the edge in place, so pointers to it in glueEdges and glueEdge stay valid. The scene
// copy is old until the next updateSceneVertices, and an index out of range is ignored.
void AbstractSVG::moveDrawingEdge(int index, const QPointF &from, const QPointF &to)
{
    if (index < 0 || index >= drawingEdges.size())
        return;
    InstrumentEdge *edge = drawingEdges.at(index);
    edge->from->itemX = from.x();
    edge->from->itemY = from.y();
    edge->to->itemX = to.x();
    edge->to->itemY = to.y();
    edge->direction = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180.0 / M_PI;
}

void AbstractSVG::clearEdges()
{
    // A glue rests on an edge that goes.
    unglue();
    glueEdge = nullptr;
    // These are the same pointers as in drawingEdges, so the list is emptied here and the edges
    // are deleted once, below.
    glueEdges.clear();
    qDeleteAll(drawingEdges);
    drawingEdges.clear();
    qDeleteAll(edgeVertices);
    edgeVertices.clear();
}

// The centre and Qt's transform origin must agree: then a rotation leaves the centre's scene
// position unchanged, which turning and the position label build on.
void AbstractSVG::setRotationCentre(const QPointF &point)
{
    centre = point;
    setTransformOriginPoint(point);
}

// Called when dragging starts or ends; without a scene, or on one of another type, it does
// nothing.
void AbstractSVG::notifyScene()
{
    if (auto *target = dynamic_cast<FreeHandScene *>(scene()))
        target->updateDrawingMode();
}

bool AbstractSVG::outsideWithPartner(const QRectF &area)
{
    return isOutside(area) || (partner && partner->isOutside(area));
}

void AbstractSVG::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Cleared before anything can return: slideGlued takes a false value as the start of a drag,
    // and the release glues only after a real move.
    moved = false;
    if (!scene()) {
        event->ignore();
        return;
    }
    // A new press lifts the block that itemChange put on the rest of an interrupted drag.
    dragCut = false;
    if (!(flags() & ItemIsMovable)) {
        event->ignore();
        return;
    }
    if (!acceptIfOpaque(event))
        return;
    pressPoint = event->scenePos();
    // Keeps the grabbed point under the pointer. With the item at (100,50) and a press at (130,70)
    // the offset is (-30,-20); a pointer at (140,70) then asks for a move of (10,0). As each move
    // is measured from the press, clipped moves add up to no drift.
    grabOffset = scenePos() - pressPoint;
    showPositionLabel();
    rotating = false;
    if (closeRect.contains(event->pos())) {
        // Queued: the instrument leaves the scene after its own handler.
        if (MainWindow::exists() && !hideSlot.isEmpty())
            QMetaObject::invokeMethod(MainWindow::instance(), hideSlot.constData(), Qt::QueuedConnection);
        return;
    }
    if (!dragging) {
        dragging = true;
        notifyScene();
    }
    if (isOnRotationGrip(event->pos())) {
        rotating = true;
        centreAtPress = mapToScene(centre);
        const QPointF v = pressPoint - centreAtPress;
        // Lets the turn start from the present rotation without a jump: at rotation 10 with the
        // pointer at 40 the offset is -30, so a pointer at 70 gives 40. The centre saved above is
        // also the pivot for snapping on release.
        angleOffset = rotation() - vectorAngle(v.x(), v.y());
    }
}

void AbstractSVG::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A drag begun on a page that has gone, or before the instrument was
    // hidden, does not go on.
    if (!scene() || dragCut) {
        event->ignore();
        return;
    }
    if (!(flags() & ItemIsMovable)) {
        event->ignore();
        return;
    }
    if (!dragging) {
        dragging = true;
        notifyScene();
    }
    itemDraggedSincePress = true;
    // Without a view of its own the instrument uses the scene's first; with none at all the area
    // is null and moves are not limited.
    QGraphicsView *shown = view;
    if (!shown && scene() && !scene()->views().isEmpty())
        shown = scene()->views().first();
    const QRectF area = shown ? visibleSceneArea(shown) : QRectF();
    if (rotating) {
        rotateDrag(event->scenePos(), event->modifiers(), area);
    } else {
        const QPointF oldPos = pos();
        QPointF d = event->scenePos() + grabOffset - scenePos();
        if (d.isNull())
            return;
        double dx = d.x();
        double dy = d.y();
        if (shown && vertices.size() >= 3) {
            updateSceneVertices();
            // Shortens dx and dy to what the visible area allows; when nothing is left, the event
            // ends without counting as a move.
            clipMoveToArea(dx, dy, area, vertices);
            if (dx == 0 && dy == 0)
                return;
        }
        setPos(pos() + QPointF(dx, dy));
        // A glued move that slides back to where it was still counts as a
        // move: the pull across the edge builds up over the drag.
        if (partner && !slideGlued(event, oldPos, area))
            return;
    }
    moved = true;
    showPositionLabel();
}

void AbstractSVG::rotateDrag(const QPointF &pointer, Qt::KeyboardModifiers modifiers, const QRectF &area)
{
    // A pointer exactly on the centre has no direction, so the rotation stays.
    const QPointF v = pointer - centreAtPress;
    if (v.isNull())
        return;
    const bool shift = modifiers & Qt::ShiftModifier;
    const double old = rotation();
    double turned = angleOffset + vectorAngle(v.x(), v.y());
    // With Shift the rotation goes to the nearest multiple of 45, for example 70 / 45 = 1.56,
    // rounded to 2, gives 90.
    if (shift)
        turned = 45 * std::round(turned / 45);
    setRotationNormalized(this, turned);
    const double delta = rotation() - old;
    if (delta == 0)
        return;
    // The partner follows the turned instrument, and from here the limit applies to the pair.
    if (partner)
        partner->alignToPartner();
    if (area.isNull() || !outsideWithPartner(area))
        return;
    reduceTurn(old, delta, shift, area);
    if (rotation() != old || !isOutside(area))
        return;
    // Not turned at all while still out of view: the pointer's way is
    // clipped as a move would be and the turn follows the clipped pointer.
    const QPointF moveWanted = pointer - pressPoint;
    double dx = moveWanted.x();
    double dy = moveWanted.y();
    updateSceneVertices();
    clipMoveToArea(dx, dy, area, vertices);
    // Gives up when the clipping left nothing or bent the way: the cross product is near zero only
    // while the clipped way still runs along the wanted one.
    if ((dx == 0 && dy == 0) || std::fabs(dx * moveWanted.y() - dy * moveWanted.x()) > 1e-9 * (1 + std::fabs(dx) + std::fabs(dy)))
        return;
    const QPointF w = pressPoint + QPointF(dx, dy) - centreAtPress;
    double clipped = angleOffset + vectorAngle(w.x(), w.y());
    if (shift)
        clipped = 45 * std::round(clipped / 45);
    setRotationNormalized(this, clipped);
    if (partner)
        partner->alignToPartner();
}

// Takes back as much of a turn as needed to bring the pair into view, falling back to the old
// rotation when no trial fits.
void AbstractSVG::reduceTurn(double old, double delta, bool shift, const QRectF &area)
{
    // Picks the short way round: from 350 to 10 the delta is -340 and becomes 20. Exactly -180 is
    // treated as 180.
    double d = std::remainder(delta, 360.0);
    if (d <= -180)
        d += 360;
    const double sign = d < 0 ? -1 : 1;
    const double whole = std::fabs(d);
    const auto tryTurn = [&](double t) {
        setRotationNormalized(this, old + sign * t);
        if (partner)
            partner->alignToPartner();
        return !outsideWithPartner(area);
    };
    double kept = 0;
    if (shift) {
        // Steps back from the wanted angle, which is a multiple of 45, so the result is one too:
        // from 20 to 90 the turn of 70 is tried as 25, which gives 45.
        for (double t = whole - 45; t > 0; t -= 45) {
            if (tryTurn(t)) {
                kept = t;
                break;
            }
        }
    } else {
        double lo = 0;
        double hi = whole;
        for (int step = 0; step < instrumentSearchSteps; ++step) {
            // Goes down from the wanted angle degree by degree until a trial fits, then halves the
            // last degree. Halving from the start could skip a fitting angle close to the wanted
            // one. With 30 wanted and 27 the first to fit, the search goes on between 27 and 28,
            // until doubles have no value in between.
            const double trial = hi - lo >= 2 ? hi - 1 : (lo + hi) / 2;
            if (!(trial > lo && trial < hi))
                break;
            if (tryTurn(trial))
                lo = trial;
            else
                hi = trial;
        }
        kept = lo;
    }
    // The last trial may have been a failed one, so the kept turn is set again and the partner
    // follows it.
    setRotationNormalized(this, old + sign * kept);
    if (partner)
        partner->alignToPartner();
}

// Runs after the item was moved freely: it brings the instrument back onto the partner's edge, so
// that the part of the move along the edge remains, or ends the glue. False means that no movement
// was left.
bool AbstractSVG::slideGlued(QGraphicsSceneMouseEvent *event, const QPointF &oldPos, const QRectF &area)
{
    const double z = view && view->transform().m11() != 0 ? std::fabs(view->transform().m11()) : 1.0;
    if (!moved && glueEdge) {
        // On the first move of a drag, stores the unit vector along the glued edge in the scene
        // and the pointer's starting values along and across it.
        const double phi = (rotation() + glueEdge->direction) * M_PI / 180.0;
        slideX = std::cos(phi);
        slideY = std::sin(phi);
        const QPointF last = event->lastScenePos();
        slideLow = slideHigh = last.x() * slideX + last.y() * slideY;
        slideNormal = -last.x() * slideY + last.y() * slideX;
    }
    const QPointF p = event->scenePos();
    const double along = p.x() * slideX + p.y() * slideY;
    slideLow = std::min(slideLow, along);
    slideHigh = std::max(slideHigh, along);
    const double across = -p.x() * slideY + p.y() * slideX;
    // Pulling off takes 50 screen pixels across the edge while the pointer has ranged over at most
    // 10 along it; at a zoom of 2 that is 25 and 5 scene units. The full range since the start
    // counts, so a slide that came back does not qualify.
    if (slideHigh - slideLow <= 10 / z && std::fabs(across - slideNormal) >= 50 / z && !partner->isOutside(area)) {
        unglue();
        return true;
    }
    updateSceneVertices();
    partner->updateSceneVertices();
    // The gap does not matter here, since the free move has just opened one; the glue ends when
    // the edges no longer overlap.
    if (!matchEdges(glueEdge, partner->glueEdge, partner, std::numeric_limits<double>::max())) {
        unglue();
        return true;
    }
    alignToPartner();
    if (area.isNull() || !isOutside(area))
        return true;
    const QPointF whole = pos() - oldPos;
    // Searches between the old position and the slid one for the furthest point still in view, and
    // stops once the middle no longer differs from both ends on either axis.
    QPointF lo(0, 0);
    QPointF hi = whole;
    for (int step = 0; step < instrumentSearchSteps; ++step) {
        const QPointF mid = (lo + hi) / 2;
        const bool betweenX = (mid.x() > std::min(lo.x(), hi.x()) && mid.x() < std::max(lo.x(), hi.x()));
        const bool betweenY = (mid.y() > std::min(lo.y(), hi.y()) && mid.y() < std::max(lo.y(), hi.y()));
        if (!betweenX && !betweenY)
            break;
        setPos(oldPos + mid);
        if (isOutside(area))
            hi = mid;
        else
            lo = mid;
    }
    setPos(oldPos + lo);
    updateSceneVertices();
    partner->updateSceneVertices();
    // The anchors still belong to the position before the search; renewing them keeps a later
    // alignToPartner from shifting the instruments.
    matchEdges(glueEdge, partner->glueEdge, partner, std::numeric_limits<double>::max());
    // Kept where it was: the move ends without a label.
    return !lo.isNull();
}

void AbstractSVG::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!scene() || dragCut) {
        event->ignore();
        return;
    }
    if (dragging) {
        dragging = false;
        notifyScene();
    }
    event->accept();
    if (!MainWindow::isSnapToPointsOn())
        return;
    if (!partner && glueCandidate && moved)
        tryGlue();
    // The rotating flag outlasts the drag until the next press, so it still tells which kind has
    // ended: a move snaps the centre to points, a turn snaps the angle.
    if (!rotating) {
        const QPointF p = mapToScene(centre);
        QPointF snapped = p;
        if (scene() && snapToItemPoints(view, scene(), snapped, nullptr))
            moveBy(snapped.x() - p.x(), snapped.y() - p.y());
    } else {
        snapRotationToLines();
    }
}

void AbstractSVG::tryGlue()
{
    AbstractSVG *candidate = glueCandidate;
    const double m11 = view ? view->transform().m11() : 1.0;
    if (!candidate || candidate == this || m11 == 0)
        return;
    // This is (40 / zoom)², so the gaps may add up to 40 screen pixels; at a zoom of 2 the limit
    // is 400, or 20 scene units.
    const double limit2 = 1600 / (m11 * m11);
    const double rel = rotation() - candidate->rotation();
    updateSceneVertices();
    candidate->updateSceneVertices();
    for (InstrumentEdge *e : qAsConst(glueEdges)) {
        for (InstrumentEdge *f : qAsConst(candidate->glueEdges)) {
            // Zero, apart from full turns, when the edges run in opposite directions; less than 5
            // degrees is accepted. With rel = 3, e at 0 and f at 180 it is 3. The first pair that
            // fits is taken, not the closest.
            const double delta = rel + e->direction - f->direction + 180;
            if (std::fabs(delta - 360 * std::round(delta / 360)) >= 5 || !matchEdges(e, f, candidate, limit2))
                continue;
            // An instrument is glued to one partner at a time.
            candidate->unglue();
            // alignToPartner needs the partner and both glue edges, so all links are set before it
            // is called.
            partner = candidate;
            candidate->partner = this;
            glueEdge = e;
            candidate->glueEdge = f;
            alignToPartner();
            return;
        }
    }
}

// Turns the instrument's own x axis onto a line or rectangle side that starts at the pivot of the
// turn just ended.
void AbstractSVG::snapRotationToLines()
{
    if (!scene())
        return;
    const QPointF c = centreAtPress;
    QList<QPointF> directions;
    const auto atCentre = [&c](const QPointF &p) { return nearlyZero(p.x() - c.x(), p.y() - c.y()); };
    const QList<QGraphicsItem *> all = scene()->items();
    for (QGraphicsItem *item : all) {
        if (auto *line = dynamic_cast<LineItem *>(item)) {
            const QLineF l = static_cast<QGraphicsLineItem *>(line)->line();
            const QPointF a = item->mapToScene(l.p1());
            const QPointF b = item->mapToScene(l.p2());
            if (atCentre(a))
                directions.append(b - a);
            if (atCentre(b))
                directions.append(a - b);
        } else if (auto *rect = dynamic_cast<RectItem *>(item)) {
            const QRectF r = static_cast<QGraphicsRectItem *>(rect)->rect();
            const QPointF tl = item->mapToScene(r.topLeft());
            const QPointF tr = item->mapToScene(r.topRight());
            const QPointF bl = item->mapToScene(r.bottomLeft());
            const QPointF br = item->mapToScene(r.bottomRight());
            // Each entry is a corner followed by its two neighbours, giving the directions of the
            // two sides that meet there.
            const QList<QList<QPointF>> corners{{tl, tr, bl}, {tr, tl, br}, {bl, tl, br}, {br, tr, bl}};
            for (const QList<QPointF> &corner : corners) {
                if (atCentre(corner.at(0)))
                    directions << corner.at(1) - corner.at(0) << corner.at(2) - corner.at(0);
            }
        }
    }
    // Starting at 5 makes it the limit as well: only directions less than 5 degrees away can win,
    // and the nearest does.
    double best = 5;
    bool found = false;
    double bestDiff = 0;
    for (const QPointF &v : qAsConst(directions)) {
        const double length = std::hypot(v.x(), v.y());
        if (!(length > 0))
            continue;
        // The arcsine covers the right half, and the left half is mirrored: (-1,1) gives 45 and
        // then 135. The clamp catches a quotient that rounding has pushed past 1.
        double alpha = std::asin(std::clamp(v.y() / length, -1.0, 1.0)) * 180.0 / M_PI;
        if (v.x() < 0)
            alpha = 180 - alpha;
        double diff = alpha - rotation();
        // Brings the difference to the nearest way round: from 358 to 2 it is -356 and becomes 4.
        diff -= 360 * std::round(diff / 360);
        if (std::fabs(diff) < best) {
            best = std::fabs(diff);
            bestDiff = diff;
            found = true;
        }
    }
    if (found)
        setRotationNormalized(this, rotation() + bestDiff);
}

void AbstractSVG::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(flags() & ItemIsMovable)) {
        event->ignore();
        return;
    }
    if (!acceptIfOpaque(event))
        return;
    showPositionLabel();
    if (!isOnRotationGrip(event->pos()))
        return;
    QPointer<AbstractSVG> guard(this);
    bool ok = false;
    const QString text = prompts::getText(view, tr("Nastavení úhlu"), tr("Zadej úhel:"), QLineEdit::Normal,
                                             QString(), &ok);
    // The instrument may have gone while the dialog ran.
    if (!guard || !ok || text.isEmpty())
        return;
    bool number = false;
    // Text such as "inf" or "nan" converts successfully, hence the extra test for a finite number.
    const double angle = text.toDouble(&number);
    if (!number || !std::isfinite(angle))
        return;
    // Typed angles count anticlockwise like the label, so 30 sets a rotation of -30 and the label
    // shows 30.
    setRotationNormalized(this, -angle);
    showPositionLabel();
}

QVariant AbstractSVG::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Sent after the change, so scene() is already the new scene, or null once removed. The glue
    // goes because the partner does not come along.
    if (change == ItemSceneHasChanged) {
        unglue();
        // A drag does not carry over to another page or a later showing;
        // a hidden instrument keeps no picture.
        if (dropDrag() || dragging || rotating)
            dragCut = true;
        dragging = false;
        rotating = false;
        moved = false;
        if (!scene())
            hitCache.release();
    }
    return QGraphicsSvgItem::itemChange(change, value);
}

// Borders count as part of a grip; the rectangles are in item coordinates and need a non-negative
// width and height to match.
bool AbstractSVGRectRot::isOnRotationGrip(const QPointF &point) const
{
    for (const QRectF &grip : rotationGrips) {
        if (point.x() >= grip.left() && point.x() <= grip.right() && point.y() >= grip.top()
            && point.y() <= grip.bottom())
            return true;
    }
    return false;
}

void AbstractSVGRectRot::setSvg(const QByteArray &svg, const QPointF &centre, const QList<QRectF> &grips)
{
    if (grips != rotationGrips)
        rotationGrips = grips;
    loadSvg(svg, centre);
}

// Compares squared distances, which spares a root; the rim belongs to the grip.
bool AbstractSVGCircRot::isOnRotationGrip(const QPointF &point) const
{
    const double dx = point.x() - gripX;
    const double dy = point.y() - gripY;
    return dx * dx + dy * dy <= gripR2;
}

// The first point is the centre of rotation, while cx, cy and r describe the round grip, in the
// same item coordinates as the drawing.
void AbstractSVGCircRot::setSvg(const QByteArray &svg, const QPointF &centre, double cx, double cy, double r)
{
    gripX = cx;
    gripY = cy;
    gripR2 = r * r;
    loadSvg(svg, centre);
}

} // namespace vq

#include "moc_AbstractSVG.cpp"
