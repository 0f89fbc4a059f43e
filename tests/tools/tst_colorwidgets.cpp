// The colour grid of the palette tool bars and the foreground/background
// chooser: the cells and what a press reports, the custom colours in both
// shapes, the chooser's layout, its swap and the buttons' swatches.

#include "tools/ColorPalette.h"
#include "tools/FgBgColChooser.h"
#include "tools/FgBgColChooserButton.h"

#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Colour n is (10n + 5, 255 - 10n, 100): n = 0 gives (5, 255, 100) and n = 15 gives (155, 105,
// 100). They are all different and none is white, so a cell tells which colour it holds. The
// formula stays within 0 to 255 for counts up to 26.
QVector<QColor> numberedColours(int count)
{
    QVector<QColor> colours;
    for (int n = 0; n < count; ++n)
        colours.append(QColor(10 * n + 5, 255 - 10 * n, 100));
    return colours;
}

// QIcon never enlarges a pixmap, so the size of the result shows what was really drawn for the
// button. The fixed format lets two images be compared pixel by pixel.
QImage iconImage(const vq::FgBgColChooserButton &button)
{
    return button.icon().pixmap(button.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once for each
// row. The widgets are made anew in each test, but QColorDialog's custom colours belong to the
// whole process, and a new palette starts from them, so what one test saves is seen by palettes
// made later.
class TestColorWidgets : public QObject
{
    Q_OBJECT

private slots:
    void noStrokeAndHighlighterCells();
    void customColours_data();
    void customColours();
    void savedCustomColoursAreOpaque_data();
    void savedCustomColoursAreOpaque();
    void transposeOnlyTheOtherWay();
    void presses_data();
    void presses();
    void swap_data();
    void swap();
    void chooserLayout_data();
    void chooserLayout();
    void reselectKeepsTheLayout();
    void swatchesWhenShown_data();
    void swatchesWhenShown();
    void transparentDrawnAsNoColour_data();
    void transparentDrawnAsNoColour();
};

void TestColorWidgets::noStrokeAndHighlighterCells()
{
    vq::ColorPalette palette;
    // Nine rows of two make 18 cells: "no stroke", the highlighter and 16 custom colours.
    QCOMPARE(palette.rowCount(), 9);
    QCOMPARE(palette.columnCount(), 2);
    QCOMPARE(palette.minimumSizeHint(), QSize(1, 1));
    QTableWidgetItem *none = palette.item(0, 0);
    QCOMPARE(none->toolTip(), QStringLiteral("Žádný tah"));
    QCOMPARE(none->statusTip(), QStringLiteral("Žádný tah"));
    // The cell has no item flags, so it can be neither selected nor enabled, yet a press on it
    // still has to be reported; see the "no stroke" row of presses_data.
    QCOMPARE(none->flags(), Qt::NoItemFlags);
    const QImage cross = none->background().texture().toImage();
    // A 15 by 15 tile with a crossed black frame. (13, 5) lies on neither diagonal, so it checks
    // the frame's right edge; (7, 7) is where the diagonals meet and (4, 7) a white spot between
    // them. (14, 14) is outside the frame and stays white.
    QCOMPARE(cross.size(), QSize(15, 15));
    QCOMPARE(cross.pixelColor(0, 0).rgb(), QColor(Qt::black).rgb());
    QCOMPARE(cross.pixelColor(13, 5).rgb(), QColor(Qt::black).rgb());
    QCOMPARE(cross.pixelColor(7, 7).rgb(), QColor(Qt::black).rgb());
    QCOMPARE(cross.pixelColor(4, 7).rgb(), QColor(Qt::white).rgb());
    QCOMPARE(cross.pixelColor(14, 14).rgb(), QColor(Qt::white).rgb());
    // "No stroke" is expressed as an invalid QColor, which is different from the valid black of
    // the highlighter cell.
    QVERIFY(!palette.cellColor(0, 0).isValid());
    QTableWidgetItem *highlighter = palette.item(0, 1);
    QCOMPARE(highlighter->toolTip(), QStringLiteral("Zvýrazňovač"));
    QCOMPARE(highlighter->statusTip(), QStringLiteral("Zvýrazňovač"));
    QCOMPARE(palette.cellColor(0, 1), QColor(0, 0, 0));
}

void TestColorWidgets::customColours_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("count");
    // The counts cover an empty list, a partly filled grid, an exact fit and four colours too
    // many.
    QTest::newRow("none") << false << 0;
    QTest::newRow("five") << false << 5;
    QTest::newRow("sixteen") << false << 16;
    QTest::newRow("twenty") << false << 20;
    QTest::newRow("horizontal, five") << true << 5;
    QTest::newRow("horizontal, twenty") << true << 20;
}

void TestColorWidgets::customColours()
{
    QFETCH(bool, horizontal);
    QFETCH(int, count);
    vq::ColorPalette palette;
    // A fresh grid: every user cell white.
    palette.loadColors(QVector<QColor>(16, QColor(Qt::white)));
    // Turned before the colours are loaded, so loading has to place them by the current shape.
    if (horizontal)
        palette.toHorizontal();
    const QVector<QColor> colours = numberedColours(count);
    palette.loadColors(colours);
    QSet<QRgb> shown;
    for (int n = 0; n < 16; ++n) {
        // Vertical: custom colour n in row n / 2 + 1, column 1 when n is
        // even; horizontal: column n / 2 + 1, row 0 when n is even.
        const int row = horizontal ? (n % 2 == 0 ? 0 : 1) : n / 2 + 1;
        // For n = 5 the vertical cell is row 3, column 0 and the horizontal one row 1, column 3.
        // For n = 15 the long index is 8, the last of the nine; index 0 holds the two special
        // cells.
        const int column = horizontal ? n / 2 + 1 : (n % 2 == 0 ? 1 : 0);
        // Cells without a colour of their own must be white: with five colours that is n = 5 to
        // 15.
        const QColor expected = n < count ? colours.at(n) : QColor(Qt::white);
        QCOMPARE(palette.cellColor(row, column), expected);
        shown.insert(palette.cellColor(row, column).rgb());
    }
    // Runs only for the counts of twenty: colours 16 to 19 have no cell and must not turn up in
    // place of another.
    for (int n = 16; n < count; ++n)
        QVERIFY(!shown.contains(colours.at(n).rgb()));
}

void TestColorWidgets::savedCustomColoursAreOpaque_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("vertical") << false;
    QTest::newRow("horizontal") << true;
}

void TestColorWidgets::savedCustomColoursAreOpaque()
{
    QFETCH(bool, horizontal);
    vq::ColorPalette palette;
    if (horizontal)
        palette.toHorizontal();
    QVector<QColor> colours = numberedColours(16);
    // Alpha 60 makes the colours clearly translucent, so the opaque ones expected after saving
    // cannot be the given ones passed through.
    for (QColor &c : colours)
        c.setAlpha(60);
    palette.loadColors(colours);
    palette.saveCustomColors();
    // The same n is expected in both shapes, so saving has to read the cells in the order in which
    // loading filled them, not simply row by row.
    for (int n = 0; n < 16; ++n) {
        QColor opaque = colours.at(n);
        opaque.setAlpha(255);
        QCOMPARE(QColorDialog::customColor(n), opaque);
    }
    // And back into a new grid, which starts in the vertical shape.
    vq::ColorPalette other;
    // Nothing is loaded into this palette by hand; it picks up the saved colours when it is made.
    // Colour 0 goes to row 1, column 1, colour 1 to its left and colour 15 to row 8, column 0.
    // QColor built from a QRgb ignores the alpha, so the expected values are opaque.
    QCOMPARE(other.cellColor(1, 1), QColor(colours.at(0).rgb()));
    QCOMPARE(other.cellColor(1, 0), QColor(colours.at(1).rgb()));
    QCOMPARE(other.cellColor(8, 0), QColor(colours.at(15).rgb()));
}

void TestColorWidgets::transposeOnlyTheOtherWay()
{
    vq::ColorPalette palette;
    // The grid is vertical already, so this must change nothing; turning it blindly would leave 2
    // rows.
    palette.toVertical();
    QCOMPARE(palette.rowCount(), 9);
    palette.toHorizontal();
    QCOMPARE(palette.rowCount(), 2);
    QCOMPARE(palette.columnCount(), 9);
    // Rows and columns change places: the highlighter goes from (0, 1) to (1, 0) and back again
    // below.
    QCOMPARE(palette.item(1, 0)->toolTip(), QStringLiteral("Zvýrazňovač"));
    palette.toHorizontal();
    QCOMPARE(palette.rowCount(), 2);
    palette.toVertical();
    QCOMPARE(palette.rowCount(), 9);
    QCOMPARE(palette.item(0, 1)->toolTip(), QStringLiteral("Zvýrazňovač"));
}

void TestColorWidgets::presses_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QColor>("colour");
    // At 30 by 135 each cell is 15 by 15. The press is reported once, with an invalid colour, so a
    // receiver can tell "no stroke" from no press at all.
    QTest::newRow("no stroke") << QSize(30, 135) << QPoint(7, 7) << 1 << QColor();
    QTest::newRow("highlighter") << QSize(30, 135) << QPoint(22, 7) << 1 << QColor(0, 0, 0);
    // 31 / 2 still gives cells 15 wide, so x = 30 is in the one column of pixels left over and
    // nothing may be reported.
    QTest::newRow("right remainder") << QSize(31, 135) << QPoint(30, 7) << 0 << QColor();
    // 143 / 9 gives 15 with 8 left over. The cells end at y = 134, so 140 is outside them, while
    // the next row presses the last line inside: row 8, column 0, which is colour 15.
    QTest::newRow("bottom remainder") << QSize(30, 143) << QPoint(7, 140) << 0 << QColor();
    QTest::newRow("last cell before the remainder") << QSize(30, 143) << QPoint(7, 134) << 1
                                                    << QColor(155, 105, 100);
}

void TestColorWidgets::presses()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(int, emitted);
    QFETCH(QColor, colour);
    vq::ColorPalette palette;
    palette.loadColors(numberedColours(16));
    palette.setFixedSize(size);
    palette.show();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    QSignalSpy selected(&palette, &vq::ColorPalette::colorSelected);
    // Sent to the viewport, whose coordinates the cells use. There is no release, so the press
    // alone must report the colour.
    QTest::mousePress(palette.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(selected.size(), emitted);
    // With no signal there is no first entry to read.
    if (emitted)
        QCOMPARE(selected.first().at(0).value<QColor>(), colour);
}

void TestColorWidgets::swap_data()
{
    QTest::addColumn<QColor>("fg");
    QTest::addColumn<QColor>("bg");
    QTest::newRow("two colours") << QColor(Qt::red) << QColor(Qt::blue);
    // Even when the swap changes nothing, both signals are expected.
    QTest::newRow("equal colours") << QColor(Qt::green) << QColor(Qt::green);
    QTest::newRow("no colours") << QColor() << QColor();
    // The alpha of 40 and the missing colour both have to survive the exchange.
    QTest::newRow("a colour and none") << QColor(1, 2, 3, 40) << QColor();
}

void TestColorWidgets::swap()
{
    QFETCH(QColor, fg);
    QFETCH(QColor, bg);
    vq::FgBgColChooser chooser(fg, bg);
    // Records the order as well as the number of signals; two separate spies could not show which
    // came first.
    QStringList order;
    connect(&chooser, &vq::FgBgColChooser::fgColorSetByUser, [&order]() { order << QStringLiteral("fg"); });
    connect(&chooser, &vq::FgBgColChooser::bgColorSetByUser, [&order]() { order << QStringLiteral("bg"); });
    chooser.swapButton()->click();
    // Queued: nothing until the click has returned.
    QVERIFY(order.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 60000);
    QCOMPARE(order, (QStringList{QStringLiteral("fg"), QStringLiteral("bg")}));
    QCOMPARE(chooser.fgColor(), bg);
    QCOMPARE(chooser.bgColor(), fg);
}

void TestColorWidgets::chooserLayout_data()
{
    QTest::addColumn<bool>("fgSelected");
    QTest::newRow("foreground selected") << true;
    QTest::newRow("background selected") << false;
}

void TestColorWidgets::chooserLayout()
{
    QFETCH(bool, fgSelected);
    vq::FgBgColChooser chooser(Qt::black, Qt::white);
    chooser.resize(60, 50);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // The slot is called directly and the layout is checked with no wait in between, so it has to
    // be updated before the slot returns.
    if (!fgSelected)
        chooser.slot_butBg_clicked();
    const QSize swap = chooser.swapButton()->size();
    QVERIFY(swap.width() > 0 && swap.height() > 0);
    QVERIFY(chooser.swapButton()->isFlat());
    QVERIFY(chooser.swapButton()->text().isEmpty());
    // The swap button fills the top right corner; the foreground button starts at the top left.
    QCOMPARE(chooser.swapButton()->pos(), QPoint(60 - swap.width(), 0));
    // The selected button gets what the swap button leaves in each direction. For a swap button of
    // 14 by 12 that is 46 by 38, and the other button is 42 by 34.
    const QSize big(60 - swap.width(), 50 - swap.height());
    vq::FgBgColChooserButton *selected = fgSelected ? chooser.fgButton() : chooser.bgButton();
    vq::FgBgColChooserButton *other = fgSelected ? chooser.bgButton() : chooser.fgButton();
    QCOMPARE(selected->size(), big);
    QCOMPARE(other->size(), big - QSize(4, 4));
    QVERIFY(selected->hasSelectedLook());
    QVERIFY(!other->hasSelectedLook());
    QCOMPARE(chooser.fgButton()->pos(), QPoint(0, 0));
    // The background button ends in the chooser's bottom right corner in both cases. With the same
    // example, unselected it starts at (18, 16), and 18 + 42 = 60 and 16 + 34 = 50; selected it
    // starts at (14, 12).
    QCOMPARE(chooser.bgButton()->pos(),
             fgSelected ? QPoint(swap.width() + 4, swap.height() + 4) : QPoint(swap.width(), swap.height()));
    // The foreground button lies above the background one.
    QVERIFY(chooser.children().indexOf(chooser.fgButton()) > chooser.children().indexOf(chooser.bgButton()));
    // The selected button's icon: a 2 pixel yellow frame round the swatch.
    const QImage icon = iconImage(*selected);
    QCOMPARE(icon.size(), big);
    // The frame covers pixels 0 and 1, so (1, 1) is its last one and (2, 2) the first of the
    // swatch.
    QCOMPARE(icon.pixelColor(1, 1), QColor(Qt::yellow));
    QCOMPARE(icon.pixelColor(2, 2).rgb(), selected->color().rgb());
}

void TestColorWidgets::reselectKeepsTheLayout()
{
    vq::FgBgColChooser chooser(Qt::black, Qt::white);
    chooser.resize(60, 50);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QSignalSpy fg(&chooser, &vq::FgBgColChooser::fgSelected);
    // An icon gets a new cache key when its contents are replaced, so an equal key afterwards
    // shows that the button was not drawn again.
    const qint64 before = chooser.fgButton()->icon().cacheKey();
    chooser.fgButton()->click();
    // Pressing the button that is already selected is still announced. The comparison comes after
    // this wait, so work started by the click has had its turn.
    QTRY_COMPARE_WITH_TIMEOUT(fg.size(), 1, 60000);
    QCOMPARE(chooser.fgButton()->icon().cacheKey(), before);
    QVERIFY(chooser.isFgSelected());
}

void TestColorWidgets::swatchesWhenShown_data()
{
    QTest::addColumn<QSize>("given");
    // As the palette tool bar makes it, and one nobody gives a size.
    QTest::newRow("sized before it is shown") << QSize(30, 30);
    // A default QSize is invalid, so the test skips setFixedSize for this row.
    QTest::newRow("never sized") << QSize();
}

void TestColorWidgets::swatchesWhenShown()
{
    QFETCH(QSize, given);
    QWidget window;
    // Made without a parent and sized before it is put into the window. From setParent on the
    // window owns it and deletes it at the end of the test.
    auto *chooser = new vq::FgBgColChooser(QColor(20, 120, 200), QColor(230, 80, 10));
    if (given.isValid())
        chooser->setFixedSize(given);
    chooser->setParent(&window);
    window.resize(700, 520);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize swap = chooser->swapButton()->size();
    // Width and height are subtracted separately. No numbers are fixed here, since without a given
    // size they depend on the style.
    const QSize big = chooser->size() - swap;
    QCOMPARE(chooser->fgButton()->size(), big);
    QCOMPARE(chooser->bgButton()->size(), big - QSize(4, 4));
    // The selected foreground: its colour framed in yellow; the background
    // button: its colour alone, each the size of its button.
    const QImage fg = iconImage(*chooser->fgButton());
    QCOMPARE(fg.size(), big);
    QCOMPARE(fg.pixelColor(0, 0), QColor(Qt::yellow));
    // The middle is well clear of the 2 pixel frame, so it must show the plain colour.
    QCOMPARE(fg.pixelColor(big.width() / 2, big.height() / 2), QColor(20, 120, 200));
    const QImage bg = iconImage(*chooser->bgButton());
    QCOMPARE(bg.size(), big - QSize(4, 4));
    QCOMPARE(bg.pixelColor(0, 0), QColor(230, 80, 10));
    // A new colour while shown is drawn at once.
    chooser->setBgColor(QColor(Qt::green));
    // Read with no event loop in between, so the icon has to be renewed inside setBgColor itself.
    QCOMPARE(iconImage(*chooser->bgButton()).pixelColor(1, 1), QColor(Qt::green));
}

void TestColorWidgets::transparentDrawnAsNoColour_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain") << false;
    QTest::newRow("selected look") << true;
}

void TestColorWidgets::transparentDrawnAsNoColour()
{
    QFETCH(bool, selected);
    vq::FgBgColChooserButton none(QColor(), nullptr);
    vq::FgBgColChooserButton clear(QColor(200, 30, 40, 0), nullptr);
    vq::FgBgColChooserButton faint(QColor(200, 30, 40, 1), nullptr);
    // The same size and look for all three, so that whole images can be compared and only the
    // colour can make a difference.
    for (vq::FgBgColChooserButton *button : {&none, &clear, &faint}) {
        button->setFixedSize(26, 22);
        button->setSelectedLook(selected);
    }
    const QImage crossed = iconImage(none);
    QCOMPARE(crossed.size(), QSize(26, 22));
    // The red, green and blue values of a fully transparent colour must leave no trace: the image
    // equals that of an invalid colour.
    QCOMPARE(iconImage(clear), crossed);
    // Any alpha above 0 fills the swatch instead.
    QVERIFY(iconImage(faint) != crossed);
    // The selected look takes a 2 pixel frame off each side, so the swatch starts at (2, 2).
    const int inset = selected ? 2 : 0;
    // White between the diagonals, black where they cross.
    QCOMPARE(crossed.pixelColor(inset + 11, inset + 2).rgb(), QColor(Qt::white).rgb());
    // The centre is the same in both looks: 26 / 2 and 22 / 2 without a frame, or 2 + 22 / 2 and 2
    // + 18 / 2 with it.
    QCOMPARE(crossed.pixelColor(13, 11).rgb(), QColor(Qt::black).rgb());
}

QTEST_MAIN(TestColorWidgets)
#include "tst_colorwidgets.moc"
