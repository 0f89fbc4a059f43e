// The eraser and the page previews in the real main window on an X display,
// driven as a teacher drives them: the pointer and keys come from xdotool as
// X events, the screen is read back as a screenshot and the saved preview
// rows with the sqlite3 tool. Every modal box goes through the answerer,
// which tells what was asked.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// Compares channel by channel and ignores alpha. With the default tolerance of 40, pure red
// accepts everything from (255, 0, 0) to (215, 40, 40), which leaves room for smoothed edges but
// keeps red, blue and white apart.
bool near(QRgb pixel, const QColor &expected, int tolerance = 40)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString rgbText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

// Both tests work in the one window that initTestCase opens, so the tool, colours, pen width and
// preferences left by one are what the next one finds. That is why each test picks its own tool
// and colours first and ends on the arrow.
class TestEraserPreview : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eraserStrokeOverInkAsksNothing();
    void savedPreviewShowsTheEdits();

private:
    bool xdo(const QStringList &args);
    QPoint globalOf(const QPointF &scenePos) const;
    // Presses at from, moves there in 20 steps with the button held, releases.
    bool stroke(const QPointF &from, const QPointF &to);
    bool key(const QString &keys);
    // Screenshots until every point shows its colour; the failure text, or
    // empty when they all did.
    QString waitForColours(const QList<QPair<QPointF, QColor>> &expected);
    void showPageUnscaled();

    // Holds a single screen.png that every round of waitForColours names again.
    QTemporaryDir shots;
    QString lastXdoError;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    const QColor paper = QColor(255, 255, 255);
    const QColor red = QColor(255, 0, 0);
    const QColor blue = QColor(0, 0, 255);
};

void TestEraserPreview::initTestCase()
{
    // A skip here skips all the tests. It comes before anything is opened, so cleanupTestCase then
    // runs with no window and no answerer.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // The answerer exists before the title is opened, so a box raised during opening is already
    // covered.
    answerer.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("guma"), QStringLiteral("Guma")));
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    // Activation on X is only a request to the window manager, so the test waits until the window
    // really has the focus.
    QVERIFY(vqtest::waitUntil([this]() { return window->isActiveWindow(); }));
    showPageUnscaled();
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("5"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
}

void TestEraserPreview::cleanupTestCase()
{
    // The window is missing when initTestCase skipped or failed early.
    if (window) {
        window->graphicsToolBarObj->selectTool(0);
        window->hide();
    }
    // Goes last, so it is still there while the tool changes and the window hides.
    answerer.reset();
}

void TestEraserPreview::showPageUnscaled()
{
    vq::VarnelView *view = window->view();
    // Without scaling one scene unit is one screen pixel, so the distances in the tests are also
    // distances on the screen. The point (400, 300) is the middle of the 800 x 600 page.
    view->setTransform(QTransform());
    view->centerOn(QPointF(400, 300));
}

bool TestEraserPreview::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

QPoint TestEraserPreview::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    // The view maps scene points to its viewport, not to its own frame, so the way to the screen
    // must start from the viewport. The position is worked out anew on each call and therefore
    // follows a scrolled view or a moved window.
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

bool TestEraserPreview::stroke(const QPointF &from, const QPointF &to)
{
    const QPoint start = globalOf(from);
    // The synchronous move makes sure the pointer has arrived before the button goes down;
    // otherwise the stroke could begin somewhere else. A failed move stops the chain before the
    // press.
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
              QString::number(start.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    // From (100, 100) to (400, 300) each step is 15 right and 10 down, and step 20 lands exactly
    // on the end point. The divisor is a double because i / 20 in whole numbers would stay 0 until
    // the last step.
    for (int i = 1; i <= 20; ++i) {
        const QPoint at = globalOf(from + (to - from) * (i / 20.0));
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
            return false;
    }
    return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool TestEraserPreview::key(const QString &keys)
{
    // The key press goes to whichever window has the focus, so the main window is brought forward
    // first.
    window->activateWindow();
    vqtest::waitUntil([this]() { return window->isActiveWindow(); });
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QString TestEraserPreview::waitForColours(const QList<QPair<QPointF, QColor>> &expected)
{
    QString seen;
    // Painting lags behind the X events, so each round takes a fresh screenshot. The list of
    // misses is emptied each time, and a failure therefore tells only what the last round saw.
    const bool all = vqtest::waitUntil([&]() {
        const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        seen.clear();
        bool ok = !shot.isNull();
        for (const auto &point : expected) {
            const QPoint at = globalOf(point.first);
            // The screenshot covers the whole screen, so global positions index it directly. A
            // point outside it reads as (1, 2, 3), which is far from the white, red and blue
            // expected here and so counts as a miss.
            const QRgb pixel = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
            if (!near(pixel, point.second)) {
                ok = false;
                seen += QStringLiteral("at (%1, %2) %3 instead of %4; ")
                            .arg(point.first.x())
                            .arg(point.first.y())
                            .arg(rgbText(pixel), rgbText(point.second.rgb()));
            }
        }
        return ok;
    });
    return all ? QString() : seen;
}

// A rectangle of the teacher's own, red ink across it; the eraser in mode
// "all" pressed on the rectangle beside the ink and dragged across the ink
// rubs the ink out and asks nothing: no box, the rectangle stays.
void TestEraserPreview::eraserStrokeOverInkAsksNothing()
{
    window->graphicsToolBarObj->selectTool(1);
    window->colPalToolBarObj->setPenColor(Qt::black);
    window->colPalToolBarObj->setBrushColor(blue);
    QVERIFY2(stroke(QPointF(100, 100), QPointF(400, 300)), qPrintable(lastXdoError));
    trigger("actionToolFreeHand");
    // Red is chosen only after the rectangle is finished. The check at (250, 150) shows that the
    // rectangle kept its blue.
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    QVERIFY2(stroke(QPointF(60, 200), QPointF(440, 200)), qPrintable(lastXdoError));
    // The ink has to be seen before the eraser runs, or blue at (250, 200) afterwards would prove
    // nothing. The point (50, 150) lies left of the rectangle and must still be bare paper.
    QString failure = waitForColours({qMakePair(QPointF(250, 200), red), qMakePair(QPointF(250, 150), blue),
                                      qMakePair(QPointF(50, 150), paper)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("before erasing: ") + failure));

    vq::prefs.eraserMode = true;
    vq::prefs.eraserWidthMul = 3;
    // The flag can only be flipped here, so it is flipped just when it is off. With it on, a
    // missing box cannot be put down to a preference that silences questions.
    if (!vq::prefs.flag(vq::PrefFlag::confirmDelete))
        vq::prefs.flags.toggle(vq::PrefFlag::confirmDelete);
    // Forgets earlier boxes, so only those raised by the erasing are counted.
    answerer->clear();
    trigger("actionToolEraser");
    // Starts inside the rectangle 70 above the ink, crosses it at y 200 and ends 30 above the
    // lower edge, so the whole stroke stays on the rectangle.
    QVERIFY2(stroke(QPointF(250, 130), QPointF(250, 270)), qPrintable(lastXdoError));
    // Blue at the crossing proves two things at once: the ink is gone and the rectangle is still
    // there. Red 100 pixels to either side shows that the ink was cut and not removed whole.
    failure = waitForColours({qMakePair(QPointF(250, 200), blue), qMakePair(QPointF(150, 200), red),
                              qMakePair(QPointF(350, 200), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("after erasing: ") + failure));
    QStringList asked;
    for (const vqtest::ModalAnswerer::Shown &box : answerer->shown())
        asked << box.title + QStringLiteral(": ") + box.text;
    QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("asked: ") + asked.join(QStringLiteral(" | "))));
    trigger("actionToolArrow");
}

// A new page, drawn on with the mouse and saved with Ctrl+S: the preview row
// of the page in the title file is no longer the bare page.
void TestEraserPreview::savedPreviewShowsTheEdits()
{
    trigger("actionInsPage");
    const int pageId = vq::openTitle->activePageId();
    QVERIFY(pageId > 1);
    // The scene must already show the new page, or the bare picture below would be taken from the
    // old one.
    QVERIFY(vqtest::waitUntil([&]() { return window->varnelScene()->pageId() == pageId; }));
    showPageUnscaled();
    // Rendered before anything is drawn, at the size expected of the stored preview. Both pictures
    // are brought to RGB32 because images of different formats do not compare equal.
    const QImage bare = window->varnelScene()
                            ->renderToPixmap()
                            .scaled(212, 159, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);

    window->graphicsToolBarObj->selectTool(4);
    window->colPalToolBarObj->setPenColor(Qt::black);
    window->colPalToolBarObj->setBrushColor(blue);
    QVERIFY2(stroke(QPointF(450, 80), QPointF(750, 280)), qPrintable(lastXdoError));
    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(12);
    QVERIFY2(stroke(QPointF(80, 400), QPointF(380, 550)), qPrintable(lastXdoError));
    // The sampled points are the middles of the two strokes. Waiting for them makes sure both
    // drawings have been handled before the save is asked for.
    QString failure = waitForColours({qMakePair(QPointF(600, 180), blue), qMakePair(QPointF(230, 475), red)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    trigger("actionToolArrow");
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastXdoError));

    QImage stored;
    QString seen = QStringLiteral("no row");
    // The save happens in this process some time after xdotool returns, so the row is polled. It
    // may be absent at first or still hold an earlier picture.
    const bool shown = vqtest::waitUntil([&]() {
        const vqtest::CliResult row = vqtest::sqliteCli(
            titlePath, QStringLiteral("select pixmap from page_previews where page_id = %1;").arg(pageId));
        const QByteArray text = row.out.trimmed().toLatin1();
        if (!row.ok || text.isEmpty())
            return false;
        stored = QImage::fromData(vq::VarnelFile::previewBytes(text)).convertToFormat(QImage::Format_RGB32);
        if (stored.isNull()) {
            seen = QStringLiteral("a row that is no picture");
            return false;
        }
        // Page positions are scaled to the preview: (600, 180) becomes (159, 47) and (230, 475)
        // becomes (60, 125). The multiplication comes first, since 212 / 800 in whole numbers is
        // 0.
        const QRgb ellipse = stored.pixel(600 * 212 / 800, 180 * 159 / 600);
        const QRgb ink = stored.pixel(230 * 212 / 800, 475 * 159 / 600);
        seen = QStringLiteral("%1 x %2, %3 on the ellipse, %4 on the ink, %5 the bare page")
                   .arg(stored.width())
                   .arg(stored.height())
                   .arg(rgbText(ellipse), rgbText(ink), stored == bare ? QStringLiteral("equal to") : QStringLiteral("unlike"));
        // Shrinking blends the edges with the paper, so the tolerances are wider than on the
        // screen, and widest for the thin ink line.
        return stored.size() == bare.size() && stored != bare && near(ellipse, blue, 60) && near(ink, red, 90);
    });
    QVERIFY2(shown, qPrintable(vqtest::waitFailure("the saved preview of the edited page", seen)));
}

QTEST_MAIN(TestEraserPreview)
#include "tst_eraserpreview_xvfb.moc"
