// The audio player window on both engines, over a title this test makes: a
// 3-second tone, a file missing from the home copy and one that the title's
// server delivers while the player waits.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "TestMedia.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "player/qtav/AVPlayer.h"
#include "player/qtav/AudioOutput.h"
#include "titledb/TitleContext.h"
#include "titledb/WindowState.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QSlider>
#include <QtTest>

using vq::AbstractAudioPlayer;
using vq::MainWindow;
using vq::MultimediaAudioPlayer;

namespace {

// Watches the engines a player window makes and notes whether one played.
// An engine is looked at once its construction is over (queued from its
// arrival as a child), which is before any news from the playback itself.
class EngineWatch : public QObject
{
public:
    // Only children added from now on are seen, so the watch has to be made before the player
    // opens a file.
    explicit EngineWatch(QWidget *player) { player->installEventFilter(this); }

    // Only ever set, never cleared, so a short spell of playing still shows after the engine is
    // gone.
    bool sawPlaying = false;
    int engines = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // The event is sent from the QObject constructor, when the child cannot yet be cast to
            // its final class. The QPointer turns null if the child dies before the queued call,
            // and attach then matches neither type.
            QPointer<QObject> child = static_cast<QChildEvent *>(event)->child();
            QMetaObject::invokeMethod(this, [this, child] { attach(child); }, Qt::QueuedConnection);
        }
        // The player still gets each event; the watch only looks on.
        return false;
    }

private:
    void attach(QObject *child)
    {
        if (auto *media = qobject_cast<QMediaPlayer *>(child)) {
            ++engines;
            // Playback may have begun between the child's arrival and this queued call, so the
            // current state is read as well as later changes.
            sawPlaying |= media->state() == QMediaPlayer::PlayingState;
            connect(media, &QMediaPlayer::stateChanged, this,
                    [this](QMediaPlayer::State s) { sawPlaying |= s == QMediaPlayer::PlayingState; });
        } else if (auto *av = qobject_cast<QtAV::AVPlayer *>(child)) {
            ++engines;
            sawPlaying |= av->state() == QtAV::AVPlayer::PlayingState;
            connect(av, &QtAV::AVPlayer::stateChanged, this,
                    [this](QtAV::AVPlayer::State s) { sawPlaying |= s == QtAV::AVPlayer::PlayingState; });
        }
    }
};

// In milliseconds for both engines, while the player's own setPosition and duration count
// microseconds: 1500 here matches 1500000 there. Without an engine the result is -1.
qint64 enginePosition(MultimediaAudioPlayer *player)
{
    if (player->multimediaEngine())
        return player->multimediaEngine()->position();
    if (player->avEngine())
        return player->avEngine()->position();
    return -1;
}

// Brings both engines to one scale where 1.0 is full volume. QMediaPlayer counts from 0 to 100, so
// its 30 becomes 0.3. Without an engine the result is -1.0.
double engineVolume(MultimediaAudioPlayer *player)
{
    if (player->multimediaEngine())
        return player->multimediaEngine()->volume() / 100.0;
    if (player->avEngine())
        return player->avEngine()->audio()->volume();
    return -1.0;
}

// Gives the engine as a plain object, so that two calls can be compared to tell whether it was
// replaced. Null means that no engine is loaded.
QObject *engineOf(MultimediaAudioPlayer *player)
{
    if (player->multimediaEngine())
        return player->multimediaEngine();
    return player->avEngine();
}

// Describes the player for failure messages. The window title is filled in last, so a percent sign
// in a file name cannot be taken for a later placeholder.
QString stateText(MultimediaAudioPlayer *player)
{
    return QStringLiteral("visible %1, engine %2, position %3, duration %4, waiting for %5, title \"%6\"")
        .arg(player->isVisible())
        .arg(engineOf(player) ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(enginePosition(player))
        .arg(player->duration())
        .arg(player->pendingDownload())
        .arg(player->windowTitle());
}

} // namespace

// Runs nine scenarios on both engines. Title, server and dialog answerer are made once and shared
// by all rows, while each row makes its own player window. A row therefore has to put back
// whatever shared state it changes: the title folder, the last volume, files outside the title.
class TestAudioPlayer : public QObject
{
    Q_OBJECT

private:
    vqtest::ModalAnswerer *answerer = nullptr;
    vqtest::TempTitleDir *title = nullptr;
    vqtest::LoopbackHttpServer *server = nullptr;
    // Contents of the generated tone, used as the server's reply and as the measure of a finished
    // download.
    QByteArray toneBytes;

    // Path under which the server is asked for a file of the title: for a title folder named abc,
    // audio/x.wav becomes /documents/abc/audio/x.wav.
    QByteArray served(const QString &path) const
    {
        return "/documents/" + QFileInfo(title->path()).fileName().toUtf8() + '/' + path.toUtf8();
    }

    // Finds a button by its object name, since the window's widgets are not reached through
    // members here. The result is null if there is none of that name.
    static QAbstractButton *button(QWidget *player, const char *name)
    {
        return player->findChild<QAbstractButton *>(QLatin1String(name));
    }

    // Opens the tone and pauses it at once, before the engine has played a
    // moment; then waits until the engine knows the length.
    static bool openPaused(MultimediaAudioPlayer *player, QString *seen)
    {
        player->openFile(false, QStringLiteral("audio/tone.wav"), QString());
        player->slot_pausePlayClicked();
        // Microseconds: 2.9 of the tone's 3 seconds, leaving room for an engine that reports a
        // slightly shorter length.
        const bool ok = vqtest::waitUntil([player] { return player->duration() >= 2900000; });
        *seen = stateText(player);
        return ok && !player->isPlaying();
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        answerer = new vqtest::ModalAnswerer;
        title = new vqtest::TempTitleDir(QStringLiteral("zvuky"));
        MainWindow::instance();
        // The player resolves names such as audio/tone.wav against this folder, so it has to be
        // set before any file is opened.
        vq::titlecontext::setDocFolder(title->path(), 0);
        QVERIFY(QDir().mkpath(title->filePath(QStringLiteral("audio"))));
        QString problem;
        QVERIFY2(vqtest::makeTestWav(title->filePath(QStringLiteral("audio/tone.wav")), &problem),
                 qPrintable(problem));
        toneBytes = vqtest::readFileAt(title->filePath(QStringLiteral("audio/tone.wav")));
        QVERIFY(!toneBytes.isEmpty());
        server = new vqtest::LoopbackHttpServer;
        QVERIFY(server->listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    }

    void cleanupTestCase()
    {
        delete server;
        // The global title context lets go of the folder before the directory itself is deleted.
        vq::titlecontext::setDocFolder(QString(), 0);
        delete title;
        delete answerer;
    }

    // Drops the dialogs of the row before, so that counts of shown dialogs concern the current row
    // alone.
    void init() { answerer->clear(); }

    void cases_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("engine");
        // Gives 18 rows. The names have to match the comparisons in cases(): any name not compared
        // there ends in the last branch, as "downloaded while waiting" does.
        for (int engine : {0, 1}) {
            for (const char *scenario : {"plays and hides at the end", "seek slider", "same file rewinds", "pause and resume",
                                         "second window closes the first", "volume set before loading",
                                         "missing from the home copy", "downloaded while waiting",
                                         "hidden while waiting"})
                QTest::newRow(qPrintable(QStringLiteral("%1, audioApp %2").arg(QLatin1String(scenario)).arg(engine)))
                    << QString::fromLatin1(scenario) << engine;
        }
    }

    void cases()
    {
        QFETCH(QString, scenario);
        QFETCH(int, engine);
        // Picks the engine for this row, before the player is made.
        vq::prefs.audioApp = engine;
        // The cast is unchecked and relies on create() returning this class for both values of
        // audioApp.
        auto *player = static_cast<MultimediaAudioPlayer *>(AbstractAudioPlayer::create());
        // A failing check returns from the function at once, so the window needs an owner that
        // deletes it. The watch is declared later and so is destroyed before the player it
        // watches.
        QScopedPointer<MultimediaAudioPlayer> owner(player);
        EngineWatch watch(player);
        QString seen;

        if (scenario == QLatin1String("plays and hides at the end")) {
            player->show();
            player->openFile(false, QStringLiteral("audio/tone.wav"), QString());
            QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - tone.wav"));
            QVERIFY(button(player, "butPausePlay")->isEnabled());
            VQ_WAIT_VERIFY(!player->isVisible(), stateText(player));
            // The window also hides when a file cannot be opened, so hiding alone would not prove
            // that the tone was played.
            QVERIFY(watch.sawPlaying);
            QCOMPARE(engineOf(player), nullptr);

        } else if (scenario == QLatin1String("seek slider")) {
            QVERIFY2(openPaused(player, &seen), qPrintable(seen));
            auto *slider = player->findChild<QSlider *>(QStringLiteral("seekSlider"));
            // Positions move the slider in per cent of the length, except
            // while it is held.
            player->slot_notify(750);
            // 750 of 3000 milliseconds are 25 per cent.
            QCOMPARE(slider->value(), 25);
            slider->setSliderDown(true);
            player->slot_notify(2250);
            // 2250 milliseconds would be 75 per cent, but a held slider belongs to the user and
            // stays put.
            QCOMPARE(slider->value(), 25);
            slider->setSliderPosition(50);
            // Dragging alone must not seek. The pause gives a wrong seek time to show in the
            // engine's position.
            QTest::qWait(300);
            QVERIFY2(enginePosition(player) < 150, qPrintable(stateText(player)));
            slider->setSliderDown(false);
            // Letting go seeks to 50 per cent of 3 seconds, which is 1500 milliseconds; 150 either
            // way are tolerated.
            VQ_WAIT_VERIFY(qAbs(enginePosition(player) - 1500) <= 150, stateText(player));

        } else if (scenario == QLatin1String("same file rewinds")) {
            QVERIFY2(openPaused(player, &seen), qPrintable(seen));
            player->setPosition(1500000);
            // Waits until the seek has arrived. Otherwise a position near the start would say
            // nothing about the rewind checked below.
            VQ_WAIT_VERIFY(qAbs(enginePosition(player) - 1500) <= 150, stateText(player));
            QObject *engineBefore = engineOf(player);
            player->openFile(false, QStringLiteral("audio/tone.wav"), QString());
            player->slot_pausePlayClicked();
            // The same engine object shows that the file was rewound and not loaded anew.
            QCOMPARE(engineOf(player), engineBefore);
            QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - tone.wav"));
            // The lower bound rules out the -1 that stands for no engine.
            VQ_WAIT_VERIFY(enginePosition(player) >= 0 && enginePosition(player) < 300, stateText(player));

        } else if (scenario == QLatin1String("pause and resume")) {
            QVERIFY2(openPaused(player, &seen), qPrintable(seen));
            player->setPosition(1500000);
            VQ_WAIT_VERIFY(qAbs(enginePosition(player) - 1500) <= 150, stateText(player));
            QObject *engineBefore = engineOf(player);
            player->slot_pausePlayClicked();
            QVERIFY(player->isPlaying());
            player->slot_pausePlayClicked();
            QVERIFY(!player->isPlaying());
            // Resuming has to go on with the loaded engine, not build another.
            QCOMPARE(engineOf(player), engineBefore);
            QTest::qWait(200);
            // 1500 less the tolerance of 150. A resume that started over would be near 0. There is
            // no upper bound, as the tone may move on between the two clicks.
            QVERIFY2(enginePosition(player) >= 1350, qPrintable(stateText(player)));

        } else if (scenario == QLatin1String("second window closes the first")) {
            player->show();
            QVERIFY2(openPaused(player, &seen), qPrintable(seen));
            // Belongs to this block, so it is destroyed before the first window.
            QScopedPointer<MultimediaAudioPlayer> second(
                static_cast<MultimediaAudioPlayer *>(AbstractAudioPlayer::create()));
            second->openFile(false, QStringLiteral("audio/tone.wav"), QString());
            second->slot_pausePlayClicked();
            // Checked without waiting: the first window has to be hidden and its engine dropped by
            // the time the calls on the second one return.
            QVERIFY(!player->isVisible());
            QCOMPARE(engineOf(player), nullptr);
            QCOMPARE(AbstractAudioPlayer::activePlayer(), second.data());
            QVERIFY(engineOf(second.data()));

        } else if (scenario == QLatin1String("volume set before loading")) {
            // Takes per cent, while lastVolume() gives a fraction. No engine exists yet, so the
            // value has to be kept and applied on loading.
            player->slot_volumeChanged(30);
            QCOMPARE(AbstractAudioPlayer::lastVolume(), 0.3);
            QVERIFY2(openPaused(player, &seen), qPrintable(seen));
            // Allows for one step of a whole per cent: an engine that rounds to 0.29 still passes.
            QVERIFY2(qAbs(engineVolume(player) - 0.3) < 0.011, qPrintable(QString::number(engineVolume(player))));
            QCOMPARE(player->findChild<QSlider *>(QStringLiteral("volumeSlider"))->value(), 30);
            // A new window starts with the last volume.
            QScopedPointer<AbstractAudioPlayer> next(AbstractAudioPlayer::create());
            QCOMPARE(next->findChild<QSlider *>(QStringLiteral("volumeSlider"))->value(), 30);
            // The last volume outlives the windows, so later rows would otherwise start at 30.
            player->slot_volumeChanged(50);

        } else if (scenario == QLatin1String("missing from the home copy")) {
            player->show();
            const QString missing = QStringLiteral("audio/chybi%1.wav").arg(engine);
            // A sound of the home copy, the title edited in it.
            vq::titlecontext::setDocFolder(title->path(), 1);
            // Read while the title is still set to its home copy, as the expected message is built
            // from this path.
            const QString homeCopy = vq::titlecontext::docFolderPath(true);
            player->openFile(true, missing, QString());
            // Set back before the checks, since a failing one returns at once and would leave the
            // changed folder to the rows that follow.
            vq::titlecontext::setDocFolder(title->path(), 0);
            QCOMPARE(answerer->shown().size(), 1);
            QCOMPARE(answerer->last().title, QStringLiteral("Chyba"));
            QCOMPARE(answerer->last().text,
                     QStringLiteral("Soubor %1 neexistuje.")
                         .arg(QDir::toNativeSeparators(QDir::cleanPath(homeCopy + missing))));
            QVERIFY(!player->isVisible());
            QCOMPARE(engineOf(player), nullptr);

        } else {
            const bool hideWhileWaiting = scenario == QLatin1String("hidden while waiting");
            // The name differs by scenario and engine because downloads stay in the shared title;
            // a repeated name would already be there and never be waited for.
            const QString remote = QStringLiteral("audio/%1%2.wav")
                                       .arg(hideWhileWaiting ? QStringLiteral("skryty") : QStringLiteral("vzdaleny"))
                                       .arg(engine);
            // The server keeps this reply back until releaseHeld(), so the waiting state lasts as
            // long as the checks need.
            vqtest::LoopbackHttpServer::Reply held;
            held.body = toneBytes;
            held.holdAfter = 0;
            // Registered before the file is opened, since the request may go out at once.
            server->setReply(served(remote), held);
            player->show();
            player->openFile(false, remote, QString());
            // A negative value marks a player that waits for its file. When nothing is awaited it
            // is 0, as the escaping name test checks.
            QVERIFY2(player->pendingDownload() < 0, qPrintable(stateText(player)));
            QVERIFY(!button(player, "butPausePlay")->isEnabled());
            QVERIFY(player->isVisible());
            QCOMPARE(engineOf(player), nullptr);
            // The request has to have reached the server, or there would be no held reply to
            // release.
            VQ_WAIT_VERIFY(server->heldCount() == 1, QString::number(server->heldCount()));
            if (hideWhileWaiting)
                player->hide();
            server->releaseHeld();
            vq::NetUtils *net = vq::windowstate::netUtils();
            // The file has to be complete and the queue empty before the outcome is judged. A
            // missing file has size 0, so the wait cannot end early.
            VQ_WAIT_VERIFY(QFileInfo(title->filePath(remote)).size() == toneBytes.size()
                               && net->pendingDownloadCount(title->path(), true) == 0,
                           stateText(player));
            if (hideWhileWaiting) {
                // Leaves time for an engine started by mistake to appear. A window hidden while
                // waiting must not begin to play once its file arrives.
                QTest::qWait(300);
                QVERIFY2(!player->isVisible() && !watch.sawPlaying && watch.engines == 0,
                         qPrintable(stateText(player)));
            } else {
                // Playing is awaited first, because the window is visible while it waits and hides
                // again at the end of the tone.
                VQ_WAIT_VERIFY(watch.sawPlaying, stateText(player));
                VQ_WAIT_VERIFY(!player->isVisible(), stateText(player));
                QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - %1").arg(QFileInfo(remote).fileName()));
            }
        }
        QVERIFY(answerer->shown().isEmpty() || scenario == QLatin1String("missing from the home copy"));
    }

    // A name that leaves the title is missing: nothing is asked of the server
    // and nothing is opened.
    void escapingNameIsNeverFetched_data()
    {
        QTest::addColumn<bool>("inHome");
        QTest::newRow("title") << false;
        QTest::newRow("home copy") << true;
    }

    void escapingNameIsNeverFetched()
    {
        QFETCH(bool, inHome);
        // The file really exists one level above the title, so a refusal cannot be put down to its
        // absence.
        vqtest::writeFileAt(title->filePath(QStringLiteral("../venku.wav")), toneBytes);
        const int before = server->requests().size();
        QScopedPointer<AbstractAudioPlayer> player(AbstractAudioPlayer::create());
        player->show();
        player->openFile(inHome, QStringLiteral("../venku.wav"), QString());
        // Gives an unwanted request time to reach the server before the count is compared.
        QTest::qWait(300);
        QCOMPARE(server->requests().size(), before);
        QVERIFY(!player->isVisible());
        QVERIFY(!player->isLoaded());
        QCOMPARE(player->pendingDownload(), 0);
        // Lies outside the title's folder, so it is removed here by hand.
        QFile::remove(title->filePath(QStringLiteral("../venku.wav")));
    }
};

// The silent fakesink plays sound as fast as it can, so a moment of playing
// between two clicks could run the tone to its end on a busy machine; where
// no sound device exists, autoaudiosink falls back to a silent sink that
// keeps the clock.
int main(int argc, char **argv)
{
    // Has to be in the environment before the application and the first engine exist. QTEST_MAIN
    // would leave no place for it.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestAudioPlayer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_audioplayer.moc"
