#include "items/VideoItem2QtAV.h"

#include "app/InstallOptions.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "player/qtav/AudioOutput.h"
#include "player/qtav/WidgetRenderer.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>

namespace vq {

namespace {

double &sharedVolume()
{
    static double volume = 0.5;
    return volume;
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The chapter file beside a video: everything from the last "." on becomes
// ".vtt".
QUrl chapterFileOf(const QUrl &video)
{
    QString path = video.path();
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    path = (dot > slash ? path.left(dot) : path) + QStringLiteral(".vtt");
    QUrl url = video;
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

} // namespace

int qtAvBufferSamples()
{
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

VideoItem2QtAV::VideoItem2QtAV(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileItemGI(view_, row), homeHint(homeHint_)
{
    resolveSource();
    player = new QtAV::AVPlayer;
    if (qtAvBufferSamples() > 0)
        player->audio()->setBufferSamples(qtAvBufferSamples());
    connect(player, &QtAV::AVPlayer::loaded, this, &VideoItem2QtAV::catchStopper);
    connect(player, &QtAV::AVPlayer::mediaStatusChanged, this, &VideoItem2QtAV::slot_update);
    connect(player, &QtAV::AVPlayer::stateChanged, this, &VideoItem2QtAV::slot_update);
    if (!sourceUrl.isEmpty())
        player->load(source(), true);
    if (!sourceUrl.isEmpty())
        chapterReader.load({chapterFileOf(sourceUrl)});
    resizeRenderer(row.width, row.height);
}

VideoItem2QtAV::~VideoItem2QtAV()
{
    delete fullScreen;
    detachFromPlayer();
    delete player;
}

void VideoItem2QtAV::resolveSource()
{
    if (home) {
        homeFlag = true;
    } else if (homeHint >= 0) {
        homeFlag = homeHint != 0;
    } else if (src.contains(QLatin1String("://"))) {
        homeFlag = false;
    } else {
        QString relative = src;
        homeFlag = NetUtils::isFileMissing(relative, getCreatedBy());
    }
    const QUrl address(src);
    if (src.contains(QLatin1String("://"))) {
        // Addresses of the web only; anything else is no source.
        if (isWebAddress(address))
            sourceUrl = address;
        return;
    }
    if (MainWindow::docFolder().isEmpty())
        return;
    QString relative = src;
    normalizeSeparators(relative);
    const QString full = resolveInside(MainWindow::docFolderPath(homeFlag), relative);
    if (!full.isEmpty())
        sourceUrl = QUrl::fromLocalFile(full);
}

void VideoItem2QtAV::catchStopper()
{
    player->audio()->setVolume(videoVolume());
    player->setRenderer(this);
    update();
}

void VideoItem2QtAV::slot_update()
{
    update();
    if (fullScreenOnPlay && player->isPlaying() && !player->isPaused()) {
        fullScreenOnPlay = false;
        playFullScreen();
    }
}

void VideoItem2QtAV::playFullScreen()
{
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

void VideoItem2QtAV::handOver()
{
    player->clearVideoRenderers();
    player->setRenderer(fullScreen->videoRenderer());
    fullScreen->show();
    // Escape must reach it also where no window manager activates it.
    fullScreen->raise();
    fullScreen->activateWindow();
}

void VideoItem2QtAV::setSize(int w, int h)
{
    GraphicsFileItemGI::setSize(w, h);
}

void VideoItem2QtAV::resizeRenderer(int w, int h)
{
    setSize(w, h);
}

QWidget *VideoItem2QtAV::widget()
{
    if (!scene() || scene()->views().isEmpty())
        return nullptr;
    return scene()->views().constFirst()->viewport();
}

void VideoItem2QtAV::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    drawFrame(painter, boundingRect());
}

void VideoItem2QtAV::updateRenderer()
{
    update();
}

void VideoItem2QtAV::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() != QEvent::GraphicsSceneMouseDoubleClick || event->button() != Qt::LeftButton) {
        GraphicsFileItemGI::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    player->pause(false);
    playFullScreen();
}

} // namespace vq

#include "moc_VideoItem2QtAV.cpp"
