/*
 * Plays a video inside the page, with the item itself as the player's renderer and a full-screen
 * window that can take over the picture. The constructor decides where the file lies, connects a
 * new player and loads the source; catchStopper attaches the item once loading is done. State and
 * status changes reach slot_update, which repaints and completes a waiting full-screen request.
 * releasePlayer clears the player pointer, so the methods that player signals call test it first.
 * The volume is one value for all videos.
 */
#include "items/VideoItem2QtAV.h"

#include "app/InstallOptions.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "player/qtav/AudioOutput.h"
#include "player/qtav/WidgetRenderer.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMetaObject>

namespace vq {

namespace {

double &sharedVolume()
{
    // Made on first use and kept until the program ends, so a volume set for one video also holds
    // for those loaded later.
    static double volume = 0.5;
    return volume;
}

constexpr int slideMs = 250;
constexpr int hideAfterMs = 3000;

} // namespace

int qtAvBufferSamples()
{
    // Read once per run; a later change of the option is not seen until the program starts again.
    static const int samples = readQtAvBufferSamples();
    return samples;
}

double videoVolume()
{
    return sharedVolume();
}

void setVideoVolume(double volume)
{
    sharedVolume() = volume;
}

void VideoItem2QtAV::setSharedVolume(double volume)
{
    setVideoVolume(volume);
}

VideoItem2QtAV::VideoItem2QtAV(QGraphicsView *view_, const FileItem &row, int home_)
    : QtAV::GraphicsItemRenderer(nullptr), GraphicsFileItem(view_, row, this, this, true),
      animation(this, "uiHeight")
{
    // The first rule that fits decides: a home row asks whether its file is in home, then the
    // caller's home_ counts unless negative, then a source with "://" is taken as not home. Only
    // the remaining case looks for the file.
    if (row.home) {
        homeFlag = NetUtils::isHomeRowFileInHome(row.src);
    } else if (home_ >= 0) {
        homeFlag = home_ != 0;
    } else if (row.src.contains(QLatin1String("://"))) {
        homeFlag = false;
    } else {
        QString relative = row.src;
        homeFlag = NetUtils::isFileMissing(relative, row.createdBy);
    }
    setFlag(QGraphicsItem::ItemIsSelectable, !row.locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setZValue(row.layer);
    setAcceptHoverEvents(true);
    limitPosition = true;
    makeIcons();

    // The bar grows in once.
    animation.setDuration(slideMs);
    animation.setStartValue(0.0);
    animation.setEndValue(qreal(barHeight));
    animation.setDirection(QAbstractAnimation::Forward);
    animation.start();
    // Single shot: the timer hides the bar once and has to be started again for the next time.
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(hideAfterMs);

    // Has to come before the load below, which depends on sources being filled.
    resolveSources();

    player = new QtAV::AVPlayer;
    // Zero or less leaves the player's own buffer size in force.
    if (qtAvBufferSamples() > 0)
        player->audio()->setBufferSamples(qtAvBufferSamples());
    // Connected before load, so that signals raised while loading are not missed.
    connect(player, &QtAV::AVPlayer::error, this, &VideoItem2QtAV::handleError);
    connect(player, &QtAV::AVPlayer::bufferProgressChanged, this, &VideoItem2QtAV::slot_bufferChanged);
    connect(player, &QtAV::AVPlayer::loaded, this, &VideoItem2QtAV::catchStopper);
    connect(&hideTimer, &QTimer::timeout, this, &VideoItem2QtAV::slot_uiHideTimeout);
    connect(this, &VideoItem2QtAV::uiHeightChanged, this, &VideoItem2QtAV::slot_update);
    connect(player, &QtAV::AVPlayer::mediaStatusChanged, this, &VideoItem2QtAV::slot_update);
    connect(player, &QtAV::AVPlayer::stateChanged, this, &VideoItem2QtAV::slot_update);

    // Stays false until catchStopper runs after a successful load.
    controlsReady = false;
    if (!sources.isEmpty())
        player->load(source(), true);
    else // A source that names nothing the item may play (see resolveSources).
        lastError = QtAV::AVError(QtAV::AVError::ResourceError);
    chapterReader.load(chapterFiles);

    setPos(row.left, row.top);
    resizeRenderer(row.width, row.height);
}

VideoItem2QtAV::~VideoItem2QtAV()
{
    // The timer and the animation stop first, so neither calls into an item that is being taken
    // apart. The full-screen window goes while the player still exists, and the item is detached
    // before releasePlayer because a playing player can outlive it.
    hideTimer.stop();
    animation.stop();
    // The dialog hands the picture back to the item as it goes.
    delete fullScreen;
    fullScreen = nullptr;
    detachFromPlayer();
    releasePlayer();
    // The menu goes once the events already posted to it are through: a
    // menu made but never run still has its polish request waiting, and a
    // widget deleted with one pending was seen to leave the request behind
    // for the next event loop.
    if (contextMenu)
        contextMenu->deleteLater();
}

void VideoItem2QtAV::releasePlayer()
{
    QtAV::AVPlayer *going = player;
    // Cleared before anything else, so code reached during the release finds no player.
    player = nullptr;
    if (!going)
        return;
    // Ends the player's signals to this item, which may be gone by the time the player stops.
    going->disconnect(this);
    if (going->state() == QtAV::AVPlayer::StoppedState) {
        delete going;
        return;
    }
    // A playing player goes once it has stopped (stop() always reports it).
    connect(going, &QtAV::AVPlayer::stopped, going, &QObject::deleteLater);
    going->stop();
}

QString VideoItem2QtAV::source() const
{
    if (sources.isEmpty())
        return QString();
    const QUrl &first = sources.constFirst();
    // A local file is given as a plain path instead of a file: address.
    return first.isLocalFile() ? first.toLocalFile() : first.toString();
}

void VideoItem2QtAV::slot_play(int start, int stop)
{
    if (!player)
        return;
    // A player that is not stopped is told to stop, and the same call is queued again until the
    // stopped state is reached; only then are the positions set.
    if (player->state() != QtAV::AVPlayer::StoppedState) {
        player->stop();
        QMetaObject::invokeMethod(this, "slot_play", Qt::QueuedConnection, Q_ARG(int, start), Q_ARG(int, stop));
        return;
    }
    const QList<VideoChapter> list = chapterReader.chapters;
    // start and stop are chapter indexes. With chapters at 0, 60000 and 150000 ms, start 1 and
    // stop 2 play from 60000 to 150000; start 2 and stop 1 set only the start. A start outside the
    // list, such as -1, sets neither.
    if (start >= 0 && start < list.size()) {
        const int from = list.at(start).startMs;
        player->setStartPosition(from);
        if (stop >= 0 && stop < list.size() && from < list.at(stop).startMs)
            player->setStopPosition(list.at(stop).startMs);
    }
    player->play();
}

void VideoItem2QtAV::slot_update()
{
    if (!player)
        return;
    dropFailedCandidates();
    // Tested again because the player can be gone after the candidates are dropped.
    if (!player)
        return;
    update();
    if (fullScreenOnPlay && player->isPlaying()) {
        // Cleared before the call, so that a state change during the handover does not start it a
        // second time.
        fullScreenOnPlay = false;
        playFullScreen();
    }
}

void VideoItem2QtAV::slot_updateOverstrike() { updateOverstrike(); }
void VideoItem2QtAV::shiftFront() { layerUp(); }
void VideoItem2QtAV::shiftBack() { layerDown(); }
void VideoItem2QtAV::toBack() { layerToBack(); }
void VideoItem2QtAV::toMiddle() { layerToMiddle(); }
void VideoItem2QtAV::toFront() { layerToFront(); }
void VideoItem2QtAV::lockAnonymous() { lockItem(); }
void VideoItem2QtAV::unlockAnonymous() { unlockItem(); }

void VideoItem2QtAV::slot_uiHideTimeout()
{
    setUiVisible(false);
}

void VideoItem2QtAV::slot_setSize()
{
    resizeRenderer(width, height);
}

void VideoItem2QtAV::handleError(const QtAV::AVError &e)
{
    if (!player)
        return;
    // NoError clears the stored error, while a real error is kept only when the media is invalid.
    // A kept error makes playFullScreen refuse.
    if (e.error() == QtAV::AVError::NoError || player->mediaStatus() == QtAV::InvalidMedia)
        lastError = e;
    update();
}

void VideoItem2QtAV::catchStopper()
{
    if (!player)
        return;
    // The shared volume is applied at each load, since a new player does not know it.
    player->audio()->setVolume(videoVolume());
    player->setRenderer(this);
    controlsReady = true;
    update();
}

void VideoItem2QtAV::slot_bufferChanged(qreal progress)
{
    // Readings near the start and at the end of buffering are left out, and a speed of 0 does not
    // replace the last useful one.
    if (!player || progress <= 0.1 || progress >= 1.0)
        return;
    if (player->bufferSpeed() != 0.0 && MainWindow::exists())
        MainWindow::instance()->lastBufferSpeed = player->bufferSpeed();
}

void VideoItem2QtAV::editProp()
{
    // Read afresh, so the dialog starts from the stored row and not from the item's fields.
    FileItem row = VarnelFile::getItem(id);
    editVideoProp(row, this);
}

void VideoItem2QtAV::playFullScreen()
{
    if (!player || lastError.error() != QtAV::AVError::NoError)
        return;
    // A playing video is handed over at once. One that is not playing and has no window yet is
    // started first, and slot_update finishes the job when it plays. With a window already made,
    // the picture moves there without starting playback.
    if (player->isPlaying()) {
        if (!fullScreen)
            fullScreen = new VideoFullscreenQtAV(this);
        handOver();
    } else if (!fullScreen) {
        // Set first: the player may say that it plays before play() returns.
        fullScreenOnPlay = true;
        player->play();
    } else {
        handOver();
    }
}

void VideoItem2QtAV::showFullScreenNow()
{
    if (!fullScreen)
        fullScreen = new VideoFullscreenQtAV(this);
    handOver();
}

void VideoItem2QtAV::handOver()
{
    // Needs both player and fullScreen. The item is removed as renderer first, so that frames go
    // only to the window.
    player->clearVideoRenderers();
    player->setRenderer(fullScreen->videoRenderer());
    fullScreen->show();
    // Escape must reach it also where no window manager activates it.
    fullScreen->raise();
    fullScreen->activateWindow();
}

void VideoItem2QtAV::setSize(int w, int h)
{
    // Negative sizes become 0, and the item and the renderer receive the same values.
    width = qMax(0, w);
    height = qMax(0, h);
    GraphicsItemRenderer::resizeRenderer(width, height);
    update();
}

void VideoItem2QtAV::resizeRenderer(int w, int h)
{
    setSize(w, h);
}

void VideoItem2QtAV::updateToolTip()
{
    setToolTip(name);
}

QVariant VideoItem2QtAV::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The item's own handling comes first, and the value it returns is what the renderer's base
    // class sees.
    return GraphicsItemRenderer::itemChange(change, handleItemChange(change, value, 0.0, 0.0));
}

void VideoItem2QtAV::applyProp(const FileItem &row, bool save)
{
    // applyRecord gets a copy it may change; the caller's row stays as it is.
    FileItem copy = row;
    applyRecord(copy, this, save);
}

} // namespace vq

#include "moc_VideoItem2QtAV.cpp"
