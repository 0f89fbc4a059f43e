// The group window "Detail skupiny" and the picture window on a real X
// display, driven by xdotool and checked on screenshots: the members shown
// and the hidden one left out, one window per group, a pen stroke and its
// undo, the plain press of the select tool, the hand after zooming, the
// geometry kept for the group, the hand tool in touch mode, and the picture
// window under a caller's title that only hides when closed.
#include "OpenTitleFixture.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetail.h"
#include "player/ShowGroupDetailScene.h"
#include "player/ShowGroupDetailUi.h"
#include "player/ShowPixmapDetail.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using vq::MainWindow;
using vq::ShowGroupDetail;

namespace {

// The marker colours lie far apart in at least one channel, so the tolerance of nearColour cannot
// take one for another: green and blue differ by 136 in the green channel alone.
const QColor pictureGreen(0x22, 0xaa, 0x22);
const QColor rectBlue(0x00, 0x00, 0xff);
const QColor ellipseYellow(0xff, 0xff, 0x00);

// Each channel may differ by at most 23, which allows for smoothed edges and small rounding in the
// shot. For the red part of pictureGreen, 34, the values 11 to 57 match. Alpha is not compared.
bool nearColour(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
        && std::abs(a.blue() - b.blue()) < 24;
}

// Goes through the whole image pixel by pixel; an empty image gives 0. The tests compare such
// counts instead of positions, so they do not depend on where exactly the view places an item.
int pixelsOf(const QImage &shot, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += nearColour(QColor(shot.pixel(x, y)), colour) ? 1 : 0;
    return count;
}

} // namespace

// QtTest runs the private slots as tests in the order of declaration, with init before and cleanup
// after each one. The helpers are declared under plain private, so they are not taken for tests.
class TestGroupDetailXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupWindowOnTheScreen();
    void touchModeHand();
    void pictureWindowUnderCallersTitle();

private:
    bool xdo(const QStringList &args);
    bool moveTo(QWidget *widget, const QPoint &at);
    bool clickCentre(QWidget *widget);
    // The window's part of the screen as the X server shows it.
    QImage shotOf(QWidget *widget);
    // True once the X server reports exactly one visible window whose name matches the pattern,
    // and it is the given one. A second window of the same title makes it fail.
    bool foundOnce(const QString &nameRegex, QWidget *window);
    QString sqlite(const QString &sql);
    int addRow(const QString &type, int left, int width, int height, const QString &src, const QString &brush,
               bool visible);
    MainWindow *window = nullptr;
    // Text of the last failure in a helper, handed to QVERIFY2 as the message. A test that calls a
    // helper should print it, since the helpers themselves only return false.
    QString lastProblem;
    // Holds the screen shot and is removed together with the test object. Each shot is written to
    // the same file name, so only the newest one stays on disk.
    QTemporaryDir shots;
};

void TestGroupDetailXvfb::initTestCase()
{
    // A skip here leaves out all the tests of the class. The variable alone is enough for it,
    // whatever its value, even when the platform in use is xcb.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
}

void TestGroupDetailXvfb::init()
{
    // The scale is set before the title is opened.
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Skupina"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(800, 600));
    title->showActPage();
    // Each test starts with the select tool, whatever tool the one before left chosen.
    window->graphicsToolBarObj->selectTool(0);
}

void TestGroupDetailXvfb::cleanup()
{
    // The flag and the tool outlive a single test, so they are put back here. A test that stops at
    // a failed check still gets this cleanup.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    window->graphicsToolBarObj->selectTool(0);
    window->closeDetailWindows();
    // Objects released with deleteLater are destroyed now, while the title is still open, instead
    // of at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(0);
    closeTitle();
}

bool TestGroupDetailXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastProblem);
}

bool TestGroupDetailXvfb::moveTo(QWidget *widget, const QPoint &at)
{
    // xdotool works in screen coordinates, so the point inside the widget is converted. With
    // --sync the command returns only after the pointer has moved, and what follows can rely on
    // its place.
    const QPoint global = widget->mapToGlobal(at);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                QString::number(global.y())});
}

bool TestGroupDetailXvfb::clickCentre(QWidget *widget)
{
    return moveTo(widget, widget->rect().center()) && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

QImage TestGroupDetailXvfb::shotOf(QWidget *widget)
{
    const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    // The whole screen is taken and cut to the widget, so anything lying over the widget would be
    // in the shot too. The widget must be shown and at its final place for the cut to fit.
    return screen.copy(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

bool TestGroupDetailXvfb::foundOnce(const QString &nameRegex, QWidget *shown)
{
    QStringList found;
    // A new window reaches the X server with a delay, so the search is repeated until it fits or
    // the time runs out. The list is emptied for each attempt, and on failure it holds what the
    // last one found.
    const bool once = vqtest::waitUntil([&]() {
        found.clear();
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), nameRegex}, &found,
                                 &lastProblem)
            && found == QStringList{QString::number(shown->winId())};
    });
    if (!once)
        lastProblem += QStringLiteral(" found: ") + found.join(QLatin1Char(' '));
    return once;
}

QString TestGroupDetailXvfb::sqlite(const QString &sql)
{
    QString out;
    // A separate process reads the title's file, so it sees only what has been saved: call
    // title->save() first. The trimmed output has one line per row, without the newline at the
    // end.
    vqtest::runWithTimeout(QStringLiteral("sqlite3"), {dir->titlePath(), sql}, vqtest::waitMs, &out, nullptr,
                           &lastProblem);
    return out.trimmed();
}

int TestGroupDetailXvfb::addRow(const QString &type, int left, int width, int height, const QString &src,
                                const QString &brush, bool visible)
{
    vq::FileItem record;
    record.type = type;
    record.left = left;
    // The rows share one top edge, so callers keep the items apart by the left edge and the width
    // only.
    record.top = 40;
    record.width = width;
    record.height = height;
    record.src = src;
    record.brushColor = brush;
    // Outline and filling have the same colour, so both count as pixels of the marker colour.
    record.penColor = brush;
    record.penWidth = 1;
    record.visible = visible;
    const int page = title->activePageId();
    if (type == QLatin1String("image"))
        return title->insertImageRow(record, page);
    if (type == QLatin1String("text"))
        return title->insertTextRow(record, page);
    if (type == QLatin1String("ellipse"))
        return title->insertEllipseRow(record, page);
    // Any type not named above is stored as a rectangle. The returned id is what createGroup takes
    // as a member.
    return title->insertRectRow(record, page);
}

void TestGroupDetailXvfb::groupWindowOnTheScreen()
{
    // rgb() carries the alpha in its top byte; the mask cuts 0xff22aa22 down to 0x22aa22.
    dir->writePicture(QStringLiteral("images/louka.png"), 120, 80, pictureGreen.rgb() & 0xffffffu);
    const int image = addRow(QStringLiteral("image"), 20, 120, 80, QStringLiteral("images/louka.png"), QString(), true);
    const int text = addRow(QStringLiteral("text"), 160, 120, 60, QStringLiteral("<p>Louka u lesa</p>"), QString(), true);
    // The text is read as alpha, red, green, blue: ff 00 00 ff is the opaque blue of rectBlue.
    const int rect = addRow(QStringLiteral("rect"), 300, 80, 80, QString(), QStringLiteral("#ff0000ff"), true);
    // The only member added as not visible. Its yellow occurs nowhere else in the group, so one
    // yellow pixel in the window would give it away.
    const int ellipse = addRow(QStringLiteral("ellipse"), 400, 80, 80, QString(), QStringLiteral("#ffffff00"), false);
    const int groupId = title->createGroup({image, text, rect, ellipse}, 112, false, false, QString(), QString());
    QVERIFY(groupId > 0);
    // Must come before the query below, which reads the file from outside the program.
    title->save();
    // The title file holds the group of the four rows.
    QCOMPARE(sqlite(QStringLiteral("SELECT type || ':' || hidden FROM items WHERE group_id = %1 ORDER BY id").arg(groupId)),
             QStringLiteral("image:0\ntext:0\nrect:0\nellipse:1"));
    // The rows and the group were added through the title, not on the page, so the page is shown
    // again before the group item is looked up.
    title->showActPage();
    vq::ItemGroup *group = window->groupById(groupId);
    QVERIFY(group);
    window->showGroupDetail(group);
    // The guarded pointer turns null when the window is destroyed, which is how the closing is
    // recognised further down.
    QPointer<ShowGroupDetail> detail =
        qobject_cast<ShowGroupDetail *>(window->groupDetailWindows.value(groupId).data());
    QVERIFY(detail);
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));
    QVERIFY2(foundOnce(QStringLiteral("^Detail skupiny$"), detail), qPrintable(lastProblem));

    // The picture and the rectangle are on the screen, the hidden ellipse is not.
    QWidget *viewport = detail->view()->viewport();
    QImage shot;
    // Painting comes some time after the window is exposed, hence the repeated shots. The yellow
    // is then counted in the very shot that already has the green and the blue, so its absence
    // cannot come from a view not yet painted.
    QVERIFY2(vqtest::waitUntil([&]() {
                 shot = shotOf(viewport);
                 return pixelsOf(shot, pictureGreen) > 50 && pixelsOf(shot, rectBlue) > 50;
             }),
             qPrintable(QStringLiteral("green %1, blue %2").arg(pixelsOf(shot, pictureGreen)).arg(pixelsOf(shot, rectBlue))));
    QCOMPARE(pixelsOf(shot, ellipseYellow), 0);

    // Opening the group again raises the same window.
    window->showGroupDetail(group);
    // The pointer shows that the same object is kept, the search after it that no second window
    // has appeared on the screen.
    QCOMPARE(window->groupDetailWindows.value(groupId).data(), detail.data());
    QVERIFY2(foundOnce(QStringLiteral("^Detail skupiny$"), detail), qPrintable(lastProblem));

    // With the select tool a press on the fitted group changes nothing.
    const QTransform fitted = detail->view()->transform();
    QVERIFY2(clickCentre(viewport), qPrintable(lastProblem));
    QCOMPARE(detail->view()->transform(), fitted);
    QVERIFY(!detail->detailScene()->isHandDragging());
    QCOMPARE(detail->view()->dragMode(), QGraphicsView::NoDrag);

    // A pen stroke across the view, then Ctrl+Z.
    window->graphicsToolBarObj->selectTool(3);
    window->colPalToolBarObj->setPenColor(Qt::red);
    const QColor red(Qt::red);
    // Red that is in the view before the stroke is the base for both later checks: the stroke must
    // add more than 40 pixels, and the undo must bring the count back to this number or below.
    const int redBefore = pixelsOf(shotOf(viewport), red);
    // The stroke begins 80 pixels left of the centre. Eight steps of 20 across and 3 down end it
    // 80 pixels right of the centre and 24 below the start.
    const QPoint from = viewport->rect().center() - QPoint(80, 0);
    const QPoint globalFrom = viewport->mapToGlobal(from);
    QStringList stroke{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(globalFrom.x()),
                       QString::number(globalFrom.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    // The steps between give the pen a row of move events instead of one jump. Press, moves and
    // release go into one xdotool call, so the button stays down along the whole path.
    for (int step = 1; step <= 8; ++step)
        stroke << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(globalFrom.x() + 20 * step)
               << QString::number(globalFrom.y() + 3 * step);
    stroke << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY2(xdo(stroke), qPrintable(lastProblem));
    int redShown = 0;
    QVERIFY2(vqtest::waitUntil([&]() { return (redShown = pixelsOf(shotOf(viewport), red)) > redBefore + 40; }),
             qPrintable(QStringLiteral("red %1, before %2").arg(redShown).arg(redBefore)));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+z")}),
             qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return (redShown = pixelsOf(shotOf(viewport), red)) <= redBefore; }),
             qPrintable(QStringLiteral("red %1 after Ctrl+Z, before %2").arg(redShown).arg(redBefore)));
    // Without this the drag further down would be made with the pen still chosen.
    window->graphicsToolBarObj->selectTool(0);

    // After a zoom step the view scrolls: the hand is enabled, Space takes it.
    QPushButton *hand = detail->form()->butHand;
    // The fitted group leaves nothing to scroll, so the hand must be off before the zoom step;
    // otherwise the wait below would prove nothing.
    QVERIFY(!hand->isEnabled());
    QVERIFY2(clickCentre(detail->form()->butZoomIn), qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return hand->isEnabled(); }),
             qPrintable(QStringLiteral("zoom %1").arg(detail->zoom())));
    // The click on the zoom button left the pointer there. A key sent without a window id goes to
    // whatever has the focus, which can be the window under the pointer, so the pointer returns to
    // the view. The drag below also starts from this spot.
    QVERIFY2(moveTo(viewport, viewport->rect().center()), qPrintable(lastProblem));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("space")}), qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return detail->detailScene()->isHandDragging(); }), "Space took no hand");
    QScrollBar *across = detail->view()->horizontalScrollBar();
    // Dragging to the left raises the scroll value, so the bar is put at its lowest end first.
    // From the highest end the same drag could not move it.
    across->setValue(across->minimum());
    const int start = across->value();
    const QPoint middle = viewport->mapToGlobal(viewport->rect().center());
    // No move comes before the press: the pointer still rests at the centre from the step above.
    // It is then pulled 30 pixels to the left.
    QVERIFY2(xdo({QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                  QString::number(middle.x() - 30), QString::number(middle.y()), QStringLiteral("mouseup"),
                  QStringLiteral("1")}),
             qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return across->value() > start; }),
             qPrintable(QStringLiteral("scrolled to %1 from %2").arg(across->value()).arg(start)));

    // Moved and resized by the X server, closed, opened again: there again.
    const QString windowId = QString::number(detail->winId());
    QVERIFY2(xdo({QStringLiteral("windowmove"), QStringLiteral("--sync"), windowId, QStringLiteral("70"),
                  QStringLiteral("80"), QStringLiteral("windowsize"), QStringLiteral("--sync"), windowId,
                  QStringLiteral("380"), QStringLiteral("290")}),
             qPrintable(lastProblem));
    // Only the size is required to be exact. The position is read from the window afterwards,
    // because a frame may shift it from 70, 80.
    QVERIFY2(vqtest::waitUntil([&]() { return detail->geometry().size() == QSize(380, 290); }),
             qPrintable(QStringLiteral("%1 x %2").arg(detail->width()).arg(detail->height())));
    // Copied now, as the window object is gone after Escape.
    const QRect left = detail->geometry();
    QVERIFY2(moveTo(viewport, viewport->rect().center()), qPrintable(lastProblem));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Escape")}), qPrintable(lastProblem));
    // A null pointer means that the window was destroyed, not just hidden; the picture window in
    // the last test behaves the other way.
    QVERIFY2(vqtest::waitUntil([&]() { return detail.isNull(); }), "Escape did not close the window");
    QVERIFY(window->groupDetailWindows.isEmpty());
    // The save lies between closing and opening, so the geometry has to outlast it.
    title->save();
    window->showGroupDetail(window->groupById(groupId));
    QPointer<ShowGroupDetail> again =
        qobject_cast<ShowGroupDetail *>(window->groupDetailWindows.value(groupId).data());
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again, vqtest::waitMs));
    QVERIFY2(vqtest::waitUntil([&]() { return again->geometry() == left; }),
             qPrintable(QStringLiteral("reopened at %1,%2 %3x%4, left at %5,%6 %7x%8")
                            .arg(again->geometry().x()).arg(again->geometry().y())
                            .arg(again->geometry().width()).arg(again->geometry().height())
                            .arg(left.x()).arg(left.y()).arg(left.width()).arg(left.height())));
    // The geometry comes back but the zoom does not: the first window was closed after a zoom
    // step, the new one starts at 1.0.
    QCOMPARE(again->zoom(), 1.0);
}

// In touch mode the hand (6) is the tool while the window is open, the
// tool chosen before comes back when it closes, and the buttons are 48 x 48.
void TestGroupDetailXvfb::touchModeHand()
{
    vq::GraphicsToolBar *tools = window->graphicsToolBarObj;
    // Tool 10 is neither the hand (6) nor the select tool (0) set by init, so finding it at the
    // end shows that the earlier choice was really restored.
    tools->selectTool(10);
    // Set before the window is created; cleanup clears it again.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    const int rect = addRow(QStringLiteral("rect"), 300, 80, 80, QString(), QStringLiteral("#ff0000ff"), true);
    const int groupId = title->createGroup({rect}, 112, false, false, QString(), QString());
    title->showActPage();
    // Created directly, without MainWindow::showGroupDetail. Nothing here deletes it: Escape has
    // to destroy it, and the guarded pointer shows when that has happened.
    QPointer<ShowGroupDetail> detail = new ShowGroupDetail(window->groupById(groupId));
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));
    QVERIFY2(foundOnce(QStringLiteral("^Detail skupiny$"), detail), qPrintable(lastProblem));
    QCOMPARE(tools->tool(), 6);
    for (QPushButton *button : {detail->form()->butZoomOut, detail->form()->butZoomIn, detail->form()->butHand})
        QCOMPARE(button->size(), QSize(48, 48));
    QVERIFY2(moveTo(detail->view()->viewport(), detail->view()->viewport()->rect().center()), qPrintable(lastProblem));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Escape")}), qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return detail.isNull(); }), "Escape did not close the window");
    QCOMPARE(tools->tool(), 10);
}

// 1000 x 500 pixels in a view of 400 x 300 at scale 0.4 without a margin;
// the caller's title stands; closing only hides the window.
void TestGroupDetailXvfb::pictureWindowUnderCallersTitle()
{
    QPixmap picture(1000, 500);
    picture.fill(pictureGreen);
    auto *detail = new vq::ShowPixmapDetail(picture, QList<vq::SvgTextRegion>(), QTransform());
    // A failed QVERIFY returns from the function at once, and closing only hides this window, so
    // the guard deletes it on every way out.
    const auto dropIt = qScopeGuard([detail]() { delete detail; });
    // The window's own title is checked first, so that the later checks can tell the caller's
    // title from it.
    QCOMPARE(detail->windowTitle(), QStringLiteral("Detail oblasti"));
    detail->setWindowTitle(QStringLiteral("Náhled testu"));
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail, vqtest::waitMs));
    QVERIFY2(foundOnce(QStringLiteral("^Náhled testu$"), detail), qPrintable(lastProblem));
    // Height of the window that does not belong to the view. xdotool sizes the whole window, so
    // this is added to the wanted 300: with 40 pixels outside the view the window would be made
    // 340 high.
    const int row = detail->height() - detail->view()->height();
    const QString windowId = QString::number(detail->winId());
    QVERIFY2(xdo({QStringLiteral("windowsize"), QStringLiteral("--sync"), windowId, QStringLiteral("400"),
                  QString::number(300 + row)}),
             qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return detail->view()->contentsRect().size() == QSize(400, 300); }),
             qPrintable(QStringLiteral("%1 x %2").arg(detail->view()->width()).arg(detail->view()->height())));
    // The width decides the scale: 400 / 1000 is 0.4, while 300 / 500 would be 0.6 and the picture
    // would not fit across. The comparison leaves room for floating point rounding.
    QVERIFY2(vqtest::waitUntil([&]() { return std::abs(detail->view()->transform().m11() - 0.4) < 1e-9; }),
             qPrintable(QString::number(detail->view()->transform().m11(), 'g', 17)));
    // No margin: the picture reaches both sides of the view.
    QWidget *viewport = detail->view()->viewport();
    QImage shot;
    // Columns 0 and 399 are the first and the last of the view. At 0.4 the picture is 200 pixels
    // high, so row 100 lies inside it whether it starts at the top or is centred from row 50.
    QVERIFY2(vqtest::waitUntil([&]() {
                 shot = shotOf(viewport);
                 return nearColour(QColor(shot.pixel(0, 100)), pictureGreen)
                     && nearColour(QColor(shot.pixel(399, 100)), pictureGreen);
             }),
             qPrintable(QStringLiteral("%1 %2").arg(QColor(shot.pixel(0, 100)).name(), QColor(shot.pixel(399, 100)).name())));
    QVERIFY2(moveTo(viewport, viewport->rect().center()), qPrintable(lastProblem));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Escape")}), qPrintable(lastProblem));
    QVERIFY2(vqtest::waitUntil([&]() { return !detail->isVisible(); }), "Escape did not close the window");
    // Deletions asked for during the close are carried out before the title is read, so the window
    // has to be alive on its own account and not only because the event loop has not run yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(detail->windowTitle(), QStringLiteral("Náhled testu"));
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// at the end, after the class is known.
QTEST_MAIN(TestGroupDetailXvfb)
#include "tst_groupdetail_xvfb.moc"
