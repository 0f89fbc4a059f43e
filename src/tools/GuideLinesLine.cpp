/*
 * Moves a guide line with the mouse and removes it when it is dropped on its ruler. The line's own
 * mouse handlers and the ruler that pulled it out both go through dragTo and dropAt. The limit
 * points into the ruler, so a new layout counts at once and the ruler must outlive the line.
 */
#include "tools/GuideLinesLine.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace vq {

GuideLinesLine::GuideLinesLine(const QLineF &segment, const double *limitEdge, bool isHorizontal)
    : QGraphicsLineItem(segment), limit(limitEdge), horizontal(isHorizontal)
{
    setZValue(255);
}

void GuideLinesLine::dragTo(const QPointF &scenePoint)
{
    if (!std::isfinite(scenePoint.x()) || !std::isfinite(scenePoint.y()))
        return;
    const QLineF now = line();
    if (isHorizontal()) {
        // With the limit at 15, a pointer at 3 holds the line at 14.
        const double y = qMax(*limit - 1, scenePoint.y());
        setLine(now.x1(), y, now.x2(), y);
    } else {
        const double x = qMax(*limit - 1, scenePoint.x());
        setLine(x, now.y1(), x, now.y2());
    }
}

void GuideLinesLine::dropAt(const QPointF &scenePoint)
{
    const double along = isHorizontal() ? scenePoint.y() : scenePoint.x();
    // Deferred, because this can run inside the line's own release handler.
    if (along < *limit)
        deleteLater();
}

void GuideLinesLine::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting makes the line the mouse grabber, so moves and release arrive here.
    event->accept();
}

void GuideLinesLine::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    dragTo(event->scenePos());
}

void GuideLinesLine::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    dropAt(event->scenePos());
}

// Sharp on the screen: a guide line is drawn without antialiasing.
void GuideLinesLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QGraphicsLineItem::paint(painter, option, widget);
    // Switching the saved hints on is enough, since just antialiasing was switched off.
    painter->setRenderHints(hints, true);
}

} // namespace vq
