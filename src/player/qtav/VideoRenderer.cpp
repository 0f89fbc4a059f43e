/*
 * Keeps the last picture a player sent, paints it centred on black, and unlinks renderer and
 * player.
 */
#include "player/qtav/VideoRenderer.h"

#include "player/qtav/AVPlayer.h"

#include <QPainter>

namespace QtAV {

VideoRenderer::~VideoRenderer()
{
    detachFromPlayer();
}

void VideoRenderer::detachFromPlayer()
{
    // Null when the player was destroyed first or after an earlier call, so calling this twice is
    // harmless.
    if (m_player)
        m_player->rendererGone(this);
    m_player = nullptr;
}

void VideoRenderer::receiveFrame(const QImage &frame)
{
    m_frame = frame;
    updateRenderer();
}

void VideoRenderer::drawFrame(QPainter *painter, const QRectF &target) const
{
    if (target.isEmpty())
        return;
    painter->fillRect(target, Qt::black);
    if (m_frame.isNull())
        return;
    // A 1920x1080 frame in a 400x400 target becomes 400x225, with 87.5 black above and below.
    QSizeF size = QSizeF(m_frame.size()).scaled(target.size(), Qt::KeepAspectRatio);
    QRectF box(QPointF(0, 0), size);
    box.moveCenter(target.center());
    painter->drawImage(box, m_frame);
}

} // namespace QtAV
