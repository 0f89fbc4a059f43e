#include "tools/AbstractSVG.h"

#include "items/GraphicsItemExtension.h"
#include "scene/FreeHandScene.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace vq {

AbstractSVG::AbstractSVG(QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
}

AbstractSVG::~AbstractSVG() = default;

QList<QLineF> AbstractSVG::edgeLines() const
{
    QList<QLineF> lines;
    for (const QLineF &edge : straightEdges)
        lines.append(QLineF(mapToScene(edge.p1()), mapToScene(edge.p2())));
    return lines;
}

QRectF AbstractSVG::boundingRect() const
{
    if (body.isEmpty())
        return QGraphicsSvgItem::boundingRect();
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

void AbstractSVG::setOwnDrawing(const QPainterPath &outline, const QPainterPath &marks, const QList<QLineF> &edges)
{
    prepareGeometryChange();
    body = outline;
    bodyMarks = marks;
    straightEdges = edges;
    update();
}

void AbstractSVG::placeAnchorAt(const QPointF &scenePoint)
{
    moveBy(scenePoint.x() - mapToScene(anchor).x(), scenePoint.y() - mapToScene(anchor).y());
}

void AbstractSVG::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (body.isEmpty()) {
        QGraphicsSvgItem::mousePressEvent(event);
        return;
    }
    inUse = true;
    event->accept();
}

void AbstractSVG::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (body.isEmpty()) {
        QGraphicsSvgItem::mouseMoveEvent(event);
        return;
    }
    inUse = true;
    // The instrument follows the pointer over the page.
    const QPointF delta = event->scenePos() - event->lastScenePos();
    if (!delta.isNull()) {
        moveBy(delta.x(), delta.y());
        objectDraggedInPress = true;
    }
}

void AbstractSVG::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (body.isEmpty()) {
        QGraphicsSvgItem::mouseReleaseEvent(event);
        return;
    }
    inUse = false;
    if (auto *freeHand = dynamic_cast<FreeHandScene *>(scene()))
        freeHand->updateDrawingMode();
}

} // namespace vq

#include "moc_AbstractSVG.cpp"
