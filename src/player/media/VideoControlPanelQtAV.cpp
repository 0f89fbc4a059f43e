/*
 * Paints the control bar and hands its mouse events to the owner, keeping no playback state of its
 * own. Each paint asks the owner for its player and chapters and draws in layers: grey background,
 * buttons, seek track with chapter marks, volume wedge. Later layers cover earlier ones, so their
 * order matters. The button pictures are shared by all bars and have to exist before the first
 * paint, which the constructor sees to.
 */
#include "player/media/VideoControlPanelQtAV.h"

#include "app/PrefStore.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "player/media/VideoPlayerQtAV.h"
#include "player/qtav/AudioOutput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace vq {

namespace {

// Made by the first bar and kept for the program's life.
QPixmap *pixPlay = nullptr;
QPixmap *pixPause = nullptr;
// Stays null in touch mode, which isTouchLayout() relies on.
QPixmap *pixWindowed = nullptr;
QPixmap *pixFullscreen = nullptr;

QPixmap *picture(const char *name)
{
    // A QPixmap needs a running application, so the pictures are made on demand and not as static
    // objects. The size is forced to 64 x 64 whatever the shape of the source.
    return new QPixmap(QPixmap(QLatin1String(name)).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

VideoControlPanelQtAV::VideoControlPanelQtAV(VideoFullscreenQtAV *owner_)
    : QWidget(owner_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner(owner_)
{
    setAttribute(Qt::WA_TranslucentBackground);
    makePictures();
}

void VideoControlPanelQtAV::makePictures()
{
    // The preference below is read for the first bar alone; a later change does not reach the
    // layout while the program runs.
    if (pixPlay)
        return;
    pixPlay = picture(":/panel/resources/images/play2.png");
    pixPause = picture(":/panel/resources/images/pause.png");
    // 16: the touch interface, which has no window/full-screen button.
    if (!prefs.flag(PrefFlag::tabletOpt)) {
        pixWindowed = picture(":/panel/resources/images/windowed.png");
        pixFullscreen = picture(":/panel/resources/images/fullscreen.png");
    }
}

bool VideoControlPanelQtAV::isTouchLayout()
{
    // Also true before the first bar has been made.
    return pixWindowed == nullptr;
}

void VideoControlPanelQtAV::forward(QMouseEvent *event)
{
    // Only the stand-alone window takes them; a full-screen dialog holds the
    // mouse itself.
    if (!qobject_cast<VideoPlayerQtAV *>(owner)) {
        event->ignore();
        return;
    }
    // All three positions carry screen coordinates, so the owner's handlers get those from pos()
    // too, not places within the bar. sendEvent() delivers at once, so a local object is enough.
    const QPointF screen = event->screenPos();
    QMouseEvent copy(event->type(), screen, screen, screen, event->button(), event->buttons(),
                     event->modifiers());
    QApplication::sendEvent(owner, &copy);
}

void VideoControlPanelQtAV::mousePressEvent(QMouseEvent *event)
{
    forward(event);
}

void VideoControlPanelQtAV::mouseReleaseEvent(QMouseEvent *event)
{
    forward(event);
}

void VideoControlPanelQtAV::mouseMoveEvent(QMouseEvent *event)
{
    forward(event);
}

void VideoControlPanelQtAV::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // May be null: then the play picture, no track and an unfilled wedge are drawn.
    QtAV::AVPlayer *player = owner->avPlayer();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    painter.setOpacity(0.8);
    painter.drawRect(0, 0, w, h);
    painter.setBrush(Qt::black);
    painter.setOpacity(1.0);

    const bool playing = player && player->state() == QtAV::AVPlayer::PlayingState;
    painter.drawPixmap(QRect(0, 0, 64, h), playing ? *pixPause : *pixPlay);
    // In touch mode these two pictures are null and must not be drawn. The stand-alone window
    // shows the full-screen picture, any other owner the windowed one.
    if (!isTouchLayout())
        painter.drawPixmap(QRect(w - 64, 0, 64, h),
                           qobject_cast<VideoPlayerQtAV *>(owner) ? *pixFullscreen : *pixWindowed);
    painter.setRenderHint(QPainter::Antialiasing);

    const int length = VideoFullscreenQtAV::trackLength(w);
    const qint64 duration = player ? player->duration() : 0;
    const qreal y = h * 0.5;
    const qreal start = VideoFullscreenQtAV::trackStart;
    // Leaves out the track when the bar is too narrow for it, and keeps the divisions below from
    // dividing by zero.
    if (length > 0 && duration > 0) {
        // The round caps reach beyond both ends by half the pen width: with h = 40 the pen is 20
        // wide and adds 10.
        QPen pen(QBrush(Qt::gray), h * 0.5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(start, y), QPointF(start + length, y));
        // Read once, so that the position given to the owner is the one drawn.
        const qint64 position = player->position();
        owner->setPaintedPosition(position);
        if (position >= 0) {
            pen.setBrush(Qt::black);
            painter.setPen(pen);
            // 50000 ms of 200000 on a track of 400 pixels ends 100 pixels after start.
            const qreal x = start + qreal(position) * length / duration;
            if (x == start)
                painter.drawPoint(QPointF(start, y));
            else
                painter.drawLine(QPointF(start, y), QPointF(x, y));
        }
        const QList<VideoChapter> chapters = owner->chapters();
        for (const VideoChapter &chapter : chapters) {
            if (chapter.startMs < 0)
                continue;
            pen.setBrush(Qt::red);
            painter.setPen(pen);
            // double keeps the product from overflowing int: 1800000 ms (30 minutes) * 1200 pixels
            // is 2160000000.
            painter.drawPoint(QPointF(start + double(chapter.startMs) * length / double(duration), y));
        }
    }

    // A lower bar would turn the wedge upside down, since its edges lie at 2 and h - 2.
    if (h < 4)
        return;
    painter.setPen(Qt::NoPen);
    const QPolygonF wedge({QPointF(74, h - 2), QPointF(255, h - 2), QPointF(255, 2)});
    const int v = player ? int(player->audio()->volume() * 100) : 0;
    // Grey is the unfilled wedge; at full volume the black one covers it completely.
    if (v < 100) {
        painter.setBrush(Qt::gray);
        painter.drawPolygon(wedge);
    }
    if (v < 1)
        return;
    const int k = qRound(v * 182 / 100.0);
    if (k <= 0)
        return;
    // The clip fills the wedge from the left: at v = 50, k is 91 and the clip ends at 164, about
    // the middle of 74 to 255; at 100 it ends at 255. It stays set, so anything drawn after it
    // would be cut off too.
    painter.setClipRect(QRect(QPoint(64, 0), QPoint(64 + k + 9, h - 1)));
    painter.setBrush(Qt::black);
    painter.drawPolygon(wedge);
}

} // namespace vq

#include "moc_VideoControlPanelQtAV.cpp"
