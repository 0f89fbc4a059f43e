// The video item's painting: the veil with its status or error text, the
// picture, and the control bar with track, chapter marks and volume wedge.
#include "items/VideoItem2QtAV.h"

#include "app/Prompts.h"
#include "player/qtav/AudioOutput.h"
#include "util/FontFunctions.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include <cmath>

namespace vq {

namespace {

// Shared by all video items and filled by makeIcons, which must have run before paintBar
// dereferences them. A null fullScreenIcon also serves as the sign of the touch interface:
// hasFullScreenButton and seekEnd both go by it.
QPixmap *playIcon = nullptr;
QPixmap *pauseIcon = nullptr;
QPixmap *fullScreenIcon = nullptr;

// Built on demand because a QPixmap needs the running GUI application and so cannot be a plain
// static object. The picture is forced to a square of barHeight, whatever its own proportions.
QPixmap *barIcon(const char *path)
{
    return new QPixmap(QPixmap(QString::fromLatin1(path))
                           .scaled(VideoItem2QtAV::barHeight, VideoItem2QtAV::barHeight, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation));
}

} // namespace

void VideoItem2QtAV::makeIcons()
{
    if (playIcon)
        return;
    playIcon = barIcon(":/panel/resources/images/play2.png");
    pauseIcon = barIcon(":/panel/resources/images/pause.png");
    // The touch interface has no full-screen button: playback opens it.
    if (!prompts::isTouchInterface())
        fullScreenIcon = barIcon(":/panel/resources/images/fullscreen.png");
}

// The signal goes out only when the height really changes, so writing the same value again has no
// effect.
void VideoItem2QtAV::setUiHeight(qreal h)
{
    if (h == uiHeight)
        return;
    uiHeight = h;
    emit uiHeightChanged(h);
}

// During a slide its direction decides: a bar sliding out already counts as hidden. At rest the
// limit of 0.5 agrees with paintBar, where the rounded height must reach 1 for the bar to be
// drawn.
bool VideoItem2QtAV::isUiShown() const
{
    if (animation.state() != QAbstractAnimation::Stopped)
        return animation.direction() == QAbstractAnimation::Forward;
    return uiHeight >= 0.5;
}

// A request that comes during a slide is dropped, not queued; a later mouse move or timeout has to
// ask again.
void VideoItem2QtAV::setUiVisible(bool show)
{
    if (show == isUiShown() || animation.state() == QAbstractAnimation::Running)
        return;
    animation.setDirection(show ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    animation.start();
}

bool VideoItem2QtAV::hasFullScreenButton()
{
    return fullScreenIcon != nullptr;
}

// With the button the track must end before it, without it the track gains 64 pixels. For a width
// of 1000 this gives 999 or 1063, and track lengths of 616 or 680. The 383 taken off is trackStart
// plus the 95 pixels kept free at the right, so the track ends at seekEnd() - 95.
int VideoItem2QtAV::seekEnd() const
{
    return fullScreenIcon ? width - 1 : width + 63;
}

// For example, 90000 ms of a video of 7200000 ms on a track of 616 lies at 7.7. An unknown
// duration gives 0 instead of a division by zero.
double VideoItem2QtAV::trackOffset(qint64 timeMs, int length, qint64 durationMs)
{
    if (durationMs <= 0)
        return 0.0;
    return double(timeMs) * double(length) / double(durationMs);
}

QString VideoItem2QtAV::playerFile() const
{
    // A refused source never reached the player: the row names it.
    const QString file = player ? player->file() : QString();
    return file.isEmpty() ? src : file;
}

QString VideoItem2QtAV::errorText() const
{
    switch (lastError.error()) {
    case QtAV::AVError::NetworkError:
        return QStringLiteral("Chyba síťového spojení");
    case QtAV::AVError::ResourceError:
        return QStringLiteral("\"%1\" se nepodařilo načíst").arg(playerFile());
    case QtAV::AVError::VideoCodecNotFound:
        return QStringLiteral("Nebyla nalezena služba potřebná pro přehrání");
    case QtAV::AVError::FormatError:
        return QStringLiteral("\"%1\" má nepodporovaný formát").arg(playerFile());
    case QtAV::AVError::AccessDenied:
        return QStringLiteral("\"%1\" nelze přehrát kvůli nedostatečným přístupovým právům").arg(playerFile());
    case QtAV::AVError::NoError:
        break;
    }
    // Reached by each error code without a text of its own, which is then shown as its number.
    return QStringLiteral("Chyba %1").arg(int(lastError.error()));
}

// paint relies on this being true without a player: paintBar uses the player unchecked. A stored
// error keeps the veil up whatever the media status, until lastError is reset.
bool VideoItem2QtAV::showsVeil() const
{
    if (lastError.error() != QtAV::AVError::NoError || !player)
        return true;
    const QtAV::MediaStatus status = player->mediaStatus();
    return status == QtAV::NoMedia || status == QtAV::LoadingMedia;
}

bool VideoItem2QtAV::isMediaLoading() const
{
    return lastError.error() == QtAV::AVError::NoError && player
           && player->mediaStatus() == QtAV::LoadingMedia;
}

// A failure reads as the error text, the player's own message on a new line if it has one, and a
// last line with the trace of the sources. With no media and no error the veil stays dark without
// text.
QString VideoItem2QtAV::veilText() const
{
    if (lastError.error() != QtAV::AVError::NoError) {
        QString text = errorText();
        const QString own = lastError.string();
        if (!own.isEmpty())
            text += QLatin1Char('\n') + own;
        return text + QStringLiteral("\nDecode: ") + sourceTrace;
    }
    if (player && player->mediaStatus() == QtAV::LoadingMedia)
        return QStringLiteral("Načítá se...");
    return QString();
}

void VideoItem2QtAV::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (showsVeil()) {
        paintVeil(painter);
        return;
    }
    GraphicsItemRenderer::paint(painter, option, widget);
    if (!controlsReady)
        return;
    paintBar(painter);
}

void VideoItem2QtAV::paintVeil(QPainter *painter)
{
    const QTransform t = painter->transform();
    // The lengths of the transformed axes give the size on the device even when the item is
    // turned: at zoom 2 a width of 400 becomes 800, and a quarter turn at zoom 1 leaves it 400.
    const int w = qRound(width * std::hypot(t.m11(), t.m12()));
    const int h = qRound(height * std::hypot(t.m21(), t.m22()));
    if (w < 1 || h < 1)
        return;
    painter->save();
    // In device pixels: the text keeps its size whatever the zoom or turn.
    const QPointF origin = t.map(QPointF(0.0, 0.0));
    painter->setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 63));
    const QRect area(0, 0, w, h);
    painter->drawRect(area);
    const QString text = veilText();
    if (!text.isEmpty())
        drawWrappedText(painter, area, text, Qt::AlignHCenter | Qt::AlignVCenter, 50, 0.95);
    painter->restore();
}

void VideoItem2QtAV::paintBar(QPainter *painter)
{
    const int h = qRound(uiHeight);
    const int W = width;
    const int H = height;
    // An empty rectangle contains no point, so with the bar gone each click counts as one on the
    // picture.
    if (h < 1) {
        barRect = QRect(QPoint(0, 0), QPoint(-1, -1));
        return;
    }
    painter->save();
    // A QRect made of two points includes both corners, hence the -1: a height of 360 and a full
    // bar give rows 296 to 359, which are 64.
    barRect = QRect(QPoint(0, H - h), QPoint(W - 1, H - 1));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(150, 150, 150));
    painter->setOpacity(0.8);
    painter->drawRect(barRect);
    painter->setOpacity(1.0);

    const bool playing = player->state() == QtAV::AVPlayer::PlayingState;
    painter->drawPixmap(QRect(0, H - h, barHeight, h), playing ? *pauseIcon : *playIcon);
    if (fullScreenIcon)
        painter->drawPixmap(QRect(W - barHeight, H - h, barHeight, h), *fullScreenIcon);

    painter->setRenderHint(QPainter::Antialiasing, true);
    const int E = seekEnd();
    const int P = E - 383;
    const qint64 D = player->duration();
    if (P > 0 && D > 0) {
        const double y = (H - h) + uiHeight / 2.0;
        // The pen is half as thick as the bar, so the round caps reach 16 pixels beyond the track
        // at full height, the same distance that trackSlack lets a click miss by.
        QPen pen(QColor(Qt::gray), uiHeight / 2.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawLine(QPointF(trackStart, y), QPointF(E - 95, y));
        const qint64 T = player->position();
        if (T >= 0) {
            const double x = trackStart + trackOffset(T, P, D);
            pen.setColor(Qt::black);
            painter->setPen(pen);
            // At position 0 the line has no length; a point drawn with the round pen gives the dot
            // instead.
            if (x == trackStart)
                painter->drawPoint(QPointF(trackStart, y));
            else
                painter->drawLine(QPointF(trackStart, y), QPointF(x, y));
        }
        // Chapter marks come last so that the played part does not cover them.
        pen.setColor(Qt::red);
        painter->setPen(pen);
        for (const VideoChapter &chapter : chapterReader.chapters)
            if (chapter.startMs >= 0)
                painter->drawPoint(QPointF(trackStart + trackOffset(chapter.startMs, P, D), y));
    }

    // The wedge's tip lies at H - h + 2 and its base at H - 2, so below four rows the tip would
    // fall under the base.
    if (barRect.bottom() - barRect.top() >= 3) {
        QPolygon wedge;
        wedge << QPoint(wedgeLeft, H - 2) << QPoint(wedgeRight, H - 2) << QPoint(wedgeRight, H - h + 2);
        // The volume may have been changed through another video; this player takes it over
        // whenever its bar is painted.
        player->audio()->setVolume(videoVolume());
        const int n = int(100 * videoVolume());
        painter->setPen(Qt::NoPen);
        if (n < 100) {
            painter->setBrush(QColor(Qt::gray));
            painter->drawPolygon(wedge);
        }
        // The inverse of setVolumeAt: volume 0.5 gives n = 50 and k = 91, so the black part is
        // clipped at x = 164, the very column whose click sets 0.5. The clip lasts until the
        // restore below.
        const int k = n >= 1 ? qRound(n * 182 / 100.0) : 0;
        if (k >= 1) {
            painter->setClipRect(QRect(QPoint(64, H - h), QPoint(wedgeLeft - 1 + k, H - 1)));
            painter->setBrush(Qt::black);
            painter->drawPolygon(wedge);
        }
    }
    painter->restore();
}

} // namespace vq
