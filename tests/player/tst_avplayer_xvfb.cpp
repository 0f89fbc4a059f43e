#include "CountingRenderers.h"
#include "TestMedia.h"

#include "player/qtav/AVPlayer.h"
#include "player/qtav/GraphicsItemRenderer.h"
#include "player/qtav/WidgetRenderer.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using QtAV::AVPlayer;
using vqtest::CountingItem;
using vqtest::CountingWidget;

namespace {

constexpr int deadlineMs = 90000;



QColor itemCentre(QGraphicsScene *scene)
{
    QImage shot(scene->sceneRect().size().toSize(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    scene->render(&painter);
    painter.end();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

QColor widgetCentre(QWidget *widget)
{
    QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

} // namespace

// The picture moves between a page item and a window while the media plays,
// and the playback does not notice.
class TestAvPlayerXvfb : public QObject
{
    Q_OBJECT

private slots:
    void handOverWhilePlaying();
};

void TestAvPlayerXvfb::handOverWhilePlaying()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A longer clip than the others: three hand-overs on a busy machine.
    const QString webm = dir.filePath(QStringLiteral("t.webm"));
    QString problem;
    QVERIFY2(vqtest::makeTestWebm(webm, &problem, 20), qPrintable(problem));

    QGraphicsScene scene(0, 0, 160, 120);
    auto *item = new CountingItem;
    item->resizeRenderer(160, 120);
    scene.addItem(item);
    CountingWidget window;
    window.resizeRenderer(320, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, deadlineMs));

    AVPlayer player;
    player.setNotifyInterval(20);
    player.setRenderer(item);
    QVERIFY(player.load(webm));
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(item->frames > 2, deadlineMs);
    QColor seen = itemCentre(&scene);
    QVERIFY2(vqtest::nearTestColour(seen), qPrintable(vqtest::colourText(seen)));

    // To the window while playing: no reload, no pause, no seek back.
    int loads = 0;
    connect(&player, &AVPlayer::loaded, this, [&loads] { ++loads; });
    QVERIFY(player.isPlaying() && !player.isPaused());
    const qint64 atSwitch = player.position();
    player.setRenderer(&window);
    QCOMPARE(item->player(), nullptr);
    QCOMPARE(window.player(), &player);
    const int itemFrames = item->frames;
    QTRY_VERIFY2_WITH_TIMEOUT(window.frames > 2 && vqtest::nearTestColour(widgetCentre(&window)),
                              qPrintable(vqtest::colourText(widgetCentre(&window))), deadlineMs);
    QCOMPARE(item->frames, itemFrames);
    QVERIFY(player.state() == AVPlayer::PlayingState);
    QVERIFY2(player.position() > atSwitch,
             qPrintable(QStringLiteral("%1 -> %2").arg(atSwitch).arg(player.position())));

    // And back to the item.
    const qint64 atReturn = player.position();
    const int windowFrames = window.frames;
    player.setRenderer(item);
    QTRY_VERIFY_WITH_TIMEOUT(item->frames > itemFrames + 2 || !player.isPlaying(), deadlineMs);
    QVERIFY2(item->frames > itemFrames + 2, "the video ended before the item got frames back");
    QCOMPARE(window.frames, windowFrames);
    QVERIFY(player.position() >= atReturn || !player.isPlaying());
    seen = itemCentre(&scene);
    QVERIFY2(vqtest::nearTestColour(seen), qPrintable(vqtest::colourText(seen)));
    QCOMPARE(loads, 0);
}

// The silent fakesink the other tests use plays audio as fast as it can, so
// positions run ahead of time. Where no sound device exists, autoaudiosink
// falls back to a silent sink that keeps the clock.
int main(int argc, char **argv)
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestAvPlayerXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_avplayer_xvfb.moc"
