// The floating colour palette: its shared table of twelve colours, the hit
// and close tests, the dropper pick with its blinking ring, its drawing and
// the proxy item that shows it on a page.

#include "tools/FloatColorPalette.h"
#include "tools/FloatColorPaletteWidget.h"

#include "app/PrefStore.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using vq::FloatColorPaletteWidget;

namespace {

// The column goes in the upper 16 bits and the row in the lower 16, so cell (2, 1) is 2 * 65536 +
// 1 = 131073 and cell (0, 0) is plain 0. Cells built from non-negative columns in the palette's
// range never come out as -1, which leaves -1 free to mean "no cell".
int paletteCell(int column, int row)
{
    return (column << 16) | row;
}

// The colours are listed column by column: entry i belongs to column i / 2 and row i % 2. Entry 3,
// the light red, is therefore cell (1, 1), and entry 7, yellow, is cell (3, 1). Several expected
// values below rely on this order, so moving an entry breaks them.
const QList<QColor> &startColours()
{
    static const QList<QColor> colours = {QColor(128, 0, 0),     QColor(128, 0, 128), QColor(255, 128, 0),
                                          QColor(255, 192, 192), QColor(255, 0, 255), QColor(0, 255, 255),
                                          QColor(0, 0, 255),     QColor(255, 255, 0), QColor(255, 0, 0),
                                          QColor(0, 255, 0),     QColor(0, 0, 0),     QColor(255, 255, 255)};
    return colours;
}

// The colour table is static and outlives any panel. A colour written by one test would still be
// there in the next, so all twelve cells are written back.
void resetTable()
{
    for (int i = 0; i < 12; ++i)
        FloatColorPaletteWidget::setColorAt(paletteCell(i / 2, i % 2), startColours().at(i));
}

QImage rendered(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it to transparent makes the alpha read back
    // later come from the panel's painting alone.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's window background out of the
    // picture, which would otherwise hide the panel's translucency.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// Qt Test calls the private slots in declaration order. A slot with a matching _data slot runs
// once for each row, and init and cleanup surround each of those runs, so rows can't influence one
// another through the colour table or the tablet preference.
class TestFloatColorPalette : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetTable(); }
    // The preference object is global, so the wide layout set by a drawing row has to be switched
    // off again, even when that row failed half way.
    void cleanup() { vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false); }
    void showsTwelveColoursInOrder();
    void cells_data();
    void cells();
    void closeClicks_data();
    void closeClicks();
    void dropperPick_data();
    void dropperPick();
    void pickBlinks();
    void drawsDiscsAtTheirPlaces_data();
    void drawsDiscsAtTheirPlaces();
    void proxyItem();
    void pressBetweenDiscsDragsThePanel();
    void widgetGoneEndsEverything();
};

void TestFloatColorPalette::showsTwelveColoursInOrder()
{
    for (int i = 0; i < 12; ++i) {
        const QColor c = FloatColorPaletteWidget::colorAt(paletteCell(i / 2, i % 2));
        QCOMPARE(c, startColours().at(i));
        QCOMPARE(c.alpha(), 255);
    }
    // Cells outside six columns by two rows give an invalid colour: -1, the first column past the
    // end and the first row past the end.
    QVERIFY(!FloatColorPaletteWidget::colorAt(-1).isValid());
    QVERIFY(!FloatColorPaletteWidget::colorAt(paletteCell(6, 0)).isValid());
    QVERIFY(!FloatColorPaletteWidget::colorAt(paletteCell(0, 2)).isValid());
    // Changes show in every panel: the table is one.
    FloatColorPaletteWidget::setColorAt(paletteCell(2, 1), QColor(1, 2, 3));
    QCOMPARE(FloatColorPaletteWidget::colorAt(paletteCell(2, 1)), QColor(1, 2, 3));
    FloatColorPaletteWidget::setColorAt(paletteCell(9, 0), QColor(4, 5, 6));
    // Writing to column 9 has no effect that can be read back: the cell still yields an invalid
    // colour instead of the one just set.
    QCOMPARE(FloatColorPaletteWidget::colorAt(paletteCell(9, 0)), QColor());
}

// Disc centres lie at 44 * column + 26 and 44 * row + 26, and a disc reaches 18 pixels from its
// centre, edge included. Cell (5, 1) is thus centred on (246, 70), and x = 264 still hits it.
void TestFloatColorPalette::cells_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cell");
    QTest::newRow("first disc centre") << QPoint(26, 26) << paletteCell(0, 0);
    QTest::newRow("first disc, 18 left") << QPoint(8, 26) << paletteCell(0, 0);
    QTest::newRow("first disc, 19 left") << QPoint(7, 26) << -1;
    QTest::newRow("third disc") << QPoint(26 + 88, 26) << paletteCell(2, 0);
    QTest::newRow("bottom row") << QPoint(26 + 44, 70) << paletteCell(1, 1);
    QTest::newRow("last disc, right edge") << QPoint(246 + 18, 70) << paletteCell(5, 1);
    // The hit area is round, not square: 13 * 13 + 13 * 13 = 338 is more than 18 * 18 = 324 and
    // misses, while 12 and 12 give 288 and hit.
    QTest::newRow("diagonal off the disc") << QPoint(26 + 13, 26 + 13) << -1;
    QTest::newRow("diagonal on the disc") << QPoint(26 + 12, 26 + 12) << paletteCell(0, 0);
    // x = 48 is midway between the centres at 26 and 70, 22 pixels from each and so outside both
    // discs.
    QTest::newRow("between two discs") << QPoint(48, 26) << -1;
    QTest::newRow("right of the discs") << QPoint(290, 26) << -1;
    QTest::newRow("below the discs") << QPoint(26, 93) << -1;
    QTest::newRow("left of the panel") << QPoint(-30, 26) << -1;
}

void TestFloatColorPalette::cells()
{
    QFETCH(QPoint, at);
    QFETCH(int, cell);
    QCOMPARE(FloatColorPaletteWidget::cellAt(at.x(), at.y()), cell);
}

// Positions are rounded to whole pixels before they are compared. The close mark covers x above
// 258 with y below 14; apart from it, a click closes the panel when it falls outside 0 to 272
// across or 0 to 96 down.
void TestFloatColorPalette::closeClicks_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("close");
    QTest::newRow("close mark") << QPointF(265, 7) << true;
    QTest::newRow("just right of 258") << QPointF(259, 13) << true;
    QTest::newRow("258 itself") << QPointF(258, 13) << false;
    QTest::newRow("rounded up to 259") << QPointF(258.5, 5) << true;
    QTest::newRow("below the mark") << QPointF(265, 14) << false;
    QTest::newRow("on the panel") << QPointF(100, 50) << false;
    QTest::newRow("right edge") << QPointF(272, 50) << false;
    // The wide tablet panel: its right part closes it as well.
    QTest::newRow("right of 272") << QPointF(273, 50) << true;
    QTest::newRow("wide panel's middle right") << QPointF(300, 80) << true;
    QTest::newRow("bottom edge") << QPointF(100, 96) << false;
    QTest::newRow("below the panel") << QPointF(100, 97) << true;
    QTest::newRow("above") << QPointF(100, -1) << true;
    QTest::newRow("left at the top") << QPointF(-1, 5) << true;
    QTest::newRow("left lower") << QPointF(-1, 50) << true;
    // -0.4 rounds to 0, which is still on the panel, whereas -1 is already outside.
    QTest::newRow("half a pixel left stays") << QPointF(-0.4, 50) << false;
}

void TestFloatColorPalette::closeClicks()
{
    QFETCH(QPointF, at);
    QFETCH(bool, close);
    QCOMPARE(FloatColorPaletteWidget::isCloseClick(at.x(), at.y()), close);
}

void TestFloatColorPalette::dropperPick_data()
{
    // Steps: "pick C R" (a dropper press on a disc), "end" (pick -1),
    // "tool N", "dropper RRGGBB". Afterwards: the picked cell, the colours
    // of cells (0,0) and (1,1) and whether the last dropper colour was taken.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("fourth");
    QTest::addColumn<bool>("taken");
    QTest::newRow("picked") << QStringList{"pick 0 0"} << paletteCell(0, 0) << QColor(128, 0, 0)
                            << QColor(255, 192, 192) << false;
    // The cell picked first is the one that changes: (0, 0) takes the colour of (1, 1), the source
    // keeps its own, and the pick is over.
    QTest::newRow("A takes B's colour") << QStringList{"pick 0 0", "pick 1 1"} << -1 << QColor(255, 192, 192)
                                        << QColor(255, 192, 192) << false;
    QTest::newRow("A again ends the pick") << QStringList{"pick 0 0", "pick 0 0"} << -1 << QColor(128, 0, 0)
                                           << QColor(255, 192, 192) << false;
    // The second step already ended the first pick, so the third starts a fresh one on (1, 1)
    // instead of copying again.
    QTest::newRow("a new pick after the copy")
        << QStringList{"pick 0 0", "pick 1 1", "pick 1 1"} << paletteCell(1, 1) << QColor(255, 192, 192)
        << QColor(255, 192, 192) << false;
    QTest::newRow("ended") << QStringList{"pick 1 1", "end"} << -1 << QColor(128, 0, 0) << QColor(255, 192, 192)
                           << false;
    QTest::newRow("dropper colour") << QStringList{"pick 1 1", "dropper 102030"} << -1 << QColor(128, 0, 0)
                                    << QColor(0x10, 0x20, 0x30) << true;
    QTest::newRow("dropper without a pick") << QStringList{"dropper 102030"} << -1 << QColor(128, 0, 0)
                                            << QColor(255, 192, 192) << false;
    // The first dropper colour uses up the pick. The second finds none, is refused, and leaves
    // 102030 in the cell.
    QTest::newRow("second dropper colour") << QStringList{"pick 1 1", "dropper 102030", "dropper 405060"} << -1
                                           << QColor(128, 0, 0) << QColor(0x10, 0x20, 0x30) << false;
    QTest::newRow("free hand ends it") << QStringList{"pick 0 0", "tool 3", "dropper 102030"} << -1
                                       << QColor(128, 0, 0) << QColor(255, 192, 192) << false;
    QTest::newRow("fill tool ends it") << QStringList{"pick 0 0", "tool 7"} << -1 << QColor(128, 0, 0)
                                       << QColor(255, 192, 192) << false;
    QTest::newRow("the dropper keeps it") << QStringList{"pick 0 0", "tool 8", "dropper 102030"} << -1
                                          << QColor(0x10, 0x20, 0x30) << QColor(255, 192, 192) << true;
}

void TestFloatColorPalette::dropperPick()
{
    QFETCH(QStringList, steps);
    QFETCH(int, picked);
    QFETCH(QColor, first);
    QFETCH(QColor, fourth);
    QFETCH(bool, taken);
    // The static calls toolChanged and dropperPicked name no palette; they reach this one through
    // the registered widget, which is why existingWidget is checked before the steps run.
    vq::FloatColorPalette palette;
    FloatColorPaletteWidget *panel = palette.paletteWidget();
    QVERIFY(panel);
    QCOMPARE(vq::FloatColorPalette::existingWidget(), panel);
    // Only dropper steps write this, so a row without one ends with false, and a row with two
    // reports the second.
    bool last = false;
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("pick"))
            panel->pickCell(paletteCell(words.at(1).toInt(), words.at(2).toInt()));
        else if (words.at(0) == QLatin1String("end"))
            panel->pickCell(-1);
        else if (words.at(0) == QLatin1String("tool"))
            vq::FloatColorPalette::toolChanged(words.at(1).toInt());
        else
            last = vq::FloatColorPalette::dropperPicked(QColor(QLatin1Char('#') + words.at(1)));
    }
    QCOMPARE(panel->pickedCell(), picked);
    // No pick, no blinking ring and no timer behind it.
    QCOMPARE(panel->isBlinking(), picked >= 0);
    // The ring starts in its visible phase as soon as a cell is picked. No event loop runs between
    // the steps and this check, so the blink timer can't have switched it yet.
    QCOMPARE(panel->blinkPhase(), picked >= 0);
    QCOMPARE(FloatColorPaletteWidget::colorAt(paletteCell(0, 0)), first);
    QCOMPARE(FloatColorPaletteWidget::colorAt(paletteCell(1, 1)), fourth);
    QCOMPARE(last, taken);
}

void TestFloatColorPalette::pickBlinks()
{
    FloatColorPaletteWidget panel;
    panel.pickCell(paletteCell(2, 0));
    QVERIFY(panel.blinkPhase());
    // The ring: yellow on the disc's edge at the top.
    const QPoint ring(26 + 88, 9);
    // The point is 17 pixels above the centre of cell (2, 0) at (114, 26), just inside the disc's
    // radius of 18.
    QCOMPARE(rendered(&panel).pixelColor(ring), QColor(Qt::yellow));
    // The waiting macro runs the event loop, without which the timer would never fire. The long
    // limit only matters on failure, as the wait stops once the phase changes.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.blinkPhase(), 10000);
    QVERIFY(rendered(&panel).pixelColor(ring) != QColor(Qt::yellow));
    QTRY_VERIFY_WITH_TIMEOUT(panel.blinkPhase(), 10000);
    // The pick is ended while the ring is visible, so the phase has to be reset as well as the
    // timer stopped.
    panel.pickCell(-1);
    QVERIFY(!panel.isBlinking());
    QVERIFY(!panel.blinkPhase());
}

void TestFloatColorPalette::drawsDiscsAtTheirPlaces_data()
{
    QTest::addColumn<bool>("wide");
    QTest::newRow("narrow") << false;
    QTest::newRow("tablet") << true;
}

void TestFloatColorPalette::drawsDiscsAtTheirPlaces()
{
    QFETCH(bool, wide);
    // The preference is set before the panel is built, because its size is checked straight after
    // construction.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wide);
    FloatColorPaletteWidget panel;
    QCOMPARE(panel.size(), wide ? QSize(318, 97) : QSize(273, 97));
    // The size hint stays at the narrow 273 by 97 even when the panel itself is 318 wide.
    QCOMPARE(panel.sizeHint(), QSize(273, 97));
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    const QImage image = rendered(&panel);
    for (int i = 0; i < 12; ++i) {
        const int column = i / 2;
        const int row = i % 2;
        const QPoint centre(44 * column + 26, 44 * row + 26);
        QCOMPARE(image.pixelColor(centre), startColours().at(i));
        // 15 pixels right of the centre is still inside the disc and clear of its outline, so the
        // fill has to reach nearly to the edge.
        QCOMPARE(image.pixelColor(centre + QPoint(15, 0)), startColours().at(i));
        // The black outline at the disc's left edge.
        QCOMPARE(image.pixelColor(8 + 44 * column, centre.y()), QColor(Qt::black));
    }
    // Translucent grey between the discs, the black frame at the right.
    const QColor between = image.pixelColor(48, 5);
    QCOMPARE(between.alpha(), 128);
    // The last pixel column is the width less one: 318 gives 317 and 273 gives 272.
    const int right = wide ? 317 : 272;
    QCOMPARE(image.pixelColor(right, 50), QColor(Qt::black));
    // The close mark's middle, where its two strokes cross.
    QCOMPARE(image.pixelColor(right - 2 - 5, 7), QColor(Qt::black));
}

void TestFloatColorPalette::proxyItem()
{
    vq::FloatColorPalette palette;
    QCOMPARE(palette.zValue(), 929.0);
    QVERIFY(palette.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(palette.flags() & QGraphicsItem::ItemIgnoresTransformations);
    QVERIFY(palette.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QVERIFY(!(palette.flags() & QGraphicsItem::ItemIsFocusable));
    QVERIFY(palette.paletteWidget());
    QCOMPARE(palette.size(), QSizeF(273, 97));
    // QVERIFY2 prints the type's name on failure, which a plain check inside a loop would not
    // show.
    for (const char *type : {"image", "text", "line", "rect", "poly", "polyline", "arc", "ellipse", "web",
                             "freehand", "timeline", "point", "textfield"})
        QVERIFY2(vq::FloatColorPalette::takesPouredColor(QLatin1String(type)), type);
    for (const char *type : {"audio", "video2", "jump", "link", "group", "game", ""})
        QVERIFY2(!vq::FloatColorPalette::takesPouredColor(QLatin1String(type)), type);
}

void TestFloatColorPalette::pressBetweenDiscsDragsThePanel()
{
    QGraphicsScene scene;
    auto *palette = new vq::FloatColorPalette;
    // From here the scene owns the palette and deletes it, so the test must not.
    scene.addItem(palette);
    palette->setPos(100, 100);
    // Events go straight to the item, so no view is needed. Scene positions are worked out from
    // the palette's position at the moment of sending, so the same local point means another scene
    // point once the panel has moved.
    auto send = [&](QEvent::Type type, const QPointF &local, const QPointF &lastLocal) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setPos(local);
        event.setScenePos(palette->mapToScene(local));
        event.setLastScenePos(palette->mapToScene(lastLocal));
        event.setButtonDownPos(Qt::LeftButton, QPointF(48, 26));
        event.setButtonDownScenePos(Qt::LeftButton, palette->mapToScene(QPointF(48, 26)));
        scene.sendEvent(palette, &event);
        return event.isAccepted();
    };
    // The press has to be accepted: in Qt an item that ignores a press doesn't become the mouse
    // grabber and gets no moves after it.
    QVERIFY(send(QEvent::GraphicsSceneMousePress, QPointF(48, 26), QPointF(48, 26)));
    // The pointer goes from (48, 26) to (58, 31), a step of (10, 5), which takes the panel from
    // (100, 100) to (110, 105).
    send(QEvent::GraphicsSceneMouseMove, QPointF(58, 31), QPointF(48, 26));
    QCOMPARE(palette->pos(), QPointF(110, 105));
    // With the panel at (110, 105), local (48, 26) is scene point (158, 131), exactly where the
    // move ended, so the release adds no further step.
    send(QEvent::GraphicsSceneMouseRelease, QPointF(48, 26), QPointF(48, 26));
    QCOMPARE(palette->pos(), QPointF(110, 105));
    // A disc pressed and moved: the panel stays where it is.
    QVERIFY(send(QEvent::GraphicsSceneMousePress, QPointF(26, 26), QPointF(26, 26)));
    send(QEvent::GraphicsSceneMouseMove, QPointF(40, 40), QPointF(26, 26));
    QCOMPARE(palette->pos(), QPointF(110, 105));
    send(QEvent::GraphicsSceneMouseRelease, QPointF(40, 40), QPointF(40, 40));
    // Neither the drag nor the press on a disc may leave an override cursor behind, as it would
    // apply to the whole application.
    QVERIFY(!QApplication::overrideCursor());
}

void TestFloatColorPalette::widgetGoneEndsEverything()
{
    auto palette = std::make_unique<vq::FloatColorPalette>();
    // The palette is destroyed with this pick still open, so its end has to cover a running blink
    // as well.
    palette->paletteWidget()->pickCell(paletteCell(3, 1));
    QVERIFY(vq::FloatColorPalette::existingWidget());
    palette.reset();
    QVERIFY(!vq::FloatColorPalette::existingWidget());
    QVERIFY(!vq::FloatColorPalette::dropperPicked(QColor(Qt::red)));
    // With no widget registered this call must simply return; getting past it is the check.
    vq::FloatColorPalette::toolChanged(3);
    // The red offered above was refused, so the cell that had been picked keeps its starting
    // yellow.
    QCOMPARE(FloatColorPaletteWidget::colorAt(paletteCell(3, 1)), QColor(Qt::yellow));
    // An older palette that goes leaves the newer one named.
    auto older = std::make_unique<vq::FloatColorPalette>();
    vq::FloatColorPalette newer;
    // The registered widget is the most recently created one. Destroying the older palette may
    // clear the registration only if it still names its own widget, or the static calls would lose
    // the newer panel.
    older.reset();
    QCOMPARE(vq::FloatColorPalette::existingWidget(), newer.paletteWidget());
}

// The macro supplies main and the application object that widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFloatColorPalette)
#include "tst_floatcolorpalette.moc"
