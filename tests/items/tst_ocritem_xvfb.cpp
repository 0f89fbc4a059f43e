// Handwriting fields in the program's own window on a real X display: "42"
// written into a field is read by the page-script call and shown set in
// type over the faded writing; the submit button clicked by xdotool runs the
// field's script item, whose script takes a rectangle off the page; a pen
// width raised by 3 in the field's dialog keeps the writing where it was.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/GraphicsFileItem.h"
#include "items/OCRItem.h"
#include "items/OCRItemButton.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "script/ScriptOcr.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// These must agree with the rows inserted below: blue with #ff0000ff and frameGrey with #FF808080,
// where 0x80 is 128.
const QColor paper(255, 255, 255);
const QColor blue(0, 0, 255);
const QColor frameGrey(128, 128, 128);

// Compares each channel by itself with the limit included and ignores alpha: at the default of 12,
// a channel of 243 still passes for 255 and 242 does not.
bool nearColour(QRgb pixel, const QColor &expected, int tolerance = 12)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString colourText(QRgb pixel)
{
    return QColor(pixel).name();
}

// The box of the near-black pixels of the picture inside the area.
QRect blackBox(const QImage &picture, const QRect &area)
{
    // Starts as a null rectangle, which a union ignores, so the first hit sets the box. With no
    // black pixel the result stays null and its width is 0.
    QRect box;
    // Clipped to the picture so that no pixel outside it is read. An empty overlap makes the loops
    // run zero times.
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (nearColour(picture.pixel(x, y), QColor(0, 0, 0), 40))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The tests share one window and one page set up by initTestCase(), with no reset between them.
// The first two use the field readFieldId; the pen width test has widthFieldId to itself, so its
// black mark is the only writing there. The script test takes the rectangle off the page, so a
// later test can't count on it.
class TestOcrItemXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recognisedAndTypesetOnScreen();
    void submitButtonRunsScriptItem();
    void penWidthRaisedKeepsWriting();

private:
    // An "ocr" row of the shown page: its id.
    int insertField(const QRect &place, const QString &src);
    vq::OCRItem *shownField(int id) const;
    QImage screenShot();
    // The item's box on the screen.
    QRect globalBox(const QGraphicsItem *item) const;
    bool xdo(const QStringList &args);

    QTemporaryDir shots;
    // Filled by xdo() so that a failed check can print the reason.
    QString lastXdoError;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // The ids stay -1 until the rows have been inserted.
    int rectId = -1;
    int readFieldId = -1;
    int widthFieldId = -1;
};

void TestOcrItemXvfb::initTestCase()
{
    // Skipping here skips the whole class. It happens when a platform is forced through the
    // environment, even "xcb", or when the running platform is not X.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The program reads "../tessdata" beside its working folder.
    QString problem;
    // Here the data is staged relative to the working folder the test was started in, which stays
    // unchanged. It must be in place before the first recognition.
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    answerer.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("pismo"), QStringLiteral("Písmo")));
    const int page = vq::openTitle->activePageId();

    // A blue rectangle, a script item that takes it off the page, the field
    // that triggers the script and a second field for the dialog.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                           "brush_color, pen_color, pen_width, expose_layer, created_by) "
                                           "values(?, 'rect', 560, 60, 160, 100, 20, '#ff0000ff', '#ff0000ff', 1, "
                                           "0, 'ucitel');"),
                            {page})
            > 0);
    // Read at once, because the next insert would make another row the last one.
    rectId = vqtest::lastItemId();
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                           "created_by) values(?, 'script', 600, 220, 32, 32, 112, ?, 'ucitel');"),
                            {page, QStringLiteral("q.hide(%1);").arg(rectId)})
            > 0);
    // The inserts depend on each other: the script text contains the rectangle's id and the
    // field's src contains the script's id, so the rectangle comes first and the field last.
    const int scriptId = vqtest::lastItemId();
    readFieldId = insertField(QRect(40, 40, 320, 160), QString::number(scriptId));
    widthFieldId = insertField(QRect(40, 300, 320, 160), QString());
    QVERIFY(readFieldId > 0 && widthFieldId > 0);
    QVERIFY(vq::openTitle->commitChanges());

    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    QVERIFY(vqtest::waitUntil([this]() { return window->isActiveWindow(); }));
    // The rows went in through SQL, behind the back of the page on show, so the page is set up
    // again to include them.
    window->resetActivePage(false);
    // At 100 percent one page unit is one screen pixel. The pixel offsets in the pen width test
    // rest on this, which is why the wait below also checks for a scale of 1.0.
    trigger("actionZoom100");
    trigger("actionToolArrow");
    VQ_WAIT_VERIFY(shownField(readFieldId) && shownField(widthFieldId) && window->view()->transform().m11() == 1.0,
                   QStringLiteral("the fields are not on the page"));
    // The fields begin at x = 40 and the rectangle ends at 720, so x = 380 is the middle and all
    // three can be in view together.
    window->view()->centerOn(QPointF(380, 260));
    // Parks the pointer in the corner of the screen, so that it doesn't rest on a field and bring
    // up the submit button.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("5"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
}

void TestOcrItemXvfb::cleanupTestCase()
{
    // Also runs after a skip, when there may be no window.
    if (window)
        window->hide();
    answerer.reset();
}

int TestOcrItemXvfb::insertField(const QRect &place, const QString &src)
{
    // The values must follow the order of the question marks. The frame width of 2 is fixed here
    // and is what the pen width test starts from.
    const int rows = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, layer, brush_color, "
                       "pen_color, pen_width, created_by) values(?, 'ocr', ?, ?, ?, ?, ?, 112, '#FFFFFFFF', "
                       "'#FF808080', 2, 'ucitel');"),
        {vq::openTitle->activePageId(), place.x(), place.y(), place.width(), place.height(), src});
    // -1 tells the caller that no row was inserted; initTestCase() checks for it.
    return rows > 0 ? vqtest::lastItemId() : -1;
}

// Looks the field up by id on the page now shown. The result is null when there is no scene, when
// the item is missing or of another type, or when the field has no canvas to paint on, so it can
// serve as a condition to wait for.
vq::OCRItem *TestOcrItemXvfb::shownField(int id) const
{
    vq::FreeHandScene *scene = window->pageScene();
    auto *field = scene ? dynamic_cast<vq::OCRItem *>(scene->getFileItemById(id)) : nullptr;
    return field && field->canvasPainterObject() ? field : nullptr;
}

QImage TestOcrItemXvfb::screenShot()
{
    // Every shot goes to the same file name in the temporary folder.
    return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
}

// Goes from scene to viewport to screen coordinates. The result serves both as a position in the
// root window shot and as a target for xdotool.
QRect TestOcrItemXvfb::globalBox(const QGraphicsItem *item) const
{
    vq::VarnelView *view = window->view();
    const QRect box = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return QRect(view->viewport()->mapToGlobal(box.topLeft()), box.size());
}

bool TestOcrItemXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

void TestOcrItemXvfb::recognisedAndTypesetOnScreen()
{
    vq::OCRItem *field = shownField(readFieldId);
    QVERIFY(field);
    // "42" written large in black into the field's canvas, as a careful
    // hand would.
    QPainter *pen = field->canvasPainterObject();
    QFont font = pen->font();
    font.setPixelSize(80);
    // Keeps the strokes pure black, so that they fade to a single grey.
    font.setStyleStrategy(QFont::NoAntialias);
    pen->setFont(font);
    pen->setPen(Qt::black);
    // In canvas pixels: the canvas is 316 x 156, so the box, which ends at 240 and 130, fits
    // inside.
    pen->drawText(QRect(60, 20, 180, 110), Qt::AlignCenter, QStringLiteral("42"));
    // The painter changes the canvas only. The picture shown is made from it here, and update()
    // asks for the repaint.
    field->rebuildDisplayImage();
    field->update();

    vq::ScriptFunc script(readFieldId);
    QCOMPARE(script.getOCRText(readFieldId, QStringLiteral("eng"), QStringLiteral("0123456789"), true, false),
             QStringLiteral("42"));

    // On the screen: the faded writing and "42" in type over it, which reads
    // as "42" again.
    const QRect box = globalBox(field).adjusted(4, 4, -4, -4);
    int faded = 0;
    int typed = 0;
    QString read;
    // The window repaints some time after the call, so shots are taken until one fits. The
    // counters live outside the lambda so that the failure message can show the last values.
    const bool shown = vqtest::waitUntil([&]() {
        const QImage shot = screenShot().copy(box);
        faded = typed = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                // Takes greys from 207 to 227 in each channel; the grey for type below goes up to
                // 40, so no pixel counts as both.
                faded += nearColour(p, QColor(0xD9, 0xD9, 0xD9), 10) ? 1 : 0;
                typed += nearColour(p, QColor(0, 0, 0), 40) ? 1 : 0;
            }
        // Cleared each time, so that a failed recognition can't pass with the text of an earlier
        // shot.
        read.clear();
        vq::ocrText(&read, shot, "eng", "0123456789", false);
        read = read.trimmed();
        return faded > 20 && typed > 50 && read == QLatin1String("42");
    });
    QVERIFY2(shown, qPrintable(QStringLiteral("faded %1, typed %2, read \"%3\"").arg(faded).arg(typed).arg(read)));
}

void TestOcrItemXvfb::submitButtonRunsScriptItem()
{
    vq::OCRItem *field = shownField(readFieldId);
    QVERIFY(field);
    vq::FreeHandScene *scene = window->pageScene();
    vq::GraphicsFileItem *rectItem = scene->getFileItemById(rectId);
    QGraphicsItem *rect = rectItem ? rectItem->graphicsItem() : nullptr;
    QVERIFY(rect);
    // Worked out now, because the item will be gone once the script has run while its place is
    // still to be looked at.
    const QPoint rectCentre = globalBox(rect).center();
    QRgb seen = 0;
    // The rectangle must first be seen in blue, otherwise white in the same place later would
    // prove nothing.
    QVERIFY2(vqtest::waitUntil([&]() { return nearColour(seen = screenShot().pixel(rectCentre), blue); }),
             qPrintable(QStringLiteral("the rectangle shows %1").arg(colourText(seen))));
    // Emptied so that an image found after the click can only have been handed over since.
    vq::setLastOcrImage(QImage());

    // The pointer over the field shows the button in its top right corner.
    const QPoint inside = globalBox(field).center();
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(inside.x()),
                  QString::number(inside.y())}),
             qPrintable(lastXdoError));
    vq::OCRItemButton *button = field->submitButton();
    // The hover reaches the program through the X server, so the button appears with a delay.
    VQ_WAIT_VERIFY(button->isVisible(), QStringLiteral("the submit button is hidden"));
    const QPoint at = globalBox(button).center();
    QVERIFY2(globalBox(field).contains(at), "the button is not inside the field");
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y())}),
             qPrintable(lastXdoError));
    // The click lands wherever the pointer is, which is why the pointer is moved onto the button
    // first and --sync waits for that move.
    QVERIFY2(xdo({QStringLiteral("click"), QStringLiteral("1")}), qPrintable(lastXdoError));

    // The writing was handed over and the script item's script took the
    // rectangle off the page.
    VQ_WAIT_VERIFY(!vq::lastOcrImage.isNull(), QStringLiteral("no writing handed over"));
    // The shot shows the result on the screen; the check after it makes sure the item has left the
    // scene too and is not merely covered.
    QVERIFY2(vqtest::waitUntil([&]() { return nearColour(seen = screenShot().pixel(rectCentre), paper); }),
             qPrintable(QStringLiteral("the rectangle's place shows %1").arg(colourText(seen))));
    QVERIFY(!scene->getFileItemById(rectId));
    // Takes the pointer off the field again for the test that follows.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("5"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
}

void TestOcrItemXvfb::penWidthRaisedKeepsWriting()
{
    vq::OCRItem *field = shownField(widthFieldId);
    QVERIFY(field);
    QCOMPARE(field->screenBorder(), 2);
    // A black mark of writing in the field's canvas.
    field->canvasPainterObject()->fillRect(QRect(90, 50, 40, 24), Qt::black);
    // The mark went into the canvas alone, so the shown picture has to be rebuilt before it can
    // appear on the screen.
    field->rebuildDisplayImage();
    field->update();
    // Ten pixels wider than the field on each side. The frame's grey of 128 is far above the limit
    // of 40 for black, so blackBox() doesn't take it for writing.
    const QRect area = globalBox(field).adjusted(-10, -10, 10, 10);
    // Inside the frame before, on the frame after.
    const QPoint edge = globalBox(field).topLeft() + QPoint(3, globalBox(field).height() / 2);
    QRect before;
    QRgb edgeBefore = 0;
    QVERIFY2(vqtest::waitUntil([&]() {
                 const QImage shot = screenShot();
                 before = blackBox(shot, area);
                 edgeBefore = shot.pixel(edge);
                 // The mark is 40 pixels wide, so a width over 30 means it has been drawn and its
                 // box is worth keeping for the comparison.
                 return before.width() > 30 && nearColour(edgeBefore, paper);
             }),
             qPrintable(QStringLiteral("writing %1 x %2, edge %3")
                            .arg(before.width())
                            .arg(before.height())
                            .arg(colourText(edgeBefore))));

    // The dialog answered with the pen width raised by 3.
    int offered = -1;
    // Queued before editProp() opens the dialog. Any dialog of another type is rejected and leaves
    // offered at -1, which the check after editProp() catches.
    answerer->pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return int(QDialog::Rejected);
        offered = prop->penWidth();
        prop->setPenWidth(offered + 3);
        return int(QDialog::Accepted);
    });
    field->editProp();
    QCOMPARE(offered, 2);
    QCOMPARE(vq::VarnelFile::getItem(widthFieldId).penWidth, 5);
    // Fetched again by id, since the edit may have put another item object in place of the old
    // one.
    field = shownField(widthFieldId);
    QVERIFY(field);
    QCOMPARE(field->screenBorder(), 5);

    // The frame is wider; the writing is where it was.
    QRect after;
    QRgb edgeAfter = 0;
    // The mark was at canvas x = 90 behind a frame of 2 and must now be at 87 behind a frame of 5:
    // 92 from the field's edge both times. Frame and writing are judged from the same shot, so a
    // moment when just one of them is right doesn't pass.
    const bool kept = vqtest::waitUntil([&]() {
        const QImage shot = screenShot();
        after = blackBox(shot, area);
        edgeAfter = shot.pixel(edge);
        return nearColour(edgeAfter, frameGrey) && after == before;
    });
    QVERIFY2(kept, qPrintable(QStringLiteral("writing at %1, %2 %3 x %4 (was %5, %6 %7 x %8), edge %9")
                                  .arg(after.x())
                                  .arg(after.y())
                                  .arg(after.width())
                                  .arg(after.height())
                                  .arg(before.x())
                                  .arg(before.y())
                                  .arg(before.width())
                                  .arg(before.height())
                                  .arg(colourText(edgeAfter))));
}

QTEST_MAIN(TestOcrItemXvfb)
#include "tst_ocritem_xvfb.moc"
