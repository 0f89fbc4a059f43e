// Pictures of stored free-hand drawings: the bounding box of the visible
// pixels, cutting into tiles and back, confined and measured reading, and
// writing that never leaves a half file.
#include "scene/FreeHandDrawingPicture.h"

#include "ModalAnswerer.h"
#include "CraftedPictures.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

using Ink = QList<QRect>;   // rectangles of opaque ink in layer pixels

QImage blankTile()
{
    // A new QImage has undefined pixels, so it must be filled; 0 is fully transparent in ARGB32.
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(0);
    return image;
}

// Tiles (columns ascending, rows ascending) holding the ink rectangles;
// extra lists tiles that exist but hold nothing.
QList<vq::FreeHandTilePicture> tilesWithInk(const Ink &ink, const QList<QPoint> &extra = {})
{
    // The map sorts by column and then by row, which gives the promised order when it is walked at
    // the end.
    QMap<QPair<int, int>, QImage> byPlace;
    // The extra tiles go in first. Ink that falls on one of them is painted into it and does not
    // replace it.
    for (const QPoint &place : extra)
        byPlace.insert(qMakePair(place.x(), place.y()), blankTile());
    for (const QRect &rect : ink) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                // Rounds down for negative positions too. Pixel -1 gives -(256 / 256) = -1, -256
                // gives -(511 / 256) = -1 and -257 gives -2, while a plain -1 / 256 would be 0 and
                // land in the wrong tile. The offset inside the tile then stays within 0 to 255: x
                // -300 lies in column -2 at -300 + 512 = 212.
                const int column = x >= 0 ? x / 256 : -((-x + 255) / 256);
                const int row = y >= 0 ? y / 256 : -((-y + 255) / 256);
                auto key = qMakePair(column, row);
                if (!byPlace.contains(key))
                    byPlace.insert(key, blankTile());
                // A half-transparent colour shows that the bytes pass unchanged.
                byPlace[key].setPixel(x - 256 * column, y - 256 * row, qRgba(200, 10, 60, 90));
            }
        }
    }
    QList<vq::FreeHandTilePicture> tiles;
    for (auto it = byPlace.constBegin(); it != byPlace.constEnd(); ++it)
        tiles.append({it.key().first, it.key().second, it.value()});
    return tiles;
}

} // namespace

// Composing and splitting are first checked apart against places and sizes worked out by hand, and
// only then against each other, since a round trip alone would pass if both made the same mistake.
class TestFreeHandDrawingPicture : public QObject
{
    Q_OBJECT

private slots:
    void composeBoundingBox_data();
    void composeBoundingBox();
    void splitIntoTiles_data();
    void splitIntoTiles();
    void splitAndComposeGiveTheSamePixels();
    void readConfinedAndMeasured_data();
    void readConfinedAndMeasured();
    void writeReplacesWholeFile();
    void writeIntoUnwritableFolderFails();
};

void TestFreeHandDrawingPicture::composeBoundingBox_data()
{
    QTest::addColumn<Ink>("ink");
    QTest::addColumn<QList<QPoint>>("emptyTiles");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("size");
    // A QRect made from two points includes both corners, so the width is 300 - 10 + 1 = 291 and
    // the height 20 - 5 + 1 = 16. The ink crosses the tile border at x 256.
    QTest::newRow("two columns, one row") << Ink{QRect(QPoint(10, 5), QPoint(300, 20))}
                                          << QList<QPoint>() << QPoint(10, 5) << QSize(291, 16);
    // Column -2 covers x -512 to -257, so the ink ends on its last pixel. Rows -2 to 3 lie in the
    // tile rows -1 and 0, which makes a height of 6.
    QTest::newRow("negative tiles") << Ink{QRect(QPoint(-300, -2), QPoint(-257, 3))}
                                    << QList<QPoint>() << QPoint(-300, -2) << QSize(44, 6);
    QTest::newRow("single pixel") << Ink{QRect(700, 900, 1, 1)} << QList<QPoint>()
                                  << QPoint(700, 900) << QSize(1, 1);
    // The box runs from x 3 to 1004 and from y 40 to 601. The blobs are in the tiles (0, 2) and
    // (3, 0), so no tile exists at the corner where the box begins.
    QTest::newRow("two blobs far apart") << Ink{QRect(3, 600, 2, 2), QRect(1000, 40, 5, 1)}
                                         << QList<QPoint>() << QPoint(3, 40) << QSize(1002, 562);
    // Erased tiles that stay in the drawing do not widen the picture.
    QTest::newRow("outer tiles without ink")
        << Ink{QRect(300, 300, 10, 10)} << QList<QPoint>{QPoint(0, 0), QPoint(3, 5)}
        << QPoint(300, 300) << QSize(10, 10);
    // Without visible ink the result is one clear pixel at the origin, whether the tile at (2, 2)
    // exists or there are no tiles at all.
    QTest::newRow("nothing visible") << Ink() << QList<QPoint>{QPoint(2, 2)} << QPoint(0, 0)
                                     << QSize(1, 1);
    QTest::newRow("no tiles") << Ink() << QList<QPoint>() << QPoint(0, 0) << QSize(1, 1);
}

void TestFreeHandDrawingPicture::composeBoundingBox()
{
    QFETCH(Ink, ink);
    QFETCH(QList<QPoint>, emptyTiles);
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, size);
    const vq::FreeHandPlacedPicture placed = vq::composeFreeHandPicture(tilesWithInk(ink, emptyTiles));
    QCOMPARE(placed.topLeft, topLeft);
    QCOMPARE(placed.image.size(), size);
    QCOMPARE(placed.image.format(), QImage::Format_ARGB32);
    // The pixel loop below insists on finding some ink, so drawings without any are settled here.
    if (ink.isEmpty()) {
        QVERIFY(vq::isEmptyFreeHandPicture(placed.image));
        return;
    }
    // Every ink pixel lands at its place, every other pixel stays clear.
    int inkPixels = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Picture positions start at the top left of the ink, so adding topLeft leads back to
            // layer pixels.
            const QPoint layer = QPoint(x, y) + topLeft;
            bool expected = false;
            for (const QRect &rect : ink)
                expected = expected || rect.contains(layer);
            const QRgb pixel = placed.image.pixel(x, y);
            // The comparison is exact, alpha included, so ink that was blended or rounded on the
            // way would fail.
            QCOMPARE(pixel, expected ? qRgba(200, 10, 60, 90) : QRgb(0));
            inkPixels += expected;
        }
    }
    // Keeps the loop from passing on a picture that was expected to be clear throughout.
    QVERIFY(inkPixels > 0);
}

void TestFreeHandDrawingPicture::splitIntoTiles_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("size");
    // Given in pixels of the picture, not of the layer.
    QTest::addColumn<QRect>("inkInPicture");
    QTest::addColumn<QList<QPoint>>("tiles");
    // The picture covers x -100 to 199 and so touches the columns -1 and 0; y 50 to 59 stays in
    // row 0.
    QTest::newRow("left of the origin") << QPoint(-100, 50) << QSize(300, 10) << QRect(0, 0, 300, 10)
                                        << QList<QPoint>{QPoint(-1, 0), QPoint(0, 0)};
    // The picture spreads over three columns and two rows, but its ink at x 520 to 529 lies only
    // in column 2, which starts at 512.
    QTest::newRow("clear part makes no tile")
        << QPoint(0, 0) << QSize(600, 300) << QRect(520, 0, 10, 10) << QList<QPoint>{QPoint(2, 0)};
    // Pixels 250 to 261 straddle the border at 256 in both directions. The tiles are expected
    // column by column.
    QTest::newRow("four corners") << QPoint(250, 250) << QSize(12, 12) << QRect(0, 0, 12, 12)
                                  << QList<QPoint>{QPoint(0, 0), QPoint(0, 1), QPoint(1, 0), QPoint(1, 1)};
    QTest::newRow("empty picture") << QPoint(0, 0) << QSize(1, 1) << QRect() << QList<QPoint>();
}

void TestFreeHandDrawingPicture::splitIntoTiles()
{
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, size);
    QFETCH(QRect, inkInPicture);
    QFETCH(QList<QPoint>, tiles);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(0);
    // An empty QRect has its bottom at -1, so the empty picture gets no ink. An alpha of 1 is the
    // faintest ink there is, and it must still make a tile.
    for (int y = inkInPicture.top(); y <= inkInPicture.bottom(); ++y)
        for (int x = inkInPicture.left(); x <= inkInPicture.right(); ++x)
            picture.setPixel(x, y, qRgba(1, 2, 3, 1));
    const QList<vq::FreeHandTilePicture> made = vq::splitFreeHandPicture(picture, topLeft.x(), topLeft.y());
    QList<QPoint> places;
    for (const vq::FreeHandTilePicture &tile : made) {
        places << QPoint(tile.column, tile.row);
        QCOMPARE(tile.image.size(), QSize(256, 256));
        QCOMPARE(tile.image.format(), QImage::Format_ARGB32);
    }
    // Compares the lists as they are, so the order of the tiles counts as well as their places.
    QCOMPARE(places, tiles);
}

void TestFreeHandDrawingPicture::splitAndComposeGiveTheSamePixels()
{
    // The alpha runs from 1 to 255 and is never 0. Every edge pixel is therefore visible, and
    // composing has nothing to trim off; a clear border would change both the size and the top
    // left.
    QImage picture(700, 300, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 1 + (x + y) % 255));
    // The picture covers x -333 to 366 and y 1000 to 1299, so neither side starts on a tile
    // border.
    const auto tiles = vq::splitFreeHandPicture(picture, -333, 1000);
    QCOMPARE(tiles.size(), 4 * 3);   // columns -2 to 1, rows 3 to 5
    const vq::FreeHandPlacedPicture placed = vq::composeFreeHandPicture(tiles);
    QCOMPARE(placed.topLeft, QPoint(-333, 1000));
    QCOMPARE(vqtest::pngBytes(placed.image), vqtest::pngBytes(picture));
}

void TestFreeHandDrawingPicture::readConfinedAndMeasured_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    const QByteArray small = vqtest::colourPng(40, 30);
    QTest::newRow("inside the title") << QStringLiteral("images/user_images/fh3.png") << small << true;
    QTest::newRow("leaves the folder") << QStringLiteral("../fh3.png") << small << false;
    // The folder's name is known only at run time, so the row carries a marker that the test
    // replaces.
    QTest::newRow("absolute") << QStringLiteral("<outside>/fh3.png") << small << false;
    // Only the header speaks of 60000 x 60000 pixels. The reader has to refuse it for the size it
    // claims.
    QTest::newRow("header claims a giant")
        << QStringLiteral("images/user_images/fh3.png") << vqtest::pngHeaderClaiming(60000, 60000) << false;
    // One pixel over the limit of 512; the next row sits exactly on the limit and must be read.
    QTest::newRow("wider than the page") << QStringLiteral("images/user_images/fh3.png")
                                         << vqtest::monoPng(513, 10) << false;
    QTest::newRow("as wide as the page") << QStringLiteral("images/user_images/fh3.png")
                                         << vqtest::monoPng(512, 10) << true;
    QTest::newRow("not a picture") << QStringLiteral("images/user_images/fh3.png")
                                   << QByteArray("no picture here") << false;
}

void TestFreeHandDrawingPicture::readConfinedAndMeasured()
{
    QFETCH(QString, src);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    vqtest::TempTitleDir dir;
    QTemporaryDir outside;
    // The same bytes inside and outside the title, so only confinement differs.
    QVERIFY(!dir.writeFile(QStringLiteral("images/user_images/fh3.png"), bytes).isEmpty());
    // This copy lies beside the title folder, where "../fh3.png" points. The file exists, so a
    // refusal cannot come from a missing one.
    QVERIFY(!vqtest::writeFileAt(QFileInfo(dir.path()).path() + QStringLiteral("/fh3.png"), bytes).isEmpty());
    QVERIFY(!vqtest::writeFileAt(outside.path() + QStringLiteral("/fh3.png"), bytes).isEmpty());
    src.replace(QStringLiteral("<outside>"), outside.path());
    QImage picture;
    QString reason;
    const bool read = vq::readFreeHandPicture(dir.path(), src, QSize(512, 512), &picture, &reason);
    // Removed before the first comparison, because a failing one returns at once and would leave
    // the file behind.
    QFile::remove(QFileInfo(dir.path()).path() + QStringLiteral("/fh3.png"));
    QCOMPARE(read, readable);
    // A refused picture leaves the image null and gives a reason; a picture that was read leaves
    // the reason empty.
    QCOMPARE(picture.isNull(), !readable);
    QCOMPARE(reason.isEmpty(), readable);
    if (readable)
        QCOMPARE(picture.format(), QImage::Format_ARGB32);
}

void TestFreeHandDrawingPicture::writeReplacesWholeFile()
{
    vqtest::TempTitleDir dir;
    const QString path = dir.filePath(QStringLiteral("images/user_images/fh12.png"));
    // The first write meets a file that is no picture, the second one meets the picture written
    // before it.
    QVERIFY(!vqtest::writeFileAt(path, "old contents").isEmpty());
    const QList<QImage> pictures{vq::emptyFreeHandPicture(), QImage(300, 20, QImage::Format_ARGB32)};
    // Taken by value, since each picture is changed before it is written.
    for (QImage picture : pictures) {
        picture.fill(qRgba(0, 0, 0, 0));
        // Only the larger picture has a pixel at (299, 19). It is the last one, so a picture cut
        // short would show.
        if (picture.width() > 1)
            picture.setPixel(299, 19, qRgba(5, 6, 7, 8));
        QString reason;
        QVERIFY2(vq::writeFreeHandPicture(path, picture, &reason), qPrintable(reason));
        // Read back with plain QImage, so a mistake in the project's own reader cannot hide one in
        // the writer. The loader may choose another format, hence the conversion before comparing.
        QImage back(path);
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), picture);
        // Only the picture is left in the folder: no temporary file stays.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("fh12.png")});
    }
}

void TestFreeHandDrawingPicture::writeIntoUnwritableFolderFails()
{
    vqtest::TempTitleDir dir;
    const QString folder = dir.filePath(QStringLiteral("images/user_images"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/fh12.png");
    QVERIFY(!vqtest::writeFileAt(path, "earlier drawing").isEmpty());
    QString reason;
    {
        // The inner block ends the life of the lock before the earlier file is read back.
        vqtest::UnwritableFile locked(folder);
        // If the folder could not be locked, the write below would succeed and the writer would be
        // blamed for it.
        QVERIFY(locked.isMade());
        QVERIFY(!vq::writeFreeHandPicture(path, vq::emptyFreeHandPicture(), &reason));
    }
    QVERIFY(!reason.isEmpty());
    // The earlier file is untouched.
    QCOMPARE(vqtest::readFileAt(path), QByteArray("earlier drawing"));

    // Made before the report, so that it is there to take the message box and keep its title and
    // text for the checks.
    vqtest::ModalAnswerer answers;
    vq::reportFreeHandWriteFailure(path, reason);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    // The path is looked for with the platform's own separators, next to the reason that the
    // failed write gave.
    QVERIFY(answers.last().text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(answers.last().text.contains(reason));
}

QTEST_MAIN(TestFreeHandDrawingPicture)
#include "tst_freehanddrawingpicture.moc"
