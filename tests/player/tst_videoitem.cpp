// The video item on a page: where its media come from, the bar it paints
// (track, chapter marks, volume wedge), seeking and volume by position, the
// veil of a failed video, chapter playback, the copy into the per-user cache,
// its action, the property dialog and the release of its player.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TestMedia.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFileItemGI.h"
#include "items/VideoItem2QtAV.h"
#include "mainwindow/MainWindow.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "player/qtav/AudioOutput.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using QtAV::AVPlayer;
using vq::VideoItem2QtAV;

namespace {

// Links the two halves of the setup: initTestCase stores the cache path under this name and writes
// the name into the INI file.
const char cacheVariable[] = "FOLVEX_TEST_VIDEO_CACHE";
// Server and mirror differ just in the port, which is how the expected lists in sources_data tell
// them apart.
const QString server = QStringLiteral("http://127.0.0.1:9");
const QString mirror = QStringLiteral("http://127.0.0.1:7");

// Goes into the failure messages of the waits, so that a timeout shows where the player stood.
QString playerText(AVPlayer *player)
{
    return QStringLiteral("state %1, status %2, position %3 of %4")
        .arg(int(player->state()))
        .arg(int(player->mediaStatus()))
        .arg(player->position())
        .arg(player->duration());
}

// Plain texts compare with the QStringList columns and are readable when a comparison fails.
QStringList texts(const QList<QUrl> &urls)
{
    QStringList list;
    for (const QUrl &url : urls)
        list << url.toString();
    return list;
}

// The item as it paints itself, on white.
QImage painted(VideoItem2QtAV *item)
{
    // The image has the item's size and the painter is not moved, so pixel positions in it are
    // item coordinates.
    QImage image(item->width, item->height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Painting runs without option and widget, so this helper works only while the item's paint
    // does without them.
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

// The bounds are wide, so a mark blended a little with its surroundings still counts as red.
bool isRed(const QColor &c)
{
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

bool isBlack(const QColor &c)
{
    return c.red() < 20 && c.green() < 20 && c.blue() < 20;
}

// Gray 160, 160, 164 with 3 steps of tolerance in each channel: a red of 163 passes, 164 does not.
bool isWedgeGray(const QColor &c)
{
    return qAbs(c.red() - 160) <= 3 && qAbs(c.green() - 160) <= 3 && qAbs(c.blue() - 164) <= 3;
}

} // namespace

// The fixture supplies the open title, its folder, the view and the scene used throughout. Most
// tests follow one path: build a row, let addItem make the item from it, wait for the player, then
// check pixels, positions or the stored row. Volume, buffer speed and the copy flag are global, so
// cleanup resets them after each row.
class TestVideoItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    QTemporaryDir cache;
    QTemporaryDir outside;
    // Guarded pointers, because a test may delete its item itself; the entry then becomes null and
    // cleanup deletes nothing twice.
    QList<QPointer<VideoItem2QtAV>> made;

    // Builds the row in memory only. Tests that need it stored pass id 0, insert it and put the id
    // they get back into the row. The place is 0, 0, which later position checks rely on.
    vq::FileItem videoRow(int id, const QString &src, int w = 800, int h = 300) const
    {
        return vq::FileItem(id, title->activePageId(), QStringLiteral("video2"), 0, 0, w, h, src, 1, QString(),
                            QStringLiteral("Film"), QString(), QString(), 1, false, QString(), 0, false, false, 0,
                            0, QString(), QString(), 0, 0, 0, 0, 0);
    }

    // The scene receives the item, and the list remembers it so that cleanup can delete it before
    // the next row.
    VideoItem2QtAV *addItem(const vq::FileItem &row, int home = 0)
    {
        auto *item = new VideoItem2QtAV(view, row, home);
        scene->addItem(item);
        made << item;
        return item;
    }

    // An item whose video has loaded and whose bar has grown in.
    VideoItem2QtAV *loadedItem(const QString &src, int w, int h, QString *problem)
    {
        // The id is worked out before addItem appends to the list, so the first item of a test
        // gets 700, or more if others were made before it.
        VideoItem2QtAV *item = addItem(videoRow(700 + made.size(), src, w, h));
        AVPlayer *player = item->avPlayer();
        // Loading, the growing of the bar and the chapters finish at different times, so all four
        // conditions must hold together. Pixel checks would otherwise meet a half-grown bar, and
        // chapter checks an empty list. 64 is the height of the full bar.
        const bool ok = vqtest::waitUntil([&] {
            return item->areControlsReady() && player->duration() > 0 && item->getUiHeight() == 64.0
                   && !item->chapters().isEmpty();
        });
        if (!ok)
            *problem = playerText(player) + QStringLiteral(", %1 chapters").arg(item->chapters().size());
        // Null when the time runs out, with the player's condition in problem. Callers must check
        // the result before they use it, as their QVERIFY2 does.
        return ok ? item : nullptr;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QtTest calls this after each test row, also after a failed one.
    void cleanup();

    void sources_data();
    void sources();
    void chapterFileUrl_data();
    void chapterFileUrl();
    void trackOffsetOfLongVideos_data();
    void trackOffsetOfLongVideos();
    void marksOfALongVideo();
    void volumeWedge_data();
    void volumeWedge();
    void noWedgeOnALowBar();
    void seekByPosition_data();
    void seekByPosition();
    void volumeByPosition_data();
    void volumeByPosition();
    void failedVideoShowsTheVeil_data();
    void failedVideoShowsTheVeil();
    void chapterPlayback_data();
    void chapterPlayback();
    void scriptPlaysChapters();
    void copyIntoTheCache_data();
    void copyIntoTheCache();
    void actionAddress_data();
    void actionAddress();
    void playerReleased_data();
    void playerReleased();
    void propertiesRefuseOtherFormats();
    void propertiesImportAWebm();
    void propertiesMendAFailedVideo();
    void propertiesById_data();
    void propertiesById();
    void contextMenuEntries();
    void contextMenuActions_data();
    void contextMenuActions();
    void pageScriptPlaysChapters_data();
    void pageScriptPlaysChapters();
};

void TestVideoItem::initTestCase()
{
    // The per-user cache folder comes from the INI file through a variable.
    QVERIFY(cache.isValid() && outside.isValid());
    // The variable must be set and the INI file written before cacheFolder is asked, further down.
    // encodeName turns the path into the bytes the file system uses.
    qputenv(cacheVariable, QFile::encodeName(cache.path()));
    // Relative to the working directory: the file goes into the folder above it and replaces one
    // of that name.
    QFile ini(QStringLiteral("../vq.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[vqcfg]\ncacheEnvVar=") + cacheVariable + "\n");
    ini.close();
    // With both addresses stored, an item whose source lies on either can list the two as
    // alternatives; the first rows of sources_data depend on it.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server);
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror);

    QVERIFY(openNewTitle(QStringLiteral("filmy"), 800, 600));
    showPage(QSize(900, 700));
    // Proves that the INI file and the variable have been taken up. Otherwise the copy tests would
    // look in the wrong folder.
    QCOMPARE(vq::MainWindow::cacheFolder(), cache.path());
    // The speed the tests start from, and the value cleanup goes back to.
    QCOMPARE(vq::MainWindow::instance()->lastBufferSpeed, 128000.0);
    QDir().mkpath(dir->filePath(QStringLiteral("video")));
    QString problem;
    QVERIFY2(vqtest::makeMovingTestWebm(dir->filePath(QStringLiteral("video/film.webm")), &problem, 6),
             qPrintable(problem));
    // The chapters start at 800, 2500 and 4500 ms. On the 416 pixel track of an 800 pixel item
    // their marks are more than 100 pixels apart, so the catch areas in the seek test do not
    // overlap.
    dir->writeFile(QStringLiteral("video/film.vtt"),
                   "WEBVTT\n\n00:00.800 --> 00:02.000\nZačátek\n\n00:02.500 --> 00:04.000\nProstředek\n\n"
                   "00:04.500 --> 00:06.000\nKonec\n");
    QVERIFY2(vqtest::makeLongTestWebm(dir->filePath(QStringLiteral("video/long.webm")), &problem, 40),
             qPrintable(problem));
    // Chapter starts of 600000, 1800000 and 2340000 ms, spread so that marksOfALongVideo finds a
    // free stretch between the first two.
    dir->writeFile(QStringLiteral("video/long.vtt"),
                   "WEBVTT\n\n10:00.000 --> 20:00.000\nPrvní\n\n30:00.000 --> 35:00.000\nDruhá\n\n"
                   "39:00.000 --> 40:00.000\nTřetí\n");
}

void TestVideoItem::cleanup()
{
    // Deleting a null pointer does nothing, so items already gone need no check.
    for (const QPointer<VideoItem2QtAV> &item : made)
        delete item.data();
    made.clear();
    // The volume belongs to all video items together and would carry over into the next test.
    vq::setVideoVolume(0.5);
    vq::prefs.setFlag(vq::PrefFlag::video2home, false);
    vq::MainWindow::instance()->lastBufferSpeed = 128000;
}

void TestVideoItem::cleanupTestCase()
{
    closeTitle();
}

void TestVideoItem::sources_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QStringList>("media");
    QTest::addColumn<QStringList>("chapterFiles");
    QTest::addColumn<QString>("trace");
    const QString p = server + QStringLiteral("/documents/t1/video/");
    const QString m = mirror + QStringLiteral("/documents/t1/video/");
    // Just below 128000 the "low_" variant comes before the full file on each of the two hosts,
    // and at 128000 it is left out. The server precedes the mirror although the source names the
    // mirror. Chapter files have no "low_" form.
    QTest::newRow("mirror, slow")
        << m + "a.webm" << 127999.9 << QStringList{p + "low_a.webm", p + "a.webm", m + "low_a.webm", m + "a.webm"}
        << QStringList{p + "a.vtt", m + "a.vtt"} << "U";
    QTest::newRow("mirror, 128000") << m + "a.webm" << 128000.0 << QStringList{p + "a.webm", m + "a.webm"}
                                    << QStringList{p + "a.vtt", m + "a.vtt"} << "U";
    // An address on neither of the two hosts stays the only candidate, without a "low_" variant
    // even at low speed.
    QTest::newRow("other server, slow")
        << "http://127.0.0.1:5/v/b.webm" << 1000.0 << QStringList{"http://127.0.0.1:5/v/b.webm"}
        << QStringList{"http://127.0.0.1:5/v/b.vtt"} << "U";
    // Of the addresses with a scheme only http ones yield media here; a file address gives empty
    // lists just like ftp.
    QTest::newRow("file address") << "file:///etc/hostname.webm" << 128000.0 << QStringList() << QStringList()
                                  << "U";
    QTest::newRow("other scheme") << "ftp://127.0.0.1/a.webm" << 128000.0 << QStringList() << QStringList() << "U";
    // A leading @ stands for the title folder; sources() replaces it with the full file address.
    QTest::newRow("local") << "video/film.webm" << 1000.0 << QStringList{"@video/film.webm"}
                           << QStringList{"@video/film.vtt"} << "";
    // Relative paths that climb out of the title and absolute paths give no media, whether or not
    // such a file exists.
    QTest::newRow("leaves the title") << "../film.webm" << 128000.0 << QStringList() << QStringList() << "";
    QTest::newRow("absolute") << "/etc/hostname" << 128000.0 << QStringList() << QStringList() << "";
}

void TestVideoItem::sources()
{
    QFETCH(QString, src);
    QFETCH(double, speed);
    QFETCH(QStringList, media);
    QFETCH(QStringList, chapterFiles);
    QFETCH(QString, trace);
    // Set before the item is made, so the choice of sources sees the speed of this row; cleanup
    // puts the old value back.
    vq::MainWindow::instance()->lastBufferSpeed = speed;
    // Goes over pointers to the two lists, so that the entries are changed in place and not in
    // copies.
    for (QStringList *list : {&media, &chapterFiles})
        for (QString &entry : *list)
            if (entry.startsWith(QLatin1Char('@')))
                entry = QUrl::fromLocalFile(dir->filePath(entry.mid(1))).toString();
    VideoItem2QtAV *item = addItem(videoRow(601, src));
    QCOMPARE(texts(item->sourceList()), media);
    QCOMPARE(texts(item->chapterFileList()), chapterFiles);
    QCOMPARE(item->trace(), trace);
    if (media.isEmpty()) {
        // Nothing to play: the veil says so at once.
        QCOMPARE(int(item->storedError().error()), int(QtAV::AVError::ResourceError));
        QVERIFY(item->showsVeil());
        // The text names the source as written in the row. A missing file inside the title is
        // named by its full path instead, see failedVideoShowsTheVeil.
        QVERIFY2(item->veilText().startsWith(QStringLiteral("\"%1\" se nepodařilo načíst").arg(src)),
                 qPrintable(item->veilText()));
        // With no source left, the player is not given a file at all.
        QVERIFY(item->avPlayer()->file().isEmpty());
    } else {
        QCOMPARE(item->avPlayer()->file(), item->source());
    }
}

void TestVideoItem::chapterFileUrl_data()
{
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("chapters");
    QTest::newRow("web") << "http://h.cz/v/a.webm" << "http://h.cz/v/a.vtt";
    // Only the last extension is exchanged; the earlier dot in the name stays.
    QTest::newRow("file") << "file:///tmp/v/a.b.webm" << "file:///tmp/v/a.b.vtt";
    QTest::newRow("no extension") << "http://h.cz/v/film" << "http://h.vtt";
    QTest::newRow("no dot at all") << "http://h/v/film" << "http://h/v/film.vtt";
    // The encoded á must come through unchanged, which is why the result is compared in its fully
    // encoded form.
    QTest::newRow("encoded name") << "http://h/v/m%C3%A1j.webm" << "http://h/v/m%C3%A1j.vtt";
}

void TestVideoItem::chapterFileUrl()
{
    QFETCH(QString, media);
    QFETCH(QString, chapters);
    QCOMPARE(VideoItem2QtAV::chapterFileUrl(QUrl(media)).toString(QUrl::FullyEncoded), chapters);
}

void TestVideoItem::trackOffsetOfLongVideos_data()
{
    // The offset is time * length / duration: 1800000 * 1616 / 2400000 = 1212. The product, about
    // 2.9 billion, no longer fits into a signed 32-bit integer, so these rows catch a calculation
    // in int.
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<double>("offset");
    // A 2,000-pixel item has a track of 1,616 pixels.
    QTest::newRow("40 min, 30 min in") << qint64(1800000) << 1616 << qint64(2400000) << 1212.0;
    QTest::newRow("40 min, at the end") << qint64(2400000) << 1616 << qint64(2400000) << 1616.0;
    // The product here is 108 billion, far beyond 32 bits; half of the time must land at half of
    // the track.
    QTest::newRow("3 h on 20,000 px") << qint64(5400000) << 20000 << qint64(10800000) << 10000.0;
    // A duration of 0, as before a video has loaded, gives offset 0 instead of a division by zero.
    QTest::newRow("no duration") << qint64(1000) << 416 << qint64(0) << 0.0;
}

void TestVideoItem::trackOffsetOfLongVideos()
{
    QFETCH(qint64, time);
    QFETCH(int, length);
    QFETCH(qint64, duration);
    QFETCH(double, offset);
    QCOMPARE(VideoItem2QtAV::trackOffset(time, length, duration), offset);
}

// A 40-minute video on a 2,000-pixel item: the red marks stand where their
// share of the duration puts them on the track.
void TestVideoItem::marksOfALongVideo()
{
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/long.webm"), 2000, 200, &problem);
    QVERIFY2(item, qPrintable(problem));
    const qint64 duration = item->avPlayer()->duration();
    // The test needs a video longer than its second chapter's start of 30 minutes; a short file
    // would put the marks elsewhere.
    QVERIFY2(duration > 35 * 60000, qPrintable(QString::number(duration)));
    QCOMPARE(item->trackLength(), 1616);
    QCOMPARE(item->chapters().size(), 3);
    const QImage image = painted(item);
    // The middle of the 64 pixel bar at the item's lower edge.
    const int y = item->height - 32;
    for (const vq::VideoChapter &chapter : item->chapters()) {
        // With a duration of 2400000 ms the marks fall 404, 1212 and about 1576 pixels behind the
        // track's start.
        const int x = qRound(VideoItem2QtAV::trackStart + double(chapter.startMs) * 1616 / duration);
        // Strictly inside the track, so that the red pixel cannot be one at its ends.
        QVERIFY2(x > VideoItem2QtAV::trackStart && x < VideoItem2QtAV::trackStart + 1616, qPrintable(QString::number(x)));
        QVERIFY2(isRed(image.pixelColor(x, y)),
                 qPrintable(QStringLiteral("%1 at %2: %3").arg(chapter.title).arg(x).arg(image.pixelColor(x, y).name())));
    }
    // Between the first two marks the track is not red.
    const int between = qRound(VideoItem2QtAV::trackStart + 1200000.0 * 1616 / duration);
    QVERIFY(!isRed(image.pixelColor(between, y)));
}

void TestVideoItem::volumeWedge_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("blackAt164");
    QTest::addColumn<bool>("blackAt166");
    // The wedge runs from x 73 to 255, so half the volume ends at 73 + 0.5 * 182 = 164. That pixel
    // is still black, and two pixels on the gray begins.
    QTest::newRow("half") << 0.5 << true << false;
    QTest::newRow("full") << 1.0 << true << true;
    QTest::newRow("silent") << 0.0 << false << false;
}

void TestVideoItem::volumeWedge()
{
    QFETCH(double, volume);
    QFETCH(bool, blackAt164);
    QFETCH(bool, blackAt166);
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    // Set after loading: the item has to follow a change of the common volume, both in its
    // painting and in its player.
    vq::setVideoVolume(volume);
    const QImage image = painted(item);
    // Close to the lower edge, where even the thin part of the wedge is reached.
    const int y = item->height - 5;
    const QColor at164 = image.pixelColor(164, y);
    const QColor at166 = image.pixelColor(166, y);
    QVERIFY2(blackAt164 ? isBlack(at164) : isWedgeGray(at164), qPrintable(at164.name()));
    QVERIFY2(blackAt166 ? isBlack(at166) : isWedgeGray(at166), qPrintable(at166.name()));
    // The whole wedge down to its tip at x 74 shares the lower part's look.
    const QColor tip = image.pixelColor(100, item->height - 4);
    QVERIFY2(volume > 0 ? isBlack(tip) : isWedgeGray(tip), qPrintable(tip.name()));
    // The bar covers the full width and the lowest 64 pixels of the item.
    QCOMPARE(item->paintedBarRect(), QRect(0, item->height - 64, 800, 64));
    // The player's volume may be about a hundredth off the one set.
    QVERIFY(qAbs(item->avPlayer()->audio()->volume() - volume) < 0.011);
}

// A bar three pixels tall or lower has no wedge.
void TestVideoItem::noWedgeOnALowBar()
{
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    // At full volume a wedge would be black as far as x 255, so the pixel at x 250 shows whether
    // one was painted.
    vq::setVideoVolume(1.0);
    item->setUiHeight(3);
    QImage image = painted(item);
    QCOMPARE(item->paintedBarRect().height(), 3);
    QVERIFY(!isBlack(image.pixelColor(250, item->height - 2)));
    // The counter-check: with 10 pixels the same column is black, so the test above did not just
    // look at the wrong place.
    item->setUiHeight(10);
    image = painted(item);
    QVERIFY(isBlack(image.pixelColor(250, item->height - 4)));
    // Less than half a pixel counts as no bar.
    item->setUiHeight(0.4);
    // Called for its effect: painting updates paintedBarRect, and the image is not needed.
    painted(item);
    QVERIFY(item->paintedBarRect().isEmpty());
}

void TestVideoItem::seekByPosition_data()
{
    // x relative to a chapter's mark (chapter >= 0) or to the track start
    // (-1) or its end (-2); where the video goes.
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("dx");
    QTest::addColumn<QString>("goes");
    // Up to 16 pixels beside the track still count as its nearer end; 17 past the end and 20
    // before the start do nothing.
    QTest::newRow("10 left of the track") << -1 << -10 << "start";
    QTest::newRow("16 left of the track") << -1 << -16 << "start";
    QTest::newRow("20 left of the track") << -1 << -20 << "nowhere";
    QTest::newRow("16 past the end") << -2 << 16 << "end";
    QTest::newRow("17 past the end") << -2 << 17 << "nowhere";
    // A mark draws positions within 31 pixels on both sides to its chapter; at 32 the position's
    // own share of the duration applies.
    QTest::newRow("31 right of a mark") << 1 << 31 << "chapter";
    QTest::newRow("31 left of a mark") << 2 << -31 << "chapter";
    QTest::newRow("32 right of a mark") << 1 << 32 << "share";
}

void TestVideoItem::seekByPosition()
{
    QFETCH(int, chapter);
    QFETCH(int, dx);
    QFETCH(QString, goes);
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    // An 800 pixel item leaves 416 pixels for the track, 384 less than its width, just as 2000
    // leaves 1616.
    QCOMPARE(item->trackLength(), 416);
    // Seeking is tried on a paused player, which needs to have played first. While it is paused
    // the position does not run on, so exact comparisons are possible.
    player->play();
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
    player->pause(true);
    VQ_WAIT_VERIFY(player->isPaused(), playerText(player));
    // A known place that none of the expected targets shares, so a seek that does nothing shows
    // up. The closest is the "share" row: with 6000 ms, 205 * 6000 / 416 gives 2957.
    player->setPosition(3000);
    VQ_WAIT_VERIFY(player->position() == 3000, playerText(player));
    const qint64 duration = player->duration();
    const QList<vq::VideoChapter> chapters = item->chapters();
    int x = VideoItem2QtAV::trackStart + dx;
    // Whole pixels as at a mouse click: for chapter 1 and 6000 ms, 2500 * 416 / 6000 = 173.3
    // becomes 173, and dx is added to that.
    if (chapter >= 0)
        x = VideoItem2QtAV::trackStart + int(double(chapters.at(chapter).startMs) * 416 / duration) + dx;
    else if (chapter == -2)
        x = VideoItem2QtAV::trackStart + 416 + dx;
    // Stays in force for "nowhere" alone; the other cases replace it.
    qint64 expected = 3000;
    if (goes == QLatin1String("start"))
        expected = 0;
    else if (goes == QLatin1String("end"))
        expected = duration;
    else if (goes == QLatin1String("chapter"))
        expected = chapters.at(chapter).startMs;
    else if (goes == QLatin1String("share"))
        expected = qRound64(double(x - VideoItem2QtAV::trackStart) * duration / 416);
    const qint64 target = item->seekTargetAt(x);
    if (goes == QLatin1String("nowhere")) {
        // -1 says that the position seeks nowhere; seekAt must then leave the player alone.
        QCOMPARE(target, qint64(-1));
        item->seekAt(x);
        QCOMPARE(player->position(), qint64(3000));
        return;
    }
    QCOMPARE(target, expected);
    item->seekAt(x);
    // At the end the player may settle up to 100 ms off; the other targets must be hit exactly.
    VQ_WAIT_VERIFY(qAbs(player->position() - expected) <= (goes == QLatin1String("end") ? 100 : 0),
                   playerText(player) + QStringLiteral(", expected %1").arg(expected));
}

void TestVideoItem::volumeByPosition_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("volume");
    // The reverse of the painted wedge: (164 - 73) / 182 = 0.5. Positions left of x 73 give 0.
    QTest::newRow("half the wedge") << 164 << 0.5;
    QTest::newRow("left of the wedge") << 70 << 0.0;
    QTest::newRow("wedge start") << 73 << 0.0;
    QTest::newRow("wedge end") << 255 << 1.0;
    // The player plays at most at full volume and says so.
    QTest::newRow("beyond the wedge") << 346 << 1.0;
}

void TestVideoItem::volumeByPosition()
{
    QFETCH(int, x);
    QFETCH(double, volume);
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    // One call has to set the volume shared by the items and that of this item's own player.
    item->setVolumeAt(x);
    QVERIFY2(qAbs(vq::videoVolume() - volume) < 1e-9, qPrintable(QString::number(vq::videoVolume())));
    QVERIFY(qAbs(item->avPlayer()->audio()->volume() - volume) < 1e-9);
}

void TestVideoItem::failedVideoShowsTheVeil_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("resourceError");
    QTest::newRow("missing file") << "video/none.webm" << QByteArray() << true;
    // The file exists but cannot be decoded, so the error is of another kind and the first line of
    // the veil is not checked.
    QTest::newRow("no video inside") << "video/text.webm" << QByteArray("this is no video\n") << false;
}

void TestVideoItem::failedVideoShowsTheVeil()
{
    QFETCH(QString, src);
    QFETCH(QByteArray, content);
    QFETCH(bool, resourceError);
    // Empty content means that no file is written, which is what makes the first row's file
    // missing.
    if (!content.isEmpty())
        dir->writeFile(src, content);
    VideoItem2QtAV *item = addItem(videoRow(611, src, 400, 300));
    AVPlayer *player = item->avPlayer();
    // Unlike a source that is refused outright, this failure comes from the player, so it has to
    // be waited for.
    VQ_WAIT_VERIFY(item->storedError().error() != QtAV::AVError::NoError, playerText(player));
    QVERIFY(item->showsVeil());
    const QString text = item->veilText();
    const QString file = dir->filePath(src);
    if (resourceError) {
        QCOMPARE(int(item->storedError().error()), int(QtAV::AVError::ResourceError));
        QVERIFY2(text.startsWith(QStringLiteral("\"%1\" se nepodařilo načíst\n").arg(file)), qPrintable(text));
    }
    // In both cases the text closes with a "Decode: " line that has nothing after it.
    QVERIFY2(text.endsWith(QStringLiteral("\nDecode: ")), qPrintable(text));
    // The veil: dark over what lies below, nothing of the bar.
    const QImage image = painted(item);
    const QColor corner = image.pixelColor(2, 2);
    // The white ground must shine through darkened: between 150 and 255, and with red equal to
    // blue, so without a tint.
    QVERIFY2(corner.red() < 255 && corner.red() > 150 && corner.red() == corner.blue(), qPrintable(corner.name()));
    QVERIFY(item->paintedBarRect().isEmpty());
    // No full screen for a video that cannot play.
    item->playFullScreen();
    QVERIFY(!item->fullScreenDialog());
}

void TestVideoItem::chapterPlayback_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("startChapter");   // -1: the earlier start stays
    QTest::addColumn<int>("stopChapter");    // -1: the earlier stop stays
    QTest::newRow("1 to 2") << 1 << 2 << 1 << 2;
    // A stop that does not lie behind the start is not applied; the start is still taken.
    QTest::newRow("2 to 1: only the start") << 2 << 1 << 2 << -1;
    QTest::newRow("0 to 0: only the start") << 0 << 0 << 0 << -1;
    QTest::newRow("out of range") << -1 << -1 << -1 << -1;
    // Only chapters 0 to 2 exist. With the start out of range the valid stop is not applied
    // either.
    QTest::newRow("past the last") << 3 << 1 << -1 << -1;
}

void TestVideoItem::chapterPlayback()
{
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, startChapter);
    QFETCH(int, stopChapter);
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    // Values that no chapter has, so the test can tell a limit left alone from one set by the
    // call.
    player->setStartPosition(100);
    player->setStopPosition(5900);
    // Playing first: the call stops the player and comes again.
    player->play();
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
    // Attached only once the player runs, so the list holds nothing but the changes that follow
    // slot_play.
    QSignalSpy states(player, &AVPlayer::stateChanged);
    item->slot_play(start, stop);
    const QList<vq::VideoChapter> chapters = item->chapters();
    const qint64 from = startChapter >= 0 ? chapters.at(startChapter).startMs : 100;
    const qint64 to = stopChapter >= 0 ? chapters.at(stopChapter).startMs : 5900;
    // Stopped first, then playing again (the silent sink may run it to its
    // end quickly).
    auto playedAgain = [&states] {
        // Searches the recorded changes, not the present state: playing counts only after a stop.
        // For stopped, playing, stopped it returns true although the player has already come to
        // rest.
        bool stopped = false;
        for (const QList<QVariant> &change : states) {
            const auto state = change.at(0).value<AVPlayer::State>();
            if (state == AVPlayer::StoppedState)
                stopped = true;
            else if (stopped && state == AVPlayer::PlayingState)
                return true;
        }
        return false;
    };
    // Start, stop and restart are checked in one condition, because the call finishes its work
    // later, after the player has stopped.
    VQ_WAIT_VERIFY(player->startPosition() == from && player->stopPosition() == to && playedAgain(),
                   playerText(player) + QStringLiteral(" from %1 to %2, %3 changes").arg(player->startPosition()).arg(player->stopPosition()).arg(states.size()));
}

// q.playVideo2(id, 1, 2) of a page script: chapter 1 to chapter 2.
void TestVideoItem::scriptPlaysChapters()
{
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    vq::ScriptFunc q(0);
    q.playVideo2(item->id, 1, 2);
    // Queued: nothing has happened yet.
    QCOMPARE(player->state(), AVPlayer::StoppedState);
    const QList<vq::VideoChapter> chapters = item->chapters();
    // The limits are looked at together with the playing state, so a start with the old limits
    // does not pass.
    VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState && player->startPosition() == chapters.at(1).startMs
                       && player->stopPosition() == chapters.at(2).startMs,
                   playerText(player));
    // It stops at chapter 2.
    VQ_WAIT_VERIFY(player->state() == AVPlayer::StoppedState, playerText(player));
    // An id that names no video plays nothing: only the call after it
    // starts the player, once.
    QSignalSpy states(player, &AVPlayer::stateChanged);
    q.playVideo2(item->id + 1000, 0, 1);
    q.playVideo2(item->id, 0);
    VQ_WAIT_VERIFY(!states.isEmpty(), playerText(player));
    QCOMPARE(states.first().at(0).value<AVPlayer::State>(), AVPlayer::PlayingState);
    // The start of chapter 0, where the unknown id has changed nothing.
    QCOMPARE(player->startPosition(), qint64(chapters.at(0).startMs));
}

void TestVideoItem::copyIntoTheCache_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("trace");
    QTest::newRow("copied") << false << "HO";
    QTest::newRow("copy fails") << true << "HX";
}

void TestVideoItem::copyIntoTheCache()
{
    QFETCH(bool, blocked);
    QFETCH(QString, trace);
    const QString cacheTitle = vq::MainWindow::docCacheFolder();
    // Below the cache the copy has a fixed path ending in the name of the title's own folder; the
    // slash at the end lets relative paths be appended directly.
    QCOMPARE(cacheTitle, cache.path() + QStringLiteral("/Quorvel/Folvex/documents/") + QFileInfo(dir->path()).fileName()
                             + QLatin1Char('/'));
    // Empties what an earlier row has copied, so that "copied" really copies. The folder is made
    // again at once, as the blocking file needs a place.
    QDir(cacheTitle).removeRecursively();
    QVERIFY(QDir().mkpath(cacheTitle));
    if (blocked) {
        // A file where the copy's folder must go.
        QFile block(cacheTitle + QStringLiteral("video"));
        QVERIFY(block.open(QIODevice::WriteOnly));
    }
    // The flag must be on before the item is made, for the copy happens while it is being built;
    // cleanup turns it off again.
    vq::prefs.setFlag(vq::PrefFlag::video2home, true);
    // In place before the item, since a failed copy shows its message box during construction and
    // would otherwise wait for a user.
    vqtest::ModalAnswerer answerer;
    VideoItem2QtAV *item = addItem(videoRow(621, QStringLiteral("video/film.webm")));
    QCOMPARE(item->trace(), trace);
    const QString copy = cacheTitle + QStringLiteral("video/film.webm");
    // When the copy fails the video is not lost: the item plays the file from the title.
    const QString played = blocked ? dir->filePath(QStringLiteral("video/film.webm")) : copy;
    QCOMPARE(item->source(), played);
    QCOMPARE(QFile::exists(copy), !blocked);
    if (blocked) {
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QVERIFY(!answerer.last().text.isEmpty());
    } else {
        QVERIFY(answerer.shown().isEmpty());
    }
    AVPlayer *player = item->avPlayer();
    VQ_WAIT_VERIFY(player->isLoaded() && player->file() == played, playerText(player));
    // A file already in the cache is not copied again.
    if (!blocked) {
        // A second item for the same source, with its own id, reports the same trace and plays
        // from the cache as well.
        VideoItem2QtAV *again = addItem(videoRow(622, QStringLiteral("video/film.webm")));
        QCOMPARE(again->trace(), QStringLiteral("HO"));
    }
}

void TestVideoItem::actionAddress_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("opened");
    // A file of the title opens by its full file address and a web address as it stands. Other
    // schemes and paths out of the title give an empty address, so there is nothing to open.
    QTest::newRow("title file") << "video/film.webm" << "@video/film.webm";
    QTest::newRow("web") << "http://127.0.0.1:5/v/b.webm" << "http://127.0.0.1:5/v/b.webm";
    QTest::newRow("other scheme") << "smb://127.0.0.1/v/b.webm" << "";
    QTest::newRow("outside") << "../x.webm" << "";
}

void TestVideoItem::actionAddress()
{
    QFETCH(QString, src);
    QFETCH(QString, opened);
    if (opened.startsWith(QLatin1Char('@')))
        opened = QUrl::fromLocalFile(dir->filePath(opened.mid(1))).toString();
    VideoItem2QtAV *item = addItem(videoRow(631, src));
    QCOMPARE(item->actionUrl().toString(), opened);
}

void TestVideoItem::playerReleased_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("stopped") << "stopped";
    QTest::newRow("playing") << "playing";
    QTest::newRow("paused") << "paused";
    QTest::newRow("full screen") << "full screen";
}

void TestVideoItem::playerReleased()
{
    QFETCH(QString, state);
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    // A guarded pointer: it turns null when the player is destroyed, which is what this test
    // watches for.
    QPointer<AVPlayer> player = item->avPlayer();
    if (state != QLatin1String("stopped")) {
        player->play();
        VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState, playerText(player));
    }
    if (state == QLatin1String("paused"))
        player->pause(true);
    QPointer<vq::VideoFullscreenQtAV> full;
    if (state == QLatin1String("full screen")) {
        // The dialog is there and visible as soon as the call returns, so no wait is needed.
        item->playFullScreen();
        full = item->fullScreenDialog();
        QVERIFY(full && full->isVisible());
    }
    // The page turns: the scene lets its items go.
    delete item;
    // A stopped player goes together with its item. One that was started may need some turns of
    // the event loop before it is gone, hence the wait for all states.
    if (state == QLatin1String("stopped"))
        QVERIFY(player.isNull());
    VQ_WAIT_VERIFY(player.isNull(), QStringLiteral("the player is still there"));
    // The full screen window must not outlive the item it was opened from.
    QVERIFY(full.isNull());
}

// A source other than WebM is refused and nothing changes.
void TestVideoItem::propertiesRefuseOtherFormats()
{
    QString problem;
    vq::FileItem row = videoRow(0, QStringLiteral("video/film.webm"), 320, 240);
    // The dialog saves into the title, so the row has to exist there; its new id ties the item to
    // it.
    const int id = title->insertItem(row, title->activePageId());
    QVERIFY(id > 0);
    row.id = id;
    VideoItem2QtAV *item = addItem(row);
    vqtest::ModalAnswerer answerer;
    // The answers are used in the order they are pushed: first the property dialog, whose return
    // value 1 accepts it, then the message box about the refused source.
    answerer.pushDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("src"))->setText(QStringLiteral("clip.mp4"));
        return 1;
    });
    answerer.push(QMessageBox::Ok);
    item->editProp();
    QCOMPARE(answerer.last().title, QStringLiteral("Zdroj nezměněn"));
    QCOMPARE(answerer.last().text, QStringLiteral("Zdroj zůstane nezměněn, protože nový zdroj nemá příponu WEBM."));
    // Neither the stored row nor the item on the page may have taken the new source.
    QCOMPARE(vq::VarnelFile::getItem(id).src, QStringLiteral("video/film.webm"));
    QCOMPARE(item->src, QStringLiteral("video/film.webm"));
    QCOMPARE(item->sourceList().size(), 1);
}

// A ".WEBM" from outside the title is copied into its user video folder;
// the row and the player take it.
void TestVideoItem::propertiesImportAWebm()
{
    // The extension is in capitals on purpose: it counts as WebM, and the name keeps its spelling
    // in the title.
    const QString chosen = outside.filePath(QStringLiteral("Vylet.WEBM"));
    QVERIFY(QFile::copy(dir->filePath(QStringLiteral("video/film.webm")), chosen));
    vq::FileItem row = videoRow(0, QStringLiteral("video/film.webm"), 320, 240);
    const int id = title->insertItem(row, title->activePageId());
    QVERIFY(id > 0);
    row.id = id;
    VideoItem2QtAV *item = addItem(row);
    vqtest::ModalAnswerer answerer;
    // The path is captured by value, so the function does not depend on the local variable when
    // the dialog opens.
    answerer.pushDialog([chosen](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (prop)
            prop->setLeft(40);
        dialog->findChild<QLineEdit *>(QStringLiteral("src"))->setText(chosen);
        return 1;
    });
    item->editProp();
    const QString stored = QStringLiteral("video/user_video/Vylet.WEBM");
    // Just the dialog itself was shown; a second entry would be an error message, and its text is
    // printed.
    QVERIFY2(answerer.shown().size() == 1, qPrintable(answerer.last().title + answerer.last().text));
    QCOMPARE(vq::VarnelFile::getItem(id).src, stored);
    QVERIFY(QFile::exists(dir->filePath(stored)));
    QCOMPARE(item->src, stored);
    QCOMPARE(item->pos(), QPointF(40, 0));
    // The player has the new file at once, without being started.
    QCOMPARE(item->avPlayer()->file(), dir->filePath(stored));
    QCOMPARE(item->trace(), QString());
    // The saved file says the same.
    QVERIFY(title->commitChanges());
    // left is a keyword in SQL and needs the quotes to be read as a column name.
    const vqtest::CliResult read = vqtest::sqliteCli(
        dir->titlePath(), QStringLiteral("select src || '|' || \"left\" from items where id = %1;").arg(id));
    QCOMPARE(read.out.trimmed(), stored + QStringLiteral("|40"));
    // The next play uses it (the silent sink may run it to its end quickly).
    QSignalSpy states(item->avPlayer(), &AVPlayer::stateChanged);
    item->avPlayer()->play();
    VQ_WAIT_VERIFY(states.contains(QVariantList{QVariant::fromValue(AVPlayer::PlayingState)}),
                   playerText(item->avPlayer()));
    QCOMPARE(item->avPlayer()->file(), dir->filePath(stored));
}

// A video that failed to load is given another file in its dialog: the
// veil of the old failure goes, and a click plays the new file.
void TestVideoItem::propertiesMendAFailedVideo()
{
    vq::FileItem row = videoRow(0, QStringLiteral("video/chybi.webm"), 400, 300);
    const int id = title->insertItem(row, title->activePageId());
    QVERIFY(id > 0);
    row.id = id;
    VideoItem2QtAV *item = addItem(row);
    AVPlayer *player = item->avPlayer();
    // The old failure must have happened first; only then can the test show that the dialog
    // removes it.
    VQ_WAIT_VERIFY(item->storedError().error() != QtAV::AVError::NoError, playerText(player));
    QVERIFY(item->showsVeil());

    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("src"))->setText(QStringLiteral("video/film.webm"));
        return 1;
    });
    item->editProp();
    QCOMPARE(vq::VarnelFile::getItem(id).src, QStringLiteral("video/film.webm"));
    // The error is cleared as soon as the dialog closes, before the new file has loaded.
    QCOMPARE(int(item->storedError().error()), int(QtAV::AVError::NoError));
    QVERIFY2(!item->veilText().contains(QStringLiteral("chybi.webm")), qPrintable(item->veilText()));

    // A click on the video plays the new file, shown without a veil.
    const QPointF centre = item->mapToScene(QPointF(200, 100));
    const QPoint at = view->mapFromScene(centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The controls become ready once the new file has loaded, so the wait covers loading and the
    // end of the veil.
    VQ_WAIT_VERIFY(item->areControlsReady() && !item->showsVeil(),
                   playerText(player) + QStringLiteral(", ") + item->veilText());
    QCOMPARE(player->file(), dir->filePath(QStringLiteral("video/film.webm")));
}

void TestVideoItem::propertiesById_data()
{
    QTest::addColumn<bool>("onPage");
    QTest::newRow("item on the page") << true;
    QTest::newRow("row only") << false;
}

// The dialog by row id: the row takes the new place, and so does the item
// of that id when it is on the page (and no other item).
void TestVideoItem::propertiesById()
{
    QFETCH(bool, onPage);
    // An item with a different id, already on the page, to show that the new place goes by id and
    // not to just any video.
    VideoItem2QtAV *other = addItem(videoRow(650, QStringLiteral("video/film.webm"), 320, 240));
    vq::FileItem row = videoRow(0, QStringLiteral("video/film.webm"), 320, 240);
    const int id = title->insertItem(row, title->activePageId());
    QVERIFY(id > 0);
    row.id = id;
    VideoItem2QtAV *item = onPage ? addItem(row) : nullptr;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *dialog) {
        // For a dialog of another kind 0 rejects it; the row then keeps its place and the
        // comparison below fails.
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->setLeft(25);
        prop->setTop(35);
        return 1;
    });
    // Called on the class with nothing but the id, so it has to work from the stored row when no
    // item is there.
    VideoItem2QtAV::editPropById(id);
    QCOMPARE(answerer.shown().size(), 1);
    const vq::FileItem stored = vq::VarnelFile::getItem(id);
    QCOMPARE(QPoint(stored.left, stored.top), QPoint(25, 35));
    QCOMPARE(stored.src, QStringLiteral("video/film.webm"));
    if (item)
        QCOMPARE(item->pos(), QPointF(25, 35));
    QCOMPARE(other->pos(), QPointF(0, 0));
}

// The menu's entries in their order, separators as empty texts.
void TestVideoItem::contextMenuEntries()
{
    VideoItem2QtAV *item = addItem(videoRow(640, QStringLiteral("video/film.webm"), 320, 240));
    QStringList entries;
    for (QAction *action : item->menu()->actions())
        entries << action->text();
    // The outer parentheses keep the commas of the list from being read as separators between the
    // macro's arguments.
    QCOMPARE(entries, (QStringList{QStringLiteral("Posunout nahoru"), QStringLiteral("Do horní vrstvy"),
                                   QStringLiteral("Do střední vrstvy"), QStringLiteral("Do spodní vrstvy"),
                                   QStringLiteral("Posunout dolů"), QString(), QStringLiteral("Uzamknout"),
                                   QStringLiteral("Odemknout"), QString(), QStringLiteral("Vlastnosti...")}));
    // Built once.
    QCOMPARE(item->menu(), item->menu());
}

void TestVideoItem::contextMenuActions_data()
{
    QTest::addColumn<bool>("lockedBefore");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("locked");
    // The rows start from layer 60. Up and down move by one, while the three named layers go to
    // the fixed values 75, 65 and 55.
    QTest::newRow("one layer up") << false << "Posunout nahoru" << 61 << false;
    QTest::newRow("one layer down") << false << "Posunout dolů" << 59 << false;
    QTest::newRow("top layer") << false << "Do horní vrstvy" << 75 << false;
    QTest::newRow("middle layer") << false << "Do střední vrstvy" << 65 << false;
    QTest::newRow("bottom layer") << false << "Do spodní vrstvy" << 55 << false;
    QTest::newRow("lock") << false << "Uzamknout" << 60 << true;
    QTest::newRow("unlock") << true << "Odemknout" << 60 << false;
}

// Each entry changes the item and its row; the lock entries switch over.
void TestVideoItem::contextMenuActions()
{
    QFETCH(bool, lockedBefore);
    QFETCH(QString, entry);
    QFETCH(int, layer);
    QFETCH(bool, locked);
    vq::FileItem row = videoRow(0, QStringLiteral("video/film.webm"), 320, 240);
    row.layer = 60;
    const int id = title->insertItem(row, title->activePageId());
    QVERIFY(id > 0);
    row.id = id;
    VideoItem2QtAV *item = addItem(row);
    // The stacking order in the scene is the layer of the row.
    QCOMPARE(item->zValue(), 60.0);
    // The unlock entry is enabled only on a locked item, so its row needs this step.
    if (lockedBefore)
        item->lockItem();
    QMenu *menu = item->menu();
    QAction *chosen = nullptr;
    // Entries are found by their text; separators have an empty one and do not match.
    for (QAction *action : menu->actions()) {
        if (action->text() == entry)
            chosen = action;
    }
    QVERIFY(chosen);
    // Triggering a disabled action does nothing, so a wrong state is reported here and not as a
    // puzzling result below.
    QVERIFY(chosen->isEnabled());
    chosen->trigger();
    QCOMPARE(item->zValue(), double(layer));
    // The item and the stored row are checked separately, as an entry that changed only the item
    // would be lost when the page is opened again.
    QCOMPARE(vq::VarnelFile::getItem(id).layer, layer);
    QCOMPARE(item->locked, locked);
    QCOMPARE(vq::VarnelFile::getItem(id).locked, locked);
    // A locked item cannot be selected.
    QCOMPARE(bool(item->flags() & QGraphicsItem::ItemIsSelectable), !locked);
    // Of the two lock entries the one that makes sense is enabled: unlock on a locked item, lock
    // on an open one.
    QCOMPARE(item->lockAction->isEnabled(), !locked);
    QCOMPARE(item->unlockAction->isEnabled(), locked);
}

void TestVideoItem::pageScriptPlaysChapters_data()
{
    // %1: the video's id, %2: the id of the item running the script; the
    // chapters played from and to (-1: the end of the video).
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("chapter 1 to 2") << "q.playVideo2(%1, 1, 2);" << 1 << 2;
    QTest::newRow("from chapter 1") << "q.playVideo2(%1, 1);" << 1 << -1;
    QTest::newRow("from the first") << "q.playVideo2(%1);" << 0 << -1;
    // The first call names the button, which is no video and must be passed over without stopping
    // the script. The second alone moves the player, from chapter 2 at 4500 ms.
    QTest::newRow("not a video first") << "q.playVideo2(%2, 0, 1); q.playVideo2(%1, 2);" << 2 << -1;
}

// A page item's script plays the video's chapters: the call is queued, and
// the player starts once with the chapters' positions.
void TestVideoItem::pageScriptPlaysChapters()
{
    QFETCH(QString, script);
    QFETCH(int, from);
    QFETCH(int, to);
    QString problem;
    VideoItem2QtAV *item = loadedItem(QStringLiteral("video/film.webm"), 800, 300, &problem);
    QVERIFY2(item, qPrintable(problem));
    AVPlayer *player = item->avPlayer();
    // The button lies at y 320, below the 300 pixel high video.
    vq::FileItem buttonRow(0, title->activePageId(), QStringLiteral("ocr"), 0, 320, 100, 40, QString(), 1,
                           QString(), QStringLiteral("Tlačítko"), QString(), QString(), 1, false, QString(), 0,
                           false, false, 0, 0, QString(), QString(), 0, 0, 0, 0, 0);
    buttonRow.id = title->insertItem(buttonRow, title->activePageId());
    QVERIFY(buttonRow.id > 0);
    auto *button = new vq::GraphicsFileItemGI(view, buttonRow);
    scene->addItem(button);
    // Attached before the script runs, so the first entry is the start the script has caused.
    QSignalSpy states(player, &AVPlayer::stateChanged);
    // arg fills the lowest marker first: the video's id goes to %1 and the button's to %2. A
    // script without %2 stays as it is at the second step.
    button->runScript(script.arg(item->id).arg(button->id));
    // Queued: the script has ended before the player moves.
    QCOMPARE(player->state(), AVPlayer::StoppedState);
    const QList<vq::VideoChapter> chapters = item->chapters();
    const qint64 start = chapters.at(from).startMs;
    // A stop position of 0 means that no stop is set and the video plays to its end.
    const qint64 stop = to >= 0 ? chapters.at(to).startMs : 0;
    // Waits for a recorded change and not for the playing state, which may be over quickly.
    VQ_WAIT_VERIFY(!states.isEmpty(), playerText(player));
    QCOMPARE(states.first().at(0).value<AVPlayer::State>(), AVPlayer::PlayingState);
    QCOMPARE(player->startPosition(), start);
    QCOMPARE(player->stopPosition(), stop);
    // The button is not in the list that cleanup works through, so the test removes it itself.
    delete button;
}

// The test object is made after the application and so destroyed before it; whatever widgets and
// folders it holds go while the application still exists.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestVideoItem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videoitem.moc"
