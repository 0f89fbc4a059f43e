/*
 * Makes video and audio files for tests by running gst-launch-1.0 and sox, and compares colours
 * with that of the solid test video. Each maker returns whether its tool ended with 0. On failure,
 * text already in problem is kept and the exit code and error output are filled in only if it is
 * empty, so callers should pass an empty string. A null problem is allowed for by the makers
 * themselves.
 */
#include "TestMedia.h"

#include "RunWithTimeout.h"

#include <cstdlib>

namespace vqtest {

namespace {
// Three minutes for one run of a tool.
constexpr int toolDeadlineMs = 180000;
}

QColor testVideoColour()
{
    // The same colour as foreground-color=0xff3070d0 in makeTestWebm, where ff is the alpha value;
    // the two must change together.
    return QColor(0x30, 0x70, 0xd0);
}

bool makeTestWebm(const QString &path, QString *problem, int seconds)
{
    // Picture and sound get the same length: 30 frames a second, and 100 buffers of 441 samples
    // for 44100 samples a second. Two seconds make 60 frames and 200 buffers. "mux." refers by
    // name to the webmmux element further on, where both streams meet.
    const QStringList args{
        QStringLiteral("-q"),
        QStringLiteral("videotestsrc"), QStringLiteral("pattern=solid-color"),
        QStringLiteral("foreground-color=0xff3070d0"), QStringLiteral("num-buffers=%1").arg(30 * seconds),
        QStringLiteral("!"), QStringLiteral("video/x-raw,width=320,height=240,framerate=30/1"),
        QStringLiteral("!"), QStringLiteral("vp8enc"),
        QStringLiteral("!"), QStringLiteral("mux."),
        QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"), QStringLiteral("freq=440"),
        QStringLiteral("samplesperbuffer=441"), QStringLiteral("num-buffers=%1").arg(100 * seconds),
        QStringLiteral("!"), QStringLiteral("audio/x-raw,rate=44100,channels=1"),
        QStringLiteral("!"), QStringLiteral("audioconvert"),
        QStringLiteral("!"), QStringLiteral("vorbisenc"),
        QStringLiteral("!"), QStringLiteral("mux."),
        QStringLiteral("webmmux"), QStringLiteral("name=mux"),
        QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path};
    QString err;
    int rc = runWithTimeout(QStringLiteral("gst-launch-1.0"), args, toolDeadlineMs, nullptr, &err,
                            problem);
    if (rc != 0 && problem && problem->isEmpty())
        *problem = QStringLiteral("gst-launch-1.0 exit %1: %2").arg(rc).arg(err);
    return rc == 0;
}

namespace {

bool runGst(const QStringList &args, QString *problem)
{
    QString err;
    int rc = runWithTimeout(QStringLiteral("gst-launch-1.0"), args, toolDeadlineMs, nullptr, &err, problem);
    if (rc != 0 && problem && problem->isEmpty())
        *problem = QStringLiteral("gst-launch-1.0 exit %1: %2").arg(rc).arg(err);
    return rc == 0;
}

} // namespace

bool makeMovingTestWebm(const QString &path, QString *problem, int seconds)
{
    // The moving ball makes successive frames differ, which a solid colour would not.
    return runGst({QStringLiteral("-q"),
                   QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                   QStringLiteral("num-buffers=%1").arg(30 * seconds),
                   QStringLiteral("!"), QStringLiteral("video/x-raw,width=320,height=240,framerate=30/1"),
                   QStringLiteral("!"), QStringLiteral("vp8enc"),
                   QStringLiteral("!"), QStringLiteral("mux."),
                   QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"), QStringLiteral("freq=440"),
                   QStringLiteral("samplesperbuffer=441"), QStringLiteral("num-buffers=%1").arg(100 * seconds),
                   QStringLiteral("!"), QStringLiteral("audio/x-raw,rate=44100,channels=1"),
                   QStringLiteral("!"), QStringLiteral("audioconvert"),
                   QStringLiteral("!"), QStringLiteral("vorbisenc"),
                   QStringLiteral("!"), QStringLiteral("mux."),
                   QStringLiteral("webmmux"), QStringLiteral("name=mux"),
                   QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path},
                  problem);
}

bool makeLongTestWebm(const QString &path, QString *problem, int minutes)
{
    // One frame a minute gives a long file from little data. The extra frame sets the end: 10
    // minutes make 11 frames, the last at 600 seconds. With no sound the muxer needs no name.
    return runGst({QStringLiteral("-q"),
                   QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                   QStringLiteral("num-buffers=%1").arg(minutes + 1),
                   QStringLiteral("!"), QStringLiteral("video/x-raw,width=64,height=48,framerate=1/60"),
                   QStringLiteral("!"), QStringLiteral("vp8enc"),
                   QStringLiteral("!"), QStringLiteral("webmmux"),
                   QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path},
                  problem);
}

bool makeTestWav(const QString &path, QString *problem)
{
    QString err;
    // The option -n stands for no input file; synth makes three seconds of a 440 Hz tone, mono.
    int rc = runWithTimeout(QStringLiteral("sox"),
                            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                             QStringLiteral("-c"), QStringLiteral("1"), path,
                             QStringLiteral("synth"), QStringLiteral("3"), QStringLiteral("sine"),
                             QStringLiteral("440")},
                            toolDeadlineMs, nullptr, &err, problem);
    if (rc != 0 && problem && problem->isEmpty())
        *problem = QStringLiteral("sox exit %1: %2").arg(rc).arg(err);
    return rc == 0;
}

// Lossy video coding shifts colours slightly, so each channel may differ by up to the tolerance,
// inclusive. With 10, red may lie from 38 to 58 around 48.
bool nearTestColour(const QColor &colour, int tolerance)
{
    const QColor want = testVideoColour();
    return std::abs(colour.red() - want.red()) <= tolerance
           && std::abs(colour.green() - want.green()) <= tolerance
           && std::abs(colour.blue() - want.blue()) <= tolerance;
}

QString colourText(const QColor &colour)
{
    // Has the form #3070d0, without alpha.
    return colour.name();
}

} // namespace vqtest
