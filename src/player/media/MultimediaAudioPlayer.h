#ifndef VQ_MULTIMEDIAAUDIOPLAYER_H
#define VQ_MULTIMEDIAAUDIOPLAYER_H

#include "player/media/AbstractAudioPlayer.h"
#include "player/qtav/QtAVGlobal.h"

#include <QMediaPlayer>

namespace QtAV {
class AVPlayer;
}

namespace vq {

// The audio player on one of two engines, chosen from the "audioApp"
// preference whenever a file is loaded: 0 Qt Multimedia, any other value the
// QtAV player.
class MultimediaAudioPlayer : public AbstractAudioPlayer
{
    Q_OBJECT

public:
    MultimediaAudioPlayer(int x, int y, QWidget *parent);
    ~MultimediaAudioPlayer() override;

    void openFile(bool inHome, const QString &path, const QString &owner) override;
    bool setVolume(double volume) override;
    bool isPlaying() override;
    bool release() override;
    bool load(const QString &fullPath) override;
    bool setPosition(qint64 microseconds) override;
    qint64 duration() override;
    bool play() override;
    bool pause() override;
    bool stop() override;
    bool isLoaded() override;

    // The engines, for those who watch them; at most one exists.
    QMediaPlayer *multimediaEngine() const { return mediaPlayer; }
    QtAV::AVPlayer *avEngine() const { return avPlayer; }

public slots:
    void slot_notify(qint64 time) override;
    void slot_mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void slot_mediaStatusChanged(QtAV::MediaStatus status);

private:
    static bool prefersAvEngine();

    QMediaPlayer *mediaPlayer = nullptr;
    QtAV::AVPlayer *avPlayer = nullptr;
};

} // namespace vq

#endif
