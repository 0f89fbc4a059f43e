// The page view: scroll bars reported to the scene, pinch zoom, swipe page
// turns, drag scrolling and the accelerated transform over a cached picture
// of the page, on real titles with several pages; pictures scaled in the
// background shown in the paint that follows their scaling.
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsItemExtension.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/SwipeGestureRecognizer.h"
#include "util/ScaleCase.h"
#include "../titledb/SqliteCli.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QGesture>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// A page scene that notes which of its scene-rectangle slots were called.
class ProbeScene : public vq::VarnelScene
{
    Q_OBJECT

public:
    // Only the view, width and height vary between the tests. The other arguments are fixed, so
    // scenes made here differ in nothing but size and in the view they are made for.
    ProbeScene(QGraphicsView *view, int width, int height)
        : vq::VarnelScene(view, width, height, nullptr, nullptr, 0, QString(), 50)
    {
    }
    // Slot names in the order they came, repeats included. scrollBars compares the whole list, so
    // a second report of the same state would show as an extra entry. The two slots below only
    // write here and leave the scene rectangle alone, which keeps a rectangle set by a test in
    // force.
    QStringList calls;

public slots:
    void slot_adjustSceneRectBigger() { calls << QStringLiteral("bigger"); }
    void slot_adjustSceneRectBase() { calls << QStringLiteral("base"); }
};

// An item with an items row of the given type that is no page item class.
class RowRect : public QGraphicsRectItem, public vq::FileItem
{
public:
    RowRect(const QString &rowType, const QRectF &rect) : QGraphicsRectItem(rect)
    {
        // A fixed id is enough, because a test puts at most one such item into its scene and does
        // not look the row up in the title.
        setId(99);
        // The qualification is needed: QGraphicsRectItem has a type() method and FileItem a type
        // field, so the bare name would be ambiguous.
        FileItem::type = rowType;
    }
};

// A rectangle page item that counts its refreshes.
class CountingRect : public vq::RectItem
{
public:
    CountingRect(QGraphicsView *view, const vq::FileItem &row) : vq::RectItem(view, row) {}
    // Counts first and then does the real refresh, so the item behaves as any rectangle does.
    // accelPaintsCachedPicture reads the count before and after a stop to see that the stop
    // refreshed the items.
    void postprocess() override
    {
        ++refreshes;
        vq::RectItem::postprocess();
    }
    int refreshes = 0;
};

// The preference can only be toggled here, not set, so it is compared first; calling this twice
// with the same value changes nothing. A view picks its viewport and gestures when it is built, so
// tests call this before they make their view.
void setTouch(bool on)
{
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != on)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

// A background scaling job whose result becomes the picture an item
// shows, as a picture item's does.
class ShownPictureJob : public vq::ScaleCase
{
public:
    // The item is borrowed, not owned: it has to be alive whenever scaleDone can still run.
    ShownPictureJob(const QImage &source, const QSize &size, QGraphicsPixmapItem *shown_)
        : vq::ScaleCase(source, size, 1), shown(shown_)
    {
    }

protected:
    void scaleDone(const QImage &result) override { shown->setPixmap(QPixmap::fromImage(result)); }

private:
    QGraphicsPixmapItem *shown;
};

// The size of an item's picture at each paint of a widget, once watching.
class PaintedPictureSizes : public QObject
{
public:
    // The filter goes on the painted widget itself, so for a view pass its viewport, which is
    // where the paint events of a scroll area arrive. The item has to outlive the watching.
    PaintedPictureSizes(QWidget *painted, const QGraphicsPixmapItem *item_) : item(item_)
    {
        painted->installEventFilter(this);
    }
    // Off at first, so that the paints that come with showing the window are not recorded. The
    // test switches it on at the moment from which paints count.
    bool watching = false;
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter runs before the widget handles the event, so the size noted is that of the
        // picture as the paint begins. A picture set only later, during or after that paint, is
        // not seen until the next one.
        if (watching && event->type() == QEvent::Paint)
            sizes << item->pixmap().size();
        // Returning false passes the event on, so the widget still paints.
        return false;
    }

private:
    const QGraphicsPixmapItem *item;
};

// Makes the list readable in a failure message: sizes of 50 by 40 and 200 by 150 give "50x40,
// 200x150". An empty list gives "no paint", so a missing paint cannot be mistaken for a wrong
// size.
QString sizesText(const QList<QSize> &sizes)
{
    QStringList parts;
    for (const QSize &size : sizes)
        parts << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    return parts.isEmpty() ? QStringLiteral("no paint") : parts.join(QStringLiteral(", "));
}

// Sends a move with the left button held, as during a drag: the button of the event itself is
// none, since no button changed, and the held one is in the button state. sendEvent delivers at
// once, so callers can read the scroll bars in the next statement.
void sendMove(QWidget *target, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

// QtTest runs the private slots in the order declared here, a test once for each row of its _data
// slot, with init before and cleanup after every run. The fixture is therefore new for each row,
// while the main window and the static pinch and drag state are shared by all tests and have to be
// put back by hand.
class TestVarnelView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction();
    void scrollBars_data();
    void scrollBars();
    void pinch_data();
    void pinch();
    void pinchByTouch();
    void swipe_data();
    void swipe();
    void swipeRestoresPressedPage();
    void swipeByMouse();
    void swipeAngles_data();
    void swipeAngles();
    void swipeTooShortCancels_data();
    void swipeTooShortCancels();
    void dragScroll_data();
    void dragScroll();
    void accelStrip_data();
    void accelStrip();
    void accelPaintsCachedPicture();
    void accelAcrossPreferenceChange();
    void accelOutsideTouch();
    void paintsAsAPlainView_data();
    void paintsAsAPlainView();
    void paintShowsPicturesScaledBeforeIt();

private:
    // Creates a title on disk and opens it with the given page active; false if any step fails. To
    // be called before makeView in tests that turn pages or take page pictures.
    bool openTitle(int pages, int activeOrd, int width, int height);
    void makeView(int width, int height);
    void showView(int width, int height);
    void pumpMetaCall();

    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::MainWindow *window = nullptr;
    // Owned by the fixture; vq::openTitle points to the same object while a test runs.
    vq::VarnelFile *title = nullptr;
    vq::VarnelView *view = nullptr;
    // Stays null in the tests that show the window's own scene, so only tests that called makeView
    // may use it.
    ProbeScene *scene = nullptr;
};

void TestVarnelView::init()
{
    // The preference is global, so a test that ended early could have left it on; the plain
    // interface is the starting point of every test.
    setTouch(false);
    dir.reset(new vqtest::TempTitleDir);
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // Tool 0 is the selection tool. A finished pinch leaves tool 6 chosen, and tools such as 3
    // refuse pinches and swipes, so a choice left over from an earlier test would change the
    // results.
    window->graphicsToolBarObj->selectTool(0);
    vq::itemDraggedSincePress = false;
    // An end time of 0 lies far in the past, so no swipe is refused for coming too soon after a
    // pinch of an earlier test.
    vq::VarnelView::pinchEndMsecs = 0;
    vq::VarnelView::pinchInProgress = false;
}

void TestVarnelView::cleanup()
{
    // The order matters. The view goes while the title it may refer to still exists; the global
    // pointer is cleared before the title is deleted, so nothing can reach the dead object through
    // it; the folder goes last, once the title's file is closed.
    delete view;
    view = nullptr;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
    setTouch(false);
    vq::itemDraggedSincePress = false;
    vq::VarnelView::pinchEndMsecs = 0;
    vq::VarnelView::pinchInProgress = false;
}

bool TestVarnelView::openTitle(int pages, int activeOrd, int width, int height)
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Pohled");
    doc.width = width;
    doc.height = height;
    {
        // The inner scope destroys this object before the command line tool edits the same file,
        // so the two do not hold the database at once. The title is then opened afresh below and
        // sees the added pages.
        vq::VarnelFile made(dir->titlePath(), doc);
        if (!made.commitChanges())
            return false;
    }
    // The new title's page gets id 1 and ord 1, and each further page the same number for both.
    // With 3 pages the loop adds rows (2, 1, 2) and (3, 1, 3). Tests can then use an ord as a page
    // id, as accelPaintsCachedPicture does with pg_id 2.
    QString sql = QStringLiteral("update pages set id = 1, ord = 1;");
    for (int i = 2; i <= pages; ++i)
        sql += QStringLiteral("insert into pages(id, doc_id, ord) values(%1, 1, %1);").arg(i);
    if (!vqtest::sqliteCli(dir->titlePath(), sql).ok)
        return false;
    // Not reached if creating or editing the file failed; title then stays null, which cleanup can
    // delete without harm.
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    // The call answers with the ord that is active afterwards, so an ord that could not be made
    // active gives false here.
    return title->setActivePageByOrd(activeOrd) == activeOrd;
}

void TestVarnelView::makeView(int width, int height)
{
    // Set the touch preference before calling this, as the view reads it while it is built. The
    // view belongs to the fixture and is deleted in cleanup.
    view = new vq::VarnelView;
    scene = new ProbeScene(view, width, height);
    view->setScene(scene);
}

void TestVarnelView::showView(int width, int height)
{
    view->resize(width, height);
    view->show();
    // A failure here returns from this helper only: the test is marked as failed, but its
    // remaining statements still run.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
}

void TestVarnelView::pumpMetaCall()
{
    // A queued call reaches the view as a posted event, and it is on such an event that the
    // scrollBars test expects the view to compare its bars with the last state it reported. The
    // slot named here serves merely as something to queue.
    QMetaObject::invokeMethod(view, "slot_invalidateAccelTexture", Qt::QueuedConnection);
    QCoreApplication::processEvents();
    // The second pass delivers what the first one caused to be posted.
    QCoreApplication::processEvents();
}

void TestVarnelView::construction()
{
    makeView(400, 300);
    QCOMPARE(view->backgroundBrush().color(), QColor(220, 220, 220));
    QCOMPARE(view->foregroundBrush().style(), Qt::NoBrush);
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    // The plain viewport is painted whole by the view (paintsAsAPlainView
    // shows what it looks like), without filling itself first.
    QVERIFY(view->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!view->viewport()->autoFillBackground());
    QCOMPARE(view->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(view->frameShape(), QFrame::Box);
    QVERIFY(!view->openGlViewport());
    // -1 stands for nothing reported yet; 0 and 1 come only with the first report, as the rows of
    // scrollBars show.
    QCOMPARE(view->scrollBarState(), -1);

    // In the touch interface the view takes gestures; OpenGL only where the
    // platform has it, and then as its viewport.
    setTouch(true);
    vq::VarnelView touchView;
    QCOMPARE(touchView.swipeGestureType(), Qt::SwipeGesture);
    QVERIFY(touchView.viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
    if (touchView.openGlViewport())
        QCOMPARE(static_cast<QWidget *>(touchView.openGlViewport()), touchView.viewport());

    // Touch switched on after a start with raster-only windows: the plain
    // viewport stays, an OpenGL one could not be shown there.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    vq::VarnelView lateTouchView;
    // Put back at once, since the attribute is global to the application and later tests build
    // views too. The view above made its choice of viewport in its constructor, so the checks
    // below still see the result.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    QVERIFY(!lateTouchView.openGlViewport());
    QVERIFY(lateTouchView.viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
}

void TestVarnelView::scrollBars_data()
{
    // What the view reported before the change: "first" is nothing yet, "none" is no bar, "shown"
    // is a horizontal bar.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QStringList>("calls");
    // The state is 1 when at least one bar is shown and 0 when none is. Going to 1 from nothing or
    // from 0 asks for the bigger rectangle, going from 1 to 0 for the base one. A first report of
    // no bars asks for nothing, as the scene has its base rectangle already.
    QTest::addColumn<int>("state");

    const QStringList none;
    const QStringList bigger{QStringLiteral("bigger")};
    const QStringList base{QStringLiteral("base")};
    QTest::newRow("first, none shown") << "first" << false << false << none << 0;
    QTest::newRow("first, horizontal") << "first" << true << false << bigger << 1;
    QTest::newRow("first, vertical") << "first" << false << true << bigger << 1;
    QTest::newRow("none, horizontal") << "none" << true << false << bigger << 1;
    QTest::newRow("none, vertical") << "none" << false << true << bigger << 1;
    QTest::newRow("none, none") << "none" << false << false << none << 0;
    QTest::newRow("shown, none") << "shown" << false << false << base << 0;
    // The horizontal bar goes and the vertical one comes in the same step. There is a bar before
    // and after, so the scene is not told.
    QTest::newRow("shown, vertical") << "shown" << false << true << none << 1;
    QTest::newRow("shown, both") << "shown" << true << true << none << 1;
}

void TestVarnelView::scrollBars()
{
    QFETCH(QString, before);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(QStringList, calls);
    QFETCH(int, state);

    makeView(200, 150);
    // The bars are forced on or off, so the outcome does not hang on whether the scene happens to
    // fit the window; 200 by 150 in 400 by 300 would not need any.
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    view->setHorizontalScrollBarPolicy(policy(before == QLatin1String("shown")));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showView(400, 300);
    // The "none" and "shown" rows use up the first report here, and the list is cleared
    // afterwards, so that only the reaction to the change below is compared.
    if (before != QLatin1String("first"))
        pumpMetaCall();
    scene->calls.clear();

    view->setHorizontalScrollBarPolicy(policy(horizontal));
    view->setVerticalScrollBarPolicy(policy(vertical));
    pumpMetaCall();
    QCOMPARE(scene->calls, calls);
    QCOMPARE(view->scrollBarState(), state);
    // Nothing changes: nothing more is asked of the scene.
    pumpMetaCall();
    QCOMPARE(scene->calls, calls);
}

void TestVarnelView::pinch_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<double>("startScale");
    QTest::addColumn<double>("factor");
    // Carried as an int and cast back to a gesture state in the test.
    QTest::addColumn<int>("endValue");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("toolAfter");

    // Half of the pinch's change is applied: a factor of 1.4 becomes (1.4 - 1) * 0.5 + 1 = 1.2,
    // and 0.6 becomes 0.8. The result is multiplied with the start scale.
    QTest::newRow("select, damped in") << 0 << 1.0 << 1.4 << int(Qt::GestureFinished) << 1.2 << 6;
    QTest::newRow("hand, damped out") << 6 << 1.0 << 0.6 << int(Qt::GestureFinished) << 0.8 << 6;
    // 2.3 * 1.2 would be 2.76, which is cut to the upper limit.
    QTest::newRow("stops at 2.4") << 0 << 2.3 << 1.4 << int(Qt::GestureFinished) << 2.4 << 6;
    QTest::newRow("at 2.4 no further") << 0 << 2.4 << 1.4 << int(Qt::GestureFinished) << 2.4 << 6;
    // The factor 0.2 is damped to 0.6, and 0.2 * 0.6 = 0.12 lies below the lower limit of about
    // 0.167. The start scale of 0.2 is still above it.
    QTest::newRow("stops at a sixth") << 0 << 0.2 << 0.2 << int(Qt::GestureFinished) << 1.0 / 6 << 6;
    // A cancelled pinch keeps the scale it reached but does not switch to the hand tool, as a
    // finished one does.
    QTest::newRow("cancelled") << 0 << 1.0 << 1.4 << int(Qt::GestureCanceled) << 1.2 << 0;
    QTest::newRow("pen refuses") << 3 << 1.0 << 1.4 << int(Qt::GestureFinished) << 1.0 << 3;
    QTest::newRow("eraser refuses") << 9 << 1.5 << 0.5 << int(Qt::GestureFinished) << 1.5 << 9;
}

void TestVarnelView::pinch()
{
    QFETCH(int, tool);
    QFETCH(double, startScale);
    QFETCH(double, factor);
    QFETCH(int, endValue);
    const auto end = Qt::GestureState(endValue);
    QFETCH(double, scale);
    QFETCH(int, toolAfter);

    QVERIFY(openTitle(1, 1, 600, 800));
    makeView(600, 800);
    window->graphicsToolBarObj->selectTool(tool);
    view->setTransform(QTransform::fromScale(startScale, startScale));
    // Only the selection tool (0) and the hand (6) let a pinch through.
    const bool acts = tool == 0 || tool == 6;

    // The step returns the factor it applied. A refusing tool gets its factor back unchanged and
    // leaves the transform and the progress flag as they were.
    const double damped = view->pinchStep(Qt::GestureStarted, factor);
    QCOMPARE(damped, acts ? (factor - 1) * 0.5 + 1 : factor);
    QCOMPARE(vq::VarnelView::pinchInProgress, acts);
    QCOMPARE(vq::VarnelView::pinchEndMsecs, qint64(0));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // A factor of 1.0 is damped to 1.0, so the closing step ends the gesture without scaling
    // further, and the scale compared below comes from the first step alone.
    view->pinchStep(end, 1.0);

    QVERIFY2(qAbs(view->transform().m11() - scale) < 1e-9, qPrintable(QString::number(view->transform().m11())));
    QVERIFY(qAbs(view->transform().m22() - scale) < 1e-9);
    QVERIFY(!vq::VarnelView::pinchInProgress);
    QVERIFY(!view->isAccelTransform());
    QCOMPARE(window->graphicsToolBarObj->tool(), toolAfter);
    // Only a finished pinch notes its end time, which swipeStep uses to refuse a swipe that
    // follows too closely. The time was taken before the closing step, so the noted one may be
    // equal but not earlier.
    if (acts && end == Qt::GestureFinished)
        QVERIFY(vq::VarnelView::pinchEndMsecs >= before);
    else
        QCOMPARE(vq::VarnelView::pinchEndMsecs, qint64(0));
}

void TestVarnelView::pinchByTouch()
{
    QVERIFY(openTitle(1, 1, 600, 800));
    setTouch(true);
    makeView(600, 800);
    showView(400, 300);
    QTouchDevice *device = QTest::createTouchDevice();
    QWidget *port = view->viewport();
    // The temporary sends its event when it is destroyed at the end of the statement, so both
    // fingers go into one touch event, as a pinch needs. They start 40 pixels apart.
    QTest::touchEvent(port, device).press(0, QPoint(180, 150), port).press(1, QPoint(220, 150), port);
    // Each step moves the fingers 20 pixels further apart, from 60 to 140, around the unmoved
    // centre at x = 200.
    for (int i = 1; i <= 5; ++i)
        QTest::touchEvent(port, device).move(0, QPoint(180 - 10 * i, 150), port).move(1, QPoint(220 + 10 * i, 150), port);
    // Either sign will do: the gesture may be seen while it runs or by the scale it has already
    // changed.
    VQ_WAIT_VERIFY(vq::VarnelView::pinchInProgress || view->transform().m11() > 1.0,
                   QStringLiteral("scale %1").arg(view->transform().m11()));
    QTest::touchEvent(port, device).release(0, QPoint(130, 150), port).release(1, QPoint(270, 150), port);
    VQ_WAIT_VERIFY(!vq::VarnelView::pinchInProgress, QStringLiteral("the pinch goes on"));
    // The exact scale depends on how the platform groups the touch steps into gesture updates, so
    // only the direction and the upper limit are checked.
    QVERIFY(view->transform().m11() > 1.0);
    QVERIFY(view->transform().m11() <= 2.4);
    QVERIFY(vq::VarnelView::pinchEndMsecs > 0);
    QCOMPARE(window->graphicsToolBarObj->tool(), 6);
}

void TestVarnelView::swipe_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("activeOrd");
    // In degrees, counted anticlockwise from the right, as QSwipeGesture gives them: 90 is up and
    // 270 is down.
    QTest::addColumn<double>("angle");
    // What is put in the way of the swipe; an empty text means nothing is.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("turn"); // 1 next, 0 previous, -1 none

    QTest::newRow("left on a middle page") << 3 << 2 << 180.0 << "" << 1;
    QTest::newRow("right on a middle page") << 3 << 2 << 0.0 << "" << 0;
    // Slanted swipes count as horizontal here: 45 and 320 degrees still go right, 135 and 225
    // left.
    QTest::newRow("right, 45 degrees") << 3 << 2 << 45.0 << "" << 0;
    QTest::newRow("right, 320 degrees") << 3 << 2 << 320.0 << "" << 0;
    QTest::newRow("left, 135 degrees") << 3 << 2 << 135.0 << "" << 1;
    QTest::newRow("left, 225 degrees") << 3 << 2 << 225.0 << "" << 1;
    QTest::newRow("up") << 3 << 2 << 90.0 << "" << -1;
    QTest::newRow("down") << 3 << 2 << 270.0 << "" << -1;
    QTest::newRow("left on the last page") << 3 << 3 << 180.0 << "" << -1;
    QTest::newRow("right on the first page") << 3 << 1 << 0.0 << "" << -1;
    QTest::newRow("left on the first page") << 3 << 1 << 180.0 << "" << 1;
    QTest::newRow("a selected item") << 3 << 2 << 180.0 << "selected" << -1;
    QTest::newRow("an object was dragged") << 3 << 2 << 180.0 << "dragged" << -1;
    QTest::newRow("pen tool") << 3 << 2 << 180.0 << "pen" << -1;
    // These two rows differ only in the type text of the item under the press, so it is that type,
    // and not the mere presence of an item, that stops the swipe.
    QTest::newRow("started on a web item") << 3 << 2 << 0.0 << "web" << -1;
    QTest::newRow("started on a rectangle") << 3 << 2 << 0.0 << "rect" << 0;
    QTest::newRow("499 ms after a pinch") << 3 << 2 << 180.0 << "pinch499" << -1;
    QTest::newRow("600 ms after a pinch") << 3 << 2 << 180.0 << "pinch600" << 1;
    QTest::newRow("not finished") << 3 << 2 << 180.0 << "updated" << -1;
}

void TestVarnelView::swipe()
{
    QFETCH(int, pages);
    QFETCH(int, activeOrd);
    QFETCH(double, angle);
    QFETCH(QString, obstacle);
    QFETCH(int, turn);

    QVERIFY(openTitle(pages, activeOrd, 400, 300));
    makeView(400, 300);
    showView(500, 400);
    const QPoint pressAt = view->mapFromScene(QPointF(200, 150));
    if (obstacle == QLatin1String("web") || obstacle == QLatin1String("rect")) {
        auto *row = new RowRect(obstacle == QLatin1String("web") ? QStringLiteral("web") : QStringLiteral("rect"),
                                QRectF(150, 100, 100, 100));
        // Raised above the page's own items, so that it is the topmost one at the press point
        // (200, 150), which lies in its middle.
        row->setZValue(50);
        scene->addItem(row);
    }
    // swipeStep gets only a state and an angle; the page and the place the swipe began on come
    // from this press, which the view remembers beyond the release.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    QCOMPARE(view->pressPageOrd(), activeOrd);
    QCOMPARE(view->pressScenePoint(), view->mapToScene(pressAt));

    // The click may have selected something, and a selection stops a swipe, so only the "selected"
    // row may go on with one.
    scene->clearSelection();
    if (obstacle == QLatin1String("selected")) {
        auto *chosen = scene->addRect(10, 10, 20, 20);
        // Needed before setSelected, which has no effect on an item that is not selectable. The
        // item lies away from the press point, so it stops the swipe by its selection only.
        chosen->setFlag(QGraphicsItem::ItemIsSelectable);
        chosen->setSelected(true);
    } else if (obstacle == QLatin1String("dragged")) {
        vq::itemDraggedSincePress = true;
    } else if (obstacle == QLatin1String("pen")) {
        window->graphicsToolBarObj->selectTool(3);
    } else if (obstacle == QLatin1String("pinch499")) {
        // Set 450 ms back, less than the row's name says, because the clock runs on until
        // swipeStep reads it; the spare time keeps a slow machine from turning this into the
        // accepted case.
        vq::VarnelView::pinchEndMsecs = QDateTime::currentMSecsSinceEpoch() - 450;
    } else if (obstacle == QLatin1String("pinch600")) {
        vq::VarnelView::pinchEndMsecs = QDateTime::currentMSecsSinceEpoch() - 600;
    }

    // The spies are set up before the swipe, so that a signal sent early is not missed.
    QSignalSpy next(scene, SIGNAL(turnNextPageFinished()));
    QSignalSpy previous(scene, SIGNAL(turnPrevPageFinished()));
    const Qt::GestureState state = obstacle == QLatin1String("updated") ? Qt::GestureUpdated : Qt::GestureFinished;
    // The answer is true exactly when a turn is started, for either direction.
    QCOMPARE(view->swipeStep(state, angle), turn >= 0);
    if (turn == 1) {
        VQ_WAIT_VERIFY(!next.isEmpty(), QStringLiteral("page %1 active").arg(title->activePageOrd()));
        QCOMPARE(previous.count(), 0);
    } else if (turn == 0) {
        VQ_WAIT_VERIFY(!previous.isEmpty(), QStringLiteral("page %1 active").arg(title->activePageOrd()));
        QCOMPARE(next.count(), 0);
    } else {
        // Only the turn's animation signals a turn, and a swipe starts it at
        // once: none runs, none can end later.
        QVERIFY(!scene->turnAnimationRunning);
        QCoreApplication::processEvents();
        QCOMPARE(next.count() + previous.count(), 0);
    }
}

void TestVarnelView::swipeRestoresPressedPage()
{
    QVERIFY(openTitle(3, 2, 400, 300));
    makeView(400, 300);
    showView(500, 400);
    const QPoint pressAt = view->mapFromScene(QPointF(200, 150));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    // The press was on page 2; meanwhile page 3 became active (the last
    // one, which has no next page): the swipe turns from page 2.
    QCOMPARE(title->setActivePageByOrd(3), 3);
    QSignalSpy next(scene, SIGNAL(turnNextPageFinished()));
    // A swipe to the left on the last page would be refused, so the true answer alone shows that
    // the page was changed back before the neighbour was looked for.
    QVERIFY(view->swipeStep(Qt::GestureFinished, 180.0));
    // Read before waiting for the turn: the page of the press has to be active again by the time
    // swipeStep returns.
    QCOMPARE(title->activePageOrd(), 2);
    VQ_WAIT_VERIFY(!next.isEmpty(), QStringLiteral("page %1 active").arg(title->activePageOrd()));
}

void TestVarnelView::swipeByMouse()
{
    QVERIFY(openTitle(3, 2, 400, 300));
    setTouch(true);
    makeView(400, 300);
    // A scratch view (as made to render a page) comes and goes meanwhile:
    // the swipe recogniser stays for this one.
    delete new vq::VarnelView;
    showView(500, 400);
    QSignalSpy next(scene, SIGNAL(turnNextPageFinished()));
    QSignalSpy previous(scene, SIGNAL(turnPrevPageFinished()));
    QWidget *port = view->viewport();
    // A short stroke is no swipe.
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
    // 30 to the left and 10 up, below the 50 pixels a swipe needs.
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(220, 190));
    // The release decides: a swipe would have started the turn by now.
    QVERIFY(!scene->turnAnimationRunning);
    QCOMPARE(next.count() + previous.count(), 0);
    // A stroke to the left turns to the next page.
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(350, 200));
    // 200 to the left and 10 down, an angle of about 183 degrees, which counts as left.
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(150, 210));
    VQ_WAIT_VERIFY(!next.isEmpty(), QStringLiteral("page %1 active").arg(title->activePageOrd()));
    QCOMPARE(previous.count(), 0);
}

void TestVarnelView::swipeAngles_data()
{
    // The way from press to release in widget coordinates, where y grows downwards; a negative y
    // is therefore a stroke up and gives an angle of 90.
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    const int none = QSwipeGesture::NoDirection;
    QTest::newRow("right") << QPoint(100, 0) << 0.0 << int(QSwipeGesture::Right) << none;
    QTest::newRow("up") << QPoint(0, -100) << 90.0 << none << int(QSwipeGesture::Up);
    QTest::newRow("left") << QPoint(-100, 0) << 180.0 << int(QSwipeGesture::Left) << none;
    QTest::newRow("down") << QPoint(0, 100) << 270.0 << none << int(QSwipeGesture::Down);
    // On an exact diagonal the horizontal direction wins and the vertical one is none. Exactly one
    // of the two directions is set in each row.
    QTest::newRow("right and up 45") << QPoint(100, -100) << 45.0 << int(QSwipeGesture::Right) << none;
    QTest::newRow("right and down 315") << QPoint(100, 100) << 315.0 << int(QSwipeGesture::Right) << none;
    QTest::newRow("left and up 135") << QPoint(-100, -100) << 135.0 << int(QSwipeGesture::Left) << none;
    QTest::newRow("left and down 225") << QPoint(-100, 100) << 225.0 << int(QSwipeGesture::Left) << none;
    // 50 across and 100 up is an angle of atan(100 / 50), about 63.4 degrees. Steeper than the
    // diagonal, it counts as up only.
    QTest::newRow("steep up right") << QPoint(50, -100) << 63.43494882292201 << none << int(QSwipeGesture::Up);
    // 50 pixels are just enough; swipeTooShortCancels has the 49 that are not.
    QTest::newRow("50 to the left") << QPoint(-50, 0) << 180.0 << int(QSwipeGesture::Left) << none;
}

void TestVarnelView::swipeAngles()
{
    QFETCH(QPoint, end);
    QFETCH(double, angle);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    // The recogniser sees the press and the release as the platform sends them.
    vq::SwipeGestureRecognizer recognizer;
    // Declared before the gesture, which becomes its child: the gesture is then destroyed first
    // and leaves its parent. The other way round, the widget would delete it and the smart pointer
    // would do so again.
    QWidget target;
    std::unique_ptr<QGesture> made(recognizer.create(&target));
    auto *gesture = qobject_cast<QSwipeGesture *>(made.get());
    QVERIFY(gesture);
    const QPoint start(300, 300);
    QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A press alone decides nothing, it only starts the wait for the release.
    QCOMPARE(recognizer.recognize(gesture, &target, &press), QGestureRecognizer::MayBeGesture);
    QMouseEvent release(QEvent::MouseButtonRelease, start + end, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCOMPARE(recognizer.recognize(gesture, &target, &release), QGestureRecognizer::FinishGesture);
    QVERIFY2(qAbs(gesture->swipeAngle() - angle) < 1e-4, qPrintable(QString::number(gesture->swipeAngle())));
    QCOMPARE(int(vq::swipeHorizontalDirection(gesture)), horizontal);
    QCOMPARE(int(vq::swipeVerticalDirection(gesture)), vertical);
    // The release ended the gesture: another release without a press is no swipe.
    QCOMPARE(recognizer.recognize(gesture, &target, &release), QGestureRecognizer::Ignore);
}

void TestVarnelView::swipeTooShortCancels_data()
{
    QTest::addColumn<QPoint>("end");
    QTest::newRow("49 to the left") << QPoint(-49, 0);
    // The straight distance is about 69 pixels, yet the stroke is cancelled: one of the two axes
    // has to reach 50 by itself.
    QTest::newRow("49 down and 49 right") << QPoint(49, 49);
    QTest::newRow("no move") << QPoint(0, 0);
}

void TestVarnelView::swipeTooShortCancels()
{
    QFETCH(QPoint, end);
    vq::SwipeGestureRecognizer recognizer;
    QWidget target;
    std::unique_ptr<QGesture> made(recognizer.create(&target));
    QCOMPARE(made->parent(), &target);
    const QPoint start(300, 300);
    QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    recognizer.recognize(made.get(), &target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, start + end, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCOMPARE(recognizer.recognize(made.get(), &target, &release), QGestureRecognizer::CancelGesture);
    // A pending press is forgotten on reset.
    recognizer.recognize(made.get(), &target, &press);
    // The start point is kept as a property of the gesture, so an invalid property means that no
    // press is pending.
    recognizer.reset(made.get());
    QVERIFY(!made->property("startPoint").isValid());
}

void TestVarnelView::dragScroll_data()
{
    QTest::addColumn<QList<QPoint>>("moves");
    // The expected change from a starting value of 500. The content follows the pointer, so the
    // bars move against it: 20 pixels to the left add 20 to the horizontal value.
    QTest::addColumn<int>("dh");
    QTest::addColumn<int>("dv");
    // A move that changes both bars signals through the horizontal one only; the vertical bar
    // signals when it alone changes. In "three moves" the second move changes only the horizontal
    // bar and the third only the vertical one, hence one signal each.
    QTest::addColumn<int>("hSignals");
    QTest::addColumn<int>("vSignals");

    using Moves = QList<QPoint>;
    QTest::newRow("first move only notes") << Moves{{100, 100}} << 0 << 0 << 0 << 0;
    QTest::newRow("left and up") << Moves{{100, 100}, {80, 90}} << 20 << 10 << 1 << 0;
    QTest::newRow("right and down") << Moves{{100, 100}, {130, 140}} << -30 << -40 << 1 << 0;
    QTest::newRow("only up") << Moves{{100, 100}, {100, 70}} << 0 << 30 << 0 << 1;
    QTest::newRow("three moves") << Moves{{100, 100}, {90, 100}, {90, 95}} << 10 << 5 << 1 << 1;
    // The last position is held as a point in which (0, 0) means none, so the second move is taken
    // for the first and only noted.
    QTest::newRow("(0, 0) counts as no move yet") << Moves{{0, 0}, {10, 10}} << 0 << 0 << 0 << 0;
    // The change of 100000 is no real distance but a value beyond any range here; the test cuts it
    // to the end of the bar, as the bar itself does.
    QTest::newRow("bounded by the range") << Moves{{100, 100}, {-5000, -5000}} << 100000 << 100000 << 1 << 0;
    QTest::newRow("bounded at the start") << Moves{{100, 100}, {5000, 5000}} << -100000 << -100000 << 1 << 0;
}

void TestVarnelView::dragScroll()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, dh);
    QFETCH(int, dv);
    QFETCH(int, hSignals);
    QFETCH(int, vSignals);

    makeView(200, 150);
    // Far larger than the window, so that both bars have room on either side of 500.
    scene->setSceneRect(0, 0, 2000, 2000);
    showView(300, 200);
    QScrollBar *h = view->horizontalScrollBar();
    QScrollBar *v = view->verticalScrollBar();
    QVERIFY(h->maximum() > 1000 && v->maximum() > 1000);
    h->setValue(500);
    v->setValue(500);
    view->startDragScroll();
    QVERIFY(view->isDragScrolling());
    // Created after the bars were set to 500, so those two changes are not counted.
    QSignalSpy hMoved(h, &QScrollBar::valueChanged);
    QSignalSpy vMoved(v, &QScrollBar::valueChanged);
    for (const QPoint &at : moves)
        sendMove(view->viewport(), at);

    QCOMPARE(h->value(), qBound(h->minimum(), 500 + dh, h->maximum()));
    QCOMPARE(v->value(), qBound(v->minimum(), 500 + dv, v->maximum()));
    QCOMPARE(hMoved.count(), hSignals);
    QCOMPARE(vMoved.count(), vSignals);

    view->stopDragScroll();
    QVERIFY(!view->isDragScrolling());
    const int hAfter = h->value();
    const int vAfter = v->value();
    // Two moves are sent because the first one of a drag only notes its position; a drag that was
    // wrongly still on would show with the second at the latest.
    sendMove(view->viewport(), QPoint(150, 150));
    sendMove(view->viewport(), QPoint(100, 100));
    QCOMPARE(h->value(), hAfter);
    QCOMPARE(v->value(), vAfter);
}

void TestVarnelView::accelStrip_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("activeOrd");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("stripWidth");
    // Where the strip begins relative to the active page: minus the width of what lies to its
    // left. Column -offset of the strip is therefore the page's first column.
    QTest::addColumn<int>("offset");
    // Runs of columns: first column, last column, 'w' white, 'b' background, 'p' page.
    QTest::addColumn<QString>("runs");

    // The gap between pages is a sixth of the width in whole pixels, here 100. Three pages and two
    // gaps make 3 * 600 + 2 * 100 = 2000, and the active page begins after one page and one gap,
    // at 700.
    QTest::newRow("both neighbours") << 3 << 2 << 600 << 2000 << -700
                                     << "0-599w 600-699b 700-1299p 1300-1399b 1400-1999w";
    QTest::newRow("first page") << 3 << 1 << 600 << 1300 << 0 << "0-599p 600-699b 700-1299w";
    QTest::newRow("last page") << 3 << 3 << 600 << 1300 << -700 << "0-599w 600-699b 700-1299p";
    QTest::newRow("only page") << 1 << 1 << 600 << 600 << 0 << "0-599p";
    // 5 / 6 is 0 in whole numbers, so the pages touch; with a width of 7 in the next row the gap
    // is 1.
    QTest::newRow("narrow page, no gap") << 3 << 2 << 5 << 15 << -5 << "0-4w 5-9p 10-14w";
    QTest::newRow("seven wide, gap 1") << 2 << 1 << 7 << 15 << 0 << "0-6p 7-7b 8-14w";
}

void TestVarnelView::accelStrip()
{
    QFETCH(int, pages);
    QFETCH(int, activeOrd);
    QFETCH(int, width);
    QFETCH(int, stripWidth);
    QFETCH(int, offset);
    QFETCH(QString, runs);

    const int height = 800;
    QVERIFY(openTitle(pages, activeOrd, width, height));
    setTouch(true);
    makeView(width, height);
    auto *paper = scene->addRect(0, 0, width, height, Qt::NoPen, QColor(0, 160, 0));
    // Lies over everything else on the page, so each column of the page has this one colour and
    // can be told from the white neighbours and the grey gaps.
    paper->setZValue(500);
    view->startAccelTransform();
    QVERIFY(view->isAccelTransform());

    const QImage strip = view->accelImage();
    QCOMPARE(strip.size(), QSize(stripWidth, height));
    QCOMPARE(view->accelOffset(), offset);
    // In the order of the letters in "wbp" below, whose index picks the colour.
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(220, 220, 220), qRgb(0, 160, 0)};
    for (const QString &run : runs.split(QLatin1Char(' '))) {
        // For "0-599w" the last letter is cut off and the rest split at the dash, giving the first
        // column 0 and the last column 599, both included.
        const QStringList ends = run.left(run.size() - 1).split(QLatin1Char('-'));
        const QRgb expected = colours[QStringLiteral("wbp").indexOf(run.right(1))];
        for (int x = ends[0].toInt(); x <= ends[1].toInt(); ++x) {
            // Top, middle and bottom row stand for the whole column; checking all 800 would add
            // time but little else.
            for (int y : {0, height / 2, height - 1}) {
                if (strip.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("column %1 row %2: %3").arg(x).arg(y).arg(strip.pixel(x, y), 0, 16)));
            }
        }
    }
    // A second start while on keeps the strip; after a stop the next start
    // builds a new one.
    paper->setBrush(QColor(0, 0, 200));
    view->startAccelTransform();
    // The page is blue by now, so green proves that the picture was not taken again.
    QCOMPARE(view->accelImage().pixel(-offset, height / 2), qRgb(0, 160, 0));
    view->stopAccelTransform();
    QVERIFY(!view->isAccelTransform());
    view->startAccelTransform();
    QCOMPARE(view->accelImage().pixel(-offset, height / 2), qRgb(0, 0, 200));
}

void TestVarnelView::accelPaintsCachedPicture()
{
    QVERIFY(openTitle(3, 2, 600, 800));
    setTouch(true);
    // This test uses the window's scene instead of a ProbeScene. That scene outlives the test,
    // which is why the items added here are deleted at the end.
    vq::VarnelScene *page = window->varnelScene();
    QVERIFY(page);
    view = new vq::VarnelView;
    view->setScene(page);

    QSqlQuery query;
    // The row belongs to page 2, the active one, and is written through the default database
    // connection. The item is then built from it with getItem, as for a stored item.
    QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                      "values(5, 2, 'rect', 400, 400, 50, 50, 3)")));
    auto *counted = new CountingRect(view, vq::VarnelFile::getItem(5));
    page->addItem(counted);
    auto *mark = page->addRect(100, 100, 100, 100, Qt::NoPen, Qt::red);
    mark->setZValue(900);

    showView(400, 300);
    // The scene is told about the scroll bars first; then the rectangle is
    // set for the test.
    QCoreApplication::processEvents();
    // Reaches 800 to the left of the page, so the view can later be centred on the gap and on the
    // previous page's place.
    page->setSceneRect(-800, 0, 2000, 800);
    view->centerOn(150, 150);
    // What the screen shows: an OpenGL viewport (under a display with
    // OpenGL) is read back from the window, a plain one rendered.
    const auto colourAt = [this](const QPointF &scenePoint) {
        QWidget *port = view->viewport();
        QPoint at = view->mapFromScene(scenePoint);
        QImage shot;
        if (view->openGlViewport()) {
            // Reading the screen shows only what has been put there, so a repaint is asked for and
            // given time.
            port->update();
            QTest::qWait(100);
            shot = view->screen()->grabWindow(view->window()->winId()).toImage();
            // The whole window was grabbed, so the point is moved from viewport to window
            // coordinates.
            at = port->mapTo(view->window(), at);
        } else {
            QCoreApplication::processEvents();
            shot = port->grab().toImage();
        }
        return QColor(shot.pixel(at));
    };
    VQ_WAIT_COMPARE(colourAt(QPointF(150, 150)), QColor(Qt::red));

    // In the touch interface a drag also starts the accelerated transform, so the picture is taken
    // here, with the mark still red.
    view->startDragScroll();
    QVERIFY(view->isAccelTransform());
    QVERIFY(!view->openGlViewport() || view->accelTexture() != 0);
    mark->setBrush(Qt::blue);
    // The cached picture is shown, not the changed scene.
    VQ_WAIT_COMPARE(colourAt(QPointF(150, 150)), QColor(Qt::red));
    // Dragging moves the cached picture with the scroll bars.
    sendMove(view->viewport(), QPoint(200, 150));
    // 30 to the right. If the cached picture stayed where it was, the place of scene point (190,
    // 190) would show column 220, outside the mark, which ends at 200. The point (110, 110) guards
    // the opposite side in the same way.
    sendMove(view->viewport(), QPoint(230, 170));
    VQ_WAIT_COMPARE(colourAt(QPointF(110, 110)), QColor(Qt::red));
    VQ_WAIT_COMPARE(colourAt(QPointF(190, 190)), QColor(Qt::red));
    // Left of the page lie the gap and the blank stand-in of the previous
    // page, which the scene itself does not paint.
    view->centerOn(-150, 150);
    VQ_WAIT_COMPARE(colourAt(QPointF(-50, 150)), QColor(220, 220, 220));
    VQ_WAIT_COMPARE(colourAt(QPointF(-250, 150)), QColor(Qt::white));
    view->centerOn(150, 150);

    // Noted just before the stop, so that refreshes from adding or showing the item do not count.
    const int refreshed = counted->refreshes;
    view->stopDragScroll();
    QVERIFY(!view->isAccelTransform());
    QVERIFY(counted->refreshes > refreshed);
    VQ_WAIT_COMPARE(colourAt(QPointF(150, 150)), QColor(Qt::blue));
    // Deleting an item also takes it out of the scene. This one was made with the view, so it goes
    // before cleanup deletes that.
    delete counted;
    delete mark;
}

void TestVarnelView::accelAcrossPreferenceChange()
{
    QVERIFY(openTitle(1, 1, 300, 200));
    setTouch(true);
    makeView(300, 200);
    auto *paper = scene->addRect(0, 0, 300, 200, Qt::NoPen, QColor(0, 160, 0));
    // Covers the page, so that the pixel read below shows the colour the paper had when the
    // picture was taken.
    paper->setZValue(500);
    view->startAccelTransform();
    QVERIFY(view->isAccelTransform());
    // The touch interface is switched off and on while the picture is shown:
    // the stop still ends it, and the next start takes a new picture.
    setTouch(false);
    // The stop must not depend on the preference being on; otherwise the old green picture would
    // be kept and the start below would do nothing.
    view->stopAccelTransform();
    QVERIFY(!view->isAccelTransform());
    setTouch(true);
    paper->setBrush(QColor(0, 0, 200));
    view->startAccelTransform();
    QVERIFY(view->isAccelTransform());
    // With a single page the strip is just the page, at offset 0, so this is its middle.
    QCOMPARE(view->accelImage().pixel(150, 100), qRgb(0, 0, 200));
}

void TestVarnelView::accelOutsideTouch()
{
    QVERIFY(openTitle(1, 1, 600, 800));
    makeView(600, 800);
    // The web views go into the window's page scene, not into the scene the view shows: this is
    // where the start and the stop look for them.
    vq::FreeHandScene *page = window->pageScene();
    QVERIFY(page);
    QList<vq::GraphicsWebViewOpt *> webs;
    for (int i = 0; i < 2; ++i) {
        auto *web = new vq::GraphicsWebViewOpt;
        // Set explicitly, so that there is something to be taken away at the start and given back
        // at the end.
        web->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        page->addItem(web);
        webs << web;
    }
    view->startAccelTransform();
    // Without the touch interface no picture is taken. Instead the web views are drawn more
    // cheaply while the movement lasts: each goes to zoomState 1 and loses its smoothing hints.
    QVERIFY(!view->isAccelTransform());
    QVERIFY(view->accelImage().isNull());
    for (vq::GraphicsWebViewOpt *web : webs) {
        QCOMPARE(web->zoomState, 1);
        QCOMPARE(web->renderHints() & QPainter::RenderHints(0x0F), QPainter::RenderHints());
    }
    view->stopAccelTransform();
    // Restored later, one web view per pass of the event loop.
    QCOMPARE(webs[0]->zoomState + webs[1]->zoomState, 2);
    for (vq::GraphicsWebViewOpt *web : webs)
        VQ_WAIT_COMPARE(web->zoomState, 0);
    for (vq::GraphicsWebViewOpt *web : webs)
        QVERIFY(web->renderHints() & QPainter::Antialiasing);
    // The page scene belongs to the window and would otherwise keep them for the next test.
    qDeleteAll(webs);
}

// Can stand before the last test bodies, because it needs only the class declaration above.
QTEST_MAIN(TestVarnelView)
void TestVarnelView::paintsAsAPlainView_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QColor>("paper");
    QTest::addColumn<double>("paperOpacity");
    QTest::addColumn<bool>("paperShown");
    QTest::addColumn<QBrush>("viewBrush");
    QTest::addColumn<bool>("antialiased");

    const QBrush grey(QColor(220, 220, 220));
    // Broken scales such as 0.737 put the page's edges between pixels: 600 * 0.737 = 442.2 and 400
    // * 0.737 = 294.8. How an edge pixel is rounded or blended is where two ways of painting would
    // differ first.
    QTest::newRow("page smaller than the view") << 0.737 << QColor(Qt::white) << 1.0 << true << grey << false;
    QTest::newRow("page at its size") << 1.0 << QColor(Qt::white) << 1.0 << true << grey << false;
    QTest::newRow("page larger than the view") << 2.31 << QColor(Qt::white) << 1.0 << true << grey << false;
    QTest::newRow("coloured paper") << 0.613 << QColor(255, 240, 200) << 1.0 << true << grey << false;
    QTest::newRow("see-through paper") << 0.737 << QColor(255, 255, 255, 120) << 1.0 << true << grey << false;
    QTest::newRow("paper at half opacity") << 0.737 << QColor(Qt::white) << 0.5 << true << grey << false;
    QTest::newRow("paper hidden") << 0.737 << QColor(Qt::white) << 1.0 << false << grey << false;
    QTest::newRow("see-through view colour")
        << 0.737 << QColor(Qt::white) << 1.0 << true << QBrush(QColor(0, 0, 255, 90)) << false;
    // With no brush of its own a QGraphicsView lets the scene paint the background, so this row is
    // the one that shows the scene's see-through green.
    QTest::newRow("no view colour")
        << 0.737 << QColor(255, 255, 255, 120) << 1.0 << true << QBrush(Qt::NoBrush) << false;
    QTest::newRow("antialiased, page smaller") << 0.737 << QColor(Qt::white) << 1.0 << true << grey << true;
    QTest::newRow("antialiased, coloured paper") << 1.377 << QColor(255, 240, 200) << 1.0 << true << grey << true;
}

void TestVarnelView::paintsAsAPlainView()
{
    QFETCH(double, scale);
    QFETCH(QColor, paper);
    QFETCH(double, paperOpacity);
    QFETCH(bool, paperShown);
    QFETCH(QBrush, viewBrush);
    QFETCH(bool, antialiased);

    QVERIFY(openTitle(1, 1, 600, 400));
    vq::VarnelScene *page = window->varnelScene();
    QVERIFY(page);
    page->setupPage(600, 400, 0, QString(), 1);
    page->setBackgroundBrush(QColor(180, 255, 180, 150));
    QGraphicsRectItem *sheet = nullptr;
    // The paper is not handed out by the scene, so it is looked up as the plain rectangle item of
    // exactly the page's size.
    for (QGraphicsItem *item : page->items()) {
        auto *rect = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        if (rect && rect->rect() == QRectF(0, 0, 600, 400))
            sheet = rect;
    }
    QVERIFY(sheet);
    sheet->setBrush(paper);
    sheet->setOpacity(paperOpacity);
    sheet->setVisible(paperShown);
    // Both shapes reach over the edge of the page, the rectangle 20 to the left and the ellipse to
    // x = 640 and y = 450. They are thus painted over the paper and over its surroundings, one of
    // them see-through.
    page->addRect(-20, 30, 140, 90, QPen(Qt::black, 3), QColor(255, 0, 0, 140))->setZValue(5);
    page->addEllipse(380, 250, 260, 200, QPen(Qt::darkGreen), QColor(0, 0, 255))->setZValue(6);

    view = new vq::VarnelView;
    view->setScene(page);
    // What the page view shows against the same scene in a view of Qt's
    // own making: a viewport that fills itself, no cached background.
    QGraphicsView plain(page);
    // Everything that affects the picture is set the same on both, frame and bars included,
    // because these decide the size of the viewport. The centring comes last, as it depends on the
    // size and the scale.
    for (QGraphicsView *shown : {static_cast<QGraphicsView *>(view), &plain}) {
        shown->setFrameShape(QFrame::Box);
        shown->setLineWidth(1);
        shown->setAlignment(Qt::AlignCenter);
        shown->setRenderHint(QPainter::Antialiasing, antialiased);
        shown->setBackgroundBrush(viewBrush);
        shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        shown->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        shown->resize(640, 480);
        shown->setTransform(QTransform::fromScale(scale, scale));
        shown->centerOn(300, 200);
    }
    showView(640, 480);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain, vqtest::waitMs));
    QCoreApplication::processEvents();
    // Checked first: a view shifted by a single pixel would make the comparison below fail in many
    // places and hide the reason.
    QCOMPARE(view->viewportTransform(), plain.viewportTransform());

    // Both go into one format, so that equal colours are also equal numbers.
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = plain.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shot.size(), expected.size());
    int differing = 0;
    QString first;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == expected.pixel(x, y))
                continue;
            // All differences are counted and the first is kept, so a failure tells a stray edge
            // pixel from a wrong area.
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2): %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(shot.pixel(x, y)).name(QColor::HexArgb),
                                 QColor(expected.pixel(x, y)).name(QColor::HexArgb));
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2").arg(differing).arg(first)));
}

// The window asks for a paint; before the request comes up, a picture is
// scaled and back from the pool, its own delivery posted behind the request
// (as when the pool finishes a page's pictures while the turn to the page
// runs). That paint shows the scaled picture.
void TestVarnelView::paintShowsPicturesScaledBeforeIt()
{
    makeView(400, 300);
    QImage unscaled(200, 150, QImage::Format_ARGB32);
    unscaled.fill(QColor(30, 90, 200));
    QGraphicsPixmapItem *picture = scene->addPixmap(QPixmap::fromImage(unscaled));
    showView(400, 300);
    PaintedPictureSizes painted(view->viewport(), picture);
    // Stays null until the queued function below has run in the event loop.
    vq::ScaleCase *job = nullptr;
    int pendingBeforePaint = -1;
    // The viewport is marked for painting before the function is queued; nothing is painted until
    // the wait below runs the event loop.
    view->viewport()->update();
    QMetaObject::invokeMethod(
        view,
        [&] {
            job = new ShownPictureJob(unscaled, QSize(50, 40), picture);
            // The loop waits without handling events, so the result cannot come in by its ordinary
            // delivery, and nothing can be painted in between. The deadline keeps a stuck job from
            // hanging the test.
            const QDeadlineTimer deadline(vqtest::waitMs);
            while (vq::ScaleCase::pendingJobs() > 0 && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            // Kept for a check outside, since a failed check in here would leave only this
            // function and not the test.
            pendingBeforePaint = vq::ScaleCase::pendingJobs();
            painted.watching = true;
        },
        Qt::QueuedConnection);
    VQ_WAIT_VERIFY(!painted.sizes.isEmpty(), sizesText(painted.sizes));
    QCOMPARE(pendingBeforePaint, 0);
    // Only the first paint counts. A paint with the old 200 by 150 picture followed by one with
    // the new picture would be a visible flicker and fails here.
    QCOMPARE(sizesText(painted.sizes.mid(0, 1)), QStringLiteral("50x40"));
    vq::ScaleCase::cancel(job);
}

#include "tst_varnelview.moc"
