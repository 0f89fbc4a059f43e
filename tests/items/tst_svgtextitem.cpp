// The SVG text item: its glyphs scaled to the item, the zoom text, the
// picture size of its image maps, clicks and drops on its regions, the
// highlights of the text search and their blinking.
#include "SvgTextBytes.h"

#include "items/SvgTextItem.h"
#include "titledb/FileItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QTimerEvent>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// The item with its region actions recorded instead of run.
class RecordingSvgTextItem : public vq::SvgTextItem
{
public:
    using vq::SvgTextItem::SvgTextItem;
    // One entry for each call of runRegions, with the action type and the point in map
    // coordinates, in the order of the calls.
    QList<QPair<int, QPointF>> runs;

protected:
    // The base method is not called, so no region's action is carried out, whatever point the test
    // uses.
    bool runRegions(int actionType, const QPointF &mapPoint) override
    {
        runs << qMakePair(actionType, mapPoint);
        return false;
    }
};

// A visible row of type web. The zoom and region texts are passed on as they are, so tests can
// hand in malformed ones.
vq::FileItem textRow(int width, int height, const QString &zoom, const QString &region = QString())
{
    vq::FileItem row;
    row.setId(7);
    row.type = QStringLiteral("web");
    row.width = width;
    row.height = height;
    row.zoom = zoom;
    row.region = region;
    row.visible = true;
    return row;
}

// Paints on white, so a pixel the item left alone reads as white. The painter is ended before the
// image is returned, because an image should not be handed on while it is being painted on.
QImage painted(vq::SvgTextItem *item, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->paintContent(&painter, QRect(QPoint(0, 0), size));
    painter.end();
    return image;
}

// Blue decides between the highlight and the white ground: white has 255 there and fails the limit
// of 160, while black fails on red and green.
bool isYellow(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) < 160;
}

// The runs have to be built before they can be indexed. The range covers a single run, from its
// first placement to its last, and run must be an index of an existing one.
vq::SvgTextRange wholeRun(vq::SvgTextItem *item, int run)
{
    item->definition().buildRuns();
    const vq::SvgTextRun &r = item->definition().runs().at(run);
    vq::SvgTextRange range;
    range.firstRun = range.lastRun = run;
    range.firstPlacement = r.first;
    range.lastPlacement = r.last;
    return range;
}

} // namespace

class TestSvgTextItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scale_data();
    void scale();
    void rewriteZoomText_data();
    void rewriteZoomText();
    void imageMapSize_data();
    void imageMapSize();
    void click_data();
    void click();
    void drop();
    void pressInHandScrollMode();
    void blinking();
    void origin_data();
    void origin();
    void errors_data();
    void errors();
    void selectedTextIsEmpty();
    void menu();

private:
    // The scene is declared before the view, so the view is destroyed first should cleanup() not
    // have run.
    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<QGraphicsView> view;
};

// Qt Test calls this before every test function and every data row, so no item, selection or drag
// mode carries over.
void TestSvgTextItem::init()
{
    scene.reset(new QGraphicsScene);
    view.reset(new QGraphicsView(scene.get()));
}

// The view goes before the scene it shows. Deleting the scene deletes the items added to it, which
// is why the tests never delete their items.
void TestSvgTextItem::cleanup()
{
    view.reset();
    scene.reset();
}

// built is the scale after construction and resized the one after resizeTo(). A null zoomAfter
// means that the zoom text is not checked.
void TestSvgTextItem::scale_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<double>("built");
    QTest::addColumn<double>("resized");
    QTest::addColumn<QString>("zoomAfter");
    // 3:2 is 1.5; half of the natural width 300 halves it to 0.75, which is written back as 3:4.
    QTest::newRow("3:2 at 300, then 150") << 300 << "3:2" << 150 << 1.5 << 0.75 << "3:4";
    QTest::newRow("invalid zoom counts as 1:1") << 300 << "x:y" << 150 << 1.0 << 0.5 << "1:2";
    // With no natural width there is no ratio to the new one, so the scale becomes 1 instead of
    // the result of a division by zero.
    QTest::newRow("natural width 0") << 0 << "3:2" << 150 << 1.5 << 1.0 << QString();
}

void TestSvgTextItem::scale()
{
    QFETCH(int, width);
    QFETCH(QString, zoom);
    QFETCH(int, newWidth);
    QFETCH(double, built);
    QFETCH(double, resized);
    QFETCH(QString, zoomAfter);
    auto *item = new vq::SvgTextItem(view.get(), textRow(width, 100, zoom), vqtest::svgTextOfLines({"ab"}), 0);
    scene->addItem(item);
    QCOMPARE(item->drawScale, built);
    // The regions scale like the glyphs, by the same factor in both directions, although the width
    // alone is changed here.
    QCOMPARE(item->mapScale, QPointF(built, built));
    item->resizeTo(newWidth, 100);
    QCOMPARE(item->width, newWidth);
    QCOMPARE(item->drawScale, resized);
    QCOMPARE(item->mapScale, QPointF(resized, resized));
    QVERIFY(std::isfinite(item->drawScale));
    QCOMPARE(item->widget()->width(), newWidth);
    if (!zoomAfter.isNull()) {
        item->updateZoom();
        QCOMPARE(item->zoom, zoomAfter);
    }
}

// zx and zy are the zoom pair as numbers; natural and current are the widths whose ratio is worked
// into the text.
void TestSvgTextItem::rewriteZoomText_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("natural");
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("zx");
    QTest::addColumn<double>("zy");
    QTest::addColumn<QString>("result");
    // Both sides are multiplied until they are whole: 1.5:1 becomes 3:2. What follows the pair in
    // the text is kept.
    QTest::newRow("fraction made whole, tail kept") << "1.5:1&x" << 100 << 100 << 1.5 << 1.0 << "3:2&x";
    // 3:2 is 1.5, and 150 of 300 halves it to 0.75, so the pair becomes 3:4.
    QTest::newRow("half the width") << "3:2" << 300 << 150 << 3.0 << 2.0 << "3:4";
    // 0.1 must grow tenfold to become whole, but 1e308 times ten is beyond the range of double.
    // The old text then stays as it was.
    QTest::newRow("pair overflowing before it is whole") << "7:1" << 100 << 100 << 0.1 << 1e308 << "7:1";
    QTest::newRow("not a number") << "7:1" << 100 << 100 << std::numeric_limits<double>::quiet_NaN() << 1.0
                                  << "7:1";
}

// The text is rewritten in place, so a pair that cannot be used shows as an unchanged string.
void TestSvgTextItem::rewriteZoomText()
{
    QFETCH(QString, zoom);
    QFETCH(int, natural);
    QFETCH(int, current);
    QFETCH(double, zx);
    QFETCH(double, zy);
    QFETCH(QString, result);
    vq::SvgTextItem::rewriteZoomText(zoom, natural, current, zx, zy);
    QCOMPARE(zoom, result);
}

void TestSvgTextItem::imageMapSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QSize>("size");
    // The size is divided by the zoom: 300 / 1.5 = 200, and 200 / 1.5 = 133.3 is cut to 133.
    QTest::newRow("3:2") << 300 << 200 << "3:2" << QSize(200, 133);
    QTest::newRow("invalid zoom is 1:1") << 300 << 200 << "abc" << QSize(300, 200);
    // A first number of 0 would make the scale 0 and the division impossible, so the pair counts
    // as invalid.
    QTest::newRow("zx 0 is 1:1") << 300 << 200 << "0:2" << QSize(300, 200);
    // A side never drops below 1, and the other side is still computed from its own length.
    QTest::newRow("width 0 gives 1") << 0 << 200 << "3:2" << QSize(1, 133);
}

void TestSvgTextItem::imageMapSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, zoom);
    QFETCH(QSize, size);
    QCOMPARE(vq::SvgTextItem::imageMapSize(width, height, zoom), size);
}

// dx and dy are the way of the mouse on the screen between press and release, fixed is the item's
// last constructor argument, and firstType is the action type of the first of two regions.
void TestSvgTextItem::click_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<bool>("runs");
    // The limit holds for each axis by itself: 9 and 9 are about 12.7 pixels apart on the diagonal
    // and still count as a click.
    QTest::newRow("release 9 px away") << 9 << 9 << 0 << 0 << true;
    QTest::newRow("release 10 px away in x") << 10 << 0 << 0 << 0 << false;
    QTest::newRow("release 10 px away in y") << 0 << 10 << 0 << 0 << false;
    QTest::newRow("item outside the page") << 0 << 0 << 1 << 0 << false;
    // The second region would take the click, but the type of the first one decides for the whole
    // item, so nothing runs.
    QTest::newRow("first region takes drops") << 0 << 0 << 0 << 1 << false;
}

void TestSvgTextItem::click()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, fixed);
    QFETCH(int, firstType);
    QFETCH(bool, runs);
    auto *item = new RecordingSvgTextItem(view.get(), textRow(300, 100, "3:2"), vqtest::svgTextOfLines({"ab"}), fixed);
    scene->addItem(item);
    vq::ImageMapRegion first;
    first.setActionType(firstType);
    vq::ImageMapRegion second;
    second.setActionType(0);
    item->imageMaps = {first, second};

    // Press and release get the same item and scene position and differ on the screen alone, so
    // the screen distance must be what separates a click from a drag.
    const QPoint pressAt(500, 400);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setPos(QPointF(30, 20));
    press.setScenePos(QPointF(30, 20));
    press.setScreenPos(pressAt);
    // The events are built by hand and sent straight to the item, so no view fills in where the
    // button went down.
    press.setButtonDownScreenPos(Qt::LeftButton, pressAt);
    scene->sendEvent(item, &press);

    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setButtons(Qt::NoButton);
    release.setPos(QPointF(30, 20));
    release.setScenePos(QPointF(30, 20));
    release.setScreenPos(pressAt + QPoint(dx, dy));
    release.setButtonDownScreenPos(Qt::LeftButton, pressAt);
    scene->sendEvent(item, &release);

    if (!runs) {
        QVERIFY(item->runs.isEmpty());
        return;
    }
    QCOMPARE(item->runs.size(), 1);
    QCOMPARE(item->runs.first().first, 0);
    // Item point divided by the drawing scale 1.5.
    QCOMPARE(item->runs.first().second, QPointF(20, 20 / 1.5));
}

void TestSvgTextItem::drop()
{
    auto *item = new RecordingSvgTextItem(view.get(), textRow(300, 100, "3:2"), vqtest::svgTextOfLines({"ab"}), 0);
    scene->addItem(item);
    item->setPos(100, 50);
    // Without regions the method reports 0 and must not even reach runRegions().
    QCOMPARE(item->runDropRegions(QPointF(130, 80)), 0);
    QVERIFY2(item->runs.isEmpty(), "an item without regions takes no drop");
    vq::ImageMapRegion region;
    region.setActionType(1);
    item->imageMaps = {region};
    item->runDropRegions(QPointF(130, 80));
    QCOMPARE(item->runs.size(), 1);
    QCOMPARE(item->runs.first().first, 1);
    // The drop point is in scene coordinates: (130, 80) less the position (100, 50) is (30, 30),
    // and divided by the scale 1.5 it is (20, 20).
    QCOMPARE(item->runs.first().second, QPointF(20, 20));

    // The same kind of region as above, but with 2 as the last argument the item must ignore the
    // drop.
    auto *editorCopy = new RecordingSvgTextItem(view.get(), textRow(300, 100, "1:1"), vqtest::svgTextOfLines({"ab"}), 2);
    scene->addItem(editorCopy);
    editorCopy->imageMaps = {region};
    QCOMPARE(editorCopy->runDropRegions(QPointF(10, 10)), 0);
    QVERIFY(editorCopy->runs.isEmpty());
}

void TestSvgTextItem::pressInHandScrollMode()
{
    auto *item = new vq::SvgTextItem(view.get(), textRow(100, 40, "1:1"), vqtest::svgTextOfLines({"ab cd"}), 0);
    scene->addItem(item);
    // Selects everything before each press, so both modes start from the same selection. The event
    // is marked as accepted beforehand; a refusal seen afterwards therefore comes from the item.
    const auto pressOn = [this, item]() {
        vqtest::selectAllSvgText(item);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setPos(QPointF(5, 5));
        press.setScenePos(QPointF(5, 5));
        press.setAccepted(true);
        scene->sendEvent(item, &press);
        return press.isAccepted();
    };
    view->setDragMode(QGraphicsView::ScrollHandDrag);
    QVERIFY2(!pressOn(), "the press belongs to the view's hand scrolling");
    // An ignored press must leave the selection alone, while the accepted one below clears it,
    // which shows as the first run -1.
    QCOMPARE(item->selection.firstRun, 0);
    view->setDragMode(QGraphicsView::NoDrag);
    QVERIFY(pressOn());
    QCOMPARE(item->selection.firstRun, -1);
}

void TestSvgTextItem::blinking()
{
    auto *item = new vq::SvgTextItem(view.get(), textRow(100, 40, "1:1"), vqtest::svgTextOfLines({"ab cd", "ef gh"}), 0);
    scene->addItem(item);
    item->highlights << new vq::SvgTextRange(wholeRun(item, 0)) << new vq::SvgTextRange(wholeRun(item, 1));
    const QSize size(100, 40);
    // The space of each line lies inside its highlight and carries no glyph.
    const QPoint firstGap(25, 5);
    const QPoint secondGap(25, 25);
    QImage image = painted(item, size);
    QVERIFY(isYellow(image.pixel(firstGap)));
    QVERIFY(isYellow(image.pixel(secondGap)));
    // y 15 lies between the two lines, so the highlights must not run together into one block.
    QVERIFY(!isYellow(image.pixel(25, 15)));

    item->blinkHighlight(1);
    QVERIFY(item->blinkTimer() != 0);
    QCOMPARE(item->blinkRepaintCount(), 0);
    // The ticks are sent by hand with the item's own timer id, so the test waits for no real time.
    // Odd ticks hide the highlight and even ticks show it again: after tick 1 it is gone, after
    // tick 2 it is back.
    for (int tick = 1; tick <= 4; ++tick) {
        QTimerEvent event(item->blinkTimer());
        QCoreApplication::sendEvent(item, &event);
        QCOMPARE(item->blinkRepaintCount(), tick);
        image = painted(item, size);
        QVERIFY2(isYellow(image.pixel(firstGap)), "the other highlight stays");
        QCOMPARE(isYellow(image.pixel(secondGap)), tick % 2 == 0);
    }
    // Stopped while hidden: both are shown and no tick comes any more.
    QTimerEvent odd(item->blinkTimer());
    QCoreApplication::sendEvent(item, &odd);
    // The id is kept because stopping sets it to 0, and the late event below needs the old one.
    const int timer = item->blinkTimer();
    item->blinkHighlight(-1);
    QCOMPARE(item->blinkTimer(), 0);
    // A timer event may still be on its way when the timer stops. With the old id it must change
    // nothing, so the count stays at 4 + 1 = 5.
    QTimerEvent late(timer);
    QCoreApplication::sendEvent(item, &late);
    QCOMPARE(item->blinkRepaintCount(), 5);
    image = painted(item, size);
    QVERIFY(isYellow(image.pixel(firstGap)));
    QVERIFY(isYellow(image.pixel(secondGap)));
    // An index beyond the list stops it too.
    item->blinkHighlight(0);
    // Shows that the blinking did start again, without which the stop by the index 2 would prove
    // nothing. The list holds two highlights, so 2 is the first index beyond it.
    QVERIFY(item->blinkTimer() != 0);
    item->blinkHighlight(2);
    QCOMPARE(item->blinkTimer(), 0);
}

// glyphAt is the x in the painted picture where the glyph must begin.
void TestSvgTextItem::origin_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<int>("glyphAt");
    // The option shifts the definition so that its x 100 falls on the left edge: 100 - 100 = 0.
    // Without it the glyph stays at 100.
    QTest::newRow("x=100") << "x=100" << 0;
    QTest::newRow("with other options") << "hsbOff|x=100|y=0" << 0;
    QTest::newRow("no options") << "" << 100;
}

void TestSvgTextItem::origin()
{
    QFETCH(QString, region);
    QFETCH(int, glyphAt);
    // One glyph whose box starts at definition x 100.
    auto *item = new vq::SvgTextItem(view.get(), textRow(200, 20, "1:1", region),
                                     vqtest::svgTextOfLines({"a"}, 10, 20, 100), 0);
    scene->addItem(item);
    const QImage image = painted(item, QSize(200, 20));
    QCOMPARE(QColor(image.pixel(glyphAt + 5, 5)), QColor(Qt::black));
    // Checks the place where the glyph would be had the option been treated the other way: 105 if
    // it belongs at 0, and 5 if it belongs at 100.
    QCOMPARE(QColor(image.pixel(glyphAt == 0 ? 105 : 5, 5)), QColor(Qt::white));
}

void TestSvgTextItem::errors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("no definition") << QByteArray("SVG TEXX\n0 0 1 1\n\n0 0 0\n<svg xmlns=\"x\"/>")
                                   << QStringLiteral("Definice textu má neznámý formát.");
    QTest::newRow("empty bytes") << QByteArray() << QStringLiteral("Definice textu má neznámý formát.");
    // The tables here are good and the markup after them is not, so the error must name the SVG
    // and not the definition.
    QTest::newRow("broken SVG") << QByteArray("SVG TEXT\n0 0 1 1\n\n0 0 0\n<svg xmlns=\"x\" <<")
                                << QStringLiteral("Neplatné SVG.");
}

void TestSvgTextItem::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    auto *item = new vq::SvgTextItem(view.get(), textRow(200, 60, "1:1"), bytes, 0);
    scene->addItem(item);
    QVERIFY(!item->hasRenderer());
    QCOMPARE(item->errorMessage(), error);
    // This holds for the broken SVG too, although its definition has a valid placement: an item in
    // error keeps no tables that a search or selection could use.
    QVERIFY(item->definition().placements().isEmpty());
    const QImage image = painted(item, QSize(200, 60));
    // An item in error paints a grey ground instead of its text; the pixel is taken close to the
    // corner.
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(200, 200, 200));
    // Ranges of an item in error are never valid, and highlights draw nothing.
    item->highlights << new vq::SvgTextRange{0, 0, 0, 0};
    QVERIFY(!item->definition().isValidRange(*item->highlights.first()));
    QCOMPARE(item->selectedText(), QString());
}

// A new item has no selection, which is stored as the first run -1 and gives an empty text. With
// everything selected the space between the words has to come back as well.
void TestSvgTextItem::selectedTextIsEmpty()
{
    auto *item = new vq::SvgTextItem(view.get(), textRow(100, 40, "1:1"), vqtest::svgTextOfLines({"ab cd"}), 0);
    scene->addItem(item);
    QCOMPARE(item->selection.firstRun, -1);
    QCOMPARE(item->selectedText(), QString());
    vqtest::selectAllSvgText(item);
    QCOMPARE(item->selectedText(), QStringLiteral("ab cd"));
}

void TestSvgTextItem::menu()
{
    auto *item = new vq::SvgTextItem(view.get(), textRow(100, 40, "1:1"), vqtest::svgTextOfLines({"ab"}), 0);
    scene->addItem(item);
    QMenu *menu = item->ensureContextMenu();
    QStringList texts;
    // Separators are written as a dash, so the grouping of the entries is compared along with
    // their texts.
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Only the end of the menu is fixed, so entries in front of it may change without breaking the
    // test.
    QVERIFY2(texts.join('|').endsWith(QStringLiteral("-|Obrázková mapa...|-|Vlastnosti...")), qPrintable(texts.join('|')));
}

// Sets up a QApplication, which the views and widgets of these tests need before they are created.
QTEST_MAIN(TestSvgTextItem)
#include "tst_svgtextitem.moc"
