// Handwriting fields: bounded canvases, stroke fading and the colour of the
// typed text, the rotated canvas, the frame width that keeps the writing in
// place, recognition through the page-script calls and the language check.
#include "OpenTitleFixture.h"
#include "TessdataStage.h"

#include "app/PrefStore.h"
#include "items/OCRItem.h"
#include "items/OCRItemButton.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptOcr.h"
#include "titledb/FileItem.h"
#include "mainwindow/OcrText.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSlider>
#include <QGraphicsView>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the row of a field at page position (20, 20), the spot sizes() later renders from. With
// the default frame width of 2, a 200 x 100 row leaves a canvas of 196 x 96, the size that
// rotatedSize() counts on.
vq::FileItem ocrRow(int id, int width, int height, int penWidth = 2)
{
    vq::FileItem row;
    row.id = id;
    row.pgId = 1;
    row.type = QStringLiteral("ocr");
    row.left = 20;
    row.top = 20;
    row.width = width;
    row.height = height;
    row.penWidth = penWidth;
    row.layer = 112;
    row.visible = true;
    // Opaque white paper: penWidthKeepsWriting() expects white in the strips added at the edges,
    // and recognisedAndTypeset() expects black strokes to fade to the grey that belongs to white.
    row.brushColor = QStringLiteral("#FFFFFFFF");
    row.penColor = QStringLiteral("#FF808080");
    return row;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() and cleanup()
// around every data row, so each row starts with a new title and an empty page. What outlives a
// row is process state: the working folder, the mapped libraries, vq::prefs and the last
// handed-over image.
class TestOcrItem : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Has to stay ahead of the other tests: languageNames() and recognisedAndTypeset() also run
    // recognition, and once they had, the check that the library is not yet mapped would fail.
    void recognitionLibraryLoadedOnFirstUse();
    void sizes_data();
    void sizes();
    void fading_data();
    void fading();
    void startSize_data();
    void startSize();
    void rotatedSize_data();
    void rotatedSize();
    void penWidthKeepsWriting_data();
    void penWidthKeepsWriting();
    void languageNames_data();
    void languageNames();
    void recognisedAndTypeset();
    void submitHandsOverTheWriting();
    void eraserPreviewLeavesWriting_data();
    void eraserPreviewLeavesWriting();

private:
    vq::OCRItem *addField(const vq::FileItem &row);

    // Holds the staged folders and, after initTestCase(), the working folder too, so it has to
    // live as long as the tests run.
    QTemporaryDir root;
};

// The program reads "../tessdata" beside its working folder: the packaged
// English data is laid out so.
void TestOcrItem::initTestCase()
{
    QVERIFY(root.isValid());
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("stage/bin"))));
    QString problem;
    // The data goes to stage/tessdata and the working folder becomes stage/bin, its sibling, so
    // "../tessdata" resolves to the staged copy.
    QVERIFY2(vqtest::stageTessdata(root.filePath(QStringLiteral("stage/tessdata")), {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("stage/bin"))));
}

void TestOcrItem::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Písmo"), 1024, 768));
    showPage(QSize(1024, 768));
}

void TestOcrItem::cleanup()
{
    closeTitle();
}

// Whether the process has the recognition library mapped.
static bool recognitionLibraryMapped()
{
    // Linux lists the files mapped into the process here. If the list can't be opened the answer
    // is false, which the first check of the test below would accept but its last check would not.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtesseract");
}

// The window with a title open has not loaded the large recognition
// library; the first recognition does, and reads the writing.
void TestOcrItem::recognitionLibraryLoadedOnFirstUse()
{
    QVERIFY(!recognitionLibraryMapped());
    QImage writing(200, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the paper must be filled before anything is drawn on
    // it.
    writing.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before
        // recognition reads it.
        QPainter painter(&writing);
        QFont font = painter.font();
        font.setPixelSize(60);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(writing.rect(), Qt::AlignCenter, QStringLiteral("42"));
    }
    QString text;
    QVERIFY(vq::ocrText(&text, writing, "eng", "0123456789", false));
    // White space around the digits is not part of this check, hence the trimming.
    QCOMPARE(text.trimmed(), QStringLiteral("42"));
    QVERIFY(recognitionLibraryMapped());
}

// The scene takes ownership of the field in addItem(). Callers get a borrowed pointer and must not
// delete it.
vq::OCRItem *TestOcrItem::addField(const vq::FileItem &row)
{
    auto *field = new vq::OCRItem(view, row);
    scene->addItem(field);
    return field;
}

// The expected canvas is the shown size less the frame on both sides: 200 x 100 with a frame of 2
// gives 200 - 4 = 196 by 100 - 4 = 96.
void TestOcrItem::sizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QSize>("canvas");   // invalid: no canvas
    // The field is counted at its shown size, not the one in the row: 9 - 2 * 1 = 7 each way.
    QTest::newRow("5 x 5 shown as 9 x 9") << 5 << 5 << 1 << QSize(7, 7);
    QTest::newRow("ordinary") << 200 << 100 << 2 << QSize(196, 96);
    // 40 - 2 * 20 = 0, so no pixel is left to write on.
    QTest::newRow("frame fills the field") << 40 << 40 << 20 << QSize();
    // At 4 bytes a pixel this canvas would need about 4 terabytes.
    QTest::newRow("1000000 square is not allocated") << 1000000 << 1000000 << 1 << QSize();
    // Only the width is extreme here: one line at 4 bytes a pixel would take about 8 GB, more than
    // a 32-bit int can count.
    QTest::newRow("2000000000 x 20") << 2000000000 << 20 << 1 << QSize();
}

void TestOcrItem::sizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, penWidth);
    QFETCH(QSize, canvas);
    vq::OCRItem *field = addField(ocrRow(1, width, height, penWidth));
    if (canvas.isValid()) {
        QCOMPARE(field->canvasImage().size(), canvas);
        QVERIFY(!field->displayImage().isNull());
    } else {
        QVERIFY(field->canvasImage().isNull());
        QVERIFY(field->displayImage().isNull());
    }
    // The event is sent straight to the item, so no real pointer is needed and the result can be
    // checked on the next line.
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    enter.setPos(QPointF(3, 3));
    scene->sendEvent(field, &enter);
    // The submit button shows only over a field that can take writing.
    QCOMPARE(field->submitButton()->isVisible(), canvas.isValid());
    // Renders the 5 x 5 units at the field's top left corner, enlarged 20 times. No pixel is
    // compared: the point is that painting gets through with a canvas and without one.
    QImage shot(100, 100, QImage::Format_RGB32);
    QPainter painter(&shot);
    scene->render(&painter, QRectF(0, 0, 100, 100), QRectF(20, 20, 5, 5));
}

// Faded strokes keep a quarter of their distance from the background: on white, 0 becomes 255 -
// 255 / 4 = 191 and 200 becomes 255 - 55 / 4 = 241. Black on white is paler, at 0xD9 = 217, which
// keeps about 15 percent.
void TestOcrItem::fading_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QList<QColor>>("strokes");   // drawn in equal amounts
    QTest::addColumn<QList<QColor>>("faded");
    QTest::addColumn<QColor>("typed");
    QTest::newRow("black on white") << QColor(Qt::white) << QList<QColor>{Qt::black}
                                    << QList<QColor>{QColor(0xD9, 0xD9, 0xD9)} << QColor(Qt::black);
    QTest::newRow("blue on white") << QColor(Qt::white) << QList<QColor>{QColor(0, 0, 200)}
                                   << QList<QColor>{QColor(191, 191, 241)} << QColor(0, 0, 200);
    QTest::newRow("black on yellow") << QColor(255, 255, 0) << QList<QColor>{Qt::black}
                                     << QList<QColor>{QColor(191, 191, 0)} << QColor(Qt::black);
    // Both colours cover ten pixels. Compared as numbers, 0xFF0000C8 (blue) is below 0xFFC80000
    // (red), so the type is blue.
    QTest::newRow("tie takes the lower value")
        << QColor(Qt::white) << QList<QColor>{QColor(200, 0, 0), QColor(0, 0, 200)}
        << QList<QColor>{QColor(241, 191, 191), QColor(191, 191, 241)} << QColor(0, 0, 200);
    // With no stroke to take a colour from, the type gets the inverse of the background: 255 - 10
    // = 245, 255 - 20 = 235, 255 - 30 = 225.
    QTest::newRow("nothing written") << QColor(10, 20, 30) << QList<QColor>{} << QList<QColor>{}
                                     << QColor(245, 235, 225);
}

void TestOcrItem::fading()
{
    QFETCH(QColor, background);
    QFETCH(QList<QColor>, strokes);
    QFETCH(QList<QColor>, faded);
    QFETCH(QColor, typed);
    QImage canvas(60, 20, QImage::Format_RGB32);
    canvas.fill(background);
    for (int i = 0; i < strokes.size(); ++i)
        for (int x = 0; x < 10; ++x)
            canvas.setPixelColor(5 + 20 * i + x, 10, strokes.at(i));
    // Changes the canvas in place and returns the colour for the typed text.
    const QRgb stroke = vq::OCRItem::fadeStrokes(canvas, background.rgba());
    QCOMPARE(QColor::fromRgba(stroke), typed);
    for (int i = 0; i < faded.size(); ++i)
        QCOMPARE(canvas.pixelColor(5 + 20 * i, 10), faded.at(i));
    // A pixel without a stroke must keep the background colour exactly.
    QCOMPARE(canvas.pixelColor(0, 0), background);
}

// A QRect made from two points includes both corners, so 10 to 13 is 4 pixels high. Heights under
// 7 are raised to 7, greater ones are used as they are.
void TestOcrItem::startSize_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("size");
    QTest::newRow("4 pixels high") << QRect(QPoint(3, 10), QPoint(6, 13)) << 7;
    QTest::newRow("6 pixels high") << QRect(QPoint(3, 10), QPoint(6, 15)) << 7;
    QTest::newRow("7 pixels high") << QRect(QPoint(3, 10), QPoint(6, 16)) << 7;
    QTest::newRow("40 pixels high") << QRect(QPoint(0, 0), QPoint(20, 39)) << 40;
}

void TestOcrItem::startSize()
{
    QFETCH(QRect, box);
    QFETCH(int, size);
    QCOMPARE(vq::OCRItem::typedTextStartSize(box), size);
}

// Expected is the box around the turned canvas, rounded up. For 30 degrees the width is 196 *
// 0.866 + 96 * 0.5 = 217.7, so 218, and the height 196 * 0.5 + 96 * 0.866 = 181.1, so 182. The
// direction of the turn makes no difference.
void TestOcrItem::rotatedSize_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QSize>("expected");
    // Canvas 196 x 96.
    QTest::newRow("0") << 0.0 << QSize(196, 96);
    // Quarter turns must come out exact: a tiny floating point remainder rounded up would give 97
    // or 197.
    QTest::newRow("90") << 90.0 << QSize(96, 196);
    QTest::newRow("180") << 180.0 << QSize(196, 96);
    QTest::newRow("30") << 30.0 << QSize(218, 182);
    QTest::newRow("-30") << -30.0 << QSize(218, 182);
    QTest::newRow("120") << 120.0 << QSize(182, 218);
}

void TestOcrItem::rotatedSize()
{
    QFETCH(double, rotation);
    QFETCH(QSize, expected);
    vq::OCRItem *field = addField(ocrRow(1, 200, 100));
    field->setRotation(rotation);
    QCOMPARE(field->rotatedCanvasSize(), expected);
    const QImage upright = field->renderRotated(field->rotatedCanvasSize());
    QCOMPARE(upright.size(), expected);
}

void TestOcrItem::penWidthKeepsWriting_data()
{
    QTest::addColumn<int>("newPenWidth");
    QTest::newRow("raised by 3") << 5;
    QTest::newRow("lowered by 2") << 0;
}

// With the frame going from 2 to 5 the canvas shrinks to 190 x 90, and the mark at (30, 40), which
// is 32 and 42 units inside the field, moves to canvas pixel (27, 37). With a frame of 0 the
// canvas is 200 x 100 and the mark is at (32, 42).
void TestOcrItem::penWidthKeepsWriting()
{
    QFETCH(int, newPenWidth);
    vq::OCRItem *field = addField(ocrRow(1, 200, 100, 2));
    const QPoint mark(30, 40);   // canvas pixel
    field->canvasImage().setPixel(mark, qRgb(0, 0, 0));
    // Same id, place and size as before, so the frame width is the one thing that changes.
    vq::FileItem edited = ocrRow(1, 200, 100, newPenWidth);
    field->applyProp(edited, false);
    const int delta = newPenWidth - 2;
    QCOMPARE(field->canvasImage().size(), QSize(200 - 2 * newPenWidth, 100 - 2 * newPenWidth));
    // The same page position: the canvas starts delta units further in.
    QCOMPARE(field->canvasImage().pixel(mark - QPoint(delta, delta)), qRgb(0, 0, 0));
    if (delta < 0) {
        // Background added at the left and top edges.
        for (int i = 0; i < -delta; ++i)
            QCOMPARE(field->canvasImage().pixel(i, i), qRgb(255, 255, 255));
    }
    QCOMPARE(field->screenBorder(), newPenWidth);
}

// Plain names may hold letters, "_" and the "+" that joins languages. Separators, dots, spaces and
// accented letters make a name not plain, which keeps a name from leading out of the data folder.
void TestOcrItem::languageNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("plain");
    QTest::newRow("eng") << "eng" << true;
    QTest::newRow("eng+ces") << "eng+ces" << true;
    QTest::newRow("chi_sim") << "chi_sim" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent path") << "../tessdata/eng" << false;
    QTest::newRow("absolute path") << "/usr/share/tesseract-ocr/5/tessdata/eng" << false;
    QTest::newRow("space") << "eng ces" << false;
    QTest::newRow("dot") << "eng.traineddata" << false;
    QTest::newRow("backslash") << "..\\eng" << false;
    QTest::newRow("accented") << "češ" << false;
}

void TestOcrItem::languageNames()
{
    QFETCH(QString, language);
    QFETCH(bool, plain);
    QCOMPARE(vq::isPlainOcrLanguage(language), plain);
    QImage page(60, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    // A marker value: a refused name must leave the caller's text as it was.
    QString text = QStringLiteral("unchanged");
    // Kept in a variable because the pointer from constData() is valid only while the byte array
    // lives.
    const QByteArray name = language.toLocal8Bit();
    const bool recognised = vq::ocrText(&text, page, name.constData(), "", false);
    // For plain names the result of recognition is left open, since only the English data is
    // staged.
    if (!plain) {
        QVERIFY(!recognised);
        QCOMPARE(text, QStringLiteral("unchanged"));
    }
}

void TestOcrItem::recognisedAndTypeset()
{
    // The id 31 is what the script call below uses to find this field, so the two must agree.
    vq::FileItem row = ocrRow(31, 240, 120, 2);
    vq::OCRItem *field = addField(row);
    QVERIFY(field->canvasPainterObject());
    // "42" written large in black, as a careful hand would.
    QPainter *pen = field->canvasPainterObject();
    QFont font = pen->font();
    font.setPixelSize(70);
    pen->setFont(font);
    pen->setPen(Qt::black);
    // Without smoothing the strokes are pure black, so they fade to one exact grey that can be
    // counted below.
    font.setStyleStrategy(QFont::NoAntialias);
    pen->setFont(font);
    // The canvas is 236 x 116, so this box lies wholly inside it.
    pen->drawText(QRect(40, 10, 160, 100), Qt::AlignCenter, QStringLiteral("42"));
    vq::ScriptFunc script(31);
    const QString text = script.getOCRText(31, QStringLiteral("eng"), QStringLiteral("0123456789"), true, false);
    // Compared untrimmed, unlike the direct ocrText() call above: a page script gets the text
    // without white space around it.
    QCOMPARE(text, QStringLiteral("42"));
    // Faded writing and black type over it: both are in the canvas now.
    const QImage canvas = field->canvasImage();
    int faded = 0;
    int typed = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb p = canvas.pixel(x, y);
            // Each comparison adds 1 for a match. The colours are exact, alpha included.
            faded += p == 0xFFD9D9D9u;
            typed += p == 0xFF000000u;
        }
    // The type covers most of the writing it was read from.
    QVERIFY2(faded > 0 && typed > 50, qPrintable(QStringLiteral("%1 %2").arg(faded).arg(typed)));
    // Another id, or a path for a language, gives nothing.
    QCOMPARE(script.getOCRText(32, QStringLiteral("eng"), QString(), false, false), QString());
    QCOMPARE(script.getOCRText(31, QStringLiteral("../tessdata/eng"), QString(), false, false), QString());
}

void TestOcrItem::submitHandsOverTheWriting()
{
    // The canvas is 116 x 56, so after the turn by 90 degrees the handed-over picture must be 56 x
    // 116.
    vq::OCRItem *field = addField(ocrRow(1, 120, 60, 2));
    field->canvasImage().setPixel(5, 5, qRgb(0, 0, 0));
    field->setRotation(90);
    // A new image, even a null one, starts the count of recognitions again. The first question
    // counts 1, and the same question repeated is answered without a second run, even though the
    // answer was empty.
    vq::setLastOcrImage(QImage());
    QCOMPARE(vq::lastOcrText(QStringLiteral("eng"), QString()), QString());
    QCOMPARE(vq::lastOcrRecognitions(), 1);
    QCOMPARE(vq::lastOcrText(QStringLiteral("eng"), QString()), QString());
    QCOMPARE(vq::lastOcrRecognitions(), 1);
    field->submit();
    // The upright writing as the reader sees it; the cache is emptied.
    QCOMPARE(vq::lastOcrImage.size(), QSize(56, 116));
    QCOMPARE(vq::lastOcrImage, field->renderRotated(field->rotatedCanvasSize()));
    QCOMPARE(vq::lastOcrRecognitions(), 0);
}

void TestOcrItem::eraserPreviewLeavesWriting_data()
{
    // Where the previewed square's left edge falls inside a pixel.
    QTest::addColumn<double>("fraction");
    QTest::newRow("on a pixel edge") << 0.0;
    QTest::newRow("a quarter in") << 0.25;
    QTest::newRow("past the middle") << 0.7;
}

// Hovering with the eraser shows where it would erase and takes nothing of
// the writing away, also after strokes drawn smoothly with the pen.
void TestOcrItem::eraserPreviewLeavesWriting()
{
    QFETCH(double, fraction);
    vq::MainWindow *window = vq::MainWindow::instance();
    QVERIFY(window->graphicsToolBarObj && window->colPalToolBarObj);
    vq::OCRItem *field = addField(ocrRow(41, 300, 120, 2));
    QVERIFY(!field->displayImage().isNull());
    window->graphicsToolBarObj->selectTool(3);
    window->colPalToolBarObj->penWidthSlider()->setValue(30);
    // Sends one mouse event in item coordinates. As in real Qt events, a move names no causing
    // button but has the left one held, and a release names the left button with none held any
    // more.
    auto mouse = [this, field](QEvent::Type type, const QPointF &pos) {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(pos);
        event.setScenePos(field->mapToScene(pos));
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        scene->sendEvent(field, &event);
    };
    // One stroke along y = 60, the height at which the eraser hovers later, so the preview lies
    // over ink.
    mouse(QEvent::GraphicsSceneMousePress, QPointF(20, 60));
    mouse(QEvent::GraphicsSceneMouseMove, QPointF(250, 60));
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(250, 60));
    // A deep copy, so it stays as it is whatever the hover does to the field's own image.
    const QImage written = field->displayImage().copy();
    QVERIFY(written != QImage(written.size(), written.format()));

    const double eraserBefore = vq::prefs.eraserWidthMul;
    // The preference is global to the process. The guard puts it back also when a failed check
    // leaves the function early.
    const auto restoreEraser = qScopeGuard([eraserBefore] { vq::prefs.eraserWidthMul = eraserBefore; });
    vq::prefs.eraserWidthMul = 1.0;
    window->graphicsToolBarObj->selectTool(9);
    QCOMPARE(window->graphicsToolBarObj->tool(), 9);
    const double s = view->transform().m11();
    const double e = window->eraserSceneWidth() * s;
    const int border = qRound(2 * s);
    const double left = 100 + fraction;
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
    // The pointer is the middle of the square. Adding half the eraser and the frame puts the
    // square's left edge at 100 + fraction of the display image, for example at 100.25.
    hover.setPos(QPointF(left + e / 2 + border, 60));
    scene->sendEvent(field, &hover);
    QImage shot(field->boundingRect().size().toSize(), QImage::Format_RGB32);
    QPainter painter(&shot);
    // Painted directly with a null option and widget, so OCRItem::paint() has to manage without
    // either.
    field->paint(&painter, nullptr, nullptr);
    painter.end();
    // The preview is on the screen: the square under the pointer is paper.
    const QPoint inside(int(left + e / 2) + border, 60);
    QCOMPARE(QColor(shot.pixel(inside)), QColor(Qt::white));
    int changed = 0;
    // Looks at the whole image, since a square starting inside a pixel could spoil the pixels
    // along its edge.
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            changed += field->displayImage().pixel(x, y) != written.pixel(x, y);
    QCOMPARE(changed, 0);
}

// The moc file is included after this because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestOcrItem)
#include "tst_ocritem.moc"
