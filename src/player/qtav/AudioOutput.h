#ifndef QTAV_AUDIOOUTPUT_H
#define QTAV_AUDIOOUTPUT_H

#include <QObject>

class QMediaPlayer;

namespace QtAV {

// The sound side of a player.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    AudioOutput(QMediaPlayer *backend, QObject *parent);

    // From 0.0 up; the back end plays at most at full volume (1.0), so
    // higher values are capped and volume() answers what is in effect.
    void setVolume(qreal volume);
    qreal volume() const;

    // Kept and answered; the back end chooses its own buffer sizes.
    void setBufferSamples(int samples) { m_bufferSamples = samples; }
    int bufferSamples() const { return m_bufferSamples; }

private:
    friend class AVPlayer;
    // The player hands its sound over to each new back end it makes.
    void setBackend(QMediaPlayer *backend) { m_backend = backend; }

    QMediaPlayer *m_backend;
    int m_bufferSamples = 0;
};

} // namespace QtAV

#endif
