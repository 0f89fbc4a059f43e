// The picture window "Detail oblasti": the picture fills its view until the
// user zooms, the zoom steps and the hand, text regions laid over the
// picture by the given transform, drawing on the picture with the main
// window's tools and the screen area the window keeps to.

#include "items/SvgTextItem.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetailScene.h"
#include "player/ShowPixmapDetail.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGraphicsView>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

namespace {

// An upper bound for the waits, not a delay: each wait ends as soon as its condition holds, so
// only a failing test takes the whole minute.
const int generousMs = 60000;
// inkedAround() compares pixels with this exact colour, so a pen used in a test must have a
// different one.
const QColor pictureColour(30, 120, 200);

// A plain picture of one colour, so that any other colour found on it later comes from something
// drawn over it.
QPixmap filled(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(pictureColour);
    return picture;
}

// Delivers one left-button event straight to the viewport, handled before the call returns. A move
// names no button as its cause, as Qt expects, while held gives the buttons that are down after
// the event: the left one for press and move, none for the release.
void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A left-button drag through the points, in viewport coordinates.
void dragThrough(QWidget *viewport, const QList<QPoint> &points)
{
    // The list must hold at least one point, since first() and last() need an element.
    sendMouse(viewport, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i)
        sendMouse(viewport, QEvent::MouseMove, points.at(i), Qt::LeftButton);
    // The last move has already reached this point, so the release adds no further distance to the
    // drag.
    sendMouse(viewport, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

// Whether anything but the picture shows in a 9 x 9 square around the point.
bool inkedAround(QWidget *viewport, const QPoint &at)
{
    // The grab is a fresh rendering of the viewport. The square has to lie inside the picture: the
    // view's background beside it would count as ink too. Points outside the grab are skipped.
    const QImage shot = viewport->grab().toImage();
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (shot.rect().contains(p) && QColor(shot.pixel(p)) != pictureColour)
                return true;
        }
    return false;
}

// A shape on the picture that counts the presses it gets.
class PressProbe : public QGraphicsRectItem
{
public:
    // Sized to the given rectangle in item coordinates; with no parent it belongs to the caller
    // until a scene takes it.
    explicit PressProbe(const QRectF &rect) : QGraphicsRectItem(rect) {}
    int presses = 0;

protected:
    // Goes up only when the press gets through the view and the scene to the item. Accepting it
    // keeps the event from passing on to items below.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

} // namespace

// Each test makes its own detail window, but the main window, its tool bars and vq::prefs are
// shared by all tests. A test that depends on the chosen tool therefore selects it first, and one
// that changes a preference puts it back.
class TestPixmapDetail : public QObject
{
    Q_OBJECT

private slots:
    // Asks for the main window before the first test, because later tests use its tool bars and
    // its screen.
    void initTestCase() { vq::MainWindow::instance(); }

    void pictureFillsTheView_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        // The smaller of the two ratios decides. Reckoned with the window size, 400/1000 = 0.4 is
        // below 340/500 = 0.68, so the width decides; in the next row 340/900 = 0.38 is below
        // 600/300 = 2, so the height does.
        QTest::newRow("wide picture, the width decides") << QSize(1000, 500) << QSize(400, 340);
        QTest::newRow("tall picture, the height decides") << QSize(300, 900) << QSize(600, 340);
    }

    void pictureFillsTheView()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        vq::ShowPixmapDetail detail(filled(picture.width(), picture.height()), QList<vq::SvgTextRegion>(),
                                    QTransform());
        QCOMPARE(detail.windowTitle(), QStringLiteral("Detail oblasti"));
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        detail.resize(window);
        // The window system may apply the new size later, so the test waits for it and then lets
        // pending events run before it reads the view's geometry.
        QTRY_COMPARE_WITH_TIMEOUT(detail.size(), window, generousMs);
        QCoreApplication::processEvents();
        const QRect contents = detail.view()->contentsRect();
        // Worked out from the view's contents, not from the window size, as the window also holds
        // its buttons.
        const double expected =
            qMin(double(contents.width()) / picture.width(), double(contents.height()) / picture.height());
        QVERIFY2(std::fabs(detail.view()->transform().m11() - expected) < 1e-9,
                 qPrintable(QStringLiteral("%1 for %2").arg(detail.view()->transform().m11()).arg(expected)));
        QCOMPARE(detail.fittedScale(), detail.view()->transform().m11());
        // No margin: the picture touches the view on its deciding sides.
        const QRect shown = detail.view()->mapFromScene(QRectF(QPointF(0, 0), QSizeF(picture))).boundingRect();
        // mapFromScene() rounds to whole pixels, hence the tolerance of one. One touching side is
        // enough, because the other may leave room when the proportions differ.
        QVERIFY2(std::abs(shown.width() - contents.width()) <= 1 || std::abs(shown.height() - contents.height()) <= 1,
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(shown.width()).arg(shown.height()).arg(contents.width()).arg(contents.height())));
        // A fitted picture has nothing to scroll, so there is nothing for the hand to move.
        QVERIFY(!detail.butHand->isEnabled());
    }

    void zoomKeepsItsScale_data()
    {
        QTest::addColumn<int>("stepsIn");
        QTest::addColumn<int>("stepsOut");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("scrolls");   // in a window of 500 x 400
        // One step multiplies the scale by the fourth root of 2, about 1.189, so four steps give 2
        // or 0.5. The fit in the 400 wide window is about 0.4: doubled, the picture is about 800
        // wide and scrolls in 500, while after one step it is about 476 wide and still fits.
        QTest::newRow("four steps in double") << 4 << 0 << 2.0 << true;
        QTest::newRow("four steps out halve") << 0 << 4 << 0.5 << false;
        QTest::newRow("one step in") << 1 << 0 << std::pow(2.0, 0.25) << false;
    }

    void zoomKeepsItsScale()
    {
        QFETCH(int, stepsIn);
        QFETCH(int, stepsOut);
        QFETCH(double, zoom);
        QFETCH(bool, scrolls);
        vq::ShowPixmapDetail detail(filled(1000, 500), QList<vq::SvgTextRegion>(), QTransform());
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        detail.resize(400, 340);
        QCoreApplication::processEvents();
        // Read before the zoom and the second resize, so that both later scale checks start from
        // the same fit.
        const double base = detail.fittedScale();
        // The slot is called by name and runs at once, so the steps have been applied when the
        // loop ends. A disabled button would ignore the click.
        for (int i = 0; i < stepsIn; ++i)
            QMetaObject::invokeMethod(detail.butZoomIn, "click");
        for (int i = 0; i < stepsOut; ++i)
            QMetaObject::invokeMethod(detail.butZoomOut, "click");
        // zoomFactor() is relative to the fit, whereas the view's transform holds the product of
        // fit and zoom; the two checks cover both.
        QVERIFY2(std::fabs(detail.zoomFactor() - zoom) < 1e-9, qPrintable(QString::number(detail.zoomFactor())));
        QVERIFY(std::fabs(detail.view()->transform().m11() - base * zoom) < 1e-9);
        // A resize keeps the zoomed scale.
        detail.resize(500, 400);
        QTRY_COMPARE_WITH_TIMEOUT(detail.size(), QSize(500, 400), generousMs);
        QCoreApplication::processEvents();
        // A window that fitted the picture again would show a base of about 0.5 here instead of
        // 0.4, and the product would no longer match.
        QVERIFY(std::fabs(detail.view()->transform().m11() - base * zoom) < 1e-9);
        QCOMPARE(detail.view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Scrolling in either direction is enough to enable the hand.
        const bool scrollable =
            detail.view()->horizontalScrollBar()->maximum() > 0 || detail.view()->verticalScrollBar()->maximum() > 0;
        QCOMPARE(detail.butHand->isEnabled(), scrollable);
        QCOMPARE(scrollable, scrolls);
    }

    void textRegionsOverThePicture()
    {
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                               "<text x='0' y='15'>A</text></svg>";
        // Different factors for the two axes, so that swapping them would show in the comparison.
        const QTransform scaled = QTransform::fromScale(2, 3);
        vq::ShowPixmapDetail detail(filled(200, 200),
                                    {vq::SvgTextRegion{QRect(10, 20, 40, 20), svg},
                                     vq::SvgTextRegion{QRect(60, 70, 30, 10), svg}},
                                    scaled);
        // Ascending order lists siblings of equal height in the stack as they were added, so the
        // texts come in the order of the regions. The cast leaves out the picture and any other
        // kind of item.
        QList<vq::SvgTextItem *> texts;
        for (QGraphicsItem *item : detail.pictureScene()->items(Qt::AscendingOrder))
            if (auto *text = dynamic_cast<vq::SvgTextItem *>(item))
                texts << text;
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0)->transform(), scaled);
        // The item keeps the region's own position, 10 and 20, not the scaled 20 and 60; the scale
        // is held in the transform alone.
        QCOMPARE(texts.at(0)->left, 10);
        QCOMPARE(texts.at(0)->top, 20);
        QCOMPARE(QSize(texts.at(1)->width, texts.at(1)->height), QSize(30, 10));
        QCOMPARE(texts.at(1)->id, -1);
    }

    void keepsToTheFreeScreenArea_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("wide picture") << QSize(1600, 400);
        QTest::newRow("tall picture") << QSize(300, 2400);
        // A default QSize counts as empty, which makes the test pass a null pixmap instead of a
        // filled one.
        QTest::newRow("no picture") << QSize();
    }

    // Wherever the caller left it, the window opens inside the area the main
    // window's panels leave free, at most two thirds of the screen high.
    void keepsToTheFreeScreenArea()
    {
        QFETCH(QSize, picture);
        vq::ShowPixmapDetail detail(picture.isEmpty() ? QPixmap() : filled(picture.width(), picture.height()),
                                    QList<vq::SvgTextRegion>(), QTransform());
        // Far off any usual screen, so the window can only end up inside the area if it places
        // itself.
        detail.move(-5000, 7000);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        const QRect area = detail.placementArea();
        const QRect screen = QApplication::desktop()->availableGeometry(vq::MainWindow::instance());
        QVERIFY(!area.isEmpty());
        QVERIFY(screen.contains(area));
        // frameGeometry() includes the frame, which a window manager may add only after the window
        // is shown, so the check is repeated until it holds.
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(detail.frameGeometry()),
                                  qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                 .arg(detail.frameGeometry().x()).arg(detail.frameGeometry().y())
                                                 .arg(detail.width()).arg(detail.height())),
                                  generousMs);
        // Whole-number arithmetic: a screen area 1080 high allows a frame of up to 720.
        QVERIFY(detail.frameGeometry().height() <= 2 * screen.height() / 3);
    }

    // While it lives the window is one of the tool bar's detail windows: a
    // tool chosen there reaches it.
    void followsTheToolBar()
    {
        vq::GraphicsToolBar *tools = vq::windowtoolbars::graphics();
        QVERIFY(tools);
        // Made on the heap because the test deletes it halfway. It is never shown, so being listed
        // by the tool bar depends on its construction alone.
        QPointer<vq::ShowPixmapDetail> detail =
            new vq::ShowPixmapDetail(filled(100, 100), QList<vq::SvgTextRegion>(), QTransform());
        QVERIFY(tools->toolClients().contains(detail.data()));
        tools->selectTool(3);
        QCOMPARE(detail->lastTool(), 3);
        tools->selectTool(0);
        QCOMPARE(detail->lastTool(), 0);
        // The address is taken as the base type while the object still exists; the QPointer is
        // null after the delete. From then on the pointer is only compared, never followed.
        vq::DetailDialog *gone = detail.data();
        delete detail.data();
        QVERIFY(!tools->toolClients().contains(gone));
    }

    void drawsWithTheMainWindowsTools_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("inked");
        // The second column says whether ink is left at the middle of the path after the drag. For
        // the eraser, false means that the stroke drawn beforehand is gone.
        QTest::newRow("free hand") << 3 << true;
        QTest::newRow("highlighter") << 10 << true;
        QTest::newRow("select") << 0 << false;
        QTest::newRow("hand") << 6 << false;
        QTest::newRow("eraser over a stroke") << 9 << false;
    }

    // The drawing tools ink the picture where the pointer went, the eraser
    // takes the ink off; Ctrl+Z takes a stroke back.
    void drawsWithTheMainWindowsTools()
    {
        QFETCH(int, tool);
        QFETCH(bool, inked);
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::ShowPixmapDetail detail(filled(400, 300), QList<vq::SvgTextRegion>(), QTransform());
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        // The strokes are kept at the resolution of the first fit.
        const double scale = detail.pictureScene()->freeHandScale();
        // The stroke scale may lie above the fit but must stay below twice its value: for a fit of
        // 0.8, from 0.8 up to just under 1.6.
        QVERIFY2(scale >= detail.fittedScale() && scale < 2 * detail.fittedScale(),
                 qPrintable(QStringLiteral("%1 for %2").arg(scale).arg(detail.fittedScale())));
        QVERIFY(detail.pictureScene()->freeHandItem());
        detail.resize(400, 340);
        QCoreApplication::processEvents();
        // The resize fits the picture to the view again, but the scale of the strokes must not
        // follow.
        QCOMPARE(detail.pictureScene()->freeHandScale(), scale);
        QWidget *viewport = detail.view()->viewport();
        const QPoint middle = viewport->rect().center();
        // The path runs through the middle, the point where inkedAround() looks, and stays well
        // inside the picture.
        const QList<QPoint> path{middle - QPoint(60, 20), middle - QPoint(20, 5), middle, middle + QPoint(40, 15)};
        // The eraser is as wide as the pen times the user's factor.
        const double eraserFactor = vq::prefs.eraserWidthMul;
        vq::prefs.eraserWidthMul = 3;
        // A failed check returns from the function at once, so the shared factor is restored by a
        // guard and not by a last line.
        const auto restoreFactor = qScopeGuard([eraserFactor]() { vq::prefs.eraserWidthMul = eraserFactor; });
        if (tool == 9) {
            // The eraser goes over a stroke of the pen.
            window->graphicsToolBarObj->selectTool(3);
            window->colPalToolBarObj->setPenColor(Qt::red);
            dragThrough(viewport, path);
            QCoreApplication::processEvents();
            // Proves that there was ink to remove; without this the eraser row would also pass if
            // the pen had drawn nothing.
            QVERIFY(inkedAround(viewport, middle));
        }
        window->graphicsToolBarObj->selectTool(tool);
        window->colPalToolBarObj->setPenColor(Qt::red);
        dragThrough(viewport, path);
        QCoreApplication::processEvents();
        // The result is kept so that tool 0 can be selected again before the comparison, which may
        // leave the function and would hand the drawing tool on to the next test.
        const bool drawn = inkedAround(viewport, middle);
        window->graphicsToolBarObj->selectTool(0);
        QCOMPARE(drawn, inked);
        if (!inked)
            return;
        // The key goes to the window itself, not to the viewport. One undo has to remove the whole
        // drag, though it consisted of several moves.
        QTest::keyClick(&detail, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(!inkedAround(viewport, middle));
    }

    // The hand button arms one drag of the zoomed picture; the release ends it.
    void handPansTheZoomedPicture()
    {
        vq::ShowPixmapDetail detail(filled(1000, 500), QList<vq::SvgTextRegion>(), QTransform());
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        detail.resize(400, 340);
        QCoreApplication::processEvents();
        // Eight steps make the picture four times its fitted size, so it is larger than the view
        // in both directions.
        for (int i = 0; i < 8; ++i)
            QMetaObject::invokeMethod(detail.butZoomIn, "click");
        QCoreApplication::processEvents();
        QVERIFY(detail.butHand->isEnabled());
        QScrollBar *across = detail.view()->horizontalScrollBar();
        QScrollBar *down = detail.view()->verticalScrollBar();
        // Starting at the minimum leaves the full range ahead of the drag, so neither bar can stop
        // at its end too early.
        across->setValue(across->minimum());
        down->setValue(down->minimum());
        QMetaObject::invokeMethod(detail.butHand, "click");
        QVERIFY(detail.detailScene()->isHandDragging());
        QCOMPARE(detail.view()->cursor().shape(), Qt::OpenHandCursor);
        QWidget *viewport = detail.view()->viewport();
        const QPoint middle = viewport->rect().center();
        dragThrough(viewport, {middle, middle - QPoint(20, 10), middle - QPoint(50, 30)});
        // Dragging the picture left and up moves the bars forward, one unit per pixel. The offsets
        // count from the press, so the total is 50 and 30, not the sum of both points.
        QCOMPARE(across->value(), across->minimum() + 50);
        QCOMPARE(down->value(), down->minimum() + 30);
        // The release has disarmed the hand, so another drag would need another click on the
        // button.
        QVERIFY(!detail.detailScene()->isHandDragging());
        QCOMPARE(detail.view()->dragMode(), QGraphicsView::NoDrag);
    }

    void ctrlWheelZooms_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<double>("zoom");
        // A delta of 120 is one notch of an ordinary wheel and equals one button step: a factor of
        // about 1.189 up and 0.841 down.
        QTest::newRow("Ctrl, up") << 120 << Qt::KeyboardModifiers(Qt::ControlModifier) << std::pow(2.0, 0.25);
        QTest::newRow("Ctrl, down") << -120 << Qt::KeyboardModifiers(Qt::ControlModifier) << std::pow(2.0, -0.25);
        QTest::newRow("no key") << 120 << Qt::KeyboardModifiers() << 1.0;
    }

    void ctrlWheelZooms()
    {
        QFETCH(int, delta);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(double, zoom);
        vq::ShowPixmapDetail detail(filled(400, 300), QList<vq::SvgTextRegion>(), QTransform());
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        QWidget *viewport = detail.view()->viewport();
        const QPoint at = viewport->rect().center();
        // The pixel delta is left empty, so the amount is carried by the angle delta alone.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QVERIFY2(std::fabs(detail.zoomFactor() - zoom) < 1e-9, qPrintable(QString::number(detail.zoomFactor())));
    }

    void shapesTakeClicksOnlyWithShift_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("plain click") << Qt::KeyboardModifiers() << 0;
        QTest::newRow("Ctrl click") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("Shift click") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
    }

    // What lies on the picture (the text regions) is only looked at; Shift
    // lets a click through to it.
    void shapesTakeClicksOnlyWithShift()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, presses);
        // Sets the shared tool bar to a known state, so a tool left by another test cannot take
        // the click.
        vq::windowtoolbars::graphics()->selectTool(0);
        vq::ShowPixmapDetail detail(filled(400, 300), QList<vq::SvgTextRegion>(), QTransform());
        // Covers the whole picture, so the click in the middle is bound to meet it. The scene owns
        // the probe once it is added and deletes it with the window.
        auto *probe = new PressProbe(QRectF(0, 0, 400, 300));
        detail.pictureScene()->addItem(probe);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        QWidget *viewport = detail.view()->viewport();
        // Sent to the viewport, since that is the widget through which a graphics view receives
        // its mouse events.
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, viewport->rect().center());
        QCOMPARE(probe->presses, presses);
    }

    // Closing only hides the window: the code that made it deletes it.
    void closingKeepsTheWindow()
    {
        // The QPointer turns null if closing deletes the window, which is what the check after the
        // events relies on.
        QPointer<vq::ShowPixmapDetail> detail =
            new vq::ShowPixmapDetail(filled(100, 100), QList<vq::SvgTextRegion>(), QTransform());
        detail->show();
        QVERIFY(QTest::qWaitForWindowExposed(detail.data(), generousMs));
        QVERIFY(detail->close());
        // processEvents() alone need not carry out a deleteLater(), so deferred deletes are sent
        // explicitly; a window that deleted itself on closing would be gone after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(detail);
        QVERIFY(!detail->isVisible());
        // It has no parent, so the test has to delete it.
        delete detail.data();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPixmapDetail)
#include "tst_pixmapdetail.moc"
