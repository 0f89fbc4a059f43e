#ifndef VQ_ABSTRACTSVG_H
#define VQ_ABSTRACTSVG_H

#include <QGraphicsSvgItem>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class QGraphicsView;

namespace vq {

// The base of the presentation instruments laid on a page: an SVG item with
// an anchor point and an in-use flag (set while the mouse button is held on
// it). An instrument made with its own drawing (a body outline, tick marks
// and straight edges in item coordinates) paints that instead of an SVG
// picture and is dragged over the page by its body.
class AbstractSVG : public QGraphicsSvgItem
{
    Q_OBJECT

public:
    explicit AbstractSVG(QGraphicsItem *parent = nullptr);
    ~AbstractSVG() override;

    // True when the grip or body of the instrument lies at the point (item
    // coordinates); the page scene hands such presses to the instrument
    // (AbstractSVGHitTest.cpp).
    virtual bool hitTest(const QPointF &point) const;
    // The straight edges a pen stroke can be straightened along, in scene
    // coordinates (the own drawing's edges mapped to the scene); none unless
    // the instrument has such edges.
    virtual QList<QLineF> edgeLines() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Places the anchor point at the scene point.
    void placeAnchorAt(const QPointF &scenePoint);
    bool hasOwnDrawing() const { return !body.isEmpty(); }

    QPointF anchor;
    bool inUse = false;

protected:
    // The own drawing: the body, marks drawn over it and the straight edges.
    void setOwnDrawing(const QPainterPath &outline, const QPainterPath &marks, const QList<QLineF> &edges);
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    QPainterPath body;
    QPainterPath bodyMarks;
    QList<QLineF> straightEdges;
};

} // namespace vq

#endif
