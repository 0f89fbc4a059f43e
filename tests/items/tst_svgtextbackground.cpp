// The picture under an SVG text item: the page's image items below its
// rectangle composed in layer and id order, at the density of the sharpest
// picture and within the pixel budget.
#include "ThreadCpuClock.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "app/UserCredentials.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

namespace {

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

const QRgb red = 0xffff0000u;
const QRgb green = 0xff00ff00u;
const QRgb blue = 0xff0000ffu;

} // namespace

class TestSvgTextBackground : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void composition_data();
    void composition();
    void exactCoverIsReturnedUnchanged();
    void emptyRectangle();
    void shrinksToTheBudget();
    void shrinkLandsWhereSingleStepsDo();
    void neverAboveThePictureLimit();

private:
    // An image row showing a picture of that colour and pixel size.
    int addPicture(int id, int left, int top, int width, int height, int layer, QRgb colour,
                   const QSize &pixels = QSize(), const QString &prevImg = QStringLiteral("N"), bool hidden = false);
};

void TestSvgTextBackground::init()
{
    vq::setCurrentUser(vq::UserCredentials());
    QVERIFY(openNewTitle(QStringLiteral("Pozadí"), 1000, 800));
    showPage();
}

void TestSvgTextBackground::cleanup()
{
    vq::MainWindow::instance()->clearItemTable();
    closeTitle();
}

int TestSvgTextBackground::addPicture(int id, int left, int top, int width, int height, int layer, QRgb colour,
                                      const QSize &pixels, const QString &prevImg, bool hidden)
{
    const QString src = QStringLiteral("images/p%1.png").arg(id);
    QDir().mkpath(dir->filePath(QStringLiteral("images")));
    const QSize size = pixels.isValid() ? pixels : QSize(width, height);
    if (!filled(size.width(), size.height(), colour).save(dir->filePath(src)))
        return -1;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                 "prev_img, hidden, created_by) values(?, ?, 'image', ?, ?, ?, ?, ?, ?, ?, ?, '')"));
    query.addBindValue(id);
    query.addBindValue(title->activePageId());
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(width);
    query.addBindValue(height);
    query.addBindValue(layer);
    query.addBindValue(src);
    query.addBindValue(prevImg);
    query.addBindValue(hidden ? 1 : 0);
    return query.exec() ? id : -1;
}

void TestSvgTextBackground::composition_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QRgb>("centre");
    QTest::newRow("nothing under the rectangle") << "none" << QRgb(0);
    QTest::newRow("higher layer on top, whatever the ids") << "layers" << red;
    QTest::newRow("same layer: higher id on top") << "ids" << blue;
    QTest::newRow("same layer as the item, higher id") << "above" << QRgb(0);
    QTest::newRow("prev_img Y") << "symbol" << QRgb(0);
    QTest::newRow("hidden") << "hidden" << QRgb(0);
    QTest::newRow("beside the rectangle") << "beside" << QRgb(0);
}

void TestSvgTextBackground::composition()
{
    QFETCH(QString, layout);
    QFETCH(QRgb, centre);
    // The item: id 10 on layer 3, at (100, 100), 80 x 40.
    if (layout == "layers") {
        QCOMPARE(addPicture(1, 90, 90, 60, 60, 2, red), 1);
        QCOMPARE(addPicture(2, 90, 90, 60, 60, 1, green), 2);
    } else if (layout == "ids") {
        QCOMPARE(addPicture(2, 90, 90, 60, 60, 1, blue), 2);
        QCOMPARE(addPicture(1, 90, 90, 60, 60, 1, green), 1);
    } else if (layout == "above") {
        QCOMPARE(addPicture(11, 90, 90, 60, 60, 3, red), 11);
    } else if (layout == "symbol") {
        QCOMPARE(addPicture(1, 90, 90, 60, 60, 1, red, QSize(), QStringLiteral("Y")), 1);
    } else if (layout == "hidden") {
        QCOMPARE(addPicture(1, 90, 90, 60, 60, 1, red, QSize(), QStringLiteral("N"), true), 1);
    } else if (layout == "beside") {
        QCOMPARE(addPicture(1, 180, 100, 60, 60, 1, red), 1);
    }
    const QImage picture =
        vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 80, 40, 3, 10);
    QCOMPARE(picture.size(), QSize(80, 40));
    // (120, 120) on the page.
    QCOMPARE(picture.pixel(20, 20), centre);
    if (centre == 0) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(qAlpha(picture.pixel(x, y)), 0);
    } else {
        // Beyond the pictures (page x 150 and more) the picture stays clear.
        QCOMPARE(qAlpha(picture.pixel(60, 20)), 0);
    }
}

void TestSvgTextBackground::exactCoverIsReturnedUnchanged()
{
    QCOMPARE(addPicture(1, 100, 100, 80, 40, 1, green, QSize(160, 80)), 1);
    // From its file: the picture itself, at its own size.
    const QImage fromFile = vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 80, 40, 3, 10);
    QCOMPARE(fromFile.size(), QSize(160, 80));
    QCOMPARE(fromFile.pixel(100, 50), green);
    // The replacement of that item: the same picture, not a copy.
    const QImage replacement = filled(160, 80, red);
    const QImage replaced =
        vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 80, 40, 3, 10, replacement, 1);
    QCOMPARE(replaced.cacheKey(), replacement.cacheKey());
    // A second picture under the rectangle: composed at the density 2.
    QCOMPARE(addPicture(2, 100, 100, 20, 20, 1, blue), 2);
    const QImage composed = vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 80, 40, 3, 10);
    QCOMPARE(composed.size(), QSize(160, 80));
    QCOMPARE(composed.pixel(10, 10), blue);
    QCOMPARE(composed.pixel(100, 50), green);
}

void TestSvgTextBackground::emptyRectangle()
{
    QCOMPARE(addPicture(1, 100, 100, 80, 40, 1, green), 1);
    QVERIFY(vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 0, 40, 3, 10).isNull());
    QVERIFY(vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 80, -1, 3, 10).isNull());
}

// A picture of 10,000 x 10,000 pixels for a 100 x 100 item on a target of
// 200 x 100 asks for 20,000 x 10,000 pixels: shrunk one pixel at a time to
// its own pixel count, keeping 2:1.
void TestSvgTextBackground::shrinksToTheBudget()
{
    const QSize size = vq::SvgTextItem::backgroundSize(200, 100, 100, 100000000);
    const qint64 pixels = qint64(size.width()) * size.height();
    QVERIFY2(pixels <= 100000000, qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QVERIFY2(pixels > 100000000 - size.width() - size.height(), "shrunk further than needed");
    QVERIFY(qAbs(size.width() - 2 * size.height()) <= 1);
    // Sides of 1 shrink only the other one.
    QCOMPARE(vq::SvgTextItem::backgroundSize(5000, 1, 1, 1000), QSize(1000, 1));
    QCOMPARE(vq::SvgTextItem::backgroundSize(1, 5000, 1, 1000), QSize(1, 1000));
    // Beyond the range of int: the long side stops there.
    const QSize huge = vq::SvgTextItem::backgroundSize(2000000, 1, 100000, 4000000000LL);
    QVERIFY(huge.width() > 0 && huge.height() > 0);
    QVERIFY(qint64(huge.width()) * huge.height() <= 4000000000LL);
    QVERIFY(qAbs(qint64(huge.width()) - qint64(huge.height()) * 2000000) <= 2000000);
}

// The size shrunk one pixel at a time, as plainly as it can be said.
QSize singleSteps(qint64 tw, qint64 th, qint64 w, qint64 h, qint64 budget)
{
    while (w * h > budget) {
        const qint64 byWidth = w * th;
        const qint64 byHeight = h * tw;
        if (byWidth < byHeight) {
            if (h > 1)
                --h;
            else
                --w;
        } else if (byWidth > byHeight) {
            if (w > 1)
                --w;
            else
                --h;
        } else if (w > 1 && h > 1) {
            --w;
            --h;
        } else if (w > 1) {
            --w;
        } else {
            --h;
        }
    }
    return QSize(int(w), int(h));
}

// Whole density: the starting size is the target times it, and the shrink
// must land exactly where the single steps land.
void TestSvgTextBackground::shrinkLandsWhereSingleStepsDo()
{
    QRandomGenerator random(116);
    for (int round = 0; round < 20000; ++round) {
        const int tw = 1 + int(random.bounded(round % 3 == 0 ? 6 : 300));
        const int th = 1 + int(random.bounded(round % 5 == 0 ? 6 : 300));
        const int density = 1 + int(random.bounded(40));
        const qint64 budget = 1 + qint64(random.generate64() % quint64(qint64(tw) * th * density * density));
        const QSize fast = vq::SvgTextItem::backgroundSize(tw, th, density, budget);
        const QSize plain = singleSteps(tw, th, qint64(tw) * density, qint64(th) * density, budget);
        if (fast != plain)
            QFAIL(qPrintable(QStringLiteral("target %1 x %2, density %3, budget %4: %5 x %6, single steps %7 x %8")
                                 .arg(tw).arg(th).arg(density).arg(budget).arg(fast.width()).arg(fast.height())
                                 .arg(plain.width()).arg(plain.height())));
    }
    // The case of 10,000 x 10,000 pixels for 100 x 100 on 200 x 100.
    QCOMPARE(vq::SvgTextItem::backgroundSize(200, 100, 100, 100000000), singleSteps(200, 100, 20000, 10000, 100000000));
    // Near-square sizes at the limit of int take no time either.
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock clock;
    clock.start();
    const QSize square = vq::SvgTextItem::backgroundSize(1000001, 1000000, 2147, 30720000);
    QVERIFY(qint64(square.width()) * square.height() <= 30720000);
    QVERIFY(clock.elapsed() < 1000);
}

// The same shape with a smaller picture: its own pixel count is below the
// least budget, and the budget never passes the limit of shown pictures.
void TestSvgTextBackground::neverAboveThePictureLimit()
{
    QCOMPARE(addPicture(1, 100, 100, 10, 10, 1, green), 1);
    const QImage replacement = filled(1000, 1000, red);
    const QImage picture =
        vq::SvgTextItem::renderBackground(title->activePageId(), 100, 100, 200, 100, 3, 10, replacement, 1);
    QVERIFY(!picture.isNull());
    const qint64 pixels = qint64(picture.width()) * picture.height();
    QVERIFY2(pixels <= vq::maxPicturePixels(), qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())));
    QVERIFY(pixels > vq::maxPicturePixels() - picture.width() - picture.height());
    QVERIFY(qAbs(picture.width() - 2 * picture.height()) <= 1);
    QCOMPARE(picture.pixel(picture.width() / 40, picture.height() / 20), red);
    QCOMPARE(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 0);
}

QTEST_MAIN(TestSvgTextBackground)
#include "tst_svgtextbackground.moc"
