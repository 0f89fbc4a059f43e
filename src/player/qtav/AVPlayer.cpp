#include "player/qtav/AVPlayer.h"

#include "player/qtav/AudioOutput.h"
#include "player/qtav/FrameSurface.h"
#include "player/qtav/VideoRenderer.h"
#include "player/qtav/WebKitMediaSource.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace QtAV {

namespace {

// How often the stop position is looked at while one is set.
constexpr int stopWatchMs = 10;
// The back end may say "stopped" a moment before "end of media"; a stop
// nobody asked for waits this long for the end to be reported first.
constexpr int endOfMediaGraceMs = 250;
// A back end taken out of service while its media loads is left to finish
// the load before it goes; one whose load never ends goes after this long.
constexpr int retiredLoadLimitMs = 30000;

QUrl mediaUrl(const QString &file)
{
    if (file.contains(QLatin1String("://")))
        return QUrl(file);
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
}

MediaStatus statusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadingMedia: return LoadingMedia;
    case QMediaPlayer::LoadedMedia: return LoadedMedia;
    case QMediaPlayer::StalledMedia: return StalledMedia;
    case QMediaPlayer::BufferingMedia: return BufferingMedia;
    case QMediaPlayer::BufferedMedia: return BufferedMedia;
    case QMediaPlayer::EndOfMedia: return EndOfMedia;
    case QMediaPlayer::InvalidMedia: return InvalidMedia;
    case QMediaPlayer::UnknownMediaStatus:
    case QMediaPlayer::NoMedia: break;
    }
    return NoMedia;
}

AVPlayer::State stateOf(QMediaPlayer::State state)
{
    switch (state) {
    case QMediaPlayer::PlayingState: return AVPlayer::PlayingState;
    case QMediaPlayer::PausedState: return AVPlayer::PausedState;
    case QMediaPlayer::StoppedState: break;
    }
    return AVPlayer::StoppedState;
}

AVError::ErrorCode codeOf(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::NoError: return AVError::NoError;
    case QMediaPlayer::NetworkError: return AVError::NetworkError;
    case QMediaPlayer::AccessDeniedError: return AVError::AccessDenied;
    case QMediaPlayer::ServiceMissingError: return AVError::VideoCodecNotFound;
    case QMediaPlayer::FormatError:
    case QMediaPlayer::MediaIsPlaylist: return AVError::FormatError;
    case QMediaPlayer::ResourceError: break;
    }
    return AVError::ResourceError;
}

bool isLoadedStatus(MediaStatus status)
{
    return status == LoadedMedia || status == StalledMedia || status == BufferingMedia
           || status == BufferedMedia || status == EndOfMedia;
}

void registerTypes()
{
    static const bool done = [] {
        qRegisterMetaType<QtAV::AVError>("QtAV::AVError");
        qRegisterMetaType<QtAV::MediaStatus>("QtAV::MediaStatus");
        qRegisterMetaType<QtAV::AVPlayer::State>("QtAV::AVPlayer::State");
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace

AVPlayer::AVPlayer(QObject *parent)
    : QObject(parent)
{
    registerTypes();
    m_backend = makeBackend();
    m_audio = new AudioOutput(m_backend, this);
    m_stopWatch.setTimerType(Qt::PreciseTimer);
    m_stopWatch.setInterval(stopWatchMs);
    connect(&m_stopWatch, &QTimer::timeout, this, &AVPlayer::checkStopPosition);
}

AVPlayer::~AVPlayer()
{
    if (m_renderer)
        m_renderer->m_player = nullptr;
    // The back end may be in the middle of a signal that led here: it goes
    // later, silenced and stopped.
    retireBackend();
}

QMediaPlayer *AVPlayer::makeBackend()
{
    auto *backend = new QMediaPlayer(nullptr, QMediaPlayer::VideoSurface);
    // The surface stays with its back end to the end: taking the video
    // output away from a back end that is loading makes Qt take the pipeline
    // down and build it again (see retireBackend()).
    m_surface = new FrameSurface(backend);
    backend->setVideoOutput(m_surface);
    connect(m_surface, &FrameSurface::framePresented, this, &AVPlayer::framePresented);
    connect(backend, &QMediaPlayer::mediaStatusChanged, this, &AVPlayer::backendChanged);
    connect(backend, &QMediaPlayer::stateChanged, this, &AVPlayer::backendChanged);
    connect(backend, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
            &AVPlayer::backendError);
    connect(backend, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // The back end's return to 0 is not where a player held at its stop
        // position stands.
        if (m_stoppedAt >= 0)
            return;
        QPointer<AVPlayer> self(this);
        emit positionChanged(position);
        if (self)
            checkStopPosition();
    });
    connect(backend, &QMediaPlayer::bufferStatusChanged, this,
            [this](int percent) { emit bufferProgressChanged(percent / 100.0); });
    return backend;
}

// A back end that has had a media is not given another: the next media
// gets a new one with the same volume and notify interval.
void AVPlayer::freshBackend()
{
    if (!m_backendUsed)
        return;
    const int volume = m_backend->volume();
    const bool muted = m_backend->isMuted();
    const int interval = m_backend->notifyInterval();
    retireBackend();
    m_backend = makeBackend();
    m_backendUsed = false;
    m_backend->setVolume(volume);
    m_backend->setMuted(muted);
    m_backend->setNotifyInterval(interval);
    m_audio->setBackend(m_backend);
}

// Silences and stops m_backend at once; it is deleted later, and not while
// it is still building the pipeline of its media. A pipeline taken down in
// the middle of being built keeps pads of GStreamer's playback sink that the
// next build of that pipeline makes again, and GStreamer then aborts the
// program ("Padname src_0 is not unique in element streamsynchronizer",
// gstplaysink.c). Hence no back end is loaded twice and none is taken down
// while it loads: a page turned or a source changed while a video loads must
// not bring the program down.
void AVPlayer::retireBackend()
{
    QMediaPlayer *backend = m_backend;
    backend->disconnect(this);
    m_surface->disconnect(this);
    backend->stop();
    if (backend->mediaStatus() != QMediaPlayer::LoadingMedia) {
        backend->deleteLater();
        return;
    }
    connect(backend, &QMediaPlayer::mediaStatusChanged, backend,
            [backend](QMediaPlayer::MediaStatus status) {
                if (status != QMediaPlayer::LoadingMedia)
                    backend->deleteLater();
            });
    QTimer::singleShot(retiredLoadLimitMs, backend, &QObject::deleteLater);
}

bool AVPlayer::load(const QString &file, bool reload)
{
    if (file.isEmpty())
        return false;
    if (!reload && file == m_file && m_fileLoaded && m_status != InvalidMedia)
        return true;
    m_file = file;
    startLoading();
    return true;
}

void AVPlayer::setFile(const QString &file)
{
    QPointer<AVPlayer> self(this);
    m_file = file;
    m_fileLoaded = false;
    m_stoppedAt = -1;
    m_seekWhenLoaded = -1;
    m_playWhenLoaded = false;
    m_pauseWhenLoaded = false;
    m_stopWatch.stop();
    freshBackend();
    m_lastFrame = QImage();
    if (!setState(StoppedState))
        return;
    setStatus(NoMedia);
}

void AVPlayer::startLoading()
{
    QPointer<AVPlayer> self(this);
    m_fileLoaded = true;
    m_stoppedAt = -1;
    m_errorReported = false;
    m_backendFailed = false;
    m_seekWhenLoaded = -1;
    m_playWhenLoaded = false;
    m_pauseWhenLoaded = false;
    m_lastFrame = QImage();
    m_stopWatch.stop();
    freshBackend();
    if (!setState(StoppedState))
        return;
    if (!setStatus(LoadingMedia))
        return;
    const QUrl address = mediaUrl(m_file);
    vq::keepWebKitSourceOutOfPlayers(address);
    m_backendUsed = true;
    m_backend->setMedia(address);
    if (self)
        syncWithBackend();
}

void AVPlayer::play()
{
    if (m_state == PausedState) {
        pause(false);
        return;
    }
    if (m_state == PlayingState || m_file.isEmpty())
        return;
    QPointer<AVPlayer> self(this);
    if (!m_fileLoaded || m_status == InvalidMedia || m_status == NoMedia) {
        startLoading();
        if (!self)
            return;
    }
    if (!isLoaded()) {
        // Started once the media is loaded, from the start position.
        m_playWhenLoaded = true;
        return;
    }
    startPlayback();
}

void AVPlayer::startPlayback()
{
    m_playWhenLoaded = false;
    m_stoppedAt = -1;
    if (m_startPosition > 0) {
        // Seek on the paused media first, so that playback begins there and
        // no earlier position is ever reported.
        m_backend->pause();
        m_backend->setPosition(m_startPosition);
    }
    m_backend->play();
    syncWithBackend();
}

void AVPlayer::pause(bool paused)
{
    if (paused && m_state == StoppedState && m_playWhenLoaded) {
        // Paused before the media has loaded: it stays paused once loaded.
        m_playWhenLoaded = false;
        m_pauseWhenLoaded = true;
        setState(PausedState);
        return;
    }
    if (!paused && m_pauseWhenLoaded) {
        m_pauseWhenLoaded = false;
        if (isLoaded())
            startPlayback();
        else
            m_playWhenLoaded = true;
        return;
    }
    if (paused && m_state == PlayingState)
        m_backend->pause();
    else if (!paused && m_state == PausedState)
        m_backend->play();
    else
        return;
    syncWithBackend();
}

void AVPlayer::stop()
{
    QPointer<AVPlayer> self(this);
    m_stopWatch.stop();
    m_seekWhenLoaded = -1;
    m_playWhenLoaded = false;
    m_pauseWhenLoaded = false;
    m_backend->stop();
    if (!setState(StoppedState))
        return;
    emit stopped();
}

bool AVPlayer::isLoaded() const
{
    return isLoadedStatus(m_status);
}

qint64 AVPlayer::position() const
{
    return m_stoppedAt >= 0 ? m_stoppedAt : m_backend->position();
}

qint64 AVPlayer::duration() const
{
    return m_backend->duration();
}

void AVPlayer::setPosition(qint64 position)
{
    if (position < 0)
        position = 0;
    m_stoppedAt = -1;
    if (isLoaded())
        m_backend->setPosition(position);
    else if (m_fileLoaded && m_status == LoadingMedia)
        m_seekWhenLoaded = position;
}

void AVPlayer::setNotifyInterval(int ms)
{
    if (ms > 0)
        m_backend->setNotifyInterval(ms);
}

int AVPlayer::notifyInterval() const
{
    return m_backend->notifyInterval();
}

void AVPlayer::setStartPosition(qint64 position)
{
    m_startPosition = qMax<qint64>(0, position);
}

void AVPlayer::setStopPosition(qint64 position)
{
    m_stopPosition = qMax<qint64>(0, position);
    updateStopWatch();
}

void AVPlayer::setRenderer(VideoRenderer *renderer)
{
    if (renderer == m_renderer)
        return;
    if (m_renderer)
        m_renderer->m_player = nullptr;
    if (renderer && renderer->m_player)
        renderer->m_player->rendererGone(renderer);
    m_renderer = renderer;
    if (!renderer)
        return;
    renderer->m_player = this;
    // The new place shows the picture at once, also while paused.
    if (!m_lastFrame.isNull())
        renderer->receiveFrame(m_lastFrame);
}

void AVPlayer::rendererGone(VideoRenderer *renderer)
{
    if (renderer == m_renderer)
        m_renderer = nullptr;
}

void AVPlayer::framePresented(const QImage &frame)
{
    m_lastFrame = frame;
    if (m_renderer)
        m_renderer->receiveFrame(frame);
}

void AVPlayer::backendChanged()
{
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(this, &AVPlayer::syncWithBackend, Qt::QueuedConnection);
}

void AVPlayer::backendError()
{
    m_backendFailed = true;
    backendChanged();
}

void AVPlayer::syncWithBackend()
{
    m_syncQueued = false;
    if (!m_fileLoaded)
        return;
    QPointer<AVPlayer> self(this);
    const QMediaPlayer::MediaStatus backendStatus = m_backend->mediaStatus();
    if (backendStatus == QMediaPlayer::InvalidMedia
        || (m_backendFailed && m_backend->error() != QMediaPlayer::NoError)) {
        m_stopWatch.stop();
        if (!setStatus(InvalidMedia) || !reportError())
            return;
        const bool wasStopped = m_state == StoppedState;
        if (setState(stateOf(m_backend->state())) && !wasStopped && m_state == StoppedState)
            emit stopped();
        return;
    }
    MediaStatus status = statusOf(backendStatus);
    if (m_status == LoadingMedia) {
        if (!isLoadedStatus(status))
            return;
        if (!setStatus(LoadedMedia))
            return;
        if (m_seekWhenLoaded >= 0) {
            m_backend->setPosition(m_seekWhenLoaded);
            m_seekWhenLoaded = -1;
        }
        emit loaded();
        if (!self)
            return;
        if (m_playWhenLoaded) {
            startPlayback();
            return;
        }
        if (m_pauseWhenLoaded) {
            m_pauseWhenLoaded = false;
            if (m_startPosition > 0)
                m_backend->setPosition(m_startPosition);
            m_backend->pause();
        }
    }
    if (status != NoMedia && !setStatus(status))
        return;
    State state = stateOf(m_backend->state());
    if (state == StoppedState && m_state == PlayingState && m_status != EndOfMedia
        && !m_endGraceTaken) {
        m_endGraceTaken = true;
        QTimer::singleShot(endOfMediaGraceMs, this, &AVPlayer::syncWithBackend);
        return;
    }
    m_endGraceTaken = false;
    const bool wasStopped = m_state == StoppedState;
    if (!setState(state))
        return;
    updateStopWatch();
    if (state == StoppedState && !wasStopped)
        emit stopped();
}

void AVPlayer::checkStopPosition()
{
    if (m_stopPosition <= 0 || m_state != PlayingState)
        return;
    const qint64 now = m_backend->position();
    if (now < m_stopPosition)
        return;
    QPointer<AVPlayer> self(this);
    emit positionChanged(now);
    if (!self)
        return;
    // The back end goes back to 0 when it stops: the player stays where it
    // stopped, for stopped() and until it plays, seeks or loads again.
    m_stoppedAt = now;
    stop();
}

void AVPlayer::updateStopWatch()
{
    if (m_stopPosition > 0 && m_state == PlayingState)
        m_stopWatch.start();
    else
        m_stopWatch.stop();
}

bool AVPlayer::setStatus(MediaStatus status)
{
    if (status == m_status)
        return true;
    QPointer<AVPlayer> self(this);
    m_status = status;
    emit mediaStatusChanged(status);
    return !self.isNull();
}

bool AVPlayer::setState(State state)
{
    if (state == m_state)
        return true;
    QPointer<AVPlayer> self(this);
    m_state = state;
    emit stateChanged(state);
    return !self.isNull();
}

bool AVPlayer::reportError()
{
    if (m_errorReported)
        return true;
    m_errorReported = true;
    QPointer<AVPlayer> self(this);
    AVError::ErrorCode code = codeOf(m_backend->error());
    if (code == AVError::NoError)
        code = AVError::FormatError;
    emit error(AVError(code, m_backend->errorString()));
    return !self.isNull();
}

} // namespace QtAV

#include "moc_AVPlayer.cpp"
