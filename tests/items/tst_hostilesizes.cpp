// Icon items of rows with absurd sizes (as a hostile or broken title may hold
// them, read without limits) get pictures of bounded size; sane rows keep
// their pictures pixel for pixel.
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFilePixmapItem.h"
#include "items/MathMLItem.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QGraphicsView>
#include <QtTest>

namespace {

// Builds the row in memory only; nothing is written to the title's database. Position, page, layer
// and visibility are the same for each case, so results differ by type and size alone. A formula
// also needs markup in src, or there would be nothing to draw; the other types leave src unset.
vq::FileItem hostileRow(int id, const QString &type, int width, int height)
{
    vq::FileItem row;
    row.id = id;
    row.pgId = 1;
    row.type = type;
    row.left = 10;
    row.top = 10;
    row.width = width;
    row.height = height;
    row.layer = 112;
    row.visible = true;
    if (type == QLatin1String("mathml"))
        row.src = QStringLiteral("<math><mi>x</mi></math>");
    return row;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

// QObject stands first among the bases because moc requires it. The title, scene and view used
// below are inherited from the fixture.
class TestHostileSizes : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void iconPictures_data();
    void iconPictures();
    void formulaPictures_data();
    void formulaPictures();
};

// Qt Test calls this before each data row, so no item or zoom of one row reaches the next.
void TestHostileSizes::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Rozměry"), 1000, 800));
    showPage(QSize(800, 600));
}

void TestHostileSizes::cleanup()
{
    closeTitle();
}

void TestHostileSizes::iconPictures_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("expected");   // invalid: only the bounds are checked
    // 48 x 2.5 = 120 and 36 x 2.5 = 90: a sane icon is drawn at page size times view scale.
    QTest::newRow("note 48 x 36 at 2.5") << "note" << 48 << 36 << 2.5 << QSize(120, 90);
    QTest::newRow("audio 40 x 20") << "audio" << 40 << 20 << 1.0 << QSize(40, 20);
    QTest::newRow("note 2000000000 square") << "note" << 2000000000 << 2000000000 << 1.0 << QSize();
    // The width is clamped to 0 for the bounding rectangle, while the icon must still show a
    // non-null picture.
    QTest::newRow("audio, negative width") << "audio" << -2000000000 << 2000000000 << 1.0 << QSize();
    // With the zoom each side would be 400000 pixels, 160000000000 in all, more than an int can
    // count.
    QTest::newRow("video 100000 square at 4") << "video" << 100000 << 100000 << 4.0 << QSize();
    QTest::newRow("formula 2000000000 square") << "mathml" << 2000000000 << 2000000000 << 1.0 << QSize();
}

void TestHostileSizes::iconPictures()
{
    QFETCH(QString, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    QFETCH(QSize, expected);
    vq::FileItem row = hostileRow(1, type, width, height);
    auto *item = dynamic_cast<vq::GraphicsFilePixmapItem *>(title->createItem(scene, row));
    QVERIFY(item);
    // Before its first rendering the item holds a placeholder.
    const QSize placeholder = item->pixmap().size();
    // The product is taken in qint64: 2000000000 x 2000000000 is 4 x 10^18, which still fits there
    // but would overflow an int and could slip under the limit.
    QVERIFY2(qint64(placeholder.width()) * placeholder.height() <= vq::maxPicturePixels(),
             qPrintable(sizeText(placeholder)));
    // Set before postprocess(), so that the rendering started there already sees the zoom the
    // expected size is based on.
    view->setTransform(QTransform::fromScale(scale, scale));
    item->postprocess();
    // The icon shown since its construction is replaced by the pool's.
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    const QSize shown = item->pixmap().size();
    // A null pixmap has 0 pixels and would pass the area check below, so it is ruled out first.
    QVERIFY2(!item->pixmap().isNull(), qPrintable(sizeText(shown)));
    QVERIFY2(qint64(shown.width()) * shown.height() <= vq::maxPicturePixels(), qPrintable(sizeText(shown)));
    // QSize() is -1 x -1 and so not valid; such rows skip the exact comparison.
    if (expected.isValid())
        QCOMPARE(shown, expected);
    // The item keeps its page size whatever its picture's pixels.
    QCOMPARE(item->boundingRect().size(), QSizeF(qMax(0, width), qMax(0, height)));
}

void TestHostileSizes::formulaPictures_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("asked");
    // The formula grows in font steps to the asked width; 0: only the
    // bounds are checked.
    QTest::addColumn<int>("expectedWidth");
    QTest::newRow("sane formula") << 200 << 100 << 200 << 200;
    // A width of 0 gives no proportion to scale by; the asked 300 must be reached all the same.
    QTest::newRow("row width unknown") << 0 << 100 << 300 << 300;
    QTest::newRow("1000 x 500000") << 1000 << 500000 << 1000 << 0;
    // In proportion, a width of 1000 would ask for a height of 2000000000000, far beyond an int.
    QTest::newRow("1 x 2000000000") << 1 << 2000000000 << 1000 << 0;
    // Here 1000 / 7 is no whole number, so the enlarged height is neither exact nor within an int.
    QTest::newRow("7 x 2000000000") << 7 << 2000000000 << 1000 << 0;
}

// Works on a MathMLItem of its own outside any scene and calls itemPixmap() directly, so the asked
// width is given by the test and not by the view's zoom.
void TestHostileSizes::formulaPictures()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, asked);
    QFETCH(int, expectedWidth);
    vq::MathMLItem item(view, hostileRow(2, QStringLiteral("mathml"), width, height));
    const QSize placeholder = item.pixmap().size();
    QVERIFY2(qint64(placeholder.width()) * placeholder.height() <= vq::maxPicturePixels(),
             qPrintable(sizeText(placeholder)));
    // Starts as true so that the check after the call proves itemPixmap() cleared it, which means
    // the picture is final at once.
    bool pending = true;
    const QPixmap picture = item.itemPixmap(pending, asked);
    QVERIFY(!pending);
    QVERIFY2(!picture.isNull(), qPrintable(sizeText(picture.size())));
    QVERIFY2(qint64(picture.width()) * picture.height() <= vq::maxPicturePixels(),
             qPrintable(sizeText(picture.size())));
    if (expectedWidth > 0)
        QCOMPARE(picture.width(), expectedWidth);
}

QTEST_MAIN(TestHostileSizes)
#include "tst_hostilesizes.moc"
