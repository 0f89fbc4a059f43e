/*
 * Shows a player's video over the whole screen and runs the control bar, both for this dialog and
 * for the stand-alone window derived from it. An animation drives the bar's height: a new height
 * goes through setUiHeight and uiHeightChanged to slot_uiHeightChanged, which places the panel.
 * Mouse positions are turned into bar areas and from there into pause, volume, seek or close.
 * Press, move and release share dragMode: -1 between presses, 0 for a press that drags nothing, 1
 * for volume, 2 for seeking. Closing hands the picture back through returnRenderer before accept,
 * and the destructor does so if the player still draws here.
 */
#include "player/media/VideoFullscreenQtAV.h"

#include "items/VideoItem2QtAV.h"
#include "player/media/VideoControlPanelQtAV.h"
#include "player/media/VideoPlayerQtAV.h"
#include "player/qtav/AudioOutput.h"
#include "player/qtav/WidgetRenderer.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace vq {

namespace {

constexpr int slideMs = 250;
constexpr int hideAfterMs = 3000;
constexpr int positionPollMs = 40;
// How near a click must come to a chapter mark to land on its start.
constexpr int chapterSnap = 31;
// How far beyond either end of the track a click still counts.
constexpr int trackEndSlack = 16;

} // namespace

// Leaves player, renderer and panel null. The derived class creates the first two before it calls
// setUpControls, which uses the renderer at once and connects only to a player that exists.
VideoFullscreenQtAV::VideoFullscreenQtAV(QWidget *parent)
    : QDialog(parent), uiAnimation(this, "uiHeight")
{
}

VideoFullscreenQtAV::VideoFullscreenQtAV(VideoItem2QtAV *item_)
    : QDialog(nullptr), item(item_), player(item_->avPlayer()), uiAnimation(this, "uiHeight")
{
    setUpFullScreen();
}

VideoFullscreenQtAV::VideoFullscreenQtAV(VideoPlayerQtAV *standalone)
    : QDialog(nullptr), standalonePlayer(standalone), player(standalone->avPlayer()),
      uiAnimation(this, "uiHeight"), forStandalone(true)
{
    setUpFullScreen();
}

VideoFullscreenQtAV::~VideoFullscreenQtAV()
{
    // The picture never stays with a renderer that goes.
    if (player && player->renderer() == renderer)
        returnRenderer();
}

void VideoFullscreenQtAV::setUpFullScreen()
{
    renderer = new QtAV::WidgetRenderer(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(renderer);
    if (player)
        player->setSeekType(QtAV::AccurateSeek);
    setUpControls(64);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    const QRect desktop = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect();
    // The whole screen also where no window manager acts on the state.
    setGeometry(desktop);
    setWindowState(Qt::WindowFullScreen);
    renderer->resize(desktop.size());
}

void VideoFullscreenQtAV::setUpControls(int height)
{
    // The mouse over the picture is the window's.
    renderer->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel = new VideoControlPanelQtAV(this);
    panel->hide();
    uiAnimation.setDuration(slideMs);
    uiAnimation.setStartValue(0.0);
    uiAnimation.setEndValue(qreal(height));
    uiAnimation.start();
    uiHideTimer.setSingleShot(true);
    uiHideTimer.setInterval(hideAfterMs);
    connect(&uiHideTimer, &QTimer::timeout, this, &VideoFullscreenQtAV::slot_uiHideTimeout);
    connect(&positionTimer, &QTimer::timeout, this, &VideoFullscreenQtAV::slot_positionChanged);
    connect(this, &VideoFullscreenQtAV::uiHeightChanged, this, &VideoFullscreenQtAV::slot_uiHeightChanged);
    if (player) {
        connect(player, &QtAV::AVPlayer::positionChanged, this, &VideoFullscreenQtAV::slot_positionChanged);
        // The slot is virtual: the stand-alone window overrides it with an empty one and so stays
        // open when the video stops.
        connect(player, &QtAV::AVPlayer::stateChanged, this, &VideoFullscreenQtAV::slot_stateChanged);
    }
    // Without tracking, moves would arrive only while a button is held, and a mere move would not
    // bring the bar in.
    setMouseTracking(true);
    positionTimer.start(positionPollMs);
}

void VideoFullscreenQtAV::setUiHeight(qreal height)
{
    if (height == uiHeight)
        return;
    uiHeight = height;
    emit uiHeightChanged(height);
}

int VideoFullscreenQtAV::barHeight() const
{
    return uiAnimation.endValue().toInt();
}

QList<VideoChapter> VideoFullscreenQtAV::chapters() const
{
    return item ? item->chapters() : QList<VideoChapter>();
}

// For a bar 1920 wide: play is 0 to 63, volume 64 to 255, seek 256 to 1855, the right button 1856
// to 1919. The touch layout has no right button, so there seeking runs on to 1919.
VideoFullscreenQtAV::Area VideoFullscreenQtAV::areaAt(int x, int w)
{
    const bool touch = VideoControlPanelQtAV::isTouchLayout();
    if (x < 0 || x >= w)
        return NoArea;
    if (x <= 63)
        return PlayArea;
    if (x <= 255)
        return VolumeArea;
    if (!touch && x >= w - 64)
        return RightButton;
    return SeekArea;
}

// The track leaves 32 pixels free at both ends of the seek area. With w = 1920 that area is 1600
// wide, so the track is 1536 long; in the touch layout it is 1600. A bar of 384 pixels or less
// (320 for touch) gives zero or a negative length.
int VideoFullscreenQtAV::trackLength(int w)
{
    const int seekEnd = VideoControlPanelQtAV::isTouchLayout() ? w - 1 : w - 65;
    return (seekEnd - 256 + 1) - 64;
}

void VideoFullscreenQtAV::setUiVisible(bool show)
{
    const bool running = uiAnimation.state() == QAbstractAnimation::Running;
    // 0.5 is where qRound in slot_uiHeightChanged starts to give 1, so this agrees with the panel
    // being visible.
    const bool shown = running ? uiAnimation.direction() == QAbstractAnimation::Forward : uiHeight >= 0.5;
    // A request made during a slide is dropped, not queued; a later mouse move or timeout has to
    // ask again.
    if (shown == show || running)
        return;
    uiAnimation.setDirection(show ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    uiAnimation.start();
}

void VideoFullscreenQtAV::returnRenderer()
{
    if (!player)
        return;
    if (forStandalone) {
        if (standalonePlayer)
            player->setRenderer(standalonePlayer->videoRenderer());
    } else if (item) {
        player->setRenderer(item);
    }
}

void VideoFullscreenQtAV::slot_stateChanged(QtAV::AVPlayer::State state)
{
    if (state != QtAV::AVPlayer::StoppedState)
        return;
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
    returnRenderer();
    accept();
}

void VideoFullscreenQtAV::slot_positionChanged()
{
    // Counts calls from the player's signal and from the 40 ms timer alike. While the video is
    // paused its position stays the same, so the bar is not repainted once setPaintedPosition has
    // recorded it.
    ++positionCheckCount;
    if (panel->isVisible() && player && player->position() != lastPaintedPosition)
        panel->update();
}

void VideoFullscreenQtAV::slot_uiHeightChanged(double height)
{
    const int a = qRound(height);
    if (a == 0) {
        panel->hide();
        return;
    }
    // The panel is placed in screen coordinates, which pressOnBar relies on when it compares with
    // globalPos. On a screen 1080 high at y 0, a height of 32 puts the bar at y 1048, the full 64
    // at 1016.
    const QRect g = geometry();
    panel->move(g.x(), g.y() + g.height() - a);
    panel->resize(g.width(), a);
    panel->show();
}

void VideoFullscreenQtAV::slot_uiHideTimeout()
{
    setUiVisible(false);
}

bool VideoFullscreenQtAV::event(QEvent *e)
{
    // Taken before QDialog::event, whose own Escape handling would reject the dialog without
    // calling returnRenderer. VideoPlayerQtAV::event goes straight to QDialog::event, so there
    // Escape does end in reject.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        if (VideoControlPanelQtAV::isTouchLayout() && player && !player->isPaused())
            player->pause(true);
        setUiVisible(false);
        returnRenderer();
        accept();
        return true;
    }
    const bool handled = QDialog::event(e);
    // While it is the active window every mouse and key event comes here,
    // also over the bar.
    if (e->type() == QEvent::WindowActivate) {
        grabMouse();
        grabKeyboard();
    } else if (e->type() == QEvent::WindowDeactivate) {
        releaseMouse();
        releaseKeyboard();
    }
    return handled;
}

bool VideoFullscreenQtAV::pressOnBar(QMouseEvent *event, int *x, int *w)
{
    QWidget::mousePressEvent(event);
    dragMode = 0;
    uiHideTimer.stop();
    if (event->button() != Qt::LeftButton)
        return false;
    event->accept();
    const QPoint at = event->globalPos();
    // A hidden panel keeps its last geometry, so its visibility must be tested too. When false is
    // returned, x and w stay unwritten.
    if (!panel->isVisible() || !panel->geometry().contains(at)) {
        setUiVisible(true);
        uiHideTimer.start();
        return false;
    }
    *x = at.x() - panel->geometry().x();
    *w = panel->width();
    return true;
}

void VideoFullscreenQtAV::mousePressEvent(QMouseEvent *event)
{
    int x = 0;
    int w = 0;
    if (!pressOnBar(event, &x, &w) || !player)
        return;
    switch (areaAt(x, w)) {
    case PlayArea:
        if (player->isPaused()) {
            player->pause(false);
        } else {
            // Back to the page, paused.
            player->pause(true);
            returnRenderer();
            uiHideTimer.stop();
            setUiVisible(false);
            accept();
        }
        break;
    case RightButton:
        // Unlike the play area, this closes without pausing, so the video plays on where it came
        // from.
        setUiVisible(false);
        returnRenderer();
        accept();
        break;
    case VolumeArea:
        dragMode = 1;
        setVolumeFrom(event->globalPos().x());
        break;
    case SeekArea:
        dragMode = 2;
        seekFrom(event->globalPos().x());
        break;
    case NoArea:
        break;
    }
}

void VideoFullscreenQtAV::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    setUiVisible(true);
    // Moves between presses restart the three seconds. A press on the bar stops the timer until
    // the release, so the bar cannot slide away during a drag.
    if (dragMode < 0) {
        uiHideTimer.start();
        updateChapterToolTip(event->globalPos());
    } else if (dragMode == 1) {
        setVolumeFrom(event->globalPos().x());
    } else if (dragMode == 2) {
        seekFrom(event->globalPos().x());
    }
}

void VideoFullscreenQtAV::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    dragMode = -1;
    uiHideTimer.start();
}

void VideoFullscreenQtAV::mouseDoubleClickEvent(QMouseEvent *)
{
    uiHideTimer.stop();
    if (VideoControlPanelQtAV::isTouchLayout())
        return;
    setUiVisible(false);
    returnRenderer();
    accept();
}

void VideoFullscreenQtAV::setVolumeFrom(int screenX)
{
    if (!player)
        return;
    // Pixel 73 of the bar is silence, 164 gives 91 / 182 = 0.5 and 255, the last of the volume
    // area, gives 1.0. A drag further left stays at 0.
    const int offset = screenX - (panel->geometry().x() + 73);
    const double volume = offset > 0 ? offset / 182.0 : 0.0;
    player->audio()->setVolume(volume);
    setVideoVolume(volume);
    panel->update();
}

int VideoFullscreenQtAV::chapterNear(int offset, int length, qint64 duration) const
{
    if (duration <= 0)
        return -1;
    const QList<VideoChapter> list = chapters();
    for (int i = 0; i < list.size(); ++i) {
        // With a track of 1536 pixels and a video of 600000 ms, a chapter at 60000 ms has its mark
        // at 153, so offsets 122 to 184 hit it. Where marks lie close together the earlier one in
        // the list wins, even if a later one is nearer.
        const int mark = int(double(length) / double(duration) * list.at(i).startMs);
        if (qAbs(offset - mark) <= chapterSnap)
            return i;
    }
    return -1;
}

void VideoFullscreenQtAV::seekFrom(int screenX)
{
    if (!player)
        return;
    const qint64 duration = player->duration();
    const int length = trackLength(panel->width());
    const int offset = screenX - (panel->geometry().x() + trackStart);
    qint64 position;
    // Up to 16 pixels before the track still mean the start; further out the call is ignored and
    // the position stays.
    if (offset <= 0) {
        if (offset < -trackEndSlack)
            return;
        position = 0;
    } else if (offset < length) {
        // A near mark wins over the exact place. Without one, offset 768 of 1536 in a video of
        // 600000 ms seeks to 300000. The length cannot be zero here, as it is greater than a
        // positive offset.
        const int near = chapterNear(offset, length, duration);
        position = near >= 0 ? chapters().at(near).startMs
                             : qint64(std::llround(double(offset) * double(duration) / double(length)));
    } else {
        if (offset > length + trackEndSlack)
            return;
        position = duration;
    }
    player->setPosition(position);
    panel->update();
}

void VideoFullscreenQtAV::updateChapterToolTip(const QPoint &screenPos)
{
    QString text;
    const QRect bar = panel->geometry();
    const qint64 duration = player ? player->duration() : 0;
    if (panel->isVisible() && bar.contains(screenPos)
        && areaAt(screenPos.x() - bar.x(), bar.width()) == SeekArea && duration > 0) {
        const int length = trackLength(bar.width());
        const int offset = screenPos.x() - (bar.x() + trackStart);
        if (offset < length) {
            const int near = chapterNear(offset, length, duration);
            if (near >= 0)
                text = chapters().at(near).title;
        }
    }
    // A tip that is already up with this text is left where it first appeared instead of following
    // the mouse.
    if (text == QToolTip::text())
        return;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(screenPos, text, item ? item->rendererWidget() : nullptr);
}

} // namespace vq

#include "moc_VideoFullscreenQtAV.cpp"
