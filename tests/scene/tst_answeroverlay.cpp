// The answers overlay of a page: the answer boxes of the image maps of its
// pictures and web items, scaled to the items, the rendered ones tinted, and
// its painting by the free-hand layer item.

#include "OpenTitleFixture.h"

#include "imagemap/AnswerRegions.h"
#include "imagemap/ImageMapEntry.h"
#include "items/FreeHandItem.h"
#include "scene/AnswerOverlay.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

namespace {

// An "ImageMap:" answer box over the rectangle with the texts.
QString answerText(const QRect &box, const QStringList &texts)
{
    vq::ImageMapEntry entry;
    entry.kind = 3;
    // The far edges are x + width and y + height, so the box (10, 10) 20 x 20 gets its corners at
    // 30. QRect::right() and bottom() would give 29 and shrink the box by one.
    const int r = box.x() + box.width();
    const int b = box.y() + box.height();
    entry.cycles.append(vq::ImageMapCycle(-1, 0, {box.topLeft(), QPoint(r, box.y()), QPoint(r, b), QPoint(box.x(), b)}));
    entry.texts = texts;
    return vq::imageMapText(entry);
}

// The box's rendered formula: an opaque picture of w x h pixels (twice the
// box's density) at the box's corner.
QString renderedAnswer(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The colour written here does not reach the overlay. The tint replaces it and uses only the
    // alpha, so the picture has to be opaque to come out in the full answer colour.
    image.fill(qRgba(0, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer writes into the byte array only while it is open, and image.save() needs a writable
    // device. Without this line the PNG would be empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("0,0,30,Arial,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

// QObject stands first among the bases because moc requires it. The private base supplies the
// title, its folder, the page scene and showPage() that the tests use, and init() and cleanup()
// open and close that title around each data row.
class TestAnswerOverlay : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placedAndScaled_data();
    void placedAndScaled();
    void maskTint_data();
    void maskTint();
    void paintedByTheFreeHandItem();
    void scriptShowsAndHides_data();
    void scriptShowsAndHides();
    void hideWithoutOverlay();

private:
    int addRow(const QString &type, const QRect &box, const QString &src, const QString &zoom, const QString &region);
};

void TestAnswerOverlay::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Odpovědi"), 800, 600));
    // The picture's own size, 100 x 50, is what the image rows are scaled against: a row of 200 x
    // 100 shows it at factor 2, a row of 100 x 50 at factor 1.
    QVERIFY(!dir->writePicture(QStringLiteral("images/p.png"), 100, 50).isEmpty());
}

void TestAnswerOverlay::cleanup()
{
    closeTitle();
}

// Puts one item on the active page. The region and the zoom are also written through their own
// setters after the insert, so the tests do not depend on insertItem() storing them from the row.
int TestAnswerOverlay::addRow(const QString &type, const QRect &box, const QString &src, const QString &zoom,
                              const QString &region)
{
    vq::FileItem row;
    row.type = type;
    row.left = box.left();
    row.top = box.top();
    row.width = box.width();
    row.height = box.height();
    row.src = src;
    row.zoom = zoom;
    row.region = region;
    row.layer = 112;
    row.prevImg = QStringLiteral("N");
    const int id = title->insertItem(row, title->activePageId());
    title->setItemRegion(id, region);
    title->setItemZoom(id, zoom);
    return id;
}

// Expected places are the item's corner plus the scaled box. For the picture, 100 pixels shown 200
// wide give factor 2: (10, 10) 20 x 20 lands at 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70 with size
// 40 x 40, and (40, 0) 10 x 10 at (180, 50) with size 20 x 20.
void TestAnswerOverlay::placedAndScaled_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QRectF>("rendered");
    QTest::addColumn<QRectF>("textBox");
    // The rendered box (10, 10) 20 x 20 of the picture's pixels, the text box (40, 0) 10 x 10.
    QTest::newRow("picture shown at twice its size")
        << "image" << "" << QRectF(120, 70, 40, 40) << QRectF(180, 50, 20, 20);
    // A web item is scaled by its zoom text, not by its size on the page. "1:2" halves the box:
    // 100 + 10 / 2 = 105, 50 + 10 / 2 = 55, size 10 x 10. With no zoom the factor is 1, though the
    // item is 200 x 100.
    QTest::newRow("web item at half size") << "web" << "1:2" << QRectF(105, 55, 10, 10) << QRectF(120, 50, 5, 5);
    QTest::newRow("web item without a zoom at its size") << "web" << "" << QRectF(110, 60, 20, 20)
                                                         << QRectF(140, 50, 10, 10);
}

void TestAnswerOverlay::placedAndScaled()
{
    QFETCH(QString, type);
    QFETCH(QString, zoom);
    QFETCH(QRectF, rendered);
    QFETCH(QRectF, textBox);
    // A box without a text shows nothing.
    const QString region = QStringLiteral("|")
                           + answerText(QRect(10, 10, 20, 20), {QStringLiteral("a"), renderedAnswer(40, 40)})
                           + QStringLiteral("|") + answerText(QRect(40, 0, 10, 10), {QStringLiteral("B")})
                           + QStringLiteral("|") + answerText(QRect(60, 0, 10, 10), {});
    // Of the three entries, the one with a rendered picture must end in pictures and the one with
    // a plain text in textBoxes. The one without texts must add to neither, so both lists have
    // size 1.
    addRow(type, QRect(100, 50, 200, 100), type == QLatin1String("image") ? QStringLiteral("images/p.png")
                                                                          : QStringLiteral("swf/x/index.html"),
           zoom, region);
    // A row without answers adds nothing.
    addRow(QStringLiteral("image"), QRect(0, 0, 100, 50), QStringLiteral("images/p.png"), QString(), QString());
    // The constructor collects the answers of the page by itself, so the rows have to be in the
    // title before the overlay is made.
    vq::AnswerOverlay overlay(QColor(255, 0, 0), 7, QStringLiteral("Serif"));
    QCOMPARE(overlay.fontPixelSize, 7);
    QCOMPARE(overlay.fontFamily, QStringLiteral("Serif"));
    if (rendered.isNull()) {
        QVERIFY(overlay.pictures.isEmpty());
        QVERIFY(overlay.textBoxes.isEmpty());
        return;
    }
    QCOMPARE(overlay.pictures.size(), 1);
    QCOMPARE(overlay.pictures.first().first, rendered);
    QCOMPARE(overlay.textBoxes.size(), 1);
    QCOMPARE(overlay.textBoxes.first().first, textBox);
    QCOMPARE(overlay.textBoxes.first().second, QStringLiteral("B"));
}

void TestAnswerOverlay::maskTint_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("sourceAlpha");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("opaque colour keeps the alpha") << QColor(0, 128, 255) << 200 << qRgba(0, 128, 255, 200);
    QTest::newRow("half colour halves it") << QColor(255, 0, 0, 128) << 255 << qRgba(255, 0, 0, 128);
    // The tinted alpha is source alpha times colour alpha over 255: here 3 * 100 / 255, about
    // 1.18, becomes 1. In the row above, 255 * 128 / 255 gives 128.
    QTest::newRow("rounded") << QColor(255, 0, 0, 100) << 3 << qRgba(255, 0, 0, 1);
    // The red must survive at alpha 0. An image with premultiplied colours would lose it and read
    // back as plain 0.
    QTest::newRow("clear stays clear") << QColor(255, 0, 0) << 0 << qRgba(255, 0, 0, 0);
}

void TestAnswerOverlay::maskTint()
{
    QFETCH(QColor, colour);
    QFETCH(int, sourceAlpha);
    QFETCH(QRgb, expected);
    // The page has no items in this test, so the overlay starts empty and its pictures come from
    // addMask() alone.
    vq::AnswerOverlay overlay(colour, 0, QString());
    QImage source(4, 3, QImage::Format_ARGB32);
    source.fill(qRgba(9, 9, 9, sourceAlpha));
    overlay.addMask(QRectF(1, 2, 3, 4), source);
    // A null image has to be dropped. If it were kept, the list would hold two entries.
    overlay.addMask(QRectF(), QImage());
    QCOMPARE(overlay.pictures.size(), 1);
    QCOMPARE(overlay.pictures.first().second.pixel(2, 1), expected);
}

// The rendered answer is drawn over the page where its box lies.
void TestAnswerOverlay::paintedByTheFreeHandItem()
{
    const QString region = answerText(QRect(10, 10, 20, 20), {QStringLiteral("a"), renderedAnswer(40, 40)});
    // The item has the picture's own size, so the factor is 1 and the answer box lies at -100 + 10
    // = -90 both ways, 20 x 20 large.
    addRow(QStringLiteral("image"), QRect(-100, -100, 100, 50), QStringLiteral("images/p.png"), QString(), region);
    vq::FreeHandScene scene;
    scene.setFreeHandScale(2);
    // With the page rectangle starting at -128 and scale 2, a scene coordinate s maps to pixel (s
    // + 128) * 2: -90 gives 76 and -70 gives 116.
    scene.setFreeHandPageRect(QRectF(-128, -128, 127, 127));
    vq::FreeHandItem *item = scene.freeHandItem();
    QVERIFY(item);
    // The overlay is handed over and not deleted by the test. It is made after addRow(), since it
    // reads the page when constructed.
    scene.setAnswerOverlay(new vq::AnswerOverlay(QColor(0, 0, 255), 0, QString()));
    QImage image(item->widget()->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it makes an untouched pixel read as 0 in the
    // check outside the box.
    image.fill(0);
    // DrawChildren without DrawWindowBackground keeps the widget's background out of the image, so
    // unpainted places stay transparent.
    item->widget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Scene (-90, -90)..(-70, -70) is free-hand pixels (76, 76)..(116, 116) of the tile.
    QCOMPARE(image.pixel(96, 96), qRgba(0, 0, 255, 255));
    QCOMPARE(image.pixel(60, 60), QRgb(0));
    // A new page goes without the answers.
    scene.clear();
    QVERIFY(!scene.answers());
}

void TestAnswerOverlay::scriptShowsAndHides_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("fontPixelSize");
    QTest::addColumn<QString>("fontFamily");
    // As the solution switch calls it: opaque blue, the fitted size, Arial.
    QTest::newRow("no arguments") << "q.showAnswers();" << QColor(0, 0, 255) << -1 << "";
    // Qt reads eight hex digits as alpha first: 80 is alpha 128 and ff0000 is red.
    QTest::newRow("colour with alpha first") << "q.showAnswers('#80ff0000');" << QColor(255, 0, 0, 128) << -1
                                             << "";
    QTest::newRow("colour name and size") << "q.showAnswers('green', 20);" << QColor(0, 128, 0) << 20 << "";
    QTest::newRow("all three") << "q.showAnswers('#ff0000', 14, 'Serif');" << QColor(255, 0, 0) << 14
                               << "Serif";
    // A text that names no colour gives an invalid QColor, yet the overlay is still made and still
    // holds its picture.
    QTest::newRow("no colour") << "q.showAnswers('nic');" << QColor() << -1 << "";
}

// The page scripts' calls through the script host: a second call replaces
// the overlay, hideAnswers takes it away.
void TestAnswerOverlay::scriptShowsAndHides()
{
    QFETCH(QString, script);
    QFETCH(QColor, colour);
    QFETCH(int, fontPixelSize);
    QFETCH(QString, fontFamily);
    addRow(QStringLiteral("image"), QRect(0, 0, 100, 50), QStringLiteral("images/p.png"), QString(),
           answerText(QRect(10, 10, 20, 20), {QStringLiteral("a"), renderedAnswer(40, 40)}));
    showPage();
    {
        // This first overlay differs from every data row in its font family, so the checks after
        // the second script can pass only if the overlay was replaced.
        vq::ScriptHost host(1);
        host.run(QStringLiteral("q.showAnswers('#ff00ff00', 3, 'Mono');"));
    }
    QVERIFY(scene->answers());
    QCOMPARE(scene->answers()->fontFamily, QStringLiteral("Mono"));
    {
        vq::ScriptHost host(1);
        host.run(script);
    }
    // Fetched again after the second run, because a pointer taken before it would refer to the
    // replaced overlay.
    const vq::AnswerOverlay *answers = scene->answers();
    QVERIFY(answers);
    QCOMPARE(answers->pictures.size(), 1);
    QCOMPARE(answers->colour, colour);
    QCOMPARE(answers->fontPixelSize, fontPixelSize);
    QCOMPARE(answers->fontFamily, fontFamily);
    {
        vq::ScriptHost host(1);
        host.run(QStringLiteral("q.hideAnswers();"));
    }
    QVERIFY(!scene->answers());
}

// hideAnswers without an overlay leaves the scene alone: no repaint asked.
void TestAnswerOverlay::hideWithoutOverlay()
{
    showPage();
    QVERIFY(!scene->answers());
    // QGraphicsScene emits changed() from the event loop. The changes made by showPage() are
    // delivered here, before the spy exists, and the second processEvents() below lets a repaint
    // caused by the script reach the spy.
    QCoreApplication::processEvents();
    QSignalSpy changed(scene, &QGraphicsScene::changed);
    {
        vq::ScriptHost host(1);
        host.run(QStringLiteral("q.hideAnswers(); q.hideAnswers();"));
    }
    QCoreApplication::processEvents();
    QVERIFY(!scene->answers());
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(TestAnswerOverlay)
#include "tst_answeroverlay.moc"
