/*
 * Shows the latest picture inside a scene item: a new frame only schedules a repaint through
 * updateRenderer(), and paint() later fits it into the item's box.
 */
#include "player/qtav/GraphicsItemRenderer.h"
#include "player/qtav/AVPlayer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace QtAV {

GraphicsItemRenderer::GraphicsItemRenderer(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
}

GraphicsItemRenderer::~GraphicsItemRenderer()
{
    // Once the base destructor runs, updateRenderer() is pure virtual again, so the player has to
    // let go before that.
    detachFromPlayer();
}

void GraphicsItemRenderer::resizeRenderer(int width, int height)
{
    QSizeF size(qMax(0, width), qMax(0, height));
    if (size == m_size)
        return;
    // Must come before m_size changes, while boundingRect() still gives the old box the scene has
    // indexed.
    prepareGeometryChange();
    m_size = size;
}

QWidget *GraphicsItemRenderer::widget()
{
    if (!scene() || scene()->views().isEmpty())
        return nullptr;
    return scene()->views().constFirst()->viewport();
}

QRectF GraphicsItemRenderer::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void GraphicsItemRenderer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    drawFrame(painter, boundingRect());
}

void GraphicsItemRenderer::updateRenderer()
{
    update();
}

} // namespace QtAV

#include "moc_GraphicsItemRenderer.cpp"
