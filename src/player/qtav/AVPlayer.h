#ifndef QTAV_AVPLAYER_H
#define QTAV_AVPLAYER_H

#include "player/qtav/AVError.h"
#include "player/qtav/QtAVGlobal.h"

#include <QImage>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>

namespace QtAV {

class AudioOutput;
class FrameSurface;
class VideoRenderer;

// Plays one media file or address, over QMediaPlayer.
//
// What callers may rely on, whatever order the back end reports in:
// - every load goes LoadingMedia, then LoadedMedia with one loaded(), before
//   any buffering status or EndOfMedia;
// - a failed load is InvalidMedia before error() is emitted;
// - at the end of the media: EndOfMedia, then StoppedState and stopped();
// - stop() always ends with stopped(), also on a stopped player, so that a
//   player told to delete itself when stopped always goes.
// The player may be deleted from any of its signals, and loaded again or
// deleted at any moment of a load: each load gets a back end of its own,
// and a back end taken out of service goes only once its pipeline is built
// (see retireBackend()).
class AVPlayer : public QObject
{
    Q_OBJECT

public:
    enum State { StoppedState, PlayingState, PausedState };
    Q_ENUM(State)

    explicit AVPlayer(QObject *parent = nullptr);
    ~AVPlayer() override;

    // Starts loading file (a path or an address). Without reload, the file
    // already loaded is kept as it is. False for an empty name.
    bool load(const QString &file, bool reload = true);
    // Names the file to play; it is loaded by the next play().
    void setFile(const QString &file);
    QString file() const { return m_file; }

    // From the start position when stopped (loading the file first where
    // needed); resumes when paused; nothing while playing.
    void play();
    // Pausing a player that waits for its media to load keeps it paused, at
    // the start position, once the media has loaded.
    void pause(bool paused = true);
    bool isPaused() const { return m_state == PausedState; }
    void stop();
    // True while playing or paused.
    bool isPlaying() const { return m_state != StoppedState; }
    bool isLoaded() const;
    State state() const { return m_state; }
    MediaStatus mediaStatus() const { return m_status; }

    // Times in milliseconds. A player stopped at its stop position stays
    // there, from stopped() on, until it plays, seeks or loads again.
    qint64 position() const;
    qint64 duration() const;
    void setPosition(qint64 position);
    void setSeekType(SeekType type) { m_seekType = type; }
    void setNotifyInterval(int ms);
    int notifyInterval() const;
    // Where the next play() starts; stays until changed (0: the beginning).
    void setStartPosition(qint64 position);
    qint64 startPosition() const { return m_startPosition; }
    // Where playback stops; stays until changed (0 or less: the end).
    void setStopPosition(qint64 position);
    qint64 stopPosition() const { return m_stopPosition; }

    // Shows the pictures on renderer from now on (none: nowhere), without
    // touching playback. A renderer shows one player at a time.
    void setRenderer(VideoRenderer *renderer);
    VideoRenderer *renderer() const { return m_renderer; }
    void clearVideoRenderers() { setRenderer(nullptr); }
    // Bytes per second of the last measure; the back end gives none, so 0.
    qreal bufferSpeed() const { return 0.0; }
    AudioOutput *audio() const { return m_audio; }

signals:
    void loaded();
    void mediaStatusChanged(QtAV::MediaStatus status);
    void stateChanged(QtAV::AVPlayer::State state);
    void positionChanged(qint64 position);
    void bufferProgressChanged(qreal progress);
    void error(const QtAV::AVError &error);
    void stopped();

private slots:
    void backendChanged();
    void backendError();
    void syncWithBackend();
    void checkStopPosition();
    void framePresented(const QImage &frame);

private:
    friend class VideoRenderer;
    void rendererGone(VideoRenderer *renderer);
    QMediaPlayer *makeBackend();
    void freshBackend();
    void retireBackend();
    void startLoading();
    void startPlayback();
    bool setStatus(MediaStatus status);
    bool setState(State state);
    bool reportError();
    void updateStopWatch();

    QMediaPlayer *m_backend = nullptr;
    FrameSurface *m_surface = nullptr; // m_backend's video output, its child
    AudioOutput *m_audio = nullptr;
    bool m_backendUsed = false;   // m_backend was given a media
    VideoRenderer *m_renderer = nullptr;
    QImage m_lastFrame;
    QString m_file;
    bool m_fileLoaded = false;    // m_file went to the back end
    bool m_errorReported = false; // for the current load
    // The back end reported an error since the current load began; its
    // error() keeps an earlier load's error until it has a new one.
    bool m_backendFailed = false;
    bool m_syncQueued = false;
    bool m_playWhenLoaded = false;
    bool m_pauseWhenLoaded = false; // paused before the media had loaded
    bool m_endGraceTaken = false; // an unasked stop waits once for the end
    MediaStatus m_status = NoMedia;
    State m_state = StoppedState;
    SeekType m_seekType = AccurateSeek;
    qint64 m_startPosition = 0;
    qint64 m_stopPosition = 0;
    qint64 m_seekWhenLoaded = -1;
    // Where playback stopped at the stop position, which position() reports
    // while the player stays stopped there; -1 otherwise.
    qint64 m_stoppedAt = -1;
    QTimer m_stopWatch;
};

} // namespace QtAV

#endif
