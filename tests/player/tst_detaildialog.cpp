// The detail windows' common base: zoom steps and limits, the deferred
// re-rendering after zooming, pinch gestures, placement inside the allowed
// area and over the object, and the view's own override cursor.
#include "app/PrefStore.h"
#include "player/detail/DetailDialog.h"
#include "player/detail/GVOverrideCursor.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QSizeGrip>
#include <QtTest>

namespace {

// Counts what the base asks of a detail window.
class CountingDetail : public vq::DetailDialog
{
public:
    CountingDetail() : vq::DetailDialog(nullptr, vq::DetailDialog::detailWindowFlags()) {}
    void undoFreeHand() override { ++undoCalls; }
    void toolSelected(int tool) override { lastTool = tool; }
    void applyZoom() override { ++applyCalls; }
    // Records the zoom in force and returns true while more steps are to follow. With stepsPerRun
    // at 3, list sizes 1 and 2 give true and size 3 gives false, which ends the run. The count
    // goes on from whatever steps already holds, so a test that wants a full run clears the list
    // first.
    bool zoomPostprocessingStep() override
    {
        steps << zoom();
        return int(steps.size()) % stepsPerRun != 0;
    }
    int undoCalls = 0;
    int lastTool = -1;
    int applyCalls = 0;
    int stepsPerRun = 3;
    QList<double> steps;
};

// Lets queued calls run without waiting for anything else.
void runQueued()
{
    // One pass delivers just the calls queued before it began; a call that queues the next one
    // needs another pass. Five passes cover the end of zooming and a default run of three steps,
    // with one to spare.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

class TestDetailDialog : public QObject
{
    Q_OBJECT

private slots:
    void zoomSteps_data();
    void zoomSteps();
    void zoomAtLimit_data();
    void zoomAtLimit();
    void setZoomClamps_data();
    void setZoomClamps();
    void pinchSignalsEndOnce();
    void postprocessingRestartsAfterNewZoom();
    void placement_data();
    void placement();
    void sizeGripFollowsTouchInterface_data();
    void sizeGripFollowsTouchInterface();
    void undoAndRedo();
    void overrideCursor_data();
    void overrideCursor();
};

// Four steps double or halve the zoom, so one step is a factor of about 1.189, the fourth root of
// two. Twelve steps reach the limit of 8; the thirteenth would give about 9.5 and is held there.
void TestDetailDialog::zoomSteps_data()
{
    QTest::addColumn<int>("ins");
    QTest::addColumn<int>("outs");
    QTest::addColumn<double>("expected");
    QTest::newRow("four in") << 4 << 0 << 2.0;
    QTest::newRow("four out") << 0 << 4 << 0.5;
    QTest::newRow("eight in") << 8 << 0 << 4.0;
    QTest::newRow("eight out") << 0 << 8 << 0.25;
    QTest::newRow("four in, four out") << 4 << 4 << 1.0;
    QTest::newRow("twelve in stops at 8") << 13 << 0 << 8.0;
}

void TestDetailDialog::zoomSteps()
{
    QFETCH(int, ins);
    QFETCH(int, outs);
    QFETCH(double, expected);
    CountingDetail dialog;
    for (int i = 0; i < ins; ++i)
        dialog.zoomIn();
    for (int i = 0; i < outs; ++i)
        dialog.zoomOut();
    // Whole factors and their reciprocals come out exact.
    QCOMPARE(dialog.zoom(), expected);
}

void TestDetailDialog::zoomAtLimit_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("in");
    QTest::newRow("in at 8") << 8.0 << true;
    QTest::newRow("out at 1/512") << 0.001953125 << false;
}

void TestDetailDialog::zoomAtLimit()
{
    QFETCH(double, start);
    QFETCH(bool, in);
    CountingDetail dialog;
    // Goes to the limit first and lets that zoom's own queued steps run out; otherwise they would
    // be counted against the step tested below.
    dialog.setZoom(start, false);
    runQueued();
    QCOMPARE(dialog.zoomState(), 0);
    dialog.steps.clear();
    dialog.applyCalls = 0;
    if (in)
        dialog.zoomIn();
    else
        dialog.zoomOut();
    QCOMPARE(dialog.zoom(), start);
    // At the limit a step is no zoom at all: applyZoom is not called, the state stays 0 and
    // nothing is queued.
    QCOMPARE(dialog.applyCalls, 0);
    QCOMPARE(dialog.zoomState(), 0);
    runQueued();
    QVERIFY(dialog.steps.isEmpty());
}

// A value outside 1/512 to 8 moves to the nearer limit, -3 included, and is still applied once;
// 3.5 passes unchanged.
void TestDetailDialog::setZoomClamps_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("expected");
    QTest::newRow("above") << 20.0 << 8.0;
    QTest::newRow("below") << 0.0001 << 0.001953125;
    QTest::newRow("negative") << -3.0 << 0.001953125;
    QTest::newRow("inside") << 3.5 << 3.5;
}

void TestDetailDialog::setZoomClamps()
{
    QFETCH(double, asked);
    QFETCH(double, expected);
    CountingDetail dialog;
    dialog.setZoom(asked, false);
    QCOMPARE(dialog.zoom(), expected);
    QCOMPARE(dialog.applyCalls, 1);
}

// The second argument of setZoom tells that the gesture is still going on. Such a zoom is applied
// at once, but the state stays at -1 and no re-rendering step runs. The closing call with false
// takes the state to 1, and it falls to 0 when the steps are done.
void TestDetailDialog::pinchSignalsEndOnce()
{
    CountingDetail dialog;
    dialog.stepsPerRun = 1;
    for (double z : {1.1, 1.3, 1.6}) {
        dialog.setZoom(z, true);
        QCOMPARE(dialog.zoomState(), -1);
    }
    runQueued();
    QVERIFY(dialog.steps.isEmpty());
    dialog.setZoom(1.7, false);
    QCOMPARE(dialog.zoomState(), 1);
    runQueued();
    QCOMPARE(dialog.zoomState(), 0);
    QCOMPARE(dialog.steps, QList<double>{1.7});
    // Three zooms during the gesture and the closing one.
    QCOMPARE(dialog.applyCalls, 4);
}

void TestDetailDialog::postprocessingRestartsAfterNewZoom()
{
    CountingDetail dialog;
    // More steps than the test lets run, so the run is still under way when the new zoom comes.
    dialog.stepsPerRun = 100;
    dialog.zoomIn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // zooming finished
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // first step
    QCOMPARE(dialog.steps.size(), 1);
    // A new zoom interrupts the remaining steps.
    dialog.setZoom(1.5, true);
    // Whatever the first run still had queued must not record a step, or the size would pass 1.
    runQueued();
    QCOMPARE(dialog.steps.size(), 1);
    // The zoom is 1.5 already, yet the end of the gesture must still start the steps.
    dialog.setZoom(1.5, false);
    // With the earlier step left in the list the run would end after two steps, at size 3.
    dialog.steps.clear();
    dialog.stepsPerRun = 3;
    runQueued();
    // Started again from its first step, with the new zoom.
    QCOMPARE(dialog.steps, (QList<double>{1.5, 1.5, 1.5}));
}

// An anchor of -1 means none, and a null rectangle means no object. The expected point is the
// frame's top left corner: a frame 200 wide in an area 1000 wide goes no further right than 800.
void TestDetailDialog::placement_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("anchorRight");
    QTest::addColumn<int>("anchorBottom");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("object");
    QTest::addColumn<QPoint>("expected");
    const QRect area(0, 0, 1000, 800);
    QTest::newRow("inside, no object") << QRect(100, 100, 200, 100) << -1 << -1 << area << QRect() << QPoint(100, 100);
    QTest::newRow("left of area") << QRect(-50, 100, 200, 100) << -1 << -1 << area << QRect() << QPoint(0, 100);
    QTest::newRow("beyond right") << QRect(900, 100, 200, 100) << -1 << -1 << area << QRect() << QPoint(800, 100);
    QTest::newRow("beyond bottom") << QRect(100, 750, 200, 100) << -1 << -1 << area << QRect() << QPoint(100, 700);
    // The right limit alone would ask for 1000 - 1200 = -200; the left one has the last word and
    // gives 0.
    QTest::newRow("wider than area: left wins") << QRect(-10, 0, 1200, 100) << -1 << -1 << area << QRect() << QPoint(0, 0);
    // A window wider than the object covers it whole.
    QTest::newRow("covers object") << QRect(0, 0, 300, 300) << -1 << -1 << area << QRect(400, 400, 100, 100)
                                   << QPoint(200, 200);
    // A narrower one moves inside it.
    QTest::newRow("inside object") << QRect(0, 0, 100, 100) << -1 << -1 << area << QRect(400, 400, 300, 300)
                                   << QPoint(400, 400);
    QTest::newRow("nested already") << QRect(350, 350, 300, 300) << -1 << -1 << area << QRect(400, 400, 100, 100)
                                    << QPoint(350, 350);
    // Across, the window moves back to 700 - 100 = 600, its last place inside the object; down,
    // 500 already lies between 400 and 600 and stays.
    QTest::newRow("narrower, right of object") << QRect(800, 500, 100, 100) << -1 << -1 << area
                                               << QRect(400, 400, 300, 300) << QPoint(600, 500);
    // Only the object's part inside the area counts.
    QTest::newRow("object beyond area") << QRect(0, 0, 200, 200) << -1 << -1 << area << QRect(900, 0, 400, 100)
                                        << QPoint(800, 0);
    // With anchors a window that grew keeps its right and bottom edges.
    QTest::newRow("anchored, grown") << QRect(500, 300, 300, 250) << 702 << 452 << area << QRect()
                                     << QPoint(402, 202);
    QTest::newRow("anchored, shrunk") << QRect(500, 300, 100, 50) << 702 << 452 << area << QRect()
                                      << QPoint(602, 402);
    // Each axis has its own anchor: across 702 - 300 = 402, down the frame's own 300 stays.
    QTest::newRow("anchored, right only") << QRect(500, 300, 300, 250) << 702 << -1 << area << QRect()
                                          << QPoint(402, 300);
    // The anchor asks for 100 - 300 = -200; the area is applied after it and gives 0.
    QTest::newRow("anchored past the area's left") << QRect(500, 300, 300, 250) << 100 << -1 << area << QRect()
                                                   << QPoint(0, 300);
    // An object without size counts as none, so the window is not drawn towards 400, 400.
    QTest::newRow("empty object") << QRect(10, 10, 100, 100) << -1 << -1 << area << QRect(400, 400, 0, 0)
                                  << QPoint(10, 10);
}

void TestDetailDialog::placement()
{
    QFETCH(QRect, frame);
    QFETCH(int, anchorRight);
    QFETCH(int, anchorBottom);
    QFETCH(QRect, area);
    QFETCH(QRect, object);
    QFETCH(QPoint, expected);
    QCOMPARE(vq::DetailDialog::placedPosition(frame, anchorRight, anchorBottom, area, object), expected);
}

void TestDetailDialog::sizeGripFollowsTouchInterface_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("desktop") << false;
    QTest::newRow("touch") << true;
}

void TestDetailDialog::sizeGripFollowsTouchInterface()
{
    QFETCH(bool, touch);
    const bool before = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    CountingDetail dialog;
    // The window takes the preference while it is being built, so the old value goes back ahead of
    // the checks: a failing QCOMPARE leaves the function and would otherwise leave the shared
    // preference changed for later tests.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, before);
    QCOMPARE(dialog.isSizeGripEnabled(), !touch);
    QCOMPARE(dialog.sizeHint(), QSize(300, 200));
}

void TestDetailDialog::undoAndRedo()
{
    CountingDetail dialog;
    dialog.triggerUndo();
    dialog.triggerRedo();
    // Redo must not reach undoFreeHand, or the count would be 2.
    QCOMPARE(dialog.undoCalls, 1);
}

// The view pushes its override when there is none yet or when it has a cursor of its own. A
// foreign override met by a view without its own cursor is left on display.
void TestDetailDialog::overrideCursor_data()
{
    QTest::addColumn<bool>("foreignOverride");
    QTest::addColumn<bool>("ownCursor");
    QTest::addColumn<bool>("pushedOnEnter");
    QTest::newRow("no override, no own cursor") << false << false << true;
    QTest::newRow("no override, own cursor") << false << true << true;
    QTest::newRow("foreign override, no own cursor") << true << false << false;
    QTest::newRow("foreign override, own cursor") << true << true << true;
}

void TestDetailDialog::overrideCursor()
{
    QFETCH(bool, foreignOverride);
    QFETCH(bool, ownCursor);
    QFETCH(bool, pushedOnEnter);
    // Override cursors form one stack for the whole application, so leftovers are popped before
    // the known start is set up.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (foreignOverride)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        vq::GVOverrideCursor view;
        if (ownCursor)
            view.setViewCursor(QCursor(Qt::OpenHandCursor));
        QVERIFY(!view.hasPushedOverride());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&view, &enter);
        QCOMPARE(view.hasPushedOverride(), pushedOnEnter);
        QVERIFY(QGuiApplication::overrideCursor());
        if (pushedOnEnter)
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), ownCursor ? Qt::OpenHandCursor : Qt::ArrowCursor);
        else
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // While the mouse is inside, a change of the view's cursor shows at once. Taking the
        // cursor away shows the arrow, even with a foreign wait cursor underneath.
        if (pushedOnEnter) {
            view.unsetViewCursor();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            view.setViewCursor(QCursor(Qt::ClosedHandCursor));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&view, &leave);
        QVERIFY(!view.hasPushedOverride());
        // Leaving pops only what the view pushed.
        QCOMPARE(QGuiApplication::overrideCursor() != nullptr, foreignOverride);
        // Enters again without leaving, so the view is destroyed at the closing brace with its
        // override still pushed in the rows that push one.
        QCoreApplication::sendEvent(&view, &enter);
    }
    // The view pops its own cursor when it goes.
    QCOMPARE(QGuiApplication::overrideCursor() != nullptr, foreignOverride);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QTEST_MAIN(TestDetailDialog)
#include "tst_detaildialog.moc"
