#ifndef VQ_ABSTRACTSVG_H
#define VQ_ABSTRACTSVG_H

#include "tools/InstrumentGeometry.h"
#include "tools/InstrumentHitCache.h"

#include <QGraphicsSvgItem>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QGraphicsView;
class QSvgRenderer;

namespace vq {

class VarnelScene;

// An edge of an instrument along which the drawing tools draw; direction is
// that of from -> to in item coordinates, in degrees as item rotations count
// them (0 along +x, 90 downwards).
struct InstrumentEdge {
    InstrumentVertex *from = nullptr;
    InstrumentVertex *to = nullptr;
    double direction = 0;
};

// The base of the measuring instruments laid over the page. An instrument
// shows generated SVG (or, until it has one, a drawing of its own), takes
// only the presses on pixels it paints, moves when its body is dragged,
// turns about its rotation centre when a rotation grip is dragged or
// double-clicked, closes by its close cross, never leaves the visible part of
// the page view, glues an edge to a partner's edge, snaps to drawn points and
// lines, and shows its place and angle in the status bar.
class AbstractSVG : public QGraphicsSvgItem
{
    Q_OBJECT

public:
    AbstractSVG(QGraphicsView *view = nullptr, VarnelScene *scene = nullptr);
    ~AbstractSVG() override;

    virtual bool isOnRotationGrip(const QPointF &point) const = 0;
    virtual bool isOnResizeGrip(const QPointF &point) const;

    // Shows the SVG text; the item turns about the centre.
    void loadSvg(const QByteArray &svg, const QPointF &centre);
    // The close cross at (x, y) of the size; a press within size of its
    // centre invokes the main window's slot of that name.
    QString closeCrossSvg(const char *slot, double x, double y, double size);

    // Maps the outline and edge vertices to the scene.
    void updateSceneVertices() const;
    // The drawing edges in scene coordinates.
    QList<QLineF> drawingEdgesInScene() const;
    // Whether a press at the point (item coordinates) belongs to the
    // instrument rather than to the scene's drawing tool.
    bool takesPressAt(const QPointF &point);
    bool acceptIfOpaque(QGraphicsSceneMouseEvent *event);
    // Whether the instrument paints a pixel at the item point, read from
    // its picture (made again after its drawing changed).
    bool isOpaqueAt(const QPointF &point);
    bool hasHitPicture() const { return hitCache.hasPicture(); }
    void showPositionLabel();
    bool isOutside(const QRectF &area);
    bool matchEdges(InstrumentEdge *own, InstrumentEdge *other, AbstractSVG *otherInstrument, double limit2);
    void alignToPartner();
    void unglue();
    AbstractSVG *gluePartner() const { return partner; }
    // True when glued along the glue edge of that index (in the order added).
    bool isGluedAlong(int glueIndex) const
    {
        return partner && glueEdge && glueIndex >= 0 && glueIndex < glueEdges.size()
               && glueEdges.at(glueIndex) == glueEdge;
    }

    // Places the rotation centre at the scene point.
    void placeAnchorAt(const QPointF &scenePoint);
    QPointF rotationCentre() const { return centre; }
    QRectF closeSquare() const { return closeRect; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Set while the instrument is dragged; the page scene reads it.
    bool dragging = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // The convex outline, clockwise on the screen, in item coordinates.
    void setOutline(const QList<QPointF> &points);
    // A drawing edge between two item points; a glue edge too when asked.
    InstrumentEdge *addDrawingEdge(const QPointF &from, const QPointF &to, bool glue = false);
    // Moves the ends of a drawing edge (in the order they were added); a glue
    // along it stays.
    void moveDrawingEdge(int index, const QPointF &from, const QPointF &to);
    void clearEdges();
    void setRotationCentre(const QPointF &point);
    void setGlueCandidate(AbstractSVG *candidate) { glueCandidate = candidate; }
    // Ends a drag of the subclass's own (a resize) when the instrument leaves
    // the page or comes onto another one; true when one was running.
    virtual bool dropDrag() { return false; }

    VarnelScene *pageScene = nullptr;
    QGraphicsView *view = nullptr;

private:
    void notifyScene();
    void rotateDrag(const QPointF &pointer, Qt::KeyboardModifiers modifiers, const QRectF &area);
    // Reduces a turn that took this instrument or its partner out of view.
    void reduceTurn(double old, double delta, bool shift, const QRectF &area);
    // Slides a glued instrument along its partner's edge or parts the two;
    // false when the move ends where it began without a label.
    bool slideGlued(QGraphicsSceneMouseEvent *event, const QPointF &oldPos, const QRectF &area);
    bool outsideWithPartner(const QRectF &area);
    void tryGlue();
    void snapRotationToLines();

    QList<InstrumentVertex *> vertices;
    QList<InstrumentVertex *> edgeVertices;
    QList<InstrumentEdge *> drawingEdges;
    QList<InstrumentEdge *> glueEdges;
    AbstractSVG *glueCandidate = nullptr;
    AbstractSVG *partner = nullptr;
    InstrumentEdge *glueEdge = nullptr;
    QSvgRenderer *renderer = nullptr;
    bool rotating = false;
    QPointF centre;
    QRectF closeRect;
    QByteArray hideSlot;
    bool moved = false;
    // Set when the instrument left or changed its scene: the moves and the
    // release of the drag begun before do nothing until the next press.
    bool dragCut = false;
    InstrumentHitCache hitCache;
    QPointF pressPoint;
    QPointF grabOffset;
    QPointF glueAnchor;
    double slideX = 1;
    double slideY = 0;
    double slideLow = 0;
    double slideHigh = 0;
    double slideNormal = 0;
    double angleOffset = 0;
    QPointF centreAtPress;

    QPainterPath body;
    QPainterPath bodyMarks;
};

// An instrument turned by rectangular grips.
class AbstractSVGRectRot : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
    bool isOnRotationGrip(const QPointF &point) const override;
    void setSvg(const QByteArray &svg, const QPointF &centre, const QList<QRectF> &grips);

protected:
    QList<QRectF> rotationGrips;
};

// An instrument turned by one round grip.
class AbstractSVGCircRot : public AbstractSVG
{
public:
    using AbstractSVG::AbstractSVG;
    bool isOnRotationGrip(const QPointF &point) const override;
    void setSvg(const QByteArray &svg, const QPointF &centre, double cx, double cy, double r);

protected:
    double gripX = 0;
    double gripY = 0;
    double gripR2 = -1;
};

} // namespace vq

#endif
