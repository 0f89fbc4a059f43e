// The picture editor's canvas and dialog without a title: tiles, the tools
// driven through the scene, mirroring, rotation, the brush cursor, the
// palette link and closing; and the GIF settings dialog.

#include "editors/AnimGifCreateDialog.h"
#include "editors/EditImage.h"
#include "editors/EditImageGPI.h"
#include "editors/EditImageGPIBG.h"
#include "editors/EditImageGRI.h"
#include "editors/EditImageGS.h"
#include "editors/EditImageUndoRecord.h"
#include "editors/EditImageUndoStore.h"
#include "props/toolbars/ColPalToolBarSimple.h"
#include "app/PrefStore.h"
#include "props/PenWidthSlider.h"
#include "props/ScrollBoxColPal.h"
#include "EditImageStrokes.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPushButton>
#include <QSpinBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// The colour goes in as a raw ARGB32 value, alpha included, so passing 0 gives a fully transparent
// picture.
QImage filledPicture(int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// Every pixel a colour of its own.
QImage numberedPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    // Red and green hold the low bytes of x and y, blue holds the rest. Pixel (300, 270) becomes
    // red 44, green 14, blue 1 * 16 + 1 = 17. Colours stay unique as long as both sides are at
    // most 4096, so a tile put in the wrong place or turned the wrong way shows up in a
    // comparison.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgba(x & 0xff, y & 0xff, (x >> 8) * 16 + (y >> 8), 255));
    return picture;
}

// The editor has no parent and is owned by the returned pointer, so it goes away at the end of the
// test, also when a check fails and returns early. It is polished but not shown; tests that need a
// visible window call show() themselves.
std::unique_ptr<vq::EditImage> editorOn(const QImage &picture, bool autoSave = false)
{
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, autoSave));
    editor->ensurePolished();
    return editor;
}

// Reads the brush cursor as it is set on tile 0 at the moment of the call, so call it after the
// event that is expected to update the cursor.
QImage cursorImage(vq::EditImage *editor)
{
    return editor->tile(0)->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Most tests build a fresh editor with editorOn(), choose a tool through its slot, and send
// strokes or clicks in picture coordinates with the vqtest helpers. They then compare
// composeImage(), the undo records and the current tool with the expected state. Where a dialog
// may open, a ModalAnswerer stands by before the action: answers are queued first, and shown()
// tells afterwards which dialogs came up. The last two tests exercise the GIF dialog alone,
// without an editor.
class TestEditImage : public QObject
{
    Q_OBJECT

private slots:
    void actionTable_data();
    void actionTable();
    void touchPopUps();
    void pointerReadout();
    void tiles_data();
    void tiles();
    void checkerboard();
    void penAcrossTileBorder();
    void shownTilesFollowStrokes_data();
    void shownTilesFollowStrokes();
    void piecesOutsideTouchNoTile_data();
    void piecesOutsideTouchNoTile();
    void transparentEraser();
    void pickerOnTransparentPixel();
    void pickerBeyondEdge_data();
    void pickerBeyondEdge();
    void replaceColour();
    void replaceCancelled();
    void fill();
    void selectionBackOnPressPoint();
    void handleStopsAtOppositeEdge_data();
    void handleStopsAtOppositeEdge();
    void handlesKeepScreenSize();
    void mirrorOddWidth();
    void rotateRightThenLeft();
    void nullPictureChangesNothing();
    void brushRing_data();
    void brushRing();
    void paletteColourKeepsFill_data();
    void paletteColourKeepsFill();
    void autoSaveOnClose();
    void unchangedLeavesUnsaved();
    void closeAfterSaveAsksNothing();
    void cancelKeepsEverything();
    void invalidPicture();
    void escapeAsksWhenChanged_data();
    void escapeAsksWhenChanged();
    void zoomKeys();
    void gifDialogDefaults();
    void gifRepeatModes_data();
    void gifRepeatModes();
};

void TestEditImage::actionTable_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("tips");
    // Tool tips in toolbar order, parted by spaces. A tip that itself contains a space stands
    // between bars, and neighbouring barred tips share one bar.
    const QString tools = QStringLiteral("Zpět Znovu Kapátko Tužka Guma |Nahradit barvu|Vyplnit barvou| Zmenšit Zvětšit "
                                         "|Překlopit vodorovně|Překlopit svisle| Otočit |Výběr oblasti| Ořezat");
    QTest::newRow("desktop") << false << false << tools;
    QTest::newRow("desktop with auto-save") << false << true << tools;
    // Touch mode puts two pop-up actions in front. Saving is an action here instead of a button,
    // and it drops out with auto-save.
    QTest::newRow("touch") << true << false
                           << QStringLiteral("|Síla tahu|Barva tahu| ") + tools + QStringLiteral(" Uložit");
    QTest::newRow("touch with auto-save") << true << true << QStringLiteral("|Síla tahu|Barva tahu| ") + tools;
}

void TestEditImage::actionTable()
{
    QFETCH(bool, touch);
    QFETCH(bool, autoSave);
    QFETCH(QString, tips);
    // The flag has to be set before the editor is built, because the toolbar under test is the one
    // that construction leaves behind.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    auto editor = editorOn(filledPicture(20, 20, qRgb(255, 255, 255)), autoSave);
    // Reset before the first check: a failing check returns from the function at once and would
    // leave touch mode on for the tests that follow.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    QStringList seen;
    for (QAction *action : editor->toolActions()) {
        const QString tip = action->toolTip();
        seen.append(tip.contains(QLatin1Char(' ')) ? QLatin1Char('|') + tip + QLatin1Char('|') : tip);
        QVERIFY(action->text().isEmpty());
        // These six are modes that stay pressed; the other actions act once and must not be
        // checkable.
        const bool tool = QStringList{QStringLiteral("Kapátko"), QStringLiteral("Tužka"), QStringLiteral("Guma"),
                                      QStringLiteral("Nahradit barvu"), QStringLiteral("Vyplnit barvou"),
                                      QStringLiteral("Výběr oblasti")}.contains(tip);
        QCOMPARE(action->isCheckable(), tool);
        // Nothing has been painted, so there is nothing to undo or redo.
        if (tip == QLatin1String("Zpět") || tip == QLatin1String("Znovu"))
            QVERIFY(!action->isEnabled());
        // The stroke width action of the touch toolbar is the one exception allowed to have no
        // icon.
        if (!touch || tip != QLatin1String("Síla tahu"))
            QVERIFY2(!action->icon().isNull(), qPrintable(tip));
    }
    QString joined = seen.join(QLatin1Char(' '));
    // Brings the joined tips into the form of the data rows: "|Nahradit barvu| |Vyplnit barvou|"
    // turns into "|Nahradit barvu|Vyplnit barvou|".
    joined.replace(QStringLiteral("| |"), QStringLiteral("|"));
    QString expected = tips;
    expected.replace(QStringLiteral("| |"), QStringLiteral("|"));
    QCOMPARE(joined, expected);
    // The save button exists only in desktop mode without auto-save.
    QCOMPARE(bool(editor->findChild<QPushButton *>(QStringLiteral("butSave"))), !touch && !autoSave);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Malování"));
    QCOMPARE(editor->objectName(), QStringLiteral("EditImage"));
    QCOMPARE(editor->minimumSize(), QSize(770, 90));
    QCOMPARE(editor->tool(), 'P');
    QCOMPARE(editor->penColor(), QColor(0, 0, 0));
    QCOMPARE(editor->eraserColor(), QColor(255, 255, 255));
}

// The pop-ups open from the first two toolbar actions, which exist only in touch mode. Both must
// act on the same palette and pen that the rest of the editor uses.
void TestEditImage::touchPopUps()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    auto editor = editorOn(filledPicture(20, 20, qRgb(255, 255, 255)));
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->toolActions().at(0)->trigger();
    auto *frame = editor->findChild<vq::PenWidthSlider *>();
    QVERIFY(frame);
    QCOMPARE(frame->size(), QSize(140, 32));
    // Inside the frame's line, where the editor put it.
    QCOMPARE(frame->slider()->geometry(), QRect(2, 2, 137, 29));
    // The pop-up slider starts with the range and value of the palette's slider, and below a
    // change made in it has to reach both the palette and the pen.
    QCOMPARE(frame->slider()->maximum(), editor->palette()->penWidthSlider()->maximum());
    QCOMPARE(frame->slider()->value(), editor->palette()->penWidth());
    frame->slider()->setValue(15);
    QCOMPARE(editor->palette()->penWidth(), 15);
    QCOMPARE(editor->pen().width(), 15);
    // A mouse grab still held by the pop-up would draw later mouse events to it, so it is given up
    // before closing.
    frame->slider()->releaseMouse();
    frame->close();
    // Fill is chosen before the colour pop-up opens, so the last check can tell that picking a
    // colour there leaves the tool alone.
    editor->slot_butFillCol_clicked();
    editor->toolActions().at(1)->trigger();
    auto *colours = editor->findChild<vq::ScrollBoxColPal *>();
    QVERIFY(colours);
    colours->releaseMouse();
    // The signal is emitted directly, which spares the test from knowing where a colour lies in
    // the pop-up.
    emit colours->colorSelected(QColor(200, 10, 10));
    QCOMPARE(editor->penColor(), QColor(200, 10, 10));
    QCOMPARE(editor->tool(), 'F');
}

void TestEditImage::pointerReadout()
{
    auto editor = editorOn(filledPicture(100, 80, qRgb(255, 255, 255)));
    auto *status = editor->findChild<QLabel *>(QStringLiteral("statusBar"));
    QVERIFY(status);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    // The second coordinate is far below the 80-pixel picture and has more than six digits. It is
    // still reported, rounded to six significant digits: 1234567.25 reads 1.23457e+06, while 12.5
    // stays as it is.
    move.setScenePos(QPointF(12.5, 1234567.25));
    // Sent to the scene and not to the view, so the scene position arrives exactly as set above.
    QApplication::sendEvent(editor->canvasScene(), &move);
    QCOMPARE(status->text(), QStringLiteral("12.5, 1.23457e+06"));
    // No press has reached the scene yet: a move paints nothing.
    QCOMPARE(editor->undoStore().undoRecords().size(), 0);
}

void TestEditImage::tiles_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("lastTile");
    QTest::newRow("256 x 256 one tile") << QSize(256, 256) << 1 << 1 << QSize(256, 256);
    // Tiles are at most 256 pixels a side, so a single extra column of pixels opens a second tile
    // that is 1 wide.
    QTest::newRow("257 x 256 two columns") << QSize(257, 256) << 2 << 1 << QSize(1, 256);
    QTest::newRow("1 x 1") << QSize(1, 1) << 1 << 1 << QSize(1, 1);
    // 600 is 256 + 256 + 88 and 513 is 256 + 256 + 1, which leaves 88 x 1 for the tile in the
    // bottom right corner.
    QTest::newRow("600 x 513 column-major") << QSize(600, 513) << 3 << 3 << QSize(88, 1);
}

void TestEditImage::tiles()
{
    QFETCH(QSize, size);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, lastTile);
    // With a different colour in each pixel, swapped or shifted tiles cannot compose to the same
    // picture.
    const QImage picture = numberedPicture(size.width(), size.height());
    auto editor = editorOn(picture);
    QCOMPARE(editor->columnCount(), columns);
    QCOMPARE(editor->rowCount(), rows);
    QCOMPARE(editor->tileCount(), columns * rows);
    QCOMPARE(editor->tile(columns * rows - 1)->image.size(), lastTile);
    // Tiles are numbered down each column first: index = column * rows + row. In the 600 x 513
    // picture tile 5 is column 1, row 2, and lies at (256, 512).
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            QCOMPARE(editor->tile(c * rows + r)->pos(), QPointF(256 * c, 256 * r));
    QCOMPARE(editor->composeImage(), picture);
    // Cutting the picture into tiles must not count as a change, or closing an untouched editor
    // would ask about saving.
    QVERIFY(!editor->isModified());
}

void TestEditImage::checkerboard()
{
    // Neither side is a multiple of 8, so the squares cut off at the right and bottom edges are
    // checked as well.
    QImage image(70, 45, QImage::Format_ARGB32);
    image.fill(0);
    vq::fillChecker(image);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The squares are 8 pixels wide and the sum of their column and row decides the grey.
            // (8, 0) gives 1 + 0, odd, so the dark 102; (9, 9) gives 1 + 1, even, so the light
            // 153.
            const QRgb expected = (x / 8 + y / 8) % 2 == 0 ? qRgb(153, 153, 153) : qRgb(102, 102, 102);
            // Compared by hand so that a failure names the pixel and not just two colours.
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3").arg(x).arg(y).arg(image.pixel(x, y), 8, 16)));
        }
    }
    // The same pattern has to appear in the backdrop item that the editor builds behind a picture.
    auto editor = editorOn(filledPicture(40, 20, 0));
    const QImage backdrop = editor->backdropItem()->backdropPixmap().toImage();
    QCOMPARE(backdrop.pixel(0, 0), qRgb(153, 153, 153));
    QCOMPARE(backdrop.pixel(8, 0), qRgb(102, 102, 102));
    QCOMPARE(backdrop.pixel(9, 9), qRgb(153, 153, 153));
}

void TestEditImage::penAcrossTileBorder()
{
    auto editor = editorOn(filledPicture(512, 100, qRgb(255, 255, 255)));
    QCOMPARE(editor->tool(), 'P');
    // 512 pixels make two tiles that meet between x = 255 and 256; the second piece of this stroke
    // runs across that border.
    vqtest::dragOnCanvas(editor.get(), {QPointF(240, 50), QPointF(250, 50), QPointF(270, 50)});
    const QImage result = editor->composeImage();
    // The two end points are left out, since the stroke's ends need not be fully black.
    for (int x = 241; x <= 269; ++x)
        QCOMPARE(result.pixel(x, 50), qRgb(0, 0, 0));
    QCOMPARE(result.pixel(255, 50), result.pixel(256, 50));
    // Three rows above the middle of the line, near the edge of the stroke, where a different pen
    // offset or smoothing in the two tiles would show as a step.
    QCOMPARE(result.pixel(255, 47), result.pixel(256, 47));
    QCOMPARE(result.pixel(100, 50), qRgb(255, 255, 255));
    QCOMPARE(editor->undoStore().undoRecords().size(), 1);
    const vq::EditImageUndoRecord *record = editor->undoStore().undoRecords().first();
    // Kind 0 is a stroke. Mirroring records 1 or 2 and rotation 3, as the tests further down
    // check.
    QCOMPARE(record->kind(), 0);
    // One stroke is one undo step, however many pieces it has, and it names just the tiles it
    // touched.
    QCOMPARE(record->tileIndexes(), QList<int>({0, 1}));
    // The record keeps the pixels from before the stroke. They must still be white although the
    // tile itself has been painted on.
    QCOMPARE(record->tileBefore(1), filledPicture(256, 100, qRgb(255, 255, 255)));
    QVERIFY(editor->isModified());
}

void TestEditImage::shownTilesFollowStrokes_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("eraser");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QPointF>>("points");
    // The picture is 3 columns by 2 rows of tiles. The path crosses the borders in both
    // directions, runs long and short pieces, and ends on the two pixels either side of the corner
    // where four tiles meet.
    const QList<QPointF> zigzag = {QPointF(20, 30),   QPointF(250, 240), QPointF(262, 250), QPointF(270, 20),
                                   QPointF(500, 280), QPointF(300, 290), QPointF(256, 256), QPointF(255, 255)};
    QTest::newRow("opaque pen on white") << filledPicture(520, 300, qRgb(255, 255, 255)) << false
                                         << QColor(0, 0, 0) << 9 << zigzag;
    // A translucent pen exposes a piece that is drawn twice, or shown before it is finished, which
    // an opaque pen would hide.
    QTest::newRow("translucent pen on numbered pixels")
        << numberedPicture(520, 300) << false << QColor(0, 90, 200, 120) << 14 << zigzag;
    QTest::newRow("clearing eraser on an opaque picture")
        << filledPicture(520, 300, qRgb(200, 0, 0)) << true << QColor(0, 0, 0, 0) << 12 << zigzag;
    // A stroke one pixel wide leaves no margin: if the refreshed part of a tile were a pixel too
    // small, the missing pixel would show here.
    QTest::newRow("one-pixel pen in short steps")
        << numberedPicture(520, 300) << false << QColor(255, 255, 0) << 1
        << QList<QPointF>({QPointF(254, 10), QPointF(255, 11), QPointF(256, 12), QPointF(257, 257), QPointF(258, 258)});
}

// After a stroke every tile shows exactly its working pixels, also where
// only a part of it was brought up to date.
void TestEditImage::shownTilesFollowStrokes()
{
    QFETCH(QImage, picture);
    QFETCH(bool, eraser);
    QFETCH(QColor, colour);
    QFETCH(int, width);
    QFETCH(QList<QPointF>, points);
    auto editor = editorOn(picture);
    editor->palette()->setPenWidth(width);
    if (eraser) {
        // The eraser paints with the background colour, so alpha 0 makes it clear pixels.
        editor->palette()->setBgColor(colour);
        editor->slot_butDoEraser_clicked();
    } else {
        editor->palette()->setPenColor(colour);
    }
    // The second stroke runs the same path backwards over tiles that are already painted, so a
    // refresh starting from old pixels is covered too.
    for (int stroke = 0; stroke < 2; ++stroke) {
        vqtest::dragOnCanvas(editor.get(), points);
        // Guards the loop below: if nothing had been painted, shown and working pixels would agree
        // without proving anything.
        QVERIFY(editor->composeImage() != picture);
        for (int i = 0; i < editor->tileCount(); ++i) {
            const vq::EditImageGPI *tile = editor->tile(i);
            // A pixmap may keep its colours premultiplied, which rounds them where alpha is low.
            // Both sides are therefore brought to the same premultiplied format before they are
            // compared.
            const QImage shown = tile->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage working = tile->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(shown == working, qPrintable(QStringLiteral("stroke %1, tile %2").arg(stroke).arg(i)));
        }
        std::reverse(points.begin(), points.end());
    }
}

void TestEditImage::piecesOutsideTouchNoTile_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Negative positions need care: integer division gives -120 / 256 = 0, which would pass for
    // the first column of tiles.
    QTest::newRow("just left of the picture") << QPointF(-120, 20) << QPointF(-110, 30);
    QTest::newRow("just above the picture") << QPointF(20, -120) << QPointF(30, -110);
    // The picture has columns 0 and 1, but 700 / 256 = 2. With two rows that would be tile index 4
    // in a list that ends at 3.
    QTest::newRow("beyond the right edge") << QPointF(700, 20) << QPointF(710, 20);
    // Too large for a 32-bit int, so the tile range has to be limited before the coordinate is
    // converted.
    QTest::newRow("far away") << QPointF(-1e12, 5) << QPointF(-1e12, 6);
    QTest::newRow("far right and down") << QPointF(5e15, 5e15) << QPointF(5e15, 5e15);
}

void TestEditImage::piecesOutsideTouchNoTile()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const QImage picture = filledPicture(512, 300, qRgb(255, 255, 255));
    auto editor = editorOn(picture);
    vqtest::dragOnCanvas(editor.get(), {from, to});
    // The stroke still leaves one undo record, but with an empty list of tiles.
    QCOMPARE(editor->undoStore().undoRecords().size(), 1);
    QCOMPARE(editor->undoStore().undoRecords().first()->tileIndexes(), QList<int>());
    QCOMPARE(editor->composeImage(), picture);
}

// Erasing with a fully transparent colour must replace the pixels; drawing that colour over them
// in the normal way would change nothing.
void TestEditImage::transparentEraser()
{
    auto editor = editorOn(filledPicture(60, 40, qRgb(200, 0, 0)));
    editor->palette()->setPenWidth(10);
    editor->palette()->setBgColor(QColor(0, 0, 0, 0));
    editor->slot_butDoEraser_clicked();
    QCOMPARE(editor->tool(), 'E');
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 20), QPointF(50, 20)});
    const QImage result = editor->composeImage();
    QCOMPARE(qAlpha(result.pixel(30, 20)), 0);
    // The stroke is 10 wide around y = 20, so it covers roughly 15 to 25, and row 5 is well clear
    // of it.
    QCOMPARE(result.pixel(30, 5), qRgb(200, 0, 0));
    // The edge of the stroke is soft: some pixels partly cleared.
    int soft = 0;
    // Counts pixels that are neither cleared nor untouched. A hard-edged eraser would leave none.
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const int alpha = qAlpha(result.pixel(x, y));
            soft += alpha > 0 && alpha < 255 ? 1 : 0;
        }
    }
    QVERIFY2(soft > 4, qPrintable(QString::number(soft)));
}

// The picked colour includes its alpha, so the pen becomes fully transparent, and a successful
// pick also returns to the pen tool.
void TestEditImage::pickerOnTransparentPixel()
{
    QImage picture = filledPicture(40, 40, qRgba(0, 0, 0, 0));
    auto editor = editorOn(picture);
    editor->slot_butGetCol_clicked();
    vqtest::clickOnCanvas(editor.get(), QPointF(20, 20));
    QCOMPARE(editor->tool(), 'P');
    QCOMPARE(editor->penColor().alpha(), 0);
    QCOMPARE(editor->pen().color().alpha(), 0);
    // Over the checkerboard (brightness 382 or less): a white dot.
    const QImage dot = cursorImage(editor.get());
    // The centre of the cursor. The checkerboard seen through the picture has channel sums of 3 *
    // 153 = 459 and 3 * 102 = 306, 382.5 on average.
    const QRgb middle = dot.pixel(dot.width() / 2, dot.height() / 2);
    // Although the pen has alpha 0, the cursor must be opaque, or the user would see no brush at
    // all.
    QCOMPARE(qAlpha(middle), 255);
    QVERIFY2(middle == qRgb(255, 255, 255) || middle == qRgb(0, 0, 0), qPrintable(QString::number(middle, 16)));
    QCOMPARE(middle, qRgb(255, 255, 255));
}

void TestEditImage::pickerBeyondEdge_data()
{
    QTest::addColumn<QPointF>("at");
    // In a picture 30 wide and 20 high the last valid pixel is (29, 19), so 30 and 20 are the
    // first positions outside.
    QTest::newRow("one pixel right") << QPointF(30, 5);
    QTest::newRow("one pixel below") << QPointF(5, 20);
    // -1.5 lies outside whichever way it is rounded, down to -2 or towards zero to -1.
    QTest::newRow("left") << QPointF(-0.5 - 1, 5);
}

void TestEditImage::pickerBeyondEdge()
{
    QFETCH(QPointF, at);
    auto editor = editorOn(filledPicture(30, 20, qRgb(0, 200, 0)));
    editor->slot_butGetCol_clicked();
    vqtest::clickOnCanvas(editor.get(), at);
    // A miss keeps the picker active, where a hit would have switched to the pen, and the pen
    // keeps its black.
    QCOMPARE(editor->tool(), 'G');
    QCOMPARE(editor->penColor(), QColor(0, 0, 0));
    vqtest::ModalAnswerer answers;
    // The replace tool looks up the clicked pixel as well. Outside the picture there is no colour
    // to replace, so it must not even ask for a new one.
    editor->slot_butSetAlpha_clicked();
    vqtest::clickOnCanvas(editor.get(), at);
    QVERIFY(answers.shown().isEmpty());
}

void TestEditImage::replaceColour()
{
    // Three separate spots of one colour, one of nearly that colour.
    QImage picture = filledPicture(300, 280, qRgb(255, 255, 255));
    const QRgb spot = qRgba(10, 20, 30, 255);
    picture.setPixel(1, 1, spot);
    picture.setPixel(290, 270, spot);
    picture.setPixel(100, 260, spot);
    // Differs from the spots by one step of alpha only. It has to survive, which shows that the
    // match is exact and takes alpha into account.
    picture.setPixel(101, 260, qRgba(10, 20, 30, 254));
    auto editor = editorOn(picture);
    editor->slot_butSetAlpha_clicked();
    vqtest::ModalAnswerer answers;
    // Queued before the click, because the colour dialog opens and is answered while the click is
    // being handled.
    answers.pushValue(QColor(0, 255, 0, 128));
    // Positions round down to a pixel: (290.4, 270.7) means (290, 270). Rounding to the nearest
    // would hit the white pixel at (290, 271).
    vqtest::clickOnCanvas(editor.get(), QPointF(290.4, 270.7));
    QCOMPARE(answers.last().title, QStringLiteral("Zvol novou barvu"));
    const QImage result = editor->composeImage();
    QImage expected = picture;
    for (const QPoint &p : {QPoint(1, 1), QPoint(290, 270), QPoint(100, 260)})
        expected.setPixel(p, qRgba(0, 255, 0, 128));
    QCOMPARE(result, expected);
    QCOMPARE(editor->undoStore().undoRecords().size(), 1);
    // Tiles are numbered by column, two rows each: (1, 1) lies in tile 0, (100, 260) in tile 1 and
    // (290, 270) in tile 3. Tile 2 holds no spot and stays out of the record.
    QCOMPARE(editor->undoStore().undoRecords().first()->tileIndexes(), QList<int>({0, 1, 3}));
    QCOMPARE(editor->undoStore().undoRecords().first()->tileBefore(0), picture.copy(0, 0, 256, 256));
}

void TestEditImage::replaceCancelled()
{
    const QImage picture = numberedPicture(40, 30);
    auto editor = editorOn(picture);
    editor->slot_butSetAlpha_clicked();
    vqtest::ModalAnswerer answers; // no answer: the colour dialog is cancelled
    vqtest::clickOnCanvas(editor.get(), QPointF(3, 3));
    // The dialog did open, so the unchanged picture is due to the cancelled answer and not to a
    // click that missed.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(editor->composeImage(), picture);
    QVERIFY(editor->undoStore().undoRecords().isEmpty());
}

void TestEditImage::fill()
{
    QImage picture = filledPicture(300, 40, qRgb(255, 255, 255));
    // A black wall from top to bottom at x = 280, inside the second tile. The fill has to cross
    // the tile border at 256 and stop at the wall.
    for (int y = 0; y < 40; ++y)
        picture.setPixel(280, y, qRgb(0, 0, 0));
    auto editor = editorOn(picture);
    editor->slot_butFillCol_clicked();
    editor->palette()->setPenColor(QColor(0, 0, 255));
    QCOMPARE(editor->tool(), 'F');
    vqtest::clickOnCanvas(editor.get(), QPointF(10, 10));
    const QImage result = editor->composeImage();
    QCOMPARE(result.pixel(10, 10), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(270, 30), qRgb(0, 0, 255));
    // White like the start area but behind the wall: filling goes by connection, unlike replacing
    // a colour, which reaches every matching pixel.
    QCOMPARE(result.pixel(290, 30), qRgb(255, 255, 255));
    QCOMPARE(editor->undoStore().undoRecords().size(), 1);
    QCOMPARE(editor->undoStore().undoRecords().first()->tileIndexes(), QList<int>({0, 1}));
    // A start outside the picture changes nothing.
    vqtest::clickOnCanvas(editor.get(), QPointF(300, 10));
    QCOMPARE(editor->undoStore().undoRecords().size(), 1);
}

void TestEditImage::selectionBackOnPressPoint()
{
    auto editor = editorOn(filledPicture(100, 80, qRgb(255, 255, 255)));
    editor->slot_butSelectRect_clicked();
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(40, 30)});
    // Eight handles and the rectangle itself, which sits at index 4. Index 8 is the handle at the
    // bottom right corner.
    QCOMPARE(editor->selectionItems().size(), 9);
    for (vq::EditImageGRI *item : editor->selectionItems())
        QVERIFY(item->isVisible());
    QCOMPARE(editor->selectionItems().at(4)->rect(), QRectF(10, 10, 30, 20));
    QCOMPARE(editor->selectionItems().at(8)->pos(), QPointF(40, 30));
    // The drag goes well away but ends in the pixel where it began, since (50.7, 50.2) rounds down
    // to (50, 50). That leaves an empty selection, and the one from the first drag must disappear
    // too.
    vqtest::dragOnCanvas(editor.get(), {QPointF(50, 50), QPointF(60, 70), QPointF(50.7, 50.2)});
    for (vq::EditImageGRI *item : editor->selectionItems())
        QVERIFY(!item->isVisible());
}

void TestEditImage::handleStopsAtOppositeEdge_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QRectF>("expected");
    // The rows start from a selection with edges at 10, 10, 40 and 30. The left edge is pulled 100
    // to the right but stops at 40, leaving width 0 and not a rectangle turned inside out.
    QTest::newRow("left past right") << 1 << QPointF(100, 0) << QRectF(40, 10, 0, 20);
    QTest::newRow("top past bottom") << 3 << QPointF(0, 100) << QRectF(10, 30, 30, 0);
    QTest::newRow("bottom-right past top-left") << 8 << QPointF(-100, -100) << QRectF(10, 10, 0, 0);
    // The moved edge lands on whole pixels: 40 + 5.4 becomes 45, so the width is 35.
    QTest::newRow("right moved within") << 7 << QPointF(5.4, 0) << QRectF(10, 10, 35, 20);
}

void TestEditImage::handleStopsAtOppositeEdge()
{
    QFETCH(int, handle);
    QFETCH(QPointF, by);
    QFETCH(QRectF, expected);
    auto editor = editorOn(filledPicture(100, 80, qRgb(255, 255, 255)));
    editor->slot_butSelectRect_clicked();
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(40, 30)});
    vq::EditImageGRI *item = editor->selectionItems().at(handle);
    // The drag has to start on the handle itself, so its centre is read from the scene once the
    // selection is in place.
    const QPointF start = item->sceneBoundingRect().center();
    vqtest::dragOnCanvas(editor.get(), {start, start + by});
    QCOMPARE(editor->selectionItems().at(4)->rect(), expected);
}

void TestEditImage::handlesKeepScreenSize()
{
    auto editor = editorOn(filledPicture(100, 80, qRgb(255, 255, 255)));
    editor->slot_butSelectRect_clicked();
    for (int step = 0; step < 4; ++step)
        editor->slot_butZoomIn_clicked();
    // Four steps double the zoom, so one step is the fourth root of 2, about 1.19.
    QCOMPARE(editor->zoom(), 2.0);
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(40, 30)});
    // Index 4 is skipped: the rectangle grows with the picture, and only the handles keep their
    // size.
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        const QRectF onScreen = editor->canvasView()->transform().mapRect(
            editor->selectionItems().at(i)->sceneBoundingRect());
        // Four screen pixels at zoom 2 are 2 units in the scene, so the handles have to shrink
        // there as the zoom grows.
        QCOMPARE(onScreen.size(), QSizeF(4, 4));
    }
}

void TestEditImage::mirrorOddWidth()
{
    // 513 pixels are tiles of 256, 256 and 1, so mirroring each tile on its own, or just swapping
    // tiles, would give a wrong picture.
    const QImage picture = numberedPicture(513, 3);
    auto editor = editorOn(picture);
    editor->slot_butHorizMirror_clicked();
    QCOMPARE(editor->composeImage(), picture.mirrored(true, false));
    // With columns 0 to 512, column 256 is the middle and maps to itself.
    QCOMPARE(editor->composeImage().pixel(256, 1), picture.pixel(256, 1));
    QCOMPARE(editor->undoStore().undoRecords().last()->kind(), 1);
    // 301 rows split into 256 and 45, the same uneven case for the vertical direction.
    const QImage tall = numberedPicture(3, 301);
    auto second = editorOn(tall);
    second->slot_butVertMirror_clicked();
    QCOMPARE(second->composeImage(), tall.mirrored(false, true));
    QCOMPARE(second->undoStore().undoRecords().last()->kind(), 2);
}

void TestEditImage::rotateRightThenLeft()
{
    const QImage picture = numberedPicture(300, 270);
    auto editor = editorOn(picture);
    editor->slot_butRot90Right_clicked();
    // 300 x 270 becomes 270 x 300. That is still two by two tiles, but the narrow and the low ones
    // have other sizes, so the tiles must be cut anew.
    QCOMPARE(editor->composeImage(), picture.transformed(QTransform().rotate(90)));
    QCOMPARE(editor->columnCount(), 2);
    QCOMPARE(editor->rowCount(), 2);
    QCOMPARE(editor->undoStore().undoRecords().last()->kind(), 3);
    QVERIFY(editor->rotateLeft());
    // Turning back must restore each pixel exactly, as quarter turns need no smoothing.
    QCOMPARE(editor->composeImage(), picture);
}

void TestEditImage::nullPictureChangesNothing()
{
    const QImage picture = numberedPicture(20, 10);
    auto editor = editorOn(picture);
    vqtest::ModalAnswerer answers;
    // A null picture is refused with a message and false, and the old picture and its tiles stay
    // in use.
    QVERIFY(!editor->replaceImage(QImage()));
    QCOMPARE(answers.last().title, QStringLiteral("Malování"));
    QCOMPARE(editor->composeImage(), picture);
    QCOMPARE(editor->tileCount(), 1);
}

void TestEditImage::brushRing_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<int>("ring"); // 0 none, 1 black, 2 white
    // The cursor has the colour of the pen, so over a similar area it would vanish. A ring in the
    // opposite shade is expected there, and none where the pen stands out by itself.
    QTest::newRow("white pen over white") << filledPicture(80, 80, qRgb(255, 255, 255)) << QColor(255, 255, 255) << 1;
    QTest::newRow("black pen over black") << filledPicture(80, 80, qRgb(0, 0, 0)) << QColor(0, 0, 0) << 2;
    QTest::newRow("red pen over a mixed area") << numberedPicture(80, 80) << QColor(255, 0, 0) << 0;
}

void TestEditImage::brushRing()
{
    QFETCH(QImage, picture);
    QFETCH(QColor, pen);
    QFETCH(int, ring);
    auto editor = editorOn(picture);
    editor->palette()->setPenWidth(12);
    editor->palette()->setPenColor(pen);
    // A pointer over the picture with no button down.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(QPointF(40, 40));
    press.setButtons(Qt::NoButton);
    // Called directly with no button down, so the cursor is updated for this spot without starting
    // a stroke.
    editor->scenePressed(&press);
    const QImage dot = cursorImage(editor.get());
    // Width 12 plus one pixel on either side for the ring.
    QCOMPARE(dot.size(), QSize(14, 14));
    int black = 0, white = 0, other = 0;
    for (int y = 0; y < dot.height(); ++y) {
        for (int x = 0; x < dot.width(); ++x) {
            const QRgb p = dot.pixel(x, y);
            // Faint pixels from the smoothed outline would blur the count, so they are left out.
            if (qAlpha(p) < 64)
                continue;
            const QColor c = QColor::fromRgba(p);
            // The dot itself is skipped, otherwise a black pen would be counted as a black ring.
            if (c.rgb() == pen.rgb())
                continue;
            // Channel sums below 90 count as black and above 675 as white, an average under 30 or
            // over 225 per channel.
            if (qRed(p) + qGreen(p) + qBlue(p) < 90)
                ++black;
            else if (qRed(p) + qGreen(p) + qBlue(p) > 675)
                ++white;
            else
                ++other;
        }
    }
    // A ring needs more than 8 pixels of one shade, so a few odd pixels on the outline do not pass
    // for one.
    const int found = black > 8 ? 1 : white > 8 ? 2 : 0;
    QVERIFY2(found == ring, qPrintable(QStringLiteral("black %1 white %2 other %3").arg(black).arg(white).arg(other)));
}

void TestEditImage::paletteColourKeepsFill_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<char>("after");
    // Fill and eraser survive a new palette colour; the other three modes give way to the pen, so
    // that the chosen colour can be used at once.
    QTest::newRow("fill stays") << int('F') << 'F';
    QTest::newRow("eraser stays") << int('E') << 'E';
    QTest::newRow("picker switches to the pen") << int('G') << 'P';
    QTest::newRow("replacement switches to the pen") << int('A') << 'P';
    QTest::newRow("selection switches to the pen") << int('R') << 'P';
}

void TestEditImage::paletteColourKeepsFill()
{
    QFETCH(int, tool);
    QFETCH(char, after);
    auto editor = editorOn(filledPicture(30, 30, qRgb(255, 255, 255)));
    switch (tool) {
    case 'F': editor->slot_butFillCol_clicked(); break;
    case 'E': editor->slot_butDoEraser_clicked(); break;
    case 'G': editor->slot_butGetCol_clicked(); break;
    case 'A': editor->slot_butSetAlpha_clicked(); break;
    default: editor->slot_butSelectRect_clicked(); break;
    }
    editor->palette()->setPenColor(QColor(10, 200, 30));
    QCOMPARE(editor->tool(), after);
    QCOMPARE(editor->penColor(), QColor(10, 200, 30));
    if (after == 'P')
        QCOMPARE(editor->pen().color(), QColor(10, 200, 30));
    // Whatever the switch, exactly one toolbar action stays pressed, so the buttons cannot drift
    // apart from the current tool.
    int checked = 0;
    for (QAction *action : editor->toolActions())
        checked += action->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
}

void TestEditImage::autoSaveOnClose()
{
    auto editor = editorOn(filledPicture(50, 50, qRgb(255, 255, 255)), true);
    QVERIFY(!editor->findChild<QPushButton *>(QStringLiteral("butSave")));
    vqtest::ModalAnswerer answers;
    editor->show();
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(30, 10)});
    QVERIFY(editor->close());
    // With auto-save a changed picture is stored on closing, without a question.
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(editor->isSaved());
    // (20, 10) is the middle of the stroke from x = 10 to 30, so the saved picture has to include
    // it.
    QCOMPARE(editor->savedImage().pixel(20, 10), qRgb(0, 0, 0));
}

void TestEditImage::unchangedLeavesUnsaved()
{
    vqtest::ModalAnswerer answers;
    // Without a change nothing is saved and nothing is asked, whichever mode is set. In particular
    // auto-save must not report an untouched picture as saved.
    for (bool autoSave : {true, false}) {
        auto editor = editorOn(filledPicture(50, 50, qRgb(255, 255, 255)), autoSave);
        QCOMPARE(bool(editor->findChild<QPushButton *>(QStringLiteral("butSave"))), !autoSave);
        editor->show();
        QVERIFY(editor->close());
        QVERIFY(!editor->isSaved());
    }
    QVERIFY(answers.shown().isEmpty());
}

void TestEditImage::closeAfterSaveAsksNothing()
{
    auto editor = editorOn(filledPicture(50, 50, qRgb(255, 255, 255)));
    vqtest::ModalAnswerer answers;
    editor->show();
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(30, 10)});
    // Saving by the button settles the change, so closing afterwards has no reason to ask again.
    editor->findChild<QPushButton *>(QStringLiteral("butSave"))->click();
    QVERIFY(editor->isSaved());
    QVERIFY(editor->close());
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(editor->savedImage().pixel(20, 10), qRgb(0, 0, 0));
}

void TestEditImage::cancelKeepsEverything()
{
    auto editor = editorOn(filledPicture(50, 50, qRgb(255, 255, 255)));
    vqtest::ModalAnswerer answers;
    editor->show();
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(30, 10)});
    // One editor goes through all three answers in turn. Each is queued just before the close()
    // that uses it up.
    answers.push(QMessageBox::Cancel);
    QVERIFY(!editor->close());
    QCOMPARE(answers.last().title, QStringLiteral("Uložení souboru"));
    QCOMPARE(answers.last().text, QStringLiteral("Uložit změny?"));
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->isSaved());
    QCOMPARE(editor->composeImage().pixel(20, 10), qRgb(0, 0, 0));
    answers.push(QMessageBox::Discard);
    // Discard lets the window close without marking the picture as saved, but the stroke stays in
    // the editor object.
    QVERIFY(editor->close());
    QVERIFY(!editor->isSaved());
    answers.push(QMessageBox::Save);
    // Shown again, the editor still has its unsaved stroke, so closing asks once more and Save now
    // stores that stroke.
    editor->show();
    QVERIFY(editor->close());
    QVERIFY(editor->isSaved());
    QCOMPARE(editor->savedImage().pixel(20, 10), qRgb(0, 0, 0));
}

void TestEditImage::invalidPicture()
{
    vqtest::ModalAnswerer answers;
    auto editor = editorOn(QImage());
    editor->show();
    // The window may close itself only after show() has returned, so the test waits for it instead
    // of checking at once.
    VQ_WAIT_VERIFY(!editor->isVisible(), QStringLiteral("still shown"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Malování"));
    QCOMPARE(answers.last().text, QStringLiteral("Malování bylo spuštěno pro neplatný obrázek."));
    QVERIFY(!editor->isSaved());
    // Even without a valid picture savedImage() gives a real image, 1 x 1, and not a null one.
    QCOMPARE(editor->savedImage().size(), QSize(1, 1));
}

void TestEditImage::escapeAsksWhenChanged_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("saved");
    // Cancel is queued although no question is expected. If one did appear, it would keep the
    // window open and the row would fail.
    QTest::newRow("unchanged closes without a question") << false << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("Cancel keeps it open") << true << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("Discard closes unsaved") << true << int(QMessageBox::Discard) << false << false;
    QTest::newRow("Save closes saved") << true << int(QMessageBox::Save) << false << true;
}

void TestEditImage::escapeAsksWhenChanged()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(bool, saved);
    auto editor = editorOn(filledPicture(50, 50, qRgb(255, 255, 255)));
    vqtest::ModalAnswerer answers;
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    if (changed)
        vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(30, 10)});
    answers.push(QMessageBox::StandardButton(answer));
    // Escape has to take the same route as closing the window, including the question about
    // changes.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QCOMPARE(answers.shown().size(), changed ? 1 : 0);
    QCOMPARE(editor->isVisible(), open);
    QCOMPARE(editor->isSaved(), saved);
}

void TestEditImage::zoomKeys()
{
    auto editor = editorOn(filledPicture(50, 50, qRgb(255, 255, 255)));
    QTest::keyClick(editor.get(), Qt::Key_Plus);
    // The zoom starts at 1 and each key multiplies or divides it by zoomStep. One plus gives
    // zoomStep, and two minus after it give 1 / zoomStep.
    QCOMPARE(editor->zoom(), vq::EditImage::zoomStep);
    // The view's scale has to follow the stored zoom value.
    QCOMPARE(editor->canvasView()->transform().m11(), vq::EditImage::zoomStep);
    QTest::keyClick(editor.get(), Qt::Key_Minus);
    QTest::keyClick(editor.get(), Qt::Key_Minus);
    QCOMPARE(editor->zoom(), 1 / vq::EditImage::zoomStep);
}

void TestEditImage::gifDialogDefaults()
{
    vq::AnimGifCreateDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení Gifu"));
    QCOMPARE(dialog.size(), QSize(400, 174));
    auto *repeat = dialog.findChild<QComboBox *>(QStringLiteral("cbRepeat"));
    auto *count = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxRepeat"));
    auto *play = dialog.findChild<QComboBox *>(QStringLiteral("cbPlay"));
    auto *click = dialog.findChild<QComboBox *>(QStringLiteral("cbClick"));
    QVERIFY(repeat && count && play && click);
    QCOMPARE(repeat->currentText(), QStringLiteral("Bez opakování"));
    QCOMPARE(play->currentText(), QStringLiteral("Automaticky"));
    QCOMPARE(click->currentText(), QStringLiteral("Žádná akce"));
    QCOMPARE(count->value(), 0);
    // The count has no meaning without repetition, so it starts at 0 and locked.
    QVERIFY(!count->isEnabled());
    QCOMPARE(count->maximum(), 99);
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(50, 130, 341, 32));
    // The grid ends at x = 10 + 381 = 391, the same right edge as the button box at 50 + 341.
    QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("gridLayoutWidget"))->geometry(), QRect(10, 10, 381, 101));
}

void TestEditImage::gifRepeatModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("count");
    QTest::newRow("Zadat počet enables the count") << 2 << true << 7;
    // Endless repetition locks the field but leaves the number in it, whereas switching repetition
    // off sets it back to 0.
    QTest::newRow("Donekonečna keeps it") << 1 << false << 7;
    QTest::newRow("Bez opakování resets it") << 0 << false << 0;
}

void TestEditImage::gifRepeatModes()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QFETCH(int, count);
    vq::AnimGifCreateDialog dialog;
    auto *repeat = dialog.findChild<QComboBox *>(QStringLiteral("cbRepeat"));
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxRepeat"));
    // Each row first goes through mode 2, the one that unlocks the count, and enters 7, so there
    // is a value for the next mode to keep or reset.
    repeat->setCurrentIndex(2);
    QVERIFY(spin->isEnabled());
    spin->setValue(7);
    repeat->setCurrentIndex(mode);
    QCOMPARE(spin->isEnabled(), enabled);
    QCOMPARE(dialog.repeatMode(), mode);
    QCOMPARE(dialog.repeatCount(), count);
    dialog.findChild<QComboBox *>(QStringLiteral("cbPlay"))->setCurrentIndex(1);
    dialog.findChild<QComboBox *>(QStringLiteral("cbClick"))->setCurrentIndex(1);
    QCOMPARE(dialog.startMode(), 1);
    QCOMPARE(dialog.clickMode(), 1);
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestEditImage)

#include "tst_editimage.moc"
