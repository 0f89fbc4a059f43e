/*
 * Drives a real media player through loading, playing, pausing, seeking, failing and being
 * destroyed, and checks the signals it sends and the state it reports. Most tests attach a log
 * that turns signals into a list of short words, wait with a deadline for a word or a position,
 * then check counts and order in that list. Two small clips are generated once before the tests
 * and shared through a temporary directory. The tests near the end disturb a load at many
 * different moments, under a silent audio sink that is swapped in through an environment variable
 * and put back afterwards.
 */
#include "CountingRenderers.h"
#include "TestMedia.h"

#include "player/qtav/AVPlayer.h"
#include "player/qtav/AudioOutput.h"
#include "player/qtav/GraphicsItemRenderer.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>


using QtAV::AVPlayer;
using vqtest::CountingItem;
using vqtest::CountingWidget;

namespace {

// Generous: a busy 2-core machine decodes slowly.
constexpr int deadlineMs = 90000;

// Everything a player said, in order, as short words.
class PlayerLog : public QObject
{
public:
    // The connections use the log as their context, so they end with it. Tests declare the log
    // after the player, so it is destroyed first and hears nothing from the player's destructor.
    explicit PlayerLog(AVPlayer *player)
    {
        connect(player, &AVPlayer::mediaStatusChanged, this,
                [this](QtAV::MediaStatus s) { events << QStringLiteral("status:%1").arg(int(s)); });
        connect(player, &AVPlayer::loaded, this, [this] { events << QStringLiteral("loaded"); });
        connect(player, &AVPlayer::stateChanged, this,
                [this](AVPlayer::State s) { events << QStringLiteral("state:%1").arg(int(s)); });
        // The position is read inside the slot because a test that waits for "stopped" looks at
        // the player later, when the position could have changed.
        connect(player, &AVPlayer::stopped, this, [this, player] {
            events << QStringLiteral("stopped");
            positionsWhenStopped << player->position();
        });
        // Status and file are copied while the signal is being handled, which lets failedLoads()
        // check that both were already right when error() was sent.
        connect(player, &AVPlayer::error, this, [this, player](const QtAV::AVError &e) {
            events << QStringLiteral("error:%1").arg(int(e.error()));
            errorCode = e.error();
            errorText = e.string();
            statusAtError = player->mediaStatus();
            fileAtError = player->file();
        });
        connect(player, &AVPlayer::positionChanged, this, [this](qint64 p) {
            positions << p;
            maxPosition = qMax(maxPosition, p);
        });
    }

    // Compares whole words: "loaded" does not match a "status:" entry, even the one for
    // LoadedMedia.
    int count(const QString &word) const { return events.count(word); }
    // The first place where the word stands, or -1 if it was not logged. Order checks must rule
    // out -1 or compare so that it fails.
    int indexOf(const QString &word) const { return events.indexOf(word); }
    QString text() const { return events.join(QLatin1Char(' ')); }

    // A test may clear this list between two loads to count afresh; the other fields keep their
    // old values then.
    QStringList events;
    QList<qint64> positions;
    QList<qint64> positionsWhenStopped; // position() read in stopped()
    // Starts at -1, below any real position, so a run without position reports fails the lower
    // bounds.
    qint64 maxPosition = -1;
    int errorCode = -1;
    QString errorText;
    int statusAtError = -1;
    QString fileAtError;
};

// Builds the same word as the mediaStatusChanged slot in PlayerLog. The two formats must stay
// equal, or lookups find nothing.
QString status(QtAV::MediaStatus s)
{
    return QStringLiteral("status:%1").arg(int(s));
}

// Runs an event loop until done() holds or the deadline passes; whether it
// held. Timers fire on time meanwhile, unlike in the sleeps of a polling wait.
bool runUntil(const std::function<bool()> &done)
{
    // The loop is the context of both timer connections, so a deadline still pending when the
    // function returns goes away with it.
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    check.start();
    // Skips the loop if the condition holds already. done() is called again after the loop, so it
    // runs many times and must change nothing; the last call tells success from a passed deadline.
    if (!done())
        loop.exec();
    return done();
}

// When a load is disturbed, in milliseconds after it began: every one of
// the first 30 ms, where GStreamer builds the pipeline of a small local
// file, then every 5 ms up to 100 ms for a slower machine.
QList<int> disturbanceTimes()
{
    // Gives 45 times: 0 to 29 in steps of 1, then 30, 35 and so on to 100, which makes 15 more.
    QList<int> times;
    for (int ms = 0; ms < 30; ++ms)
        times << ms;
    for (int ms = 30; ms <= 100; ms += 5)
        times << ms;
    return times;
}

// Players made meanwhile use the silent sink that needs no sound server, as
// the other test programs do: each of many players would wait on it.
class SilentSinkWhile
{
public:
    // The old value is read in the initialiser, before the body overwrites it. main() has set the
    // variable by then, so there is a value to put back.
    SilentSinkWhile() : m_was(qgetenv(variable)) { qputenv(variable, "fakesink"); }
    // Runs on an early return from a failed QVERIFY too, so later tests get the clock-keeping sink
    // again.
    ~SilentSinkWhile() { qputenv(variable, m_was); }

private:
    static constexpr const char *variable = "QT_GSTREAMER_PLAYBIN_AUDIOSINK";
    QByteArray m_was;
};


} // namespace

class TestAvPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots, and a slot ending in _data supplies the rows for
    // the one named without that ending.
    void initTestCase();
    void playsToTheEnd_data();
    void playsToTheEnd();
    void startAndStopPositions_data();
    void startAndStopPositions();
    void seekWhilePlaying();
    void pauseAndResume();
    void pausedWhileLoading_data();
    void pausedWhileLoading();
    void setFileWaitsForPlay();
    void failedLoads_data();
    void failedLoads();
    void secondLoadReportsLoadedAgain();
    void volumeIsCappedAtFull();
    void itemShowsTheVideo();
    void rendererDeletedWhileAttached();
    void playerDeletedFromItsStoppedSignal();
    void stopOnStoppedPlayerStillSaysStopped();
    void playerDeletedWhileRendererShowsIt();
    void playersDeletedWhileLoading();
    void playersLoadedAgainWhileLoading();

private:
    QString m_webm;
    QString m_wav;
    // Removed with its contents when the test object is destroyed, so the clips last for the whole
    // run.
    QTemporaryDir m_dir;
};

void TestAvPlayer::initTestCase()
{
    // A failure here makes Qt Test skip the tests that follow, so they can rely on both clips
    // being there.
    QVERIFY(m_dir.isValid());
    m_webm = m_dir.filePath(QStringLiteral("t.webm"));
    m_wav = m_dir.filePath(QStringLiteral("t.wav"));
    QString problem;
    QVERIFY2(vqtest::makeTestWebm(m_webm, &problem), qPrintable(problem));
    QVERIFY2(vqtest::makeTestWav(m_wav, &problem), qPrintable(problem));
}

void TestAvPlayer::playsToTheEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("webm video") << QStringLiteral("t.webm");
    QTest::newRow("wav tone") << QStringLiteral("t.wav");
}

void TestAvPlayer::playsToTheEnd()
{
    QFETCH(QString, name);
    AVPlayer player;
    PlayerLog log(&player);
    QVERIFY(player.load(m_dir.filePath(name)));
    // load() returns before the media is ready, but the status must have changed by then.
    QCOMPARE(player.mediaStatus(), QtAV::LoadingMedia);
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("loaded")) == 1, qPrintable(log.text()),
                              deadlineMs);
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("stopped")) == 1, qPrintable(log.text()),
                              deadlineMs);
    QCOMPARE(log.count(QStringLiteral("loaded")), 1);
    const int loading = log.indexOf(status(QtAV::LoadingMedia));
    const int loadedStatus = log.indexOf(status(QtAV::LoadedMedia));
    const int loadedSignal = log.indexOf(QStringLiteral("loaded"));
    // Nothing may be logged before LoadingMedia, and LoadedMedia must come directly after it, with
    // loaded() somewhere later.
    QVERIFY2(loading == 0, qPrintable(log.text()));
    QVERIFY2(loadedStatus == loading + 1 && loadedSignal > loadedStatus, qPrintable(log.text()));
    for (QtAV::MediaStatus later : {QtAV::StalledMedia, QtAV::BufferingMedia, QtAV::BufferedMedia,
                                    QtAV::EndOfMedia}) {
        const int at = log.indexOf(status(later));
        // These statuses may be missing altogether, which gives -1, but none may come before
        // loaded().
        QVERIFY2(at < 0 || at > loadedSignal, qPrintable(log.text()));
    }
    const int end = log.indexOf(status(QtAV::EndOfMedia));
    // The last change to the stopped state is the one that matters here. The order asked for is
    // end of media, then stopped state, then stopped(), so a slot on stopped() already sees the
    // final state.
    const int stoppedState = log.events.lastIndexOf(QStringLiteral("state:0"));
    QVERIFY2(end >= 0 && stoppedState > end
                 && log.indexOf(QStringLiteral("stopped")) > stoppedState,
             qPrintable(log.text()));
    QCOMPARE(player.state(), AVPlayer::StoppedState);
    // Both clips last about three seconds, so 2900 to 3100 ms passes.
    QVERIFY2(qAbs(player.duration() - 3000) <= 100, qPrintable(QString::number(player.duration())));
}

// A pause asked for before the media has loaded holds once it has: no
// playback, no end, and a later play goes on from there.
void TestAvPlayer::pausedWhileLoading_data()
{
    QTest::addColumn<qint64>("start");
    QTest::newRow("from the beginning") << qint64(0);
    QTest::newRow("from a start position") << qint64(1200);
}

void TestAvPlayer::pausedWhileLoading()
{
    QFETCH(qint64, start);
    AVPlayer player;
    PlayerLog log(&player);
    // Set before load(), so the paused media has to come to rest there and not at 0.
    player.setStartPosition(start);
    QVERIFY(player.load(m_wav));
    player.play();
    player.pause(true);
    // The pause must show at once, while the media is still loading.
    QCOMPARE(player.state(), AVPlayer::PausedState);
    QVERIFY(player.isPaused());
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("loaded")) == 1, qPrintable(log.text()),
                              deadlineMs);
    // Waits for the position as well as for loaded(), since it may settle later. With a start of
    // 1200, anything from 1100 to 1300 passes.
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(player.position() - start) <= 100,
                              qPrintable(QString::number(player.position())), deadlineMs);
    QCOMPARE(player.state(), AVPlayer::PausedState);
    QCOMPARE(log.count(status(QtAV::EndOfMedia)), 0);
    // "state:1" is the playing state. It must not appear even briefly, which a look at the current
    // state alone would miss.
    QVERIFY2(!log.events.contains(QStringLiteral("state:1")), qPrintable(log.text()));
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("stopped")) == 1, qPrintable(log.text()),
                              deadlineMs);
    QVERIFY2(log.events.contains(QStringLiteral("state:1")), qPrintable(log.text()));
    QVERIFY2(log.count(status(QtAV::EndOfMedia)) == 1, qPrintable(log.text()));
}

void TestAvPlayer::startAndStopPositions_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<qint64>("firstAtLeast");
    QTest::addColumn<qint64>("stopFrom");
    // The largest reported position must lie between stopFrom and stopTo. A stop at 1200 may
    // overshoot to 1400, as the player notices the position a little late.
    QTest::addColumn<qint64>("stopTo");
    QTest::newRow("stop at 1200") << qint64(0) << qint64(1200) << qint64(0) << qint64(1200)
                                  << qint64(1400);
    QTest::newRow("stop at 1500") << qint64(0) << qint64(1500) << qint64(0) << qint64(1500)
                                  << qint64(1700);
    // A stop of 0 means no stop position: the clip runs to its end near 3000, hence the range from
    // 2800 to 3100.
    QTest::newRow("start at 1000") << qint64(1000) << qint64(0) << qint64(1000) << qint64(2800)
                                   << qint64(3100);
    QTest::newRow("1000 to 2000") << qint64(1000) << qint64(2000) << qint64(1000) << qint64(2000)
                                  << qint64(2200);
}

void TestAvPlayer::startAndStopPositions()
{
    QFETCH(qint64, start);
    QFETCH(qint64, stop);
    QFETCH(qint64, firstAtLeast);
    QFETCH(qint64, stopFrom);
    QFETCH(qint64, stopTo);
    AVPlayer player;
    PlayerLog log(&player);
    player.setNotifyInterval(20);
    player.setStartPosition(start);
    player.setStopPosition(stop);
    QVERIFY(player.load(m_webm));
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("stopped")) == 1, qPrintable(log.text()),
                              deadlineMs);
    QVERIFY(!log.positions.isEmpty());
    // Positions of 0 may come before the seek is done; the first one that
    // moves is at the start position.
    qint64 first = -1;
    // For a start of 1000, reports of 0, 0, 1010 give first = 1010, which passes; without a
    // position above 0 it stays -1 and fails.
    for (qint64 p : qAsConst(log.positions)) {
        if (p > 0) {
            first = p;
            break;
        }
    }
    QVERIFY2(first >= firstAtLeast, qPrintable(QString::number(first)));
    QVERIFY2(log.maxPosition >= stopFrom && log.maxPosition <= stopTo,
             qPrintable(QString::number(log.maxPosition)));
    if (stop > 0) {
        // Stopped at the stop position, the player says so from stopped() on.
        const qint64 when = log.positionsWhenStopped.value(0, -1);
        QVERIFY2(when >= stopFrom && when <= stopTo, qPrintable(QString::number(when)));
        QCOMPARE(player.position(), when);
        // Played again, it goes from the start position to the stop again.
        const int before = log.positions.size();
        player.play();
        // The log is not cleared, so the second stop brings the count to 2.
        QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("stopped")) == 2, qPrintable(log.text()),
                                  deadlineMs);
        const QList<qint64> again = log.positions.mid(before);
        // The first report must lie below the stop. With a stop at 1200, a player that stayed
        // where it had stopped would report 1200 or more.
        QVERIFY2(!again.isEmpty() && again.first() < stopFrom, qPrintable(QString::number(again.value(0, -1))));
        const qint64 second = log.positionsWhenStopped.value(1, -1);
        QVERIFY2(second >= stopFrom && second <= stopTo, qPrintable(QString::number(second)));
    }
    // Both stay for the next play.
    QCOMPARE(player.startPosition(), start);
    QCOMPARE(player.stopPosition(), stop);
}

void TestAvPlayer::seekWhilePlaying()
{
    AVPlayer player;
    PlayerLog log(&player);
    player.setNotifyInterval(20);
    QVERIFY(player.load(m_webm));
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(player.position() > 100, qPrintable(log.text()), deadlineMs);
    const qint64 before = player.position();
    // The seek has to be a clear jump forward. If playback were already close to 2000, it would
    // get there without any seek.
    QVERIFY(before < 1500);
    player.setPosition(2000);
    // About one second is left after the target, so on a slow machine the clip may end between two
    // looks. The wait accepts that, and the check below then asks the log whether 2000 was
    // reached.
    QTRY_VERIFY2_WITH_TIMEOUT(player.position() >= 2000 || log.count(QStringLiteral("stopped")),
                              qPrintable(QString::number(player.position())), deadlineMs);
    QVERIFY2(log.count(QStringLiteral("stopped")) == 0 || log.maxPosition >= 2000,
             qPrintable(log.text()));
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("stopped")) == 1, qPrintable(log.text()),
                              deadlineMs);
}

void TestAvPlayer::pauseAndResume()
{
    AVPlayer player;
    PlayerLog log(&player);
    QVERIFY(player.load(m_webm));
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(player.position() > 300, qPrintable(log.text()), deadlineMs);
    player.pause(true);
    QVERIFY(player.isPaused());
    // isPlaying() stays true during a pause; state() and isPaused() tell the two apart.
    QVERIFY(player.isPlaying());
    QCOMPARE(player.state(), AVPlayer::PausedState);
    const qint64 paused = player.position();
    // Let the paused player run its events; it must not move on.
    QElapsedTimer held;
    held.start();
    // The QTRY macro handles events while it waits, so a player that wrongly kept moving would
    // have 300 ms to show it.
    QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() >= 300, deadlineMs);
    QVERIFY2(qAbs(player.position() - paused) <= 100,
             qPrintable(QStringLiteral("%1 -> %2").arg(paused).arg(player.position())));
    QVERIFY(player.isPaused());
    player.pause(false);
    QVERIFY(!player.isPaused());
    QCOMPARE(player.state(), AVPlayer::PlayingState);
    // Checked right after resuming: playback must go on from the paused place, without a jump back
    // to the start or ahead.
    QVERIFY2(qAbs(player.position() - paused) <= 100,
             qPrintable(QStringLiteral("%1 -> %2").arg(paused).arg(player.position())));
    // Also ends if the player stops, so that a failure is seen at once instead of after the
    // deadline. The next check then demands that it did not stop.
    QTRY_VERIFY2_WITH_TIMEOUT(player.position() > paused + 200 || log.count(QStringLiteral("stopped")),
                              qPrintable(log.text()), deadlineMs);
    QVERIFY2(log.count(QStringLiteral("stopped")) == 0, qPrintable(log.text()));
}

void TestAvPlayer::setFileWaitsForPlay()
{
    AVPlayer player;
    PlayerLog log(&player);
    player.setFile(m_webm);
    QCOMPARE(player.file(), m_webm);
    QCOMPARE(player.mediaStatus(), QtAV::NoMedia);
    // Gives a load that was merely queued by setFile() the chance to start, which the checks below
    // would notice.
    QCoreApplication::processEvents();
    QCOMPARE(player.mediaStatus(), QtAV::NoMedia);
    QVERIFY(!log.events.contains(status(QtAV::LoadingMedia)));
    // play() has to begin the load by itself, so LoadingMedia becomes the first word in the log.
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(player.position() > 100, qPrintable(log.text()), deadlineMs);
    QCOMPARE(log.count(QStringLiteral("loaded")), 1);
    QCOMPARE(log.indexOf(status(QtAV::LoadingMedia)), 0);
}

void TestAvPlayer::failedLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Empty content means that the file is not created at all, see failedLoads().
    QTest::newRow("missing file") << QStringLiteral("none.webm") << QByteArray();
    QTest::newRow("text named webm") << QStringLiteral("text.webm")
                                     << QByteArray("this is no video\n");
}

void TestAvPlayer::failedLoads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(name);
    if (!content.isEmpty()) {
        // The inner scope closes the file, and so writes it out, before the player opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    AVPlayer player;
    PlayerLog log(&player);
    // Returns true even for a bad path; the failure arrives later through error().
    QVERIFY(player.load(path));
    QTRY_VERIFY2_WITH_TIMEOUT(log.errorCode >= 0, qPrintable(log.text()), deadlineMs);
    QCOMPARE(log.statusAtError, int(QtAV::InvalidMedia));
    // Any one of these codes will do, but the checks below allow it just once and together with a
    // text.
    const QList<int> codes{1, 10, 13, 17, 18};
    QVERIFY2(codes.contains(log.errorCode), qPrintable(QString::number(log.errorCode)));
    QVERIFY(!log.errorText.isEmpty());
    QCOMPARE(log.fileAtError, path);
    QCOMPARE(player.file(), path);
    QCOMPARE(log.count(QStringLiteral("loaded")), 0);
    QCOMPARE(log.count(QStringLiteral("error:%1").arg(log.errorCode)), 1);

    // The same player then loads a good file, without an error of its own.
    log.events.clear();
    QVERIFY(player.load(m_webm));
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("loaded")) == 1, qPrintable(log.text()), deadlineMs);
    QCOMPARE(player.mediaStatus(), QtAV::LoadedMedia);
    QVERIFY2(!log.text().contains(QStringLiteral("error:")), qPrintable(log.text()));
}

void TestAvPlayer::secondLoadReportsLoadedAgain()
{
    AVPlayer player;
    PlayerLog log(&player);
    QVERIFY(player.load(m_wav));
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("loaded")) == 1, qPrintable(log.text()),
                              deadlineMs);
    // The same file without reload stays as it is.
    QVERIFY(player.load(m_wav, false));
    QCOMPARE(player.mediaStatus(), QtAV::LoadedMedia);
    // Makes the indexes 0 and 1 below count from the second load.
    log.events.clear();
    QVERIFY(player.load(m_webm));
    QTRY_VERIFY2_WITH_TIMEOUT(log.count(QStringLiteral("loaded")) == 1, qPrintable(log.text()),
                              deadlineMs);
    QCOMPARE(log.indexOf(status(QtAV::LoadingMedia)), 0);
    QCOMPARE(log.indexOf(status(QtAV::LoadedMedia)), 1);
    QVERIFY2(qAbs(player.duration() - 3000) <= 100, qPrintable(QString::number(player.duration())));
}

void TestAvPlayer::volumeIsCappedAtFull()
{
    AVPlayer player;
    // The audio object must work before any media is loaded. Volumes are held between 0 and 1: 1.7
    // becomes 1.0 and -1.0 becomes 0.0.
    player.audio()->setVolume(0.25);
    QCOMPARE(player.audio()->volume(), 0.25);
    player.audio()->setVolume(1.7);
    QCOMPARE(player.audio()->volume(), 1.0);
    player.audio()->setVolume(-1.0);
    QCOMPARE(player.audio()->volume(), 0.0);
    player.audio()->setBufferSamples(4096);
    QCOMPARE(player.audio()->bufferSamples(), 4096);
    QCOMPARE(player.bufferSpeed(), 0.0);
}

void TestAvPlayer::itemShowsTheVideo()
{
    QGraphicsScene scene(0, 0, 200, 150);
    // The scene takes ownership in addItem(). It is declared before the player, so the player is
    // destroyed first, while its renderer still exists.
    auto *item = new CountingItem;
    item->resizeRenderer(200, 150);
    scene.addItem(item);
    AVPlayer player;
    player.setRenderer(item);
    QCOMPARE(item->player(), &player);
    QVERIFY(player.load(m_webm));
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(item->frames > 3, deadlineMs);
    QImage shot(200, 150, QImage::Format_ARGB32);
    // White stands for an item that draws nothing, so the centre takes the test colour from a
    // painted frame and not from the background.
    shot.fill(Qt::white);
    QPainter painter(&shot);
    scene.render(&painter);
    painter.end();
    const QColor centre = shot.pixelColor(100, 75);
    QVERIFY2(vqtest::nearTestColour(centre), qPrintable(vqtest::colourText(centre)));
}

void TestAvPlayer::rendererDeletedWhileAttached()
{
    auto *item = new CountingItem;
    item->resizeRenderer(64, 48);
    AVPlayer player;
    player.setRenderer(item);
    QVERIFY(player.load(m_webm));
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(item->frames > 0, deadlineMs);
    // The item is in no scene, so the test owns it. Its destruction must clear the player's
    // pointer to it, without a call to setRenderer().
    delete item;
    QCOMPARE(player.renderer(), nullptr);
    // Frames go on arriving with nowhere to go.
    const qint64 at = player.position();
    // Playback must survive without a renderer; reaching the end first is accepted too.
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > at + 300 || !player.isPlaying(), deadlineMs);
}

void TestAvPlayer::playerDeletedFromItsStoppedSignal()
{
    CountingItem item;
    // Turns null when the player is destroyed, whoever deletes it, which is how the test sees the
    // deletion.
    QPointer<AVPlayer> player = new AVPlayer;
    player->setRenderer(&item);
    // Sender and context live in one thread, so the slot runs inside the signal and the player is
    // deleted while its stop() is still on the stack.
    connect(player, &AVPlayer::stopped, player, [&player] { delete player.data(); });
    QVERIFY(player->load(m_webm));
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(item.frames > 0, deadlineMs);
    // Nothing in the player may be touched after stopped() is sent, since it no longer exists when
    // the signal returns.
    player->stop();
    QVERIFY(player.isNull());
    QCOMPARE(item.player(), nullptr);
    // The back end, freed later, must not reach the item any more.
    const int frames = item.frames;
    QElapsedTimer after;
    after.start();
    QTRY_VERIFY_WITH_TIMEOUT(after.elapsed() > 300, deadlineMs);
    QCOMPARE(item.frames, frames);
}

void TestAvPlayer::stopOnStoppedPlayerStillSaysStopped()
{
    QPointer<AVPlayer> player = new AVPlayer;
    // The player was loaded but not played. If stop() sent no stopped(), nothing would delete it
    // and the last wait would fail.
    connect(player, &AVPlayer::stopped, player, &QObject::deleteLater);
    QVERIFY(player->load(m_wav));
    QTRY_VERIFY_WITH_TIMEOUT(player && player->isLoaded(), deadlineMs);
    player->stop();
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), deadlineMs);
}

void TestAvPlayer::playerDeletedWhileRendererShowsIt()
{
    CountingItem item;
    item.resizeRenderer(64, 48);
    auto *player = new AVPlayer;
    player->setRenderer(&item);
    QVERIFY(player->load(m_webm));
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(item.frames > 0, deadlineMs);
    // The item outlives its player: it must drop its pointer but keep the last frame.
    delete player;
    QCOMPARE(item.player(), nullptr);
    QVERIFY(!item.currentFrame().isNull());
    QImage shot(64, 48, QImage::Format_ARGB32);
    QPainter painter(&shot);
    // Painting must work from the kept frame without a player, and with null for both option and
    // widget.
    item.paint(&painter, nullptr, nullptr);
}

// Players that go while their media loads, one after another, each a little
// later after its load began than the one before, so that some go while the
// back end is still building its pipeline (GStreamer's playback sink aborts
// the program when a pipeline is taken down and built again at that moment).
void TestAvPlayer::playersDeletedWhileLoading()
{
    SilentSinkWhile silent;
    for (int ms : disturbanceTimes()) {
        QPointer<AVPlayer> player = new AVPlayer;
        QVERIFY(player->load(m_webm));
        // A plain pointer for the timer's slot. The player is also the timer's context, so the
        // slot cannot run on one that is already gone.
        AVPlayer *going = player;
        QTimer::singleShot(ms, Qt::PreciseTimer, going, [going] { delete going; });
        // Waits for this player to go before the next is made, so the loads do not overlap.
        QVERIFY2(runUntil([&player] { return player.isNull(); }),
                 qPrintable(QStringLiteral("the player to go at %1 ms is still there").arg(ms)));
    }
    // One more, after them, loads and plays as usual.
    AVPlayer player;
    PlayerLog log(&player);
    QVERIFY(player.load(m_webm));
    player.play();
    QTRY_VERIFY2_WITH_TIMEOUT(player.position() > 100, qPrintable(log.text()), deadlineMs);
}

// A player told to load another file while its first load is under way, a
// little later after the first load began each time: it then reports one
// load, of the second file, without an error, and plays it.
void TestAvPlayer::playersLoadedAgainWhileLoading()
{
    SilentSinkWhile silent;
    const QString second = m_dir.filePath(QStringLiteral("second.webm"));
    // QFile::copy() does not overwrite and returns false if the target exists, hence the check
    // first. A separate path lets player.file() tell which load is meant.
    QVERIFY(QFile::exists(second) || QFile::copy(m_webm, second));
    const QList<int> times = disturbanceTimes();
    for (int i = 0; i < times.size(); ++i) {
        AVPlayer player;
        PlayerLog log(&player);
        QVERIFY(player.load(m_webm));
        QTimer::singleShot(times.at(i), Qt::PreciseTimer, &player, [&player, &log, second] {
            // On a fast machine the first load may have finished by now. Dropping its words leaves
            // the second load's "loaded" as the one to count.
            log.events.clear();
            player.load(second);
        });
        const bool loaded =
            runUntil([&] { return player.file() == second && log.count(QStringLiteral("loaded")) > 0; });
        const QString seen = QStringLiteral("loaded again at %1 ms: %2").arg(times.at(i)).arg(log.text());
        QVERIFY2(loaded, qPrintable(seen));
        QVERIFY2(log.count(QStringLiteral("loaded")) == 1 && !log.text().contains(QStringLiteral("error:")),
                 qPrintable(seen));
        QVERIFY2(qAbs(player.duration() - 3000) <= 100, qPrintable(QString::number(player.duration())));
        // Playing in all 45 rounds would take long, so it is done for the indexes 7, 15, 23, 31
        // and 39, that is for 7, 15, 23, 35 and 75 ms.
        if (i % 8 == 7) {
            player.play();
            QVERIFY2(runUntil([&player] { return player.position() > 100; }), qPrintable(log.text()));
        }
    }
}

// The silent fakesink the other tests use plays audio as fast as it can, so
// positions run ahead of time. Where no sound device exists, autoaudiosink
// falls back to a silent sink that keeps the clock.
int main(int argc, char **argv)
{
    // Set before any player exists. SilentSinkWhile replaces this value for two tests and then
    // restores it.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestAvPlayer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_avplayer.moc"
