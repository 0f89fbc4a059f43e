// The video item's mouse: the bar's button, wedge, track and full-screen
// button, the chapter tool tips, and showing and hiding the bar.
#include "items/VideoItem2QtAV.h"

#include "player/media/VideoFullscreenQtAV.h"
#include "player/qtav/AudioOutput.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QToolTip>

#include <cmath>
#include <cstdlib>

namespace vq {

namespace {

// Rounds to the nearest pixel instead of cutting off, so that press and hover compare the same
// whole coordinates with the inclusive bounds of barRect.
QPoint rounded(const QPointF &p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

} // namespace

// The volume is the count of pixels from the wedge's left edge over its 182 columns: x = 255 gives
// 182/182 = 1.0, x = 164 gives 0.5, and 73 or less gives silence. The shared volume takes the
// value read back from the audio output, not the computed one.
void VideoItem2QtAV::setVolumeAt(int x)
{
    const double v = x > wedgeLeft - 1 ? double(x - (wedgeLeft - 1)) / 182.0 : 0.0;
    player->audio()->setVolume(v);
    setVideoVolume(player->audio()->volume());
    update();
}

// Marks are cut to whole pixels before the comparison. With a track of 600 and a video of 60000
// ms, a chapter at 30000 ms lies at 300 and answers to offsets 269 to 331. Where two marks are in
// reach the earlier list entry wins, even if the other is nearer.
int VideoItem2QtAV::chapterNear(int offset) const
{
    const int P = trackLength();
    const qint64 D = player ? player->duration() : 0;
    if (P <= 0 || D <= 0)
        return -1;
    const QList<VideoChapter> &list = chapterReader.chapters;
    for (int i = 0; i < list.size(); ++i) {
        const double m = std::trunc(trackOffset(list.at(i).startMs, P, D));
        if (std::abs(offset - m) <= chapterReach)
            return i;
    }
    return -1;
}

// The ends are settled before the chapters, so a chapter near the start cannot capture a click
// left of the track. On an item 1000 wide with the full-screen button the track is 616 long: x =
// 272 to 288 gives 0, x = 904 to 920 gives the duration, and x = 596 gives the middle unless a
// chapter mark is in reach.
qint64 VideoItem2QtAV::seekTargetAt(int x) const
{
    if (!player)
        return -1;
    const int d = x - trackStart;
    const int P = trackLength();
    const qint64 D = player->duration();
    if (d <= 0)
        return d >= -trackSlack ? 0 : -1;
    if (d >= P)
        return d <= P + trackSlack ? D : -1;
    const int chapter = chapterNear(d);
    if (chapter >= 0)
        return chapterReader.chapters.at(chapter).startMs;
    return qRound64(double(d) * double(D) / double(P));
}

void VideoItem2QtAV::seekAt(int x)
{
    const qint64 target = seekTargetAt(x);
    if (target >= 0)
        player->setPosition(target);
}

void VideoItem2QtAV::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    notePressSelection();
    GraphicsItemRenderer::mousePressEvent(event);
    if (itemMousePress(event)) {
        // A press handed on as an activation runs the row's script when it
        // ends as a click.
        if (!script.isEmpty())
            clickKind = 2;
    }
    // Mode 0 is a press that drags neither volume nor position: moves then show the bar but do not
    // restart the hide timer. It is set before the button test, so a press of another button holds
    // the bar as well.
    dragMode = 0;
    hideTimer.stop();
    if (event->button() != Qt::LeftButton || !player)
        return;
    event->accept();
    const QPoint p = rounded(event->pos());
    if (barRect.contains(p)) {
        const int x = p.x();
        // The first 64 pixels are the play button. They match none of the cases below and fall
        // through to the play and pause code, as a click on the picture does.
        if (x > barRect.left() + 63) {
            if (hasFullScreenButton() && x >= width - barHeight && x <= width - 1) {
                playFullScreen();
                return;
            }
            // The volume area begins ten pixels left of the wedge, so that a press at 64 to 73 can
            // mute.
            if (x >= 64 && x <= 255) {
                dragMode = 1;
                setVolumeAt(x);
                return;
            }
            if (x >= 256 && x <= seekEnd() - 64) {
                dragMode = 2;
                seekAt(x);
                return;
            }
        }
    }
    // A paused video still counts as playing here, so pausing and resuming are told apart inside
    // this branch; play() is only for a video that is not running.
    if (player->isPlaying()) {
        if (!player->isPaused()) {
            player->pause(true);
            return;
        }
        if (!hasFullScreenButton())
            showFullScreenNow();
        player->pause(false);
        return;
    }
    player->play();
    if (!hasFullScreenButton())
        fullScreenOnPlay = true;
}

void VideoItem2QtAV::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (itemMouseMove(event))
        followMouse(event);
    if (!player || !player->isLoaded())
        return;
    setUiVisible(true);
    switch (dragMode) {
    case -1:
        hideTimer.start();
        break;
    case 1:
        setVolumeAt(qRound(event->pos().x()));
        break;
    case 2:
        seekAt(qRound(event->pos().x()));
        break;
    default:
        break;
    }
}

void VideoItem2QtAV::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsItemRenderer::mouseReleaseEvent(event);
    itemMouseRelease(event);
    if (!player || !player->isLoaded())
        return;
    dragMode = -1;
    hideTimer.start();
}

// The first click of the pair has already gone through mousePressEvent and may have paused the
// video; pause(false) undoes that before full screen opens.
void VideoItem2QtAV::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() != QEvent::GraphicsSceneMouseDoubleClick || event->button() != Qt::LeftButton
        || !player) {
        event->accept();
        return;
    }
    event->accept();
    player->pause(false);
    playFullScreen();
}

void VideoItem2QtAV::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsItemRenderer::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void VideoItem2QtAV::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsItemRenderer::hoverLeaveEvent(event);
    itemHoverLeave();
}

void VideoItem2QtAV::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsItemRenderer::hoverMoveEvent(event);
    itemHoverEnter(event->pos());
    if (!player || !player->isLoaded())
        return;
    setUiVisible(true);
    hideTimer.start();
    QString tip;
    const QPoint p = rounded(event->pos());
    const int P = trackLength();
    // The tested range starts 32 pixels left of the track, so a chapter at time 0 shows its title
    // from x = 257 on.
    if (p.x() >= 256 && p.x() <= seekEnd() - 64 && p.y() >= barRect.top() && p.y() <= barRect.bottom()
        && p.x() - trackStart < P) {
        const int chapter = chapterNear(p.x() - trackStart);
        if (chapter >= 0)
            tip = chapterReader.chapters.at(chapter).title;
    }
    // Comparing first avoids showing the same tip again on each move; an empty tip hides the one
    // on screen.
    if (QToolTip::text() != tip)
        QToolTip::showText(event->screenPos(), tip, widget());
}

} // namespace vq
