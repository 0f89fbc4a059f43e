#ifndef QTAV_VIDEORENDERER_H
#define QTAV_VIDEORENDERER_H

#include <QImage>
#include <QPointer>
#include <QRectF>

class QPainter;
class QWidget;

namespace QtAV {

class AVPlayer;

// Where a player's pictures go. A renderer shows at most one player; the
// player hands it every decoded frame while it is attached. Destroying either
// side detaches the two, so neither keeps a pointer to the other.
class VideoRenderer
{
public:
    VideoRenderer() = default;
    virtual ~VideoRenderer();
    VideoRenderer(const VideoRenderer &) = delete;
    VideoRenderer &operator=(const VideoRenderer &) = delete;

    virtual void resizeRenderer(int width, int height) = 0;
    // The widget the pictures appear on (none for an item outside a view).
    virtual QWidget *widget() = 0;

    // The player showing here now, if any.
    AVPlayer *player() const { return m_player; }
    // The last picture received; kept when the player goes elsewhere.
    QImage currentFrame() const { return m_frame; }

protected:
    // A new picture from the attached player: stores it and asks for a paint.
    virtual void receiveFrame(const QImage &frame);
    virtual void updateRenderer() = 0;
    // The frame fitted into target with its aspect kept, black around it.
    void drawFrame(QPainter *painter, const QRectF &target) const;
    // Leaves the player, if any (derived classes call it first thing in their
    // destructors, before their own parts go).
    void detachFromPlayer();

private:
    friend class AVPlayer;
    QPointer<AVPlayer> m_player;
    QImage m_frame;
};

} // namespace QtAV

#endif
