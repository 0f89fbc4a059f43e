/*
 * Converts between a linear volume of 0.0 to 1.0 and the whole percent that the QMediaPlayer
 * holds.
 */
#include "player/qtav/AudioOutput.h"

#include <QMediaPlayer>
#include <QtMath>

namespace QtAV {

AudioOutput::AudioOutput(QMediaPlayer *backend, QObject *parent)
    : QObject(parent), m_backend(backend)
{
}

void AudioOutput::setVolume(qreal volume)
{
    if (!qIsFinite(volume))
        return;
    // Rounded to a whole percent: 0.256 is stored as 26, and volume() then answers 0.26.
    m_backend->setVolume(qRound(qBound<qreal>(0.0, volume, 1.0) * 100.0));
}

qreal AudioOutput::volume() const
{
    return m_backend->volume() / 100.0;
}

} // namespace QtAV

#include "moc_AudioOutput.cpp"
