#ifndef VQTEST_TESTMEDIA_H
#define VQTEST_TESTMEDIA_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vqtest {

// The colour of every frame of the test video.
QColor testVideoColour();
// Writes a WebM of that many seconds (VP8 in testVideoColour(), a Vorbis
// tone) with gst-launch-1.0; false and problem set when the tool fails.
bool makeTestWebm(const QString &path, QString *problem, int seconds = 3);
// Writes a WebM of that many seconds of a moving ball (VP8) and a Vorbis
// tone: frames differ where the ball goes.
bool makeMovingTestWebm(const QString &path, QString *problem, int seconds = 4);
// Writes a WebM (VP8, no sound) that lasts that many minutes at one small
// frame a minute: a long video made in a moment.
bool makeLongTestWebm(const QString &path, QString *problem, int minutes);
// Writes a 3-second WAV tone with sox.
bool makeTestWav(const QString &path, QString *problem);
// True when colour lies within tolerance of testVideoColour() in every
// channel.
bool nearTestColour(const QColor &colour, int tolerance = 40);
QString colourText(const QColor &colour);

} // namespace vqtest

#endif
