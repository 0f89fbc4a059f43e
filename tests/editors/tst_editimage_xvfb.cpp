// The picture editor under a real display: strokes, the picker and the
// save button driven with xdotool, the result read from savedImage.

#include "editors/EditImage.h"
#include "EditImageStrokes.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Input reaches the editor through the X server, not by a direct call, so each drawn, picked or
// saved result is waited for with VQ_WAIT_VERIFY before exact pixels are compared. The two
// opening-size tests send no input and check only the layout and what is on screen.
class TestEditImageXvfb : public QObject
{
    Q_OBJECT

private slots:
    void strokeAcrossTilesThenSave();
    void pickerThenPen();
    void smallPictureOpensAtFullSize();
    void largePictureShownWhole();
};

namespace {

// Hands ownership to the caller. The window has been asked to show but may not be on screen yet,
// so the caller has to wait for exposure before mapping canvas points to screen positions.
std::unique_ptr<vq::EditImage> shownEditor(const QImage &picture, bool autoSave)
{
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, autoSave));
    editor->show();
    // Wide enough for every tool button: the dialog opens at the size of
    // the picture, at least 770 wide.
    editor->resize(1400, 400);
    return editor;
}

// xdotool moves the real pointer, so the widget's centre is turned into global screen coordinates
// first. The widget must already be laid out and visible, or the click lands somewhere else. On
// failure the callers print what is in problem.
bool clickWidget(QWidget *widget, QString *problem)
{
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                           QStringLiteral("click"), QStringLiteral("1")},
                          problem);
}

} // namespace

void TestEditImageXvfb::strokeAcrossTilesThenSave()
{
    // The stroke at row 40 runs from x = 240 to x = 275, and the pixels read back at 250, 256 and
    // 270 lie before, at and after x = 256.
    QImage picture(520, 120, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    // Created before the editor and so destroyed after it, which keeps it in place for any dialog
    // raised up to the editor's end.
    vqtest::ModalAnswerer answers;
    auto editor = shownEditor(picture, false);
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QString problem;
    QVERIFY2(vqtest::xdoDragOnCanvas(editor.get(), {QPointF(240, 40), QPointF(255, 40), QPointF(275, 40)}, &problem),
             qPrintable(problem));
    // x = 262 lies on the last segment, 255 to 275, so this waits until the end of the drag has
    // begun to arrive. The message prints the pixel in hex.
    VQ_WAIT_VERIFY(editor->composeImage().pixel(262, 40) == qRgb(0, 0, 0),
                   QStringLiteral("pixel %1").arg(editor->composeImage().pixel(262, 40), 8, 16));
    // With auto-save off, a stroke alone must not count as saved.
    QVERIFY(!editor->isSaved());
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("butSave"));
    QVERIFY(save);
    // Until the layout has given the button a width, its centre is not a place that can be
    // clicked.
    VQ_WAIT_VERIFY(save->isVisible() && save->width() > 0,
                   QStringLiteral("button at %1, %2").arg(save->pos().x()).arg(save->width()));
    QVERIFY2(clickWidget(save, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(editor->isSaved(), QStringLiteral("not saved"));
    const QImage saved = editor->savedImage();
    QCOMPARE(saved.pixel(250, 40), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(256, 40), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(270, 40), qRgb(0, 0, 0));
    // Sixty rows below the stroke, this pixel shows that saving left the untouched area white.
    QCOMPARE(saved.pixel(100, 100), qRgb(255, 255, 255));
    QVERIFY(editor->close());
    QVERIFY(answers.shown().isEmpty());
}

void TestEditImageXvfb::pickerThenPen()
{
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    // Columns 150 to 199 are blue and the rest is white. The pick happens at x = 170 and the pen
    // runs from 20 to 60, so blue at x = 40 can only have come from the pen.
    for (int y = 0; y < 100; ++y)
        for (int x = 150; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 128, 255));
    vqtest::ModalAnswerer answers;
    auto editor = shownEditor(picture, true);
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QVERIFY(!editor->findChild<QPushButton *>(QStringLiteral("butSave")));
    editor->slot_butGetCol_clicked();
    QString problem;
    QVERIFY2(vqtest::xdoDragOnCanvas(editor.get(), {QPointF(170, 50)}, &problem), qPrintable(problem));
    // Picking a colour switches the tool back to 'P' by itself, which is why the next drag draws
    // without choosing a tool first.
    VQ_WAIT_VERIFY(editor->tool() == 'P', QStringLiteral("tool %1").arg(QChar(editor->tool())));
    QCOMPARE(editor->penColor(), QColor(0, 128, 255));
    QVERIFY2(vqtest::xdoDragOnCanvas(editor.get(), {QPointF(20, 50), QPointF(60, 50)}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(editor->composeImage().pixel(40, 50) == qRgb(0, 128, 255),
                   QStringLiteral("pixel %1").arg(editor->composeImage().pixel(40, 50), 8, 16));
    // Auto-save: closing keeps the change without a question.
    QVERIFY(editor->close());
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(editor->isSaved());
    QCOMPARE(editor->savedImage().pixel(40, 50), qRgb(0, 128, 255));
}

void TestEditImageXvfb::smallPictureOpensAtFullSize()
{
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    // Built here and not through shownEditor(), whose resize to 1400 x 400 would hide the size the
    // dialog chooses for itself.
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, false));
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QGraphicsView *view = editor->canvasView();
    // Reads the widgets each time it is called, so a failure message shows the layout at that
    // moment and not the one at the start.
    auto state = [&]() {
        return QStringLiteral("dialog %1 x %2, viewport %3 x %4, bars %5 %6, zoom %7")
            .arg(editor->width()).arg(editor->height()).arg(view->viewport()->width())
            .arg(view->viewport()->height()).arg(view->horizontalScrollBar()->isVisible())
            .arg(view->verticalScrollBar()->isVisible()).arg(editor->zoom());
    };
    VQ_WAIT_VERIFY(view->viewport()->width() >= 100 && view->viewport()->height() >= 100
                       && !view->horizontalScrollBar()->isVisible() && !view->verticalScrollBar()->isVisible(),
                   state());
    QCOMPARE(editor->zoom(), 1.0);
    QVERIFY2(editor->width() >= 770 && editor->height() >= 90, qPrintable(state()));
    QVERIFY(editor->close());
}

// A picture larger than the screen: the dialog takes the screen's width or
// height and a zoom below 1, and the screen shows all four corners.
void TestEditImageXvfb::largePictureShownWhole()
{
    QImage picture(4000, 3000, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    const QList<QPair<QRect, QRgb>> corners{{QRect(0, 0, 80, 80), qRgb(255, 0, 0)},
                                            {QRect(3920, 0, 80, 80), qRgb(0, 160, 0)},
                                            {QRect(0, 2920, 80, 80), qRgb(0, 0, 255)},
                                            {QRect(3920, 2920, 80, 80), qRgb(255, 0, 255)}};
    // QRect's bottom() and right() are the last row and column inside, so the loops need <=. The
    // rectangle at 3920 with width 80 fills columns 3920 to 3999, the picture's last.
    for (const auto &corner : corners) {
        for (int y = corner.first.top(); y <= corner.first.bottom(); ++y)
            for (int x = corner.first.left(); x <= corner.first.right(); ++x)
                picture.setPixel(x, y, corner.second);
    }
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, false));
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QGraphicsView *view = editor->canvasView();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Grabs one pixel from the screen itself, so it tests what is painted and not what the scene
    // holds. Alpha is masked off because only the colour counts. A failed grab gives 1, which
    // equals none of the four corner colours.
    auto shotColour = [&](const QPointF &scenePoint) {
        const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
        return shot.isNull() ? QRgb(1) : shot.pixel(0, 0) & 0xffffff;
    };
    // Only the centres of the patches are sampled: (40, 40) for the first one. Shrinking can blend
    // colours at a patch's edge, but not in its middle.
    auto allCorners = [&]() {
        for (const auto &corner : corners) {
            if (shotColour(QRectF(corner.first).center()) != (corner.second & 0xffffff))
                return false;
        }
        return true;
    };
    auto state = [&]() {
        return QStringLiteral("dialog %1 x %2 at %3, %4, zoom %5, bars %6 %7, far corner %8")
            .arg(editor->width()).arg(editor->height()).arg(editor->x()).arg(editor->y()).arg(editor->zoom())
            .arg(view->horizontalScrollBar()->isVisible()).arg(view->verticalScrollBar()->isVisible())
            .arg(shotColour(QPointF(3960, 2960)), 6, 16);
    };
    VQ_WAIT_VERIFY(editor->zoom() < 1 && !view->horizontalScrollBar()->isVisible()
                       && !view->verticalScrollBar()->isVisible() && allCorners(),
                   state());
    // The picture keeps its proportions, so only one of the two sides has to fill the screen.
    QVERIFY2(editor->width() == screen.width() || editor->height() == screen.height(), qPrintable(state()));
    // frameGeometry() includes the title bar and borders, so these must fit on the available
    // screen area too.
    QVERIFY(screen.contains(editor->frameGeometry()));
    QVERIFY(editor->close());
}

QTEST_MAIN(TestEditImageXvfb)

#include "tst_editimage_xvfb.moc"
