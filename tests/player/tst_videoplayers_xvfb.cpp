// The video players under a real display: the stand-alone window driven with
// xdotool, and a page item's video in the full-screen dialog with its chapter
// marks, on WebM files and a chapter file made by the test.
#include "OpenTitleFixture.h"
#include "TestMedia.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/VideoItem2QtAV.h"
#include "player/media/VideoControlPanelQtAV.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "player/media/VideoPlayerQtAV.h"
#include "player/qtav/AudioOutput.h"
#include "player/qtav/WidgetRenderer.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUrl>
#include <QtTest>

using QtAV::AVPlayer;
using vq::VideoFullscreenQtAV;
using vq::VideoPlayerQtAV;

namespace {

// Counts the paintings of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QString point(const QPoint &p)
{
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

bool moveMouse(const QPoint &at, QString *problem)
{
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y())},
                          problem);
}

QList<VideoFullscreenQtAV *> shownFullScreenDialogs()
{
    QList<VideoFullscreenQtAV *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<VideoFullscreenQtAV *>(w);
        if (dialog && !qobject_cast<VideoPlayerQtAV *>(w) && dialog->isVisible())
            found << dialog;
    }
    return found;
}

QString playerText(AVPlayer *player)
{
    return QStringLiteral("state %1, status %2, position %3 of %4")
        .arg(int(player->state()))
        .arg(int(player->mediaStatus()))
        .arg(player->position())
        .arg(player->duration());
}

// A mouse event at a point of the screen, as the window system gives it.
void sendMouse(QWidget *to, QEvent::Type type, const QPoint &screen, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, to->mapFromGlobal(screen), screen, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

bool isRed(const QColor &c)
{
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

} // namespace

class TestVideoPlayersXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    QString webm;
    QTemporaryDir media;

private slots:
    void initTestCase()
    {
        QVERIFY(media.isValid());
        webm = media.filePath(QStringLiteral("alone.webm"));
        QString problem;
        QVERIFY2(vqtest::makeTestWebm(webm, &problem, 20), qPrintable(problem));
    }

    void standaloneWindow();
    void fullScreenGoesWithItsWindow();
    void pageItemFullScreen_data();
    void pageItemFullScreen();
    void pageItemVolume_data();
    void pageItemVolume();
    void pageItemChapterToolTip();
    void pageItemPlayButton();
    void pageItemEndOfVideo();
    void itemTakesSharedVolume();

    void cleanupTestCase()
    {
        delete item;
        if (title)
            closeTitle();
    }

private:
    bool openPageItem(QString *problem);
    vq::VideoItem2QtAV *item = nullptr;
};

void TestVideoPlayersXvfb::standaloneWindow()
{
    QString problem;
    QPointer<VideoPlayerQtAV> window = new VideoPlayerQtAV(QUrl::fromLocalFile(webm).toString());
    window->move(40, 40);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QCOMPARE(window->size(), QSize(640, 480));
    AVPlayer *player = window->avPlayer();
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState && player->position() > 0
                       && !window->videoRenderer()->currentFrame().isNull(),
                   playerText(player));
    QCOMPARE(player->renderer(), window->videoRenderer());
    vq::VideoControlPanelQtAV *bar = window->controlPanel();
    // The bar slides in once when the window opens.
    VQ_WAIT_VERIFY(bar->isVisible() && bar->height() == 32, QStringLiteral("height %1").arg(bar->height()));

    // It goes 3 s after the last move.
    const QPoint centre = window->mapToGlobal(window->rect().center());
    QVERIFY2(moveMouse(centre, &problem), qPrintable(problem));
    QVERIFY2(moveMouse(centre + QPoint(5, 5), &problem), qPrintable(problem));
    QElapsedTimer sinceMove;
    sinceMove.start();
    VQ_WAIT_VERIFY(!bar->isVisible(), QStringLiteral("height %1").arg(bar->height()));
    QVERIFY2(sinceMove.elapsed() >= 3000, qPrintable(QString::number(sinceMove.elapsed())));

    // A move over the video slides it in over the bottom edge.
    QVERIFY2(moveMouse(centre, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(bar->isVisible() && bar->height() == 32, QStringLiteral("height %1").arg(bar->height()));
    QCOMPARE(bar->geometry(), QRect(window->geometry().x(), window->geometry().bottom() - 31, 640, 32));
    const QImage shot = vqtest::rootScreenShot(media.filePath(QStringLiteral("bar.png")));
    QVERIFY(!shot.isNull());
    // Left of the volume wedge, right of the play button: the bar's grey,
    // 150 at 80 % cover. Without a compositor the screen shows the stored
    // premultiplied value, 150 × 0.8.
    const QPoint probe(68, 3);
    const QColor painted = bar->grab().toImage().pixelColor(probe);
    // (Stored premultiplied, it reads back within a step of rounding.)
    QVERIFY2(qAbs(painted.red() - 150) <= 2 && painted.red() == painted.green()
                 && painted.green() == painted.blue() && qAbs(painted.alpha() - 204) <= 2,
             qPrintable(painted.name(QColor::HexArgb)));
    const QColor onScreen = shot.pixelColor(bar->geometry().topLeft() + probe);
    QVERIFY2(onScreen.red() == onScreen.green() && onScreen.green() == onScreen.blue()
                 && (qAbs(onScreen.red() - 150) <= 3 || qAbs(onScreen.red() - 120) <= 3),
             qPrintable(onScreen.name()));

    // A click on the middle of the track seeks to half the duration.
    player->pause(true);
    const int length = VideoFullscreenQtAV::trackLength(bar->width());
    const QPoint middle = bar->geometry().topLeft() + QPoint(VideoFullscreenQtAV::trackStart + length / 2, 16);
    QVERIFY2(moveMouse(middle, &problem), qPrintable(problem));
    QVERIFY2(vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &problem), qPrintable(problem));
    const qint64 half = player->duration() / 2;
    VQ_WAIT_VERIFY(qAbs(player->position() - half) <= 100, playerText(player) + QStringLiteral(" at ") + point(middle));

    // A double click shows the video full screen; Escape brings it back
    // while it goes on playing.
    player->setPosition(0);
    player->pause(false);
    QVERIFY2(moveMouse(centre, &problem), qPrintable(problem));
    QVERIFY2(vqtest::runXdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(shownFullScreenDialogs().size() == 1, QString::number(shownFullScreenDialogs().size()));
    QPointer<VideoFullscreenQtAV> full = shownFullScreenDialogs().first();
    QCOMPARE(player->renderer(), full->videoRenderer());
    VQ_WAIT_VERIFY(full && !full->videoRenderer()->currentFrame().isNull(), playerText(player));
    QVERIFY(full && full->isFullScreen());
    QVERIFY(full->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(full->barHeight(), 64);
    VQ_WAIT_VERIFY(full && full->isActiveWindow(), QStringLiteral("active: %1").arg(QApplication::activeWindow()
                                                                               ? QApplication::activeWindow()->metaObject()->className()
                                                                               : "none"));
    QVERIFY2(vqtest::runXdo({QStringLiteral("key"), QStringLiteral("Escape")}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(full.isNull() || !full->isVisible(), QStringLiteral("still shown"));
    QCOMPARE(player->renderer(), window->videoRenderer());
    QCOMPARE(player->state(), AVPlayer::PlayingState);
    // The dialog goes once it has handed the picture back.
    VQ_WAIT_VERIFY(full.isNull(), QStringLiteral("dialog still exists"));
    QVERIFY(window->isVisible());

    // Closing the window stops the video.
    window->reject();
    QCOMPARE(player->state(), AVPlayer::StoppedState);
    VQ_WAIT_VERIFY(window.isNull(), QStringLiteral("window still exists"));
}

// A stand-alone window that goes takes its full-screen dialog with it.
void TestVideoPlayersXvfb::fullScreenGoesWithItsWindow()
{
    auto *window = new VideoPlayerQtAV(QUrl::fromLocalFile(webm).toString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QPointer<VideoFullscreenQtAV> full = window->openFullScreen();
    QVERIFY(full && full->isVisible());
    QCOMPARE(window->avPlayer()->renderer(), full->videoRenderer());
    delete window;
    VQ_WAIT_VERIFY(full.isNull(), QStringLiteral("the dialog is still there"));
}

void TestVideoPlayersXvfb::pageItemFullScreen_data()
{
    // Clicks on the full-screen bar, relative to a chapter's mark (-1:
    // relative to the track's start), and where the video goes: to that
    // chapter's start, to the point's share of the duration, to the start,
    // or nowhere.
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("dx");
    QTest::addColumn<QString>("goes");
    QTest::newRow("right of a mark") << 1 << 25 << "chapter";
    QTest::newRow("31 left of a mark") << 2 << -31 << "chapter";
    QTest::newRow("32 right of a mark") << 1 << 32 << "share";
    QTest::newRow("between the marks") << -1 << 300 << "share";
    QTest::newRow("16 left of the track") << -1 << -16 << "start";
    QTest::newRow("17 left of the track") << -1 << -17 << "nowhere";
}

bool TestVideoPlayersXvfb::openPageItem(QString *problem)
{
    if (item)
        return true;
    if (!openNewTitle(QStringLiteral("film"), 800, 600)) {
        *problem = QStringLiteral("no title");
        return false;
    }
    showPage(QSize(800, 600));
    QDir().mkpath(dir->filePath(QStringLiteral("video")));
    if (!vqtest::makeTestWebm(dir->filePath(QStringLiteral("video/film.webm")), problem, 6))
        return false;
    dir->writeFile(QStringLiteral("video/film.vtt"),
                   "WEBVTT\n\n00:00.800 --> 00:02.000\nZačátek\n\n00:02.500 --> 00:04.000\nProstředek\n\n"
                   "00:04.500 --> 00:06.000\nKonec\n");
    const vq::FileItem row(901, title->activePageId(), QStringLiteral("video2"), 10, 10, 320, 240,
                           QStringLiteral("video/film.webm"), 1, QString(), QStringLiteral("Film"), QString(),
                           QString(), 1, false, QString(), 0, false, false, 0, 0, QString(), QString(), 0, 0, 0,
                           0, 0);
    item = new vq::VideoItem2QtAV(view, row, 0);
    scene->addItem(item);
    AVPlayer *player = item->avPlayer();
    if (item->chapters().size() != 3) {
        *problem = QStringLiteral("%1 chapters").arg(item->chapters().size());
        return false;
    }
    if (!vqtest::waitUntil([player] { return player->isLoaded() && player->duration() > 5000; })) {
        *problem = playerText(player);
        return false;
    }
    item->playFullScreen();
    const bool shown = vqtest::waitUntil([this, player] {
        return item->fullScreenDialog() && item->fullScreenDialog()->isVisible()
               && player->renderer() == item->fullScreenDialog()->videoRenderer()
               && item->fullScreenDialog()->controlPanel()->height() == 64;
    });
    if (!shown) {
        *problem = playerText(player);
        return false;
    }
    player->pause(true);
    return true;
}

void TestVideoPlayersXvfb::pageItemFullScreen()
{
    QFETCH(int, chapter);
    QFETCH(int, dx);
    QFETCH(QString, goes);
    QString problem;
    QVERIFY2(openPageItem(&problem), qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    VideoFullscreenQtAV *full = item->fullScreenDialog();
    vq::VideoControlPanelQtAV *bar = full->controlPanel();
    QVERIFY(bar->isVisible());
    VQ_WAIT_VERIFY(player->isPaused() && full->paintedPosition() == player->position(),
                   QStringLiteral("painted %1, ").arg(full->paintedPosition()) + playerText(player));

    // The marks: red dots at 288 + start × L / D on the track.
    const int length = VideoFullscreenQtAV::trackLength(bar->width());
    const qint64 duration = player->duration();
    const QList<vq::VideoChapter> chapters = item->chapters();
    const QImage picture = bar->grab().toImage();
    auto markX = [&](int i) { return VideoFullscreenQtAV::trackStart + double(chapters.at(i).startMs) * length / duration; };
    for (int i = 0; i < chapters.size(); ++i) {
        const QColor at = picture.pixelColor(qRound(markX(i)), 32);
        QVERIFY2(isRed(at), qPrintable(QStringLiteral("chapter %1 at %2: %3").arg(i).arg(markX(i)).arg(at.name())));
    }
    QVERIFY(!isRed(picture.pixelColor(qRound((markX(1) + markX(2)) / 2), 32)));

    // While paused the bar is not painted again, however often the window
    // looks at the position.
    PaintCounter counter(bar);
    const int checks = full->positionChecks();
    VQ_WAIT_VERIFY(full->positionChecks() >= checks + 10,
                   QStringLiteral("%1 position checks").arg(full->positionChecks() - checks));
    QCOMPARE(counter.paints, 0);

    // A click on the track.
    const int x = chapter >= 0 ? qRound(markX(chapter)) + dx : VideoFullscreenQtAV::trackStart + dx;
    const int offset = x - VideoFullscreenQtAV::trackStart;
    // From a known place first, so that "nowhere" shows.
    player->setPosition(5000);
    VQ_WAIT_VERIFY(player->position() == 5000, playerText(player));
    qint64 expected = 5000;
    if (goes == QLatin1String("chapter"))
        expected = chapters.at(chapter).startMs;
    else if (goes == QLatin1String("share"))
        expected = qRound64(double(offset) * duration / length);
    else if (goes == QLatin1String("start"))
        expected = 0;
    const QPoint at = bar->mapToGlobal(QPoint(x, 32));
    QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, full->mapFromGlobal(at));
    if (goes == QLatin1String("nowhere"))
        QTest::qWait(300);
    VQ_WAIT_VERIFY(player->position() == expected,
                   playerText(player) + QStringLiteral(", expected %1").arg(expected));
    QVERIFY(player->isPaused());
    QVERIFY(full->isVisible());
}

// The volume follows the press in the wedge and the drag beyond it; every
// video takes it.
void TestVideoPlayersXvfb::pageItemVolume_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("dragX");
    QTest::addColumn<double>("volume");
    QTest::newRow("half the wedge") << 164 << -1 << 0.5;
    QTest::newRow("left of the wedge") << 70 << -1 << 0.0;
    QTest::newRow("dragged beyond the wedge") << 164 << 346 << 1.5;
}

void TestVideoPlayersXvfb::pageItemVolume()
{
    QFETCH(int, pressX);
    QFETCH(int, dragX);
    QFETCH(double, volume);
    QString problem;
    QVERIFY2(openPageItem(&problem), qPrintable(problem));
    VideoFullscreenQtAV *full = item->fullScreenDialog();
    vq::VideoControlPanelQtAV *bar = full->controlPanel();
    VQ_WAIT_VERIFY(bar->isVisible() && bar->height() == 64, QStringLiteral("height %1").arg(bar->height()));
    const QPoint press = bar->mapToGlobal(QPoint(pressX, 32));
    sendMouse(full, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    if (dragX >= 0)
        sendMouse(full, QEvent::MouseMove, bar->mapToGlobal(QPoint(dragX, 40)), Qt::NoButton, Qt::LeftButton);
    sendMouse(full, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(vq::videoVolume(), volume);
    QCOMPARE(item->avPlayer()->audio()->volume(), qMin(volume, 1.0));
    vq::setVideoVolume(0.5);
}

// A move over a chapter's mark names the chapter; elsewhere nothing.
void TestVideoPlayersXvfb::pageItemChapterToolTip()
{
    QString problem;
    QVERIFY2(openPageItem(&problem), qPrintable(problem));
    VideoFullscreenQtAV *full = item->fullScreenDialog();
    vq::VideoControlPanelQtAV *bar = full->controlPanel();
    VQ_WAIT_VERIFY(bar->isVisible() && bar->height() == 64, QStringLiteral("height %1").arg(bar->height()));
    const int length = VideoFullscreenQtAV::trackLength(bar->width());
    const qint64 duration = item->avPlayer()->duration();
    const int mark = VideoFullscreenQtAV::trackStart + int(2500.0 * length / duration);
    sendMouse(full, QEvent::MouseMove, bar->mapToGlobal(QPoint(mark + 10, 20)), Qt::NoButton, Qt::NoButton);
    VQ_WAIT_VERIFY(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Prostředek"), QToolTip::text());
    sendMouse(full, QEvent::MouseMove, bar->mapToGlobal(QPoint(mark + 60, 20)), Qt::NoButton, Qt::NoButton);
    VQ_WAIT_VERIFY(!QToolTip::isVisible(), QToolTip::text());
}

// The play button: with the video paused it plays on in full screen;
// playing, it pauses and the video goes back to the page.
void TestVideoPlayersXvfb::pageItemPlayButton()
{
    QString problem;
    QVERIFY2(openPageItem(&problem), qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    VideoFullscreenQtAV *full = item->fullScreenDialog();
    vq::VideoControlPanelQtAV *bar = full->controlPanel();
    player->setPosition(0);
    player->pause(true);
    VQ_WAIT_VERIFY(bar->isVisible() && bar->height() == 64, QStringLiteral("height %1").arg(bar->height()));
    const QPoint button = bar->mapToGlobal(QPoint(30, 32));
    QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, full->mapFromGlobal(button));
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
    QVERIFY(full->isVisible());
    QCOMPARE(player->renderer(), full->videoRenderer());
    VQ_WAIT_VERIFY(bar->isVisible(), QStringLiteral("bar hidden"));
    QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, full->mapFromGlobal(button));
    QVERIFY(player->isPaused());
    QVERIFY(!full->isVisible());
    QVERIFY(player->renderer() == static_cast<QtAV::VideoRenderer *>(item));
    // Full screen again for what follows.
    item->playFullScreen();
    VQ_WAIT_VERIFY(full->isVisible() && player->renderer() == full->videoRenderer(), playerText(player));
}

// At the end of the video the dialog closes and the item shows it again.
void TestVideoPlayersXvfb::pageItemEndOfVideo()
{
    QString problem;
    QVERIFY2(openPageItem(&problem), qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    VideoFullscreenQtAV *full = item->fullScreenDialog();
    QVERIFY(full->isVisible());
    player->pause(false);
    VQ_WAIT_VERIFY(!full->isVisible() && player->state() == AVPlayer::StoppedState, playerText(player));
    QVERIFY(player->renderer() == static_cast<QtAV::VideoRenderer *>(item));
    QVERIFY(!(full->windowFlags() & Qt::WindowStaysOnTopHint));
}

// A video item's player takes the shared video volume when it has loaded.
void TestVideoPlayersXvfb::itemTakesSharedVolume()
{
    QString problem;
    QVERIFY2(openPageItem(&problem), qPrintable(problem));
    vq::VideoItem2QtAV::setSharedVolume(0.3);
    QCOMPARE(vq::videoVolume(), 0.3);
    const vq::FileItem row(903, title->activePageId(), QStringLiteral("video2"), 400, 10, 160, 120,
                           QStringLiteral("video/film.webm"), 1, QString(), QStringLiteral("Druhý"), QString(),
                           QString(), 1, false, QString(), 0, false, false, 0, 0, QString(), QString(), 0, 0, 0,
                           0, 0);
    QScopedPointer<vq::VideoItem2QtAV> second(new vq::VideoItem2QtAV(view, row, 0));
    AVPlayer *player = second->avPlayer();
    VQ_WAIT_VERIFY(player->isLoaded(), playerText(player));
    QVERIFY2(qAbs(player->audio()->volume() - 0.3) < 0.011, qPrintable(QString::number(player->audio()->volume())));
    QVERIFY(player->renderer() == static_cast<QtAV::VideoRenderer *>(second.data()));
    vq::setVideoVolume(0.5);
}

// The silent fakesink plays audio as fast as it can, so positions run ahead
// of time; without a sound device autoaudiosink falls back to a silent sink
// that keeps the clock.
int main(int argc, char **argv)
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestVideoPlayersXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_videoplayers_xvfb.moc"
