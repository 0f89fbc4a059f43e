/*
 * Runs the player window on a QMediaPlayer or a QtAV::AVPlayer. load() frees the old engine and
 * builds the preferred one, whose position signals move the seek slider and whose end-of-media
 * signal closes the window through a queued stop. The base class counts in microseconds and both
 * engines in milliseconds, so setPosition() and duration() convert by 1000. Sliders are set under
 * a signal blocker where their own slots would otherwise act on the engine again.
 */
#include "player/media/MultimediaAudioPlayer.h"

#include "app/PrefStore.h"
#include "player/qtav/AVPlayer.h"
#include "player/qtav/AudioOutput.h"
#include "ui_AudioPlayer.h"

#include <QSignalBlocker>
#include <QUrl>

namespace vq {

MultimediaAudioPlayer::MultimediaAudioPlayer(int x, int y, QWidget *parent)
    : AbstractAudioPlayer(x, y, new Ui::AudioPlayer, parent)
{
    ui->setupUi(this);
    butPausePlay = ui->butPausePlay;
    butStop = ui->butStop;
    butPausePlay->setIcon(iconPlay);
    butStop->setIcon(iconStop);
    connect(butPausePlay, &QAbstractButton::clicked, this, &AbstractAudioPlayer::slot_pausePlayClicked);
    connect(butStop, &QAbstractButton::clicked, this, &AbstractAudioPlayer::slot_stopClicked);
    connect(ui->seekSlider, &QSlider::valueChanged, this, &AbstractAudioPlayer::slot_seekSliderDragged);
    connect(ui->seekSlider, &QSlider::sliderPressed, this, &AbstractAudioPlayer::slot_seekSliderPressed);
    connect(ui->seekSlider, &QSlider::sliderReleased, this, &AbstractAudioPlayer::slot_seekSliderReleased);
    connect(ui->volumeSlider, &QSlider::valueChanged, this, &AbstractAudioPlayer::slot_volumeChanged);
    // The slider is already connected, so a changed value runs setVolume(); no engine exists yet,
    // and just the shared volume is written back (0.5 gives 50 and returns as 0.5).
    ui->volumeSlider->setValue(qRound(100 * lastVolumeRef()));
    move(x, y);
}

MultimediaAudioPlayer::~MultimediaAudioPlayer()
{
    // Has to happen here: stop() inside release() still uses the play button, and the base
    // destructor could no longer reach this override.
    release();
    delete ui;
}

bool MultimediaAudioPlayer::prefersAvEngine()
{
    return prefs.audioApp != 0;
}

void MultimediaAudioPlayer::openFile(bool inHome_, const QString &path_, const QString &owner_)
{
    AbstractAudioPlayer::openFile(inHome_, path_, owner_);
    {
        // Without the blocker the reset would reach slot_seekSliderDragged() and seek.
        const QSignalBlocker blocker(ui->seekSlider);
        ui->seekSlider->setValue(0);
    }
    ui->seekSlider->setEnabled(true);
    butStop->setEnabled(true);
    // While a download is pending, the button keeps the disabled checkerboard look that the base
    // class gave it.
    if (pendingDownloadId == 0) {
        butPausePlay->setEnabled(true);
        butPausePlay->setIcon(iconPause);
    }
}

bool MultimediaAudioPlayer::setVolume(double volume)
{
    // Stored even without an engine, because openFile() applies it after the next load(). A volume
    // of 0.35 goes to QMediaPlayer as 35 and to QtAV as 0.35.
    lastVolumeRef() = volume;
    {
        // The slider follows without asking for the volume once more.
        const QSignalBlocker blocker(ui->volumeSlider);
        ui->volumeSlider->setValue(qRound(volume * 100));
    }
    if (mediaPlayer) {
        mediaPlayer->setVolume(qRound(volume * 100));
        return true;
    }
    if (avPlayer) {
        avPlayer->audio()->setVolume(volume);
        return true;
    }
    return false;
}

bool MultimediaAudioPlayer::isPlaying()
{
    if (prefersAvEngine())
        return avPlayer && !avPlayer->isPaused();
    return mediaPlayer && mediaPlayer->state() == QMediaPlayer::PlayingState;
}

bool MultimediaAudioPlayer::release()
{
    if (mediaPlayer) {
        QMediaPlayer *engine = mediaPlayer;
        // The member is cleared and the signals are cut before the delete, so nothing the dying
        // engine emits reaches this window, and a nested call finds no engine.
        mediaPlayer = nullptr;
        engine->disconnect(this);
        delete engine;
    }
    if (avPlayer) {
        // stop() works through avPlayer, so it comes before the pointer is cleared. mediaPlayer is
        // null by now, so stop() cannot take its other branch.
        stop();
        QtAV::AVPlayer *engine = avPlayer;
        avPlayer = nullptr;
        engine->disconnect(this);
        delete engine;
    }
    return true;
}

bool MultimediaAudioPlayer::load(const QString &fullPath)
{
    // Keeps the rule of one engine at most, also when the preference has changed since the last
    // file.
    release();
    if (prefersAvEngine()) {
        avPlayer = new QtAV::AVPlayer(this);
        avPlayer->setNotifyInterval(100);
        // Connected before the file is handed over, so that no early status change is missed.
        connect(avPlayer, &QtAV::AVPlayer::positionChanged, this, &MultimediaAudioPlayer::slot_notify);
        connect(avPlayer, &QtAV::AVPlayer::mediaStatusChanged, this,
                QOverload<QtAV::MediaStatus>::of(&MultimediaAudioPlayer::slot_mediaStatusChanged));
        avPlayer->load(fullPath, true);
    } else {
        mediaPlayer = new QMediaPlayer(this);
        mediaPlayer->setNotifyInterval(100);
        connect(mediaPlayer, &QMediaPlayer::positionChanged, this, &MultimediaAudioPlayer::slot_notify);
        connect(mediaPlayer, &QMediaPlayer::mediaStatusChanged, this,
                QOverload<QMediaPlayer::MediaStatus>::of(&MultimediaAudioPlayer::slot_mediaStatusChanged));
        mediaPlayer->setMedia(QUrl::fromLocalFile(fullPath));
    }
    // True says that the engine has been given the file, not that it could open it.
    return true;
}

bool MultimediaAudioPlayer::setPosition(qint64 microseconds)
{
    if (mediaPlayer)
        mediaPlayer->setPosition(microseconds / 1000);
    else if (avPlayer)
        avPlayer->setPosition(microseconds / 1000);
    else
        return false;
    return true;
}

qint64 MultimediaAudioPlayer::duration()
{
    if (mediaPlayer)
        return mediaPlayer->duration() * 1000;
    if (avPlayer)
        return avPlayer->duration() * 1000;
    return 0;
}

bool MultimediaAudioPlayer::play()
{
    if (mediaPlayer) {
        mediaPlayer->play();
    } else if (avPlayer) {
        // A paused QtAV engine is resumed with pause(false); play() is for one that is not paused.
        if (avPlayer->isPaused())
            avPlayer->pause(false);
        else
            avPlayer->play();
    } else {
        return false;
    }
    butPausePlay->setIcon(iconPause);
    return true;
}

bool MultimediaAudioPlayer::pause()
{
    if (mediaPlayer)
        mediaPlayer->pause();
    else if (avPlayer)
        avPlayer->pause(true);
    else
        return false;
    butPausePlay->setIcon(iconPlay);
    return true;
}

bool MultimediaAudioPlayer::stop()
{
    if (mediaPlayer)
        mediaPlayer->stop();
    else if (avPlayer)
        avPlayer->stop();
    else
        return false;
    butPausePlay->setIcon(iconPlay);
    return true;
}

bool MultimediaAudioPlayer::isLoaded()
{
    // Asks for the engine the preference names now: after a change the old one counts as not
    // loaded, and reopening the same file builds the new one. For QMediaPlayer it is enough that
    // no error has come up, even while it still loads.
    if (prefersAvEngine())
        return avPlayer && avPlayer->isLoaded();
    return mediaPlayer && mediaPlayer->error() == QMediaPlayer::NoError;
}

void MultimediaAudioPlayer::slot_notify(qint64 time)
{
    // While the user holds the handle, the playback position must not pull it away.
    if (seeking)
        return;
    const qint64 total = duration();
    const QSignalBlocker blocker(ui->seekSlider);
    // time is in milliseconds and total in microseconds, so the factor 100000 makes a percentage:
    // 30000 ms of 120000000 gives 3000000000 / 120000000 = 25. The blocker keeps this step from
    // being taken for a seek.
    ui->seekSlider->setValue(total == 0 ? 0 : int(time * 100000 / total));
}

void MultimediaAudioPlayer::slot_mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia)
        slot_clickStopQueued();
}

void MultimediaAudioPlayer::slot_mediaStatusChanged(QtAV::MediaStatus status)
{
    if (status == QtAV::EndOfMedia)
        slot_clickStopQueued();
}

} // namespace vq

#include "moc_MultimediaAudioPlayer.cpp"
