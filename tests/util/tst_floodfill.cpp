// The fill tool's pixel work on small pictures the test draws: the colour
// tolerance with the script-set lists, the scanline flood fill and the
// search for a closed transparent area, checked pixel by pixel.
#include "script/ScriptFunc.h"
#include "items/ShapePainting.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

#include <vector>

namespace {

// Tests colour matching, flood filling and the search for enclosed transparent areas on tiny
// pictures written as rows of characters. fillPicture turns the rows into an image, the function
// under test works on it, and filledPixels or maskPixels turns the outcome back into rows that can
// be compared by eye. The colour lists set through ScriptFunc are static and so outlive the
// temporary objects that set them, which is why cleanup empties them after every test.
const QRgb fillWhite = qRgba(255, 255, 255, 255);
const QRgb fillBlack = qRgba(0, 0, 0, 255);
// No picture character produces this colour, so a pixel equal to it must have been painted by the
// fill.
const QRgb fillValue = qRgba(10, 200, 30, 255);

// A picture from rows of characters: '.' transparent, '#' black, 'w' white,
// 'r' red (255, 0, 0), 'R' (230, 0, 0) red by 25, 'S' (229, 0, 0) red by 26,
// 'h' red at alpha 128, 'x' transparent with colour (255, 0, 0, 0).
QImage fillPicture(const QStringList &rows)
{
    // The width comes from the first row, so there must be at least one row and all should have
    // its length. The format is not premultiplied, which lets 'x' keep its red at alpha 0.
    QImage image(rows.first().size(), rows.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows.at(y).size(); ++x) {
            QRgb p = 0;
            switch (rows.at(y).at(x).toLatin1()) {
            case '#': p = fillBlack; break;
            case 'w': p = fillWhite; break;
            case 'r': p = qRgba(255, 0, 0, 255); break;
            case 'R': p = qRgba(230, 0, 0, 255); break;
            case 'S': p = qRgba(229, 0, 0, 255); break;
            case 'h': p = qRgba(255, 0, 0, 128); break;
            case 'x': p = qRgba(255, 0, 0, 0); break;
            // Besides '.', any character without a case of its own ends up transparent.
            default: p = qRgba(0, 0, 0, 0); break;
            }
            image.setPixel(x, y, p);
        }
    }
    return image;
}

// 'F' where the pixel holds the fill value, '-' elsewhere.
QStringList filledPixels(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == fillValue ? QLatin1Char('F') : QLatin1Char('-');
        rows << row;
    }
    return rows;
}

// The mask as rows over the bounds: 'M' for a set bit, '-' otherwise,
// read with the column-by-column layout.
QStringList maskPixels(const std::vector<quint32> &mask, const QRect &bounds)
{
    QStringList rows;
    for (int y = 0; y < bounds.height(); ++y) {
        QString row;
        for (int x = 0; x < bounds.width(); ++x) {
            // Bits run down each column before moving right, lowest bit of a word first. With
            // bounds 4 wide and 2 high, pixel (2, 1) is bit 2*2+1 = 5 of word 0.
            const qint64 i = qint64(x) * bounds.height() + y;
            row += (mask.at(size_t(i / 32)) >> (i % 32)) & 1u ? QLatin1Char('M') : QLatin1Char('-');
        }
        rows << row;
    }
    return rows;
}

} // namespace

class TstFloodFill : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed, so
    // a colour list never leaks into the next case.
    void cleanup();
    void colorsSimilar_data();
    void colorsSimilar();
    void fill_data();
    void fill();
    void fillRefusedByLists();
    void fillOutsideAndPixmap();
    void enclosed_data();
    void enclosed();
};

void TstFloodFill::cleanup()
{
    vq::ScriptFunc::fillOnlyColors.clear();
    vq::ScriptFunc::fillIgnoreColors.clear();
}

void TstFloodFill::colorsSimilar_data()
{
    QTest::addColumn<QRgb>("a");
    QTest::addColumn<QRgb>("b");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("similar");
    const QRgb red = qRgba(255, 0, 0, 255);
    // The tolerance applies per channel and includes its limit: 255-230 = 25 matches, 255-229 = 26
    // does not. The blue row shows that one channel over the limit is enough to fail.
    QTest::newRow("red by 25") << qRgba(230, 0, 0, 255) << red << "" << true;
    QTest::newRow("red by 26") << qRgba(229, 0, 0, 255) << red << "" << false;
    QTest::newRow("blue by 26") << qRgba(255, 0, 26, 255) << red << "" << false;
    QTest::newRow("alpha not compared") << qRgba(255, 0, 0, 128) << red << "" << true;
    // Two fully transparent pixels match whatever colour they hold, although red differs by 199
    // here; a transparent and an opaque one never match, in either order.
    QTest::newRow("transparent with transparent") << qRgba(1, 2, 3, 0) << qRgba(200, 0, 0, 0) << "" << true;
    QTest::newRow("transparent with opaque") << qRgba(255, 0, 0, 0) << red << "" << false;
    QTest::newRow("opaque with transparent") << red << qRgba(255, 0, 0, 0) << "" << false;
    // Identical colours still fail when they are close to an ignored one: (250, 10, 10) is off
    // #ff0000 by 5, 10 and 10, within the tolerance.
    QTest::newRow("ignored red") << qRgba(250, 10, 10, 255) << qRgba(250, 10, 10, 255) << "ignore red" << false;
    QTest::newRow("not ignored") << fillWhite << fillWhite << "ignore red" << true;
    QTest::newRow("only blue, white") << fillWhite << fillWhite << "only blue" << false;
    // The only-list uses the tolerance as well: the distances to #0000ff are 20, 20 and 25.
    QTest::newRow("only blue, near blue") << qRgba(20, 20, 230, 255) << qRgba(20, 20, 230, 255) << "only blue" << true;
    QTest::newRow("transparent whatever the lists") << qRgba(0, 0, 255, 0) << qRgba(0, 0, 255, 0) << "only blue" << true;
}

void TstFloodFill::colorsSimilar()
{
    QFETCH(QRgb, a);
    QFETCH(QRgb, b);
    QFETCH(QString, list);
    QFETCH(bool, similar);
    // The column holds a keyword, not a colour; an empty one leaves both lists empty, as cleanup
    // left them.
    if (list == QLatin1String("ignore red"))
        vq::ScriptFunc(0).fillIgnoreColor(QStringLiteral("#ff0000"));
    else if (list == QLatin1String("only blue"))
        vq::ScriptFunc(0).fillOnlyColor(QStringLiteral("#0000ff"));
    QCOMPARE(vq::colorsSimilar(a, b), similar);
    // A colour is fillable exactly when it matches itself, since only the lists can make that
    // fail. fromRgba keeps the alpha, which a QColor built directly from a QRgb would lose.
    QCOMPARE(vq::isFillableColor(QColor::fromRgba(a)), vq::colorsSimilar(a, a));
}

void TstFloodFill::fill_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QStringList>("filled");
    // The white pixel at (3, 2) can be reached only from the row below it, so the fill has to turn
    // upwards again after going down.
    QTest::newRow("white area inside a black wall")
        << QStringList{"#####", "#ww##", "#w#w#", "#www#", "#####"} << QPoint(1, 1)
        << QStringList{"-----", "-FF--", "-F-F-", "-FFF-", "-----"};
    // Pixels are compared with the start colour, not with their neighbour: 'S' differs from 'R' by
    // just 1 but from the start by 26, so it stays. 'h' is reached from below, around 'S'.
    QTest::newRow("25 passes, 26 does not, half alpha passes")
        << QStringList{"rRSh", "rrrr"} << QPoint(0, 0) << QStringList{"FF-F", "FFFF"};
    // The transparent column on the right stays unfilled because the black wall cuts it off.
    QTest::newRow("transparent start fills transparent of any colour")
        << QStringList{".x#.", "x.#.", "####"} << QPoint(0, 0) << QStringList{"FF--", "FF--", "----"};
    // The two white pixels at the lower right touch the start area only through transparent ones,
    // so they are not reached.
    QTest::newRow("opaque start never fills transparent")
        << QStringList{"ww..", "w.ww"} << QPoint(0, 0) << QStringList{"FF--", "F---"};
    QTest::newRow("diagonals are not neighbours")
        << QStringList{"#w#", "w#w", "#w#"} << QPoint(1, 1) << QStringList{"---", "-F-", "---"};
    // The middle run spans all five columns and meets three separate runs on each side; each needs
    // its own seed, as the black pixels between them break the row.
    QTest::newRow("runs above and below seeded once each")
        << QStringList{"w#w#w", "wwwww", "w#w#w"} << QPoint(2, 1)
        << QStringList{"F-F-F", "FFFFF", "F-F-F"};
}

void TstFloodFill::fill()
{
    QFETCH(QStringList, picture);
    QFETCH(QPoint, start);
    QFETCH(QStringList, filled);
    QImage image = fillPicture(picture);
    QVERIFY(vq::floodFill(image, QColor::fromRgba(fillValue), start));
    QCOMPARE(filledPixels(image), filled);
}

void TstFloodFill::fillRefusedByLists()
{
    // A fill colour within the tolerance of the start colour ends, and fills
    // the area exactly once.
    QImage near = fillPicture({"wwww", "w##w", "wwww"});
    // The new colour is only 5 away from white, so painted pixels still match the start colour. A
    // fill that judged by colour alone would keep coming back to them.
    QVERIFY(vq::floodFill(near, QColor(250, 250, 250), QPoint(0, 0)));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(near.pixel(x, y), (y == 1 && (x == 1 || x == 2)) ? fillBlack : qRgba(250, 250, 250, 255));

    vq::ScriptFunc(0).fillIgnoreColor(QStringLiteral("#ff0000"));
    QImage reddish(3, 3, QImage::Format_ARGB32);
    reddish.fill(qRgba(250, 10, 10, 255));
    // The copy shares its pixels with reddish until one of them is written to, so it keeps the
    // state before the call.
    const QImage before = reddish;
    QVERIFY(!vq::floodFill(reddish, QColor::fromRgba(fillValue), QPoint(1, 1)));
    QCOMPARE(reddish, before);

    vq::ScriptFunc(0).fillOnlyColor(QStringLiteral("#0000ff"));
    // Setting the only-list empties the ignore list. Both are used in this one function, with no
    // cleanup in between, so the refusal of white below comes from the only-list alone.
    QVERIFY(vq::ScriptFunc::fillIgnoreColors.isEmpty());
    QImage white = fillPicture({"www"});
    QVERIFY(!vq::floodFill(white, QColor::fromRgba(fillValue), QPoint(1, 0)));
    QCOMPARE(filledPixels(white), QStringList{"---"});
}

void TstFloodFill::fillOutsideAndPixmap()
{
    QImage image = fillPicture({"ww"});
    // The picture is 2 by 1, so x = 2 is the first column past the right edge. A start outside
    // returns false and paints nothing.
    QVERIFY(!vq::floodFill(image, QColor::fromRgba(fillValue), QPoint(2, 0)));
    QVERIFY(!vq::floodFill(image, QColor::fromRgba(fillValue), QPoint(0, -1)));
    QCOMPARE(filledPixels(image), QStringList{"--"});

    QPixmap pixmap = QPixmap::fromImage(fillPicture({"w#w"}));
    QVERIFY(vq::floodFillPixmap(pixmap, QColor::fromRgba(fillValue), QPoint(2, 0)));
    QCOMPARE(filledPixels(pixmap.toImage().convertToFormat(QImage::Format_ARGB32)), QStringList{"--F"});
    // Colour names are accepted as well as hex values. The left pixel is still white, because the
    // black one kept the earlier fill away from it.
    vq::ScriptFunc(0).fillIgnoreColor(QStringLiteral("white"));
    const qint64 key = pixmap.cacheKey();
    QVERIFY(!vq::floodFillPixmap(pixmap, QColor::fromRgba(fillValue), QPoint(0, 0)));
    // A pixmap's cache key changes when its content is altered, so an equal key shows that a
    // refused fill neither repainted nor replaced it.
    QCOMPARE(pixmap.cacheKey(), key);
}

void TstFloodFill::enclosed_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QStringList>("mask");
    // The bounds enclose just the area found, not the ring: columns 2 to 5 and rows 2 to 3. The
    // two '-' in the mask are wall pixels inside that rectangle.
    QTest::newRow("inside of a ring")
        << QStringList{"........", ".######.", ".#...##.", ".#.#..#.", ".######.", "........"}
        << QPoint(2, 2) << QRect(2, 2, 4, 2) << QStringList{"MMM-", "M-MM"};
    // Reaching the picture's edge anywhere means the area is not closed, and the result is then
    // empty. The QRect() in such rows is a filler that enclosed does not compare.
    QTest::newRow("ring open to the border")
        << QStringList{"......", ".####.", ".#.....", ".####.", "......"} << QPoint(2, 2) << QRect()
        << QStringList();
    QTest::newRow("start outside every ring")
        << QStringList{"......", ".###..", ".#.#..", ".###..", "......"} << QPoint(4, 2) << QRect()
        << QStringList();
    QTest::newRow("start on the border")
        << QStringList{"###", "#.#", "###"} << QPoint(0, 1) << QRect() << QStringList();
    QTest::newRow("start on a wall")
        << QStringList{"#####", "#...#", "#####"} << QPoint(2, 0) << QRect() << QStringList();
    QTest::newRow("start on a half-transparent wall")
        << QStringList{".....", ".hhh.", ".h.h.", ".hhh.", "....."} << QPoint(1, 1) << QRect()
        << QStringList();
    // Any alpha above 0 seen here acts as a wall, so a ring at alpha 128 closes the hole just as
    // black does.
    QTest::newRow("single pixel hole, walls of any alpha")
        << QStringList{".....", ".hhh.", ".h.h.", ".hhh.", "....."} << QPoint(2, 2) << QRect(2, 2, 1, 1)
        << QStringList{"M"};
    // The edge of the picture does not count as a wall: the shaft in column 2 runs to the last
    // row, so the area is open.
    QTest::newRow("area touching the bottom row")
        << QStringList{"#####", "#...#", "##.##", "##.##", "##.##"} << QPoint(1, 1) << QRect()
        << QStringList();
}

void TstFloodFill::enclosed()
{
    QFETCH(QStringList, picture);
    QFETCH(QPoint, start);
    QFETCH(QRect, bounds);
    QFETCH(QStringList, mask);
    // Rows may differ in length in a drawing; pad them.
    int width = 0;
    for (const QString &row : picture)
        width = qMax(width, row.size());
    // Padding adds transparent pixels on the right, so a short row is open to the border there.
    for (QString &row : picture)
        row = row.leftJustified(width, QLatin1Char('.'));
    const QImage image = fillPicture(picture);
    // A real result cannot have a negative origin, so this value shows whether the function wrote
    // to its output rectangle.
    const QRect untouched(-7, -7, 3, 3);
    QRect found = untouched;
    const std::vector<quint32> bits = vq::enclosedTransparentRegion(found, image, start);
    // An empty expected mask marks a refused start: no bits come back and the rectangle keeps its
    // old value.
    if (mask.isEmpty()) {
        QVERIFY(bits.empty());
        QCOMPARE(found, untouched);
        return;
    }
    QCOMPARE(found, bounds);
    // One bit per pixel of the bounds, rounded up to whole 32-bit words: 4*2 = 8 pixels give
    // (8+31)/32 = 1 word.
    QCOMPARE(bits.size(), size_t((bounds.width() * bounds.height() + 31) / 32));
    QCOMPARE(maskPixels(bits, found), mask);
}

// QPixmap needs a GUI application object, which this macro creates when the test is built with
// Qt's GUI module.
QTEST_MAIN(TstFloodFill)
#include "tst_floodfill.moc"
