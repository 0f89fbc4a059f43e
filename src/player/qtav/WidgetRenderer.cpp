/*
 * Paints the latest picture over a whole widget; frames request a repaint, and paintEvent() does
 * the drawing.
 */
#include "player/qtav/WidgetRenderer.h"
#include "player/qtav/AVPlayer.h"

#include <QPainter>

namespace QtAV {

WidgetRenderer::WidgetRenderer(QWidget *parent)
    : QWidget(parent)
{
    // drawFrame() covers the full rectangle itself, so Qt can skip erasing the background before
    // each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WidgetRenderer::~WidgetRenderer()
{
    detachFromPlayer();
}

void WidgetRenderer::resizeRenderer(int width, int height)
{
    resize(qMax(0, width), qMax(0, height));
}

void WidgetRenderer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter, rect());
}

void WidgetRenderer::updateRenderer()
{
    update();
}

} // namespace QtAV

#include "moc_WidgetRenderer.cpp"
