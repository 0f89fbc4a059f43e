// The full-screen video dialog with the touch interface: no window button
// on the bar, a double click does nothing, and Escape pauses the video
// before it goes back to the page.
#include "OpenTitleFixture.h"
#include "TestMedia.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/VideoItem2QtAV.h"
#include "player/media/VideoControlPanelQtAV.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "player/qtav/WidgetRenderer.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QtTest>

using QtAV::AVPlayer;
using vq::VideoFullscreenQtAV;

namespace {

// The enum values are cast to int, so a failed wait prints them as numbers. Position and duration
// are in milliseconds.
QString playerText(AVPlayer *player)
{
    return QStringLiteral("state %1, status %2, position %3 of %4")
        .arg(int(player->state()))
        .arg(int(player->mediaStatus()))
        .arg(player->position())
        .arg(player->duration());
}

} // namespace

// The cases share one item and one player, and Qt Test runs them in the order they are declared. A
// case therefore first brings the player to the state it needs, through showFullScreen() or, in
// clickOpensFullScreen(), by closing a dialog left open.
class TestVideoTouch : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Made in initTestCase() and used by the cases after it. It stays null if the set-up stops
    // before that point, which the delete in cleanupTestCase() tolerates.
    vq::VideoItem2QtAV *item = nullptr;

    // The item's video full screen, playing.
    void showFullScreen()
    {
        AVPlayer *player = item->avPlayer();
        // An earlier case may have left the video paused, and the wait below asks for
        // PlayingState.
        if (player->isPaused())
            player->pause(false);
        item->playFullScreen();
        // A visible dialog is not enough: the player must also have moved its output from the page
        // item to the dialog's renderer.
        VQ_WAIT_VERIFY(item->fullScreenDialog() && item->fullScreenDialog()->isVisible()
                           && player->renderer() == item->fullScreenDialog()->videoRenderer()
                           && player->state() == AVPlayer::PlayingState,
                       playerText(player));
    }

private slots:
    void initTestCase()
    {
        // Before the first bar: the bar's pictures are made once.
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        QVERIFY(openNewTitle(QStringLiteral("dotyk"), 800, 600));
        showPage(QSize(800, 600));
        QDir().mkpath(dir->filePath(QStringLiteral("video")));
        QString problem;
        QVERIFY2(vqtest::makeTestWebm(dir->filePath(QStringLiteral("video/film.webm")), &problem, 20),
                 qPrintable(problem));
        // The row exists only in memory; the item is built straight from it and put on the scene
        // by hand.
        const vq::FileItem row(902, title->activePageId(), QStringLiteral("video2"), 10, 10, 320, 240,
                               QStringLiteral("video/film.webm"), 1, QString(), QStringLiteral("Film"),
                               QString(), QString(), 1, false, QString(), 0, false, false, 0, 0, QString(),
                               QString(), 0, 0, 0, 0, 0);
        item = new vq::VideoItem2QtAV(view, row, 0);
        scene->addItem(item);
        AVPlayer *player = item->avPlayer();
        // The seek in noWindowButton() needs a known duration, so loading has to finish before the
        // first case.
        VQ_WAIT_VERIFY(player->isLoaded() && player->duration() > 15000, playerText(player));
    }

    void cleanupTestCase()
    {
        // Deleting a graphics item takes it off its scene, so this is done while the title is
        // still open.
        delete item;
        closeTitle();
    }

    // The seek track reaches the bar's right edge.
    void noWindowButton()
    {
        showFullScreen();
        QVERIFY(vq::VideoControlPanelQtAV::isTouchLayout());
        VideoFullscreenQtAV *full = item->fullScreenDialog();
        vq::VideoControlPanelQtAV *bar = full->controlPanel();
        VQ_WAIT_VERIFY(bar->isVisible() && bar->height() == 64, QStringLiteral("height %1").arg(bar->height()));
        AVPlayer *player = item->avPlayer();
        // While the video is paused its position stands still, so the wait below can ask for the
        // exact millisecond.
        player->pause(true);
        const int w = bar->width();
        const int length = VideoFullscreenQtAV::trackLength(w);
        QCOMPARE(length, w - 320);
        // This point lies 40 pixels from the right edge and must still count as part of the seek
        // track.
        const int x = w - 40;
        // The click's distance from the track's start, as a share of its length, gives the same
        // share of the duration. On a bar 800 wide the length is 480 and x is 760. The double
        // keeps the division from being cut to whole numbers.
        const qint64 expected = qRound64(double(x - VideoFullscreenQtAV::trackStart) * player->duration() / length);
        // The click goes to the dialog, not to the bar, so the bar's point is taken through screen
        // coordinates. 32 is half of the bar's height of 64.
        QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, full->mapFromGlobal(bar->mapToGlobal(QPoint(x, 32))));
        VQ_WAIT_VERIFY(player->position() == expected, playerText(player) + QStringLiteral(", expected %1").arg(expected));
        QVERIFY(full->isVisible());
    }

    void doubleClickStays()
    {
        showFullScreen();
        VideoFullscreenQtAV *full = item->fullScreenDialog();
        QTest::mouseDClick(full, Qt::LeftButton, Qt::NoModifier, full->rect().center());
        QVERIFY(full->isVisible());
        // The dialog must also have kept the picture, not merely stayed visible.
        QCOMPARE(item->avPlayer()->renderer(), full->videoRenderer());
    }

    void escapePausesAndLeaves()
    {
        showFullScreen();
        VideoFullscreenQtAV *full = item->fullScreenDialog();
        AVPlayer *player = item->avPlayer();
        // The key is delivered before keyClick() returns, so the checks below need no wait.
        QTest::keyClick(full, Qt::Key_Escape);
        QVERIFY(!full->isVisible());
        QVERIFY(player->isPaused());
        // The item is itself a renderer; the cast gives the base class pointer that renderer() is
        // compared with.
        QVERIFY(player->renderer() == static_cast<QtAV::VideoRenderer *>(item));
    }

    // The item's own bar has no full-screen button: its seek area reaches
    // the right edge.
    void noButtonOnTheItemBar()
    {
        QCOMPARE(item->seekEnd(), item->width + 63);
        // The length is the end less 383: a width of 800 gives an end of 863 and a length of 480.
        QCOMPARE(item->trackLength(), item->width + 63 - 383);
    }

    // A click on the page item that starts or resumes playback opens the
    // full-screen player.
    void clickOpensFullScreen_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("stopped") << true;
        QTest::newRow("paused") << false;
    }

    void clickOpensFullScreen()
    {
        QFETCH(bool, stopped);
        AVPlayer *player = item->avPlayer();
        VideoFullscreenQtAV *full = item->fullScreenDialog();
        // The dialog may still be open from the row or case before, and it would cover the item.
        if (full && full->isVisible())
            QTest::keyClick(full, Qt::Key_Escape);
        if (stopped) {
            player->stop();
        } else {
            // A paused player is resumed and a stopped one started, so that the pause below comes
            // from real playback in either case.
            if (player->isPaused())
                player->pause(false);
            else if (!player->isPlaying())
                player->play();
            VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
            player->pause(true);
        }
        // The output has to be back on the item first; otherwise the last check could pass without
        // the click having done anything.
        VQ_WAIT_VERIFY(player->state() == (stopped ? AVPlayer::StoppedState : AVPlayer::PausedState)
                           && player->renderer() == static_cast<QtAV::VideoRenderer *>(item),
                       playerText(player));
        // mapFromScene() gives viewport coordinates, which is why the click goes to the viewport
        // and not to the view.
        const QPoint at = view->mapFromScene(item->mapToScene(QPointF(160, 60)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        VQ_WAIT_VERIFY(item->fullScreenDialog() && item->fullScreenDialog()->isVisible()
                           && player->renderer() == item->fullScreenDialog()->videoRenderer()
                           && player->state() == AVPlayer::PlayingState,
                       playerText(player));
    }
};

// Positions must follow the clock: see tst_videoplayers_xvfb.
int main(int argc, char **argv)
{
    // Set before the application and any player exist, so that it is in place when the first one
    // is made.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestVideoTouch test;
    // QTEST_MAIN would add this by itself; a main() written by hand has to.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_videotouch.moc"
