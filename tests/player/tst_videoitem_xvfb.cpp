// A video item on a shown page under a real display, driven with xdotool and
// read back from screenshots: the bar grows in, clicks play and pause, the
// bar hides and comes back, the chapter marks seek and name their chapters,
// and the full-screen button hands the picture over and gets it back.
#include "OpenTitleFixture.h"
#include "TestMedia.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/VideoItem2QtAV.h"
#include "player/media/VideoFullscreenQtAV.h"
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
#include <QtTest>

using QtAV::AVPlayer;
using vq::VideoItem2QtAV;

namespace {

QString playerText(AVPlayer *player)
{
    return QStringLiteral("state %1, status %2, position %3 of %4")
        .arg(int(player->state()))
        .arg(int(player->mediaStatus()))
        .arg(player->position())
        .arg(player->duration());
}

// Loose limits, so that a mark blended a little with its surroundings still counts: (181, 79, 79)
// is red, (180, 0, 0) is not.
bool isRed(const QColor &c)
{
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

bool isBlack(const QColor &c)
{
    return c.red() < 20 && c.green() < 20 && c.blue() < 20;
}

// Centred on (160, 160, 164), with 3 allowed either way in each channel: blue may run from 161 to
// 167.
bool isWedgeGray(const QColor &c)
{
    return qAbs(c.red() - 160) <= 3 && qAbs(c.green() - 160) <= 3 && qAbs(c.blue() - 164) <= 3;
}

// Pixels that differ by more than a little in any channel.
int differingPixels(const QImage &a, const QImage &b)
{
    // Only the area both images share is compared, so a null image gives 0 and cannot pass for a
    // moving picture. A difference of exactly 30 in a channel is not counted.
    int count = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 30 || qAbs(p.green() - q.green()) > 30 || qAbs(p.blue() - q.blue()) > 30)
                ++count;
        }
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all of them use the same item
// and player. Tests that need a known state call pausedAt() first. The helpers are plain private
// methods, since a slot would be run as a test.
class TestVideoItemXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Made in initTestCase() and deleted in cleanupTestCase(); the scene holds it in between.
    VideoItem2QtAV *item = nullptr;
    QTemporaryDir shots;
    // Counted up before each use, so the shots are s1.png, s2.png and so on and no shot overwrites
    // an earlier one.
    int shotCount = 0;
    // Scene units that serve as screen pixels too, because the view is not scaled. The item covers
    // x 20 to 819 and y 20 to 419, which leaves the view's lower right corner free for parking the
    // pointer.
    static constexpr int itemLeft = 20;
    static constexpr int itemTop = 20;
    static constexpr int itemWidth = 800;
    static constexpr int itemHeight = 400;

    // A point of the item on the screen.
    QPoint onScreen(int x, int y) const
    {
        // mapFromScene() answers in the viewport's coordinates, so the viewport has to do the step
        // to the screen; the view itself would leave out its frame.
        return view->viewport()->mapToGlobal(view->mapFromScene(item->mapToScene(QPointF(x, y))));
    }
    bool moveTo(const QPoint &at, QString *problem)
    {
        // With --sync xdotool returns only after the pointer has moved, so a click sent next lands
        // at the new place.
        return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                               QString::number(at.y())},
                              problem);
    }
    bool clickAt(const QPoint &at, QString *problem)
    {
        // If the move fails, no click is sent, as it would hit whatever lies under the old place.
        return moveTo(at, problem) && vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, problem);
    }
    // The item's part of a screenshot.
    QImage itemShot()
    {
        // The whole screen is taken and then cut at the item's corner, so pixel (x, y) of the
        // result is point (x, y) of the item.
        const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("s%1.png").arg(++shotCount)));
        return screen.copy(QRect(onScreen(0, 0), QSize(itemWidth, itemHeight)));
    }
    // A paused video at a known place, with the bar shown.
    void pausedAt(qint64 position)
    {
        AVPlayer *player = item->avPlayer();
        // The pointer off the item, and the bar's hide timer run out: the bar
        // then stays until the pointer comes back.
        QString problem;
        QVERIFY2(moveTo(view->viewport()->mapToGlobal(QPoint(950, 550)), &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(!item->isHideTimerActive() && !item->isBarSliding(), QStringLiteral("the bar is going"));
        // A stopped player is started first, so that the pause below acts on a running video.
        if (!player->isPlaying()) {
            player->play();
            VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
        }
        player->pause(true);
        // Set after the pause: a running video would move on from the position, and the exact
        // comparison below could miss it.
        player->setPosition(position);
        VQ_WAIT_VERIFY(player->isPaused() && player->position() == position, playerText(player));
        // The full height of 64 is waited for because the tests find the bar's parts by their
        // distance from the item's bottom edge, which holds only once the bar has stopped sliding.
        item->setUiVisible(true);
        VQ_WAIT_VERIFY(item->getUiHeight() == 64.0, QString::number(item->getUiHeight()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(shots.isValid());
        QVERIFY(openNewTitle(QStringLiteral("filmy"), 1000, 600));
        showPage(QSize(1000, 600));
        view->move(0, 0);
        // Without scroll bars, and with the scene aligned to the top left, a scene point keeps the
        // same place in the viewport.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
        QDir().mkpath(dir->filePath(QStringLiteral("video")));
        QString problem;
        QVERIFY2(vqtest::makeMovingTestWebm(dir->filePath(QStringLiteral("video/film.webm")), &problem, 20),
                 qPrintable(problem));
        // Written before the item is made. The chapters start at 2000, 8000 and 15000 ms, all
        // within the 20 s film, and the tests reckon the marks from these starts.
        dir->writeFile(QStringLiteral("video/film.vtt"),
                       "WEBVTT\n\n00:02.000 --> 00:06.000\nZačátek\n\n00:08.000 --> 00:12.000\nProstředek\n\n"
                       "00:15.000 --> 00:20.000\nKonec\n");
        const vq::FileItem row(951, title->activePageId(), QStringLiteral("video2"), itemLeft, itemTop, itemWidth,
                               itemHeight, QStringLiteral("video/film.webm"), 1, QString(), QStringLiteral("Film"),
                               QString(), QString(), 1, false, QString(), 0, false, false, 0, 0, QString(), QString(),
                               0, 0, 0, 0, 0);
        item = new VideoItem2QtAV(view, row, 0);
        scene->addItem(item);
        view->setSceneRect(0, 0, 1000, 600);
    }

    void cleanupTestCase()
    {
        // Deleting a graphics item takes it out of its scene, so it has to come before
        // closeTitle(): a scene deletes the items it still holds.
        delete item;
        closeTitle();
    }

    void barGrowsInAndClicksPlayAndPause();
    void barHidesAndComesBack();
    void wedgeAtHalfVolume();
    void chapterMarks_data();
    void chapterMarks();
    void chapterToolTip();
    void fullScreenAndBack();
};

void TestVideoItemXvfb::barGrowsInAndClicksPlayAndPause()
{
    AVPlayer *player = item->avPlayer();
    // A duration above 15000 ms means that the real length is known and reaches past the start of
    // the last chapter.
    VQ_WAIT_VERIFY(item->areControlsReady() && item->getUiHeight() == 64.0 && player->duration() > 15000,
                   playerText(player) + QStringLiteral(", bar %1").arg(item->getUiHeight()));
    QCOMPARE(player->state(), AVPlayer::StoppedState);
    const QImage still = itemShot();
    // The bar's grey at 80 % over the picture, right of the button.
    const QColor bar = still.pixelColor(66, itemHeight - 60);
    QVERIFY2(bar.red() == bar.green() && bar.green() == bar.blue() && bar.red() > 100, qPrintable(bar.name()));

    QString problem;
    // The point (400, 133) is on the picture, well above the bar, whose top edge is at 400 - 64 =
    // 336.
    QVERIFY2(clickAt(onScreen(itemWidth / 2, itemHeight / 3), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState && player->position() > 500, playerText(player));
    const QImage first = itemShot();
    QImage second;
    // The lowest 70 rows are left out, 64 for the bar and 6 to spare, so only a change in the
    // picture counts. The condition takes a new shot each time it is tried and compares it with
    // the first.
    VQ_WAIT_VERIFY(differingPixels(first.copy(0, 0, itemWidth, itemHeight - 70),
                                   (second = itemShot()).copy(0, 0, itemWidth, itemHeight - 70))
                       > 100,
                   playerText(player));
    QVERIFY2(clickAt(onScreen(itemWidth / 2, itemHeight / 3), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(player->isPaused(), playerText(player));
}

void TestVideoItemXvfb::barHidesAndComesBack()
{
    QString problem;
    QVERIFY2(moveTo(onScreen(300, 100), &problem), qPrintable(problem));
    // The second move makes sure that the pointer really moves, even if it was already at the
    // first point.
    QVERIFY2(moveTo(onScreen(310, 110), &problem), qPrintable(problem));
    // Started after the move has returned, so the reading is never longer than the time since the
    // move. At 3000 ms or more, the bar cannot have gone too early.
    QElapsedTimer sinceMove;
    sinceMove.start();
    VQ_WAIT_VERIFY(item->getUiHeight() == 0.0, QString::number(item->getUiHeight()));
    QVERIFY2(sinceMove.elapsed() >= 3000, qPrintable(QString::number(sinceMove.elapsed())));
    QVERIFY(item->paintedBarRect().isEmpty() || item->getUiHeight() < 1);
    QVERIFY2(moveTo(onScreen(320, 120), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(item->getUiHeight() == 64.0, QString::number(item->getUiHeight()));
}

void TestVideoItemXvfb::wedgeAtHalfVolume()
{
    pausedAt(1000);
    vq::setVideoVolume(0.5);
    item->update();
    QImage shot;
    // At half volume the fill ends near x 165: 164 is black and 166 is still grey. Column 165 is
    // not checked. The repaint comes later than update(), hence the wait.
    VQ_WAIT_VERIFY(isBlack((shot = itemShot()).pixelColor(164, itemHeight - 5)),
                   shot.pixelColor(164, itemHeight - 5).name());
    QVERIFY2(isWedgeGray(shot.pixelColor(166, itemHeight - 5)), qPrintable(shot.pixelColor(166, itemHeight - 5).name()));
    QVERIFY2(isBlack(shot.pixelColor(100, itemHeight - 4)), qPrintable(shot.pixelColor(100, itemHeight - 4).name()));
}

void TestVideoItemXvfb::chapterMarks_data()
{
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("toChapter");
    // The rows close in on a reach of about 32 pixels around a mark: 30 and 31 away still go to
    // the chapter, 33 goes to the point clicked.
    QTest::newRow("on the mark") << 1 << 0 << true;
    QTest::newRow("30 right") << 0 << 30 << true;
    QTest::newRow("31 left") << 2 << -31 << true;
    QTest::newRow("33 right") << 1 << 33 << false;
}

void TestVideoItemXvfb::chapterMarks()
{
    QFETCH(int, chapter);
    QFETCH(int, dx);
    QFETCH(bool, toChapter);
    pausedAt(1000);
    AVPlayer *player = item->avPlayer();
    const QList<vq::VideoChapter> chapters = item->chapters();
    QCOMPARE(chapters.size(), 3);
    // The track takes what is left of the item's width: 800 - 1 - 383 = 416 pixels.
    const int length = item->trackLength();
    QCOMPARE(length, itemWidth - 1 - 383);
    const qint64 duration = player->duration();
    // A chapter's share of the duration, laid out along the track. For a film of exactly 20000 ms
    // the marks lie 41.6, 166.4 and 312 pixels from the track's start.
    auto markX = [&](int i) { return VideoItem2QtAV::trackStart + double(chapters.at(i).startMs) * length / duration; };
    QImage shot;
    VQ_WAIT_VERIFY(isRed((shot = itemShot()).pixelColor(qRound(markX(chapter)), itemHeight - 32)),
                   shot.pixelColor(qRound(markX(chapter)), itemHeight - 32).name());
    for (int i = 0; i < chapters.size(); ++i)
        QVERIFY2(isRed(shot.pixelColor(qRound(markX(i)), itemHeight - 32)), qPrintable(QString::number(i)));
    // Halfway between two marks there must be no red, or a track red all along would pass the
    // checks above.
    QVERIFY(!isRed(shot.pixelColor(qRound((markX(0) + markX(1)) / 2), itemHeight - 32)));

    // int() drops the fraction, so the click can lie up to a pixel further left of the mark than
    // dx says. With the mark at 166.4, 33 to the right is 199, which is 32.6 away.
    const int x = int(markX(chapter)) + dx;
    // Off the marks the position is the point's share of the track: 199 pixels of 416 in a film of
    // 20000 ms give 9567 ms.
    const qint64 expected = toChapter ? chapters.at(chapter).startMs
                                      : qRound64(double(x - VideoItem2QtAV::trackStart) * duration / length);
    QString problem;
    QVERIFY2(clickAt(onScreen(x, itemHeight - 32), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(player->position() == expected, playerText(player) + QStringLiteral(", expected %1").arg(expected));
    // A click on the track only seeks; unlike a click on the picture, it must not set the video
    // going.
    QVERIFY(player->isPaused());
}

void TestVideoItemXvfb::chapterToolTip()
{
    pausedAt(1000);
    const QList<vq::VideoChapter> chapters = item->chapters();
    const qint64 duration = item->avPlayer()->duration();
    const int mark = VideoItem2QtAV::trackStart + int(double(chapters.at(1).startMs) * item->trackLength() / duration);
    QString problem;
    // 10 pixels off is within the mark's reach. The later move to 80 leaves it and, in a 20 s
    // film, is still 66 pixels short of the last mark, so no other name can show.
    QVERIFY2(moveTo(onScreen(mark + 10, itemHeight - 20), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Prostředek"), QToolTip::text());
    QVERIFY2(moveTo(onScreen(mark + 80, itemHeight - 20), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!QToolTip::isVisible(), QToolTip::text());
}

void TestVideoItemXvfb::fullScreenAndBack()
{
    // Brings the bar up in full, so that its button is there to be clicked.
    pausedAt(1000);
    AVPlayer *player = item->avPlayer();
    player->pause(false);
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
    QString problem;
    // The point (768, 368) is the middle of the bar's last 64 pixels.
    QVERIFY2(clickAt(onScreen(itemWidth - 32, itemHeight - 32), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(item->fullScreenDialog() && item->fullScreenDialog()->isVisible(), playerText(player));
    // Turns null if the dialog is deleted once closed, so the wait after Escape can accept either
    // a hidden dialog or none.
    QPointer<vq::VideoFullscreenQtAV> full = item->fullScreenDialog();
    QCOMPARE(player->renderer(), full->videoRenderer());
    // xdotool sends the key to the window that has the focus, so Escape must wait until the dialog
    // is the active one.
    VQ_WAIT_VERIFY(full->isActiveWindow(), QStringLiteral("not active"));
    QVERIFY2(vqtest::runXdo({QStringLiteral("key"), QStringLiteral("Escape")}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!full || !full->isVisible(), QStringLiteral("still shown"));
    QVERIFY(player->renderer() == static_cast<QtAV::VideoRenderer *>(item));
    // The item paints frames again.
    if (!player->isPlaying() || player->isPaused())
        player->pause(false);
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
    // The renderer being the item again does not prove that it draws, so two shots of the picture
    // must differ, as in the first test.
    const QImage first = itemShot();
    QImage second;
    VQ_WAIT_VERIFY(differingPixels(first.copy(0, 0, itemWidth, itemHeight - 70),
                                   (second = itemShot()).copy(0, 0, itemWidth, itemHeight - 70))
                       > 100,
                   playerText(player));
    player->pause(true);
}

// Positions must follow the clock: see tst_videoplayers_xvfb.
int main(int argc, char **argv)
{
    // Set before the application and any player exist, so that it is in the environment by the
    // time a playbin is made.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestVideoItemXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videoitem_xvfb.moc"
