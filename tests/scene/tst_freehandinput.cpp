// Pen, highlighter, eraser, fill and dropper on the page scene, driven by
// mouse events on its view as a user's; page-script strokes and their undo
// steps, stroke recording and the tile bounds of far-off script values.
#include "ThreadCpuClock.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandTileColumn.h"
#include "scene/RecordedStroke.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "scene/ZoomAnimDelegate.h"
#include "script/ScriptFunc.h"
#include "titledb/TitleContext.h"
#include "ModalAnswerer.h"
#include "items/LineItem.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSlider>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

namespace {

// init() gives the title's page this id by SQL, and the rows the tests insert name the same page
// as pg_id 1, so the three must stay equal.
const int page = 1;

// Counts the free-hand rows of the undo log over the default database connection. A query that
// fails or yields no row gives -1, which no expected count matches, so an SQL error can't pass as
// "no markers".
int freeHandMarkers()
{
    QSqlQuery query;
    query.exec(QStringLiteral("select count(*) from undolog where statement = 'FREEHAND_UNDO'"));
    return query.next() ? query.value(0).toInt() : -1;
}

// The flag is only ever flipped here, so the present value is compared first. Calling this twice
// with the same value then leaves the flag as it is instead of turning it back.
void setTouch(bool on)
{
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != on)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

// Takes a position in the target's own coordinates and delivers the event before returning,
// without the event queue. By Qt's convention `held` is the state after the event: it includes the
// button on a press and lacks it on a release.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and once per data row, so every row
// starts with a new title, view and scene. The main window and vq::prefs outlive a row; a test
// that changes state there relies on init() to reset it or puts it back itself.
class TestFreeHandInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void penStroke_data();
    void penStroke();
    void highlighterCrossing();
    void eraserDrag_data();
    void eraserDrag();
    void eraserNeverMakesALayer();
    void scriptPolyline();
    void recording();
    void farScriptValues_data();
    void farScriptValues();
    void fillTool_data();
    void fillTool();
    void dropper_data();
    void dropper();
    void touchZoomsBeforeDrawing();
    void rulerEdge_data();
    void rulerEdge();
    void rulerLineUndo();
    void penOnTheRuler();
    void eraserDeletesOwnItems_data();
    void eraserDeletesOwnItems();
    void eraserStrokeOverItem_data();
    void eraserStrokeOverItem();
    void instrumentUnit_data();
    void instrumentUnit();
    void placeInstruments();

private:
    // Sends one event to the fixture's view at a scene position; press(), moveHeld(), release()
    // and drag() are all built on it.
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button, Qt::MouseButtons held);
    void press(const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    // A move has no causing button, so that is NoButton, and the held button is fixed to the left
    // one. A drag with the right button can't be expressed with this helper.
    void moveHeld(const QPointF &at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // A drag in steps moves from a to b.
    void drag(const QPointF &a, const QPointF &b, int steps = 20);
    // The numbers used in this class are those of the tool bar: 3 in the pen tests, 10 for the
    // highlighter, 9 for the eraser, 7 for fill and 8 for the dropper.
    void setTool(int tool) { window->graphicsToolBarObj->selectTool(tool); }
    // The width goes through the slider as a user's choice would, so a value outside the slider's
    // range is clamped to it.
    void setPen(const QColor &color, int width)
    {
        window->colPalToolBarObj->setPenColor(color);
        window->colPalToolBarObj->penWidthSlider()->setValue(width);
    }
    // The drawn colour of the user's layer at the scene point (transparent
    // where nothing is drawn).
    QColor inkAt(const QPointF &at, const QString &user = QString()) const;
    // Names every tile the user's layer holds on the page as "column,row", in stored order. Unlike
    // inkAt(), it also lists tiles that are marked hidden.
    QStringList tilesOf(const QString &user = QString()) const;
    // A closed ring of 48 script segments around the centre.
    void scriptCircle(const QPointF &centre, double radius, const QColor &color, int width);

    // Holds the title's database file, so it has to outlive `title`.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Borrowed from MainWindow::instance() and not deleted here.
    vq::MainWindow *window = nullptr;
    // Owned by the fixture and also published as vq::openTitle; cleanup() clears both.
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    // Built with `view` as its first argument. cleanup() deletes the view alone and just clears
    // this pointer, so it must not be used after that.
    vq::VarnelScene *scene = nullptr;
};

// The order matters: folder and user first, then the title file, then its reopening as the open
// title, and the scene last. A failed check returns from init() at once, and the test function of
// that row is not run.
void TestFreeHandInput::init()
{
    dir.reset(new vqtest::TempTitleDir);
    window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // With a multiplier of 2, a slider value of 5 makes the eraser 10 wide, which recording()
    // checks. The next two preferences are reset because single tests change them.
    vq::prefs.eraserWidthMul = 2;
    vq::prefs.eraserMode = false;
    vq::prefs.rulerLineType = 2;
    setTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Kreslení");
    doc.width = 400;
    doc.height = 300;
    {
        // The block ends the life of this object before the command-line tool changes the file and
        // before the file is opened again.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // There is no where clause: the new title's page simply gets the id that `page` and the
    // inserted items use.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    // Published before the scene is built, and cleared in cleanup() before the object is deleted.
    vq::openTitle = title;
    QCOMPARE(title->activePageId(), page);

    view = new QGraphicsView;
    // By default Qt centres a scene that is smaller than its view, and this view is larger than
    // the 400 by 300 page. Aligned to the top left, scene and viewport coordinates are equal, as
    // the check of point (40, 30) confirms.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(520, 420);
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    // The mouse events need a shown window with a settled layout, so the mapping is checked only
    // after exposure.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QCOMPARE(view->mapFromScene(QPointF(40, 30)), QPoint(40, 30));
    QVERIFY(scene->freeHandItem());
}

// Takes the fixture down in reverse: the tool is put back while view and title still exist, the
// view goes before the title, vq::openTitle is cleared before its object is deleted, and the
// folder is removed once the title in it is gone.
void TestFreeHandInput::cleanup()
{
    setTool(0);
    delete view;
    view = nullptr;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Events go to the viewport, the widget through which a QGraphicsView receives its mouse input.
// mapFromScene() rounds to whole pixels, so a scene position of (40, 12.5) arrives as (40, 13).
void TestFreeHandInput::mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button,
                              Qt::MouseButtons held)
{
    const QPoint at = view->mapFromScene(scenePos);
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// Presses at a, moves in equal steps and releases at b. The last step has the factor 1, so the
// final move already lies on b and the release adds no distance. From (50, 40) to (250, 240) the
// default 20 steps move by (10, 10) each.
void TestFreeHandInput::drag(const QPointF &a, const QPointF &b, int steps)
{
    press(a);
    for (int i = 1; i <= steps; ++i)
        moveHeld(a + (b - a) * (double(i) / steps));
    release(b);
}

// Reads the stored tile image rather than the screen, so no repaint is needed first. A missing
// layer, drawing or tile counts as no ink, so callers can test alpha 0 without knowing which of
// them is absent.
QColor TestFreeHandInput::inkAt(const QPointF &at, const QString &user) const
{
    const vq::FreeHandLayer *layer = scene->findLayer(user);
    const vq::FreeHandPageDrawing *drawing = layer ? layer->drawing(page) : nullptr;
    if (!drawing)
        return QColor(Qt::transparent);
    // Rounding down, not towards zero, keeps negative positions in the right tile: x = -1 gives
    // column -1 and pixel 255, where truncation would give column 0 and pixel -1. On the page, x =
    // 300 gives column 1 and pixel 44.
    const int x = int(std::floor(at.x()));
    const int y = int(std::floor(at.y()));
    const int column = int(std::floor(x / 256.0));
    const int row = int(std::floor(y / 256.0));
    const vq::FreeHandTile *tile = drawing->tileOf(column, row);
    // A tile can stay in the drawing while hidden; any hiddenSince other than -1 makes it count as
    // empty here.
    if (!tile || tile->hiddenSince != -1)
        return QColor(Qt::transparent);
    return tile->image.pixelColor(x - 256 * column, y - 256 * row);
}

QStringList TestFreeHandInput::tilesOf(const QString &user) const
{
    QStringList names;
    const vq::FreeHandLayer *layer = scene->findLayer(user);
    const vq::FreeHandPageDrawing *drawing = layer ? layer->drawing(page) : nullptr;
    if (!drawing)
        return names;
    for (const vq::FreeHandTileColumn *column : drawing->columns) {
        for (const vq::FreeHandTile *tile : column->tiles)
            names << QStringLiteral("%1,%2").arg(column->column).arg(tile->row);
    }
    return names;
}

// Each segment starts at the rounded end of the one before, so rounding leaves no gap and the
// script calls continue one polyline. A gap would let a fill inside the ring run out.
void TestFreeHandInput::scriptCircle(const QPointF &centre, double radius, const QColor &color, int width)
{
    // Angle 0 is the rightmost point: for centre (200, 150) and radius 60 that is (260, 150), the
    // point fillTool() uses as "on the ring". At i = 48 the angle is a full turn and rounds back
    // to it.
    QPoint last(qRound(centre.x() + radius), qRound(centre.y()));
    for (int i = 1; i <= 48; ++i) {
        const double angle = 2 * M_PI * i / 48;
        const QPoint next(qRound(centre.x() + radius * std::cos(angle)),
                          qRound(centre.y() + radius * std::sin(angle)));
        scene->scriptDraw(last.x(), last.y(), next.x() - last.x(), next.y() - last.y(), color, width);
        last = next;
    }
    // Ends the polyline, so the next script call can't be taken as its continuation.
    scene->finishStroke(page);
}

// --- the pen through the view

void TestFreeHandInput::penStroke_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");
    QTest::newRow("red 6") << QColor(Qt::red) << 6;
    QTest::newRow("blue 4") << QColor(Qt::blue) << 4;
}

void TestFreeHandInput::penStroke()
{
    QFETCH(QColor, color);
    QFETCH(int, width);
    setTool(3);
    setPen(color, width);
    drag(QPointF(50, 40), QPointF(250, 240));
    // The points run from (90, 80) to (250, 240), the end of the stroke. A point 10 to the right
    // is about 7 away from the diagonal, well beyond the half width of 3 or 2, so it must be
    // empty.
    for (int i = 1; i < 6; ++i) {
        const QPointF on(50 + 40 * i, 40 + 40 * i);
        QCOMPARE(inkAt(on).rgba(), color.rgba());
        QCOMPARE(inkAt(on + QPointF(10, 0)).alpha(), 0);
    }
    // One stroke is one step, with one marker in the title's undo log.
    QCOMPARE(scene->freeHandUndoCount, 1);
    QCOMPARE(freeHandMarkers(), 1);
    // The release has ended the stroke; -1 is the source while none is in progress.
    QVERIFY(!scene->isStrokeInProgress());
    QCOMPARE(scene->currentStrokeSource(), -1);
    // At x = 300 the second stroke lies in tile column 1, while much of the first lies in column
    // 0. The undo that follows must remove this newer stroke alone and leave (150, 140) on the
    // first one.
    drag(QPointF(300, 40), QPointF(300, 200));
    QCOMPARE(scene->freeHandUndoCount, 2);
    QCOMPARE(freeHandMarkers(), 2);
    scene->undoFreeHand();
    QCOMPARE(inkAt(QPointF(300, 120)).alpha(), 0);
    QCOMPARE(inkAt(QPointF(150, 140)).rgba(), color.rgba());
    scene->undoFreeHand();
    QCOMPARE(inkAt(QPointF(150, 140)).alpha(), 0);
    QCOMPARE(scene->freeHandUndoCount, 0);
    // Nothing left to take back: no change.
    scene->undoFreeHand();
    QCOMPARE(scene->freeHandUndoCount, 0);
}

void TestFreeHandInput::highlighterCrossing()
{
    setTool(10);
    setPen(vq::highlighterColor, 10);
    // A stroke that crosses itself at (150, 150).
    press(QPointF(100, 100));
    // The first leg and the last one, from (200, 100) to (100, 200), meet at (150, 150). All of it
    // is one stroke, since the button stays down.
    for (const QPointF &at : {QPointF(200, 200), QPointF(200, 100), QPointF(100, 200)})
        moveHeld(at);
    release(QPointF(100, 200));
    // (120, 120) lies on the first leg only, so its colour is that of a single pass.
    const QColor beside = inkAt(QPointF(120, 120));
    QVERIFY2(beside.alpha() > 0, "no ink on the stroke");
    QVERIFY2(beside.alpha() < 255, "highlighter ink is opaque");
    // Passing twice in one stroke must not darken the ink. If each segment were blended over the
    // last, the crossing would have a higher alpha than the point beside it.
    QCOMPARE(inkAt(QPointF(150, 150)).rgba(), beside.rgba());
    QCOMPARE(scene->freeHandUndoCount, 1);
}

// --- the eraser

void TestFreeHandInput::eraserDrag_data()
{
    QTest::addColumn<bool>("modeAll");
    // No items are put on the page, so both modes find only ink to erase and must give the same
    // result.
    QTest::newRow("freehand") << false;
    QTest::newRow("all, nothing under it") << true;
}

void TestFreeHandInput::eraserDrag()
{
    QFETCH(bool, modeAll);
    setTool(3);
    setPen(Qt::red, 6);
    drag(QPointF(50, 150), QPointF(350, 150));
    QCOMPARE(inkAt(QPointF(200, 150)).rgba(), QColor(Qt::red).rgba());
    vq::prefs.eraserMode = modeAll;
    setTool(9);
    // Erasing where nothing is drawn changes nothing and leaves no step.
    drag(QPointF(200, 20), QPointF(200, 60));
    QCOMPARE(scene->freeHandUndoCount, 1);
    QCOMPARE(freeHandMarkers(), 1);
    // Crosses the horizontal stroke at x = 200 only; the ink at x = 100 has to survive. This time
    // a step and a marker are added, because something was rubbed out.
    drag(QPointF(200, 100), QPointF(200, 200));
    QCOMPARE(inkAt(QPointF(200, 150)).alpha(), 0);
    QCOMPARE(inkAt(QPointF(100, 150)).rgba(), QColor(Qt::red).rgba());
    QCOMPARE(scene->freeHandUndoCount, 2);
    QCOMPARE(freeHandMarkers(), 2);
    scene->undoFreeHand();
    QCOMPARE(inkAt(QPointF(200, 150)).rgba(), QColor(Qt::red).rgba());
}

// The script draws while nobody is logged in, so the ink is in the layer of the empty login. The
// user changes only after that stroke is finished, and erasing must work on the old layer without
// adding one for the new user.
void TestFreeHandInput::eraserNeverMakesALayer()
{
    scene->scriptDraw(50, 100, 300, 0, Qt::red, 6);
    scene->finishStroke(page);
    window->setCurrentUserLogin(QStringLiteral("zak"));
    setTool(9);
    drag(QPointF(200, 60), QPointF(200, 140));
    QVERIFY(!scene->findLayer(QStringLiteral("zak")));
    // The anonymous drawing is rubbed out all the same.
    QCOMPARE(inkAt(QPointF(200, 100)).alpha(), 0);
    window->setCurrentUserLogin(QString());
}

// --- page scripts

void TestFreeHandInput::scriptPolyline()
{
    // A script stroke is a start and an offset: (10, 10) plus (50, 0) ends at (60, 10), exactly
    // where the next call starts, so both belong to one undo step.
    scene->scriptDraw(10, 10, 50, 0, Qt::blue, 4);
    scene->scriptDraw(60, 10, 0, 50, Qt::blue, 4);
    // The step is already counted here, before any finishStroke().
    QCOMPARE(scene->freeHandUndoCount, 1);
    QCOMPARE(inkAt(QPointF(35, 10)).rgba(), QColor(Qt::blue).rgba());
    QCOMPARE(inkAt(QPointF(60, 35)).rgba(), QColor(Qt::blue).rgba());
    // Starting elsewhere starts another step.
    scene->scriptDraw(100, 100, 20, 0, Qt::blue, 4);
    // The polyline had ended at (60, 60), so a call starting at (100, 100) doesn't continue it.
    QCOMPARE(scene->freeHandUndoCount, 2);
    scene->undoFreeHand();
    QCOMPARE(inkAt(QPointF(110, 100)).alpha(), 0);
    QCOMPARE(inkAt(QPointF(60, 35)).rgba(), QColor(Qt::blue).rgba());
    scene->undoFreeHand();
    QCOMPARE(inkAt(QPointF(60, 35)).alpha(), 0);
    // Erasing by script: one dot and a segment in one step.
    scene->scriptDraw(10, 200, 300, 0, Qt::blue, 4);
    // Closes the drawn line, so `before` is read with no stroke open and the erasing below counts
    // on its own.
    scene->finishStroke(page);
    const int before = scene->freeHandUndoCount;
    scene->scriptErase(100, 200, 50, 0, 10);
    // The first erased segment ends at (150, 200), where this one starts, so the two share a step
    // in the same way as drawn segments do.
    scene->scriptErase(150, 200, 50, 0, 10);
    QCOMPARE(scene->freeHandUndoCount, before + 1);
    QCOMPARE(inkAt(QPointF(175, 200)).alpha(), 0);
    QCOMPARE(inkAt(QPointF(50, 200)).rgba(), QColor(Qt::blue).rgba());
    // Clearing the page is one more step.
    scene->clearFreeHand(QString(), page);
    QCOMPARE(inkAt(QPointF(50, 200)).alpha(), 0);
    // One step for erasing and one for clearing. Undoing the clearing brings back the state after
    // the erasing, not the full line.
    QCOMPARE(scene->freeHandUndoCount, before + 2);
    scene->undoFreeHand();
    QCOMPARE(inkAt(QPointF(50, 200)).rgba(), QColor(Qt::blue).rgba());
}

void TestFreeHandInput::recording()
{
    QList<vq::RecordedStroke> strokes;
    // The scene writes to this local list through the pointer, so recording has to be switched off
    // before the list goes out of scope.
    scene->setStrokeRecording(&strokes);
    setTool(3);
    setPen(Qt::red, 5);
    press(QPointF(10, 10));
    moveHeld(QPointF(20, 10));
    moveHeld(QPointF(30, 10));
    // The half pixel is rounded on the way to the viewport, so the expected entry ends at 40,13.
    moveHeld(QPointF(40, 12.5));
    release(QPointF(40, 12.5));
    // The eraser has a width of its own.
    setTool(9);
    // Set after the eraser is chosen, so that the value applies to the eraser's own width. It is
    // recorded as 5 times the multiplier 2, which gives 10.
    window->colPalToolBarObj->penWidthSlider()->setValue(5);
    press(QPointF(100, 100));
    // A press and release in place is recorded as a dot whose start and end are equal. For the pen
    // above, the release on the last move's position adds no entry.
    release(QPointF(100, 100));
    // The dot drawn at (200, 200) after this must be missing from the list.
    scene->setStrokeRecording(nullptr);
    press(QPointF(200, 200));
    release(QPointF(200, 200));
    QStringList seen;
    // An erasing stroke is told from a drawing one by its invalid colour.
    for (const vq::RecordedStroke &s : strokes)
        seen << QStringLiteral("%1,%2-%3,%4 %5 %6")
                    .arg(s.startX)
                    .arg(s.startY)
                    .arg(s.endX)
                    .arg(s.endY)
                    .arg(s.color.isValid() ? s.color.name() : QStringLiteral("eraser"))
                    .arg(s.width);
    QCOMPARE(seen, QStringList({QStringLiteral("10,10-20,10 #ff0000 5"), QStringLiteral("20,10-30,10 #ff0000 5"),
                                QStringLiteral("30,10-40,13 #ff0000 5"), QStringLiteral("100,100-100,100 eraser 10")}));
}

// Script values far outside the page make no tile outside its bounds and
// cost no more than the page's tiles.
void TestFreeHandInput::farScriptValues_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("width");
    // These tiles must be among those made. Others may be made too if they lie within the scene's
    // bounds, so an empty list asks only for the bounds.
    QTest::addColumn<QStringList>("tiles");
    QTest::newRow("across from far left to far right")
        << -2000000000 << 100 << 2100000000 << 0 << 4 << QStringList({QStringLiteral("0,0"), QStringLiteral("1,0")});
    // Start plus offset is about twice INT_MAX here, so the end point can't be held in an int.
    QTest::newRow("end beyond the int range") << INT_MAX - 10 << 100 << INT_MAX << INT_MAX << 4 << QStringList();
    // The line runs from -1000000000 to 1000000000 on both axes, through (0, 0) and (256, 256),
    // and so meets tiles 0,0 and 1,1.
    QTest::newRow("diagonal through the page")
        << -1000000000 << -1000000000 << 2000000000 << 2000000000 << 4
        << QStringList({QStringLiteral("0,0"), QStringLiteral("1,1")});
    QTest::newRow("huge width on the page")
        << 100 << 100 << 10 << 0 << INT_MAX
        << QStringList({QStringLiteral("0,0"), QStringLiteral("0,1"), QStringLiteral("1,0"), QStringLiteral("1,1")});
    QTest::newRow("negative width") << 100 << 100 << 10 << 0 << -50 << QStringList({QStringLiteral("0,0")});
    // A zero offset makes this a dot, placed at the lowest int values.
    QTest::newRow("press far outside") << INT_MIN << INT_MIN << 0 << 0 << 1000 << QStringList();
}

void TestFreeHandInput::farScriptValues()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, width);
    QFETCH(QStringList, tiles);
    const QPoint first = scene->firstFreeHandTile();
    const QPoint last = scene->lastFreeHandTile();
    // With tiles of 256 pixels the 400 by 300 page reaches column 1 and row 1, so the bounds must
    // include those. The upper limit of 8 keeps the bounds close to the page; without it the tile
    // checks below would prove little.
    QVERIFY(first.x() <= 0 && first.y() <= 0 && last.x() >= 1 && last.y() >= 1 && last.x() < 8 && last.y() < 8);
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock clock;
    clock.start();
    scene->scriptDraw(x, y, dx, dy, Qt::red, width);
    scene->finishStroke(page);
    QStringList made = tilesOf();
    // Sorting only steadies the failure message; contains() doesn't depend on the order.
    made.sort();
    // Every tile made lies within the bounds, and the ink reaches the page.
    for (const QString &tile : made) {
        const QStringList parts = tile.split(QLatin1Char(','));
        const QPoint at(parts.at(0).toInt(), parts.at(1).toInt());
        QVERIFY2(at.x() >= first.x() && at.x() <= last.x() && at.y() >= first.y() && at.y() <= last.y(),
                 qPrintable(tile));
    }
    for (const QString &tile : tiles)
        QVERIFY2(made.contains(tile), qPrintable(made.join(QLatin1Char(' '))));
    // Guards against walking along the whole extent of a stroke instead of clipping it to the
    // bounds first.
    QVERIFY2(clock.elapsed() < 60000, "far values took as long as their extent");
}

// --- the fill tool

void TestFreeHandInput::fillTool_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("expected"); // centre, on the ring, outside
    QTest::newRow("inside the ring fills it")
        << QPointF(200, 150) << QStringList({QStringLiteral("#00ff00"), QStringLiteral("#0000ff"), QString()});
    QTest::newRow("on the ring recolours it")
        << QPointF(260, 150) << QStringList({QString(), QStringLiteral("#00ff00"), QString()});
    QTest::newRow("outside any ring fills nothing")
        << QPointF(20, 20) << QStringList({QString(), QStringLiteral("#0000ff"), QString()});
}

void TestFreeHandInput::fillTool()
{
    QFETCH(QPointF, at);
    QFETCH(QStringList, expected);
    scriptCircle(QPointF(200, 150), 60, Qt::blue, 6);
    // Read after the ring is drawn, because the ring adds to the count as well.
    const int before = scene->freeHandUndoCount;
    // The fill tool's warning about other users' items is answered.
    vqtest::ModalAnswerer answers;
    setTool(7);
    // The fill takes the pen colour; Qt::green is the #00ff00 of the expected lists.
    setPen(Qt::green, 4);
    press(at);
    release(at);
    QStringList seen;
    // The samples follow the order of the expected list: the centre, the rightmost point of the
    // ring and a point outside it.
    for (const QPointF &p : {QPointF(200, 150), QPointF(260, 150), QPointF(20, 20)}) {
        const QColor c = inkAt(p);
        seen << (c.alpha() == 0 ? QString() : c.name());
    }
    QCOMPARE(seen, expected);
    // Derived from the row itself: a fill that changes a sample inside or on the ring must add one
    // step, while a press on empty ground must add none.
    const bool changed = expected.first() == QLatin1String("#00ff00") || expected.at(1) == QLatin1String("#00ff00");
    QCOMPARE(scene->freeHandUndoCount, before + (changed ? 1 : 0));
    if (changed) {
        // One undo has to restore both cases: the inside is empty again and the ring is blue.
        scene->undoFreeHand();
        QCOMPARE(inkAt(QPointF(200, 150)).alpha(), 0);
        QCOMPARE(inkAt(QPointF(260, 150)).name(), QStringLiteral("#0000ff"));
    }
}

// --- the dropper

void TestFreeHandInput::dropper_data()
{
    // The button travels as an int and is cast back when the events are sent.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("pen");
    QTest::addColumn<QString>("brush");
    // The colour not picked keeps the value set before the press, black for the pen or white for
    // the brush. #c81e32 is the drawn colour (200, 30, 50) in hexadecimal.
    QTest::newRow("left button takes the pen colour")
        << int(Qt::LeftButton) << QStringLiteral("#c81e32") << QStringLiteral("#ffffff");
    QTest::newRow("right button takes the brush colour")
        << int(Qt::RightButton) << QStringLiteral("#000000") << QStringLiteral("#c81e32");
}

void TestFreeHandInput::dropper()
{
    QFETCH(int, button);
    QFETCH(QString, pen);
    QFETCH(QString, brush);
    // A band 20 wide from (100, 100) to (200, 100); the pick at (150, 100) is well inside it, away
    // from any soft edge.
    scene->scriptDraw(100, 100, 100, 0, QColor(200, 30, 50), 20);
    scene->finishStroke(page);
    window->colPalToolBarObj->setPenColor(Qt::black);
    window->colPalToolBarObj->setBrushColor(Qt::white);
    // The pen is chosen first so that the dropper has a tool to return to; the last check expects
    // 3 again.
    setTool(3);
    setTool(8);
    press(QPointF(150, 100), Qt::MouseButton(button));
    release(QPointF(150, 100), Qt::MouseButton(button));
    QCOMPARE(window->colPalToolBarObj->penColor().name(), pen);
    QCOMPARE(window->colPalToolBarObj->brushColor().name(), brush);
    // A pick is one shot: the pen is back.
    QCOMPARE(window->graphicsToolBarObj->tool(), 3);
}

// --- the touch interface zooms to the free-hand scale first

void TestFreeHandInput::touchZoomsBeforeDrawing()
{
    setTouch(true);
    vq::ScriptFunc(0).setFreeHandScale(2);
    vq::prefs.tabletToolsSize = 40;
    // This test needs the zoom delegate of a VarnelView, which the fixture's plain QGraphicsView
    // lacks, so it builds a view and scene of its own.
    std::unique_ptr<vq::VarnelView> pageView(new vq::VarnelView);
    auto *pageScene = new vq::VarnelScene(pageView.get(), 800, 600, nullptr, nullptr, 0, QString(), 50);
    pageView->setScene(pageScene);
    pageView->resize(500, 400);
    pageView->show();
    QVERIFY(QTest::qWaitForWindowExposed(pageView.get(), vqtest::waitMs));
    QCOMPARE(pageView->transform().m11(), 1.0);
    setTool(3);
    setPen(Qt::red, 6);
    const QPointF target(300, 200);
    // Taken at scale 1 and kept, so that the same viewport position can be compared with where the
    // target lies after zooming.
    const QPoint at = pageView->mapFromScene(target);
    // Tells only whether the page has a drawing at all. That is enough, since the first press must
    // not create one.
    auto inkOnPage = [&]() {
        const vq::FreeHandLayer *layer = pageScene->findLayer(QString());
        return layer && layer->drawing(page);
    };
    QWidget *viewport = pageView->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    vq::ZoomAnimDelegate *delegate = pageView->zoomAnimDelegate();
    // The zoom is animated and needs the event loop, so the test waits for both the final scale
    // and the end of the animation. Checking the scale alone could pass while the animation is
    // still running.
    VQ_WAIT_VERIFY(pageView->transform().m11() == 2.0 && !delegate->isRunning(),
                   QStringLiteral("scale %1").arg(pageView->transform().m11()));
    QVERIFY2(!inkOnPage(), "the zooming press drew");
    QVERIFY(delegate->isZoomedIn());
    QVERIFY(!pageScene->freeHandBlocked);
    // The pressed point is still under the finger.
    QVERIFY((pageView->mapFromScene(target) - at).manhattanLength() <= 1);
    auto *bar = pageView->findChild<QToolBar *>();
    QVERIFY(bar && bar->isVisible());
    // Tool size 40 at scale 2 shows icons of 80 pixels, and the bar stands that far from the
    // viewport's right edge.
    QCOMPARE(bar->iconSize(), QSize(80, 80));
    QCOMPARE(bar->x(), viewport->width() - 80);
    // Now the pen draws.
    const QPoint again = pageView->mapFromScene(QPointF(310, 210));
    // The position was mapped again after the zoom. Being zoomed in already, the view must let
    // this press draw instead of zooming once more.
    sendMouse(viewport, QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, again, Qt::LeftButton, Qt::NoButton);
    QVERIFY(inkOnPage());
    QCOMPARE(pageView->transform().m11(), 2.0);
    // The orange button zooms back out and goes.
    auto *button = bar->findChild<QToolButton *>(QStringLiteral("zoomOutButton"));
    QVERIFY(button);
    QVERIFY(button->styleSheet().contains(QLatin1String("orange")));
    button->click();
    // The bar disappears with the click itself, before the zoom back has finished.
    QVERIFY(!bar->isVisible());
    VQ_WAIT_VERIFY(pageView->transform().m11() == 1.0 && !delegate->isRunning(),
                   QStringLiteral("scale %1").arg(pageView->transform().m11()));
    QVERIFY(!delegate->isZoomedIn());
    QVERIFY(!bar->isVisible());
    // init() resets neither the touch flag nor the free-hand scale, so both are put back here for
    // the tests that follow.
    setTouch(false);
    vq::ScriptFunc(0).setFreeHandScale(0);
}

// --- strokes along the ruler's edge

void TestFreeHandInput::rulerEdge_data()
{
    // Goes to rulerLineType: 2 draws ink along the edge, 1 creates a line item.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPointF>("pressAt");
    QTest::addColumn<QString>("expected"); // "ink y" or "line w h" or "free"
    // The ruler's edge lies at y = 100, so a press at y = 95 is 5 away and snaps, while one at y =
    // 90 in the next row is 10 away and doesn't.
    QTest::newRow("pixels along the edge") << 2 << QPointF(150, 95) << QStringLiteral("ink 100");
    QTest::newRow("10 pixels off does not snap") << 2 << QPointF(150, 90) << QStringLiteral("free");
    QTest::newRow("line item along the edge") << 1 << QPointF(150, 95) << QStringLiteral("line 150 0");
    QTest::newRow("line mode far off draws freely") << 1 << QPointF(150, 60) << QStringLiteral("free");
}

void TestFreeHandInput::rulerEdge()
{
    QFETCH(int, mode);
    QFETCH(QPointF, pressAt);
    QFETCH(QString, expected);
    vq::prefs.rulerLineType = mode;
    scene->placeRuler(100, 100, 0, 250, 1.0f);
    QVERIFY(scene->ruler());
    // Bottom, zero end, top (the scale side), far end; the zero mark, 15
    // from the zero end, is the placed point, and the ruler is 250 long.
    QCOMPARE(scene->ruler()->drawingEdgesInScene().at(2), QLineF(85, 100, 335, 100));
    setTool(3);
    setPen(Qt::red, 4);
    // The path wobbles on purpose: from (150, 95) over (225, 96) to (300, 93). Snapped, it becomes
    // a level line at y = 100 from x = 150 to 300, hence "150 0" as the width and height of the
    // line item.
    const QPointF end = pressAt + QPointF(150, -2);
    press(pressAt);
    moveHeld(pressAt + QPointF(75, 1));
    moveHeld(end);
    release(end);
    QSqlQuery rows;
    rows.exec(QStringLiteral("select width, height, layer from items where type = 'line'"));
    const bool hasLine = rows.next();
    if (expected.startsWith(QLatin1String("ink"))) {
        const double y = expected.mid(4).toDouble();
        QCOMPARE(inkAt(QPointF(200, y)).rgba(), QColor(Qt::red).rgba());
        QCOMPARE(inkAt(QPointF(200, pressAt.y() - 1)).alpha(), 0);
        QVERIFY(!hasLine);
    } else if (expected.startsWith(QLatin1String("line"))) {
        QVERIFY2(hasLine, "no line row");
        const QStringList wh = expected.mid(5).split(QLatin1Char(' '));
        QCOMPARE(rows.value(0).toInt(), wh.at(0).toInt());
        QCOMPARE(rows.value(1).toInt(), wh.at(1).toInt());
        QCOMPARE(rows.value(2).toInt(), 112);
        // The stroke became an item, so the page must have no ink; the layer itself may or may not
        // exist.
        QVERIFY(!scene->findLayer(QString()) || !scene->findLayer(QString())->drawing(page));
        QVERIFY(!scene->pendingLine());
    } else {
        // The middle point of the path is a vertex of the free stroke, (225, 91) for the press at
        // y = 90. A snapped stroke would leave it empty.
        QCOMPARE(inkAt(pressAt + QPointF(75, 1)).rgba(), QColor(Qt::red).rgba());
        QVERIFY(!hasLine);
    }
}

void TestFreeHandInput::rulerLineUndo()
{
    vq::prefs.rulerLineType = 1;
    scene->placeRuler(100, 100, 0, 250, 1.0f);
    setTool(3);
    press(QPointF(150, 95));
    moveHeld(QPointF(250, 95));
    // Between press and release the line is pending, which is the only time it can be cancelled.
    QVERIFY(scene->pendingLine());
    // Undo while the line is drawn deletes it and nothing else.
    QVERIFY(scene->cancelPendingLine());
    QVERIFY(!scene->pendingLine());
    // The button is still down after cancelling, and letting it go must not bring the line back.
    release(QPointF(250, 95));
    QSqlQuery rows;
    rows.exec(QStringLiteral("select count(*) from items where type = 'line'"));
    // count(*) returns one row even for an empty table, so a missing row means that the query
    // failed.
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 0);
    // A press and release in place leaves nothing either.
    press(QPointF(150, 95));
    release(QPointF(150, 95));
    rows.exec(QStringLiteral("select count(*) from items where type = 'line'"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 0);
    QVERIFY(!scene->pendingLine());
}

void TestFreeHandInput::penOnTheRuler()
{
    scene->placeRuler(100, 100, 0, 250, 1.0f);
    setTool(3);
    const QPointF before = scene->ruler()->pos();
    // The press is 30 below the scale edge at y = 100, on the ruler's body, so it grabs the ruler
    // instead of snapping. Four moves of (5, 5) add up to the expected shift of (20, 20).
    drag(QPointF(200, 130), QPointF(220, 150), 4);
    // The ruler took the press and moved; nothing was drawn.
    QVERIFY(!scene->findLayer(QString()) || !scene->findLayer(QString())->drawing(page));
    QCOMPARE(scene->ruler()->pos(), before + QPointF(20, 20));
    QVERIFY(!scene->ruler()->dragging);
}

// --- the eraser in mode "all"

void TestFreeHandInput::eraserDeletesOwnItems_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("asked");
    QTest::newRow("own rectangle") << QStringLiteral("ucitel") << true;
    // A null QString is bound as SQL NULL, so this row has no owner; the eraser offers such an
    // item as it does the user's own.
    QTest::newRow("nobody's rectangle") << QString() << true;
    QTest::newRow("another user's rectangle") << QStringLiteral("jiny") << false;
}

void TestFreeHandInput::eraserDeletesOwnItems()
{
    QFETCH(QString, owner);
    QFETCH(bool, asked);
    // Ownership is judged against this login, so it is set before the item is made and pressed.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                  "values(40, 1, 'rect', 100, 100, 80, 60, 112, ?)"));
    insert.addBindValue(owner);
    QVERIFY(insert.exec());
    // The insert only fills the table; this call builds the item on the scene from the row with id
    // 40, so that the press can hit it.
    QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(40)));
    vq::prefs.eraserMode = true;
    // The delete question is on.
    if (!vq::prefs.flag(vq::PrefFlag::confirmDelete))
        vq::prefs.flags.toggle(vq::PrefFlag::confirmDelete);
    setTool(9);
    // Has to exist before the mouse events: the question is modal and would otherwise hold up the
    // test inside press() or release().
    vqtest::ModalAnswerer answerer;
    // (140, 130) is the centre of the rectangle, which starts at (100, 100) and is 80 by 60.
    press(QPointF(140, 130));
    release(QPointF(140, 130));
    QCOMPARE(answerer.shown().size(), asked ? 1 : 0);
    // Declined: the rectangle stays either way.
    QVERIFY(scene->getFileItemById(40));
    window->setCurrentUserLogin(QString());
}

// A stroke that starts on an item the eraser may delete: rubbing out
// drawing never asks, a stroke that rubbed out nothing offers the item once
// the button is let go.
void TestFreeHandInput::eraserStrokeOverItem_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("asked");
    const QString own = QStringLiteral("ucitel");
    // Starts inside the rectangle, which spans y = 100 to 160, and crosses the ink at y = 150 on
    // its way out.
    QTest::newRow("from beside the ink across it") << own << QPointF(140, 110) << QPointF(140, 190) << false;
    QTest::newRow("on the ink") << own << QPointF(160, 150) << QPointF(170, 150) << false;
    QTest::newRow("nobody's item, across the ink") << QString() << QPointF(140, 110) << QPointF(140, 190) << false;
    // Stays at y = 120 or above, at least 30 from the middle of the ink, so the stroke rubs out
    // nothing and the item is offered.
    QTest::newRow("own item, no ink under the stroke") << own << QPointF(110, 110) << QPointF(170, 120) << true;
    QTest::newRow("nobody's item, no ink under the stroke") << QString() << QPointF(110, 110) << QPointF(170, 120)
                                                            << true;
    QTest::newRow("another user's item") << QStringLiteral("jiny") << QPointF(110, 110) << QPointF(170, 120)
                                         << false;
}

void TestFreeHandInput::eraserStrokeOverItem()
{
    QFETCH(QString, owner);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, asked);
    // Set before the pen draws, so the ink goes to this user's layer; that is why the inkAt()
    // calls below name the login.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                  "values(40, 1, 'rect', 100, 100, 80, 60, 112, ?)"));
    insert.addBindValue(owner);
    QVERIFY(insert.exec());
    QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(40)));
    // Ink across the rectangle, 10 above its lower edge.
    setTool(3);
    setPen(Qt::red, 6);
    drag(QPointF(50, 150), QPointF(350, 150));
    QCOMPARE(inkAt(QPointF(140, 150), QStringLiteral("ucitel")).rgba(), QColor(Qt::red).rgba());
    // Read after the pen stroke, so any difference later comes from the eraser.
    const int stepsBefore = scene->freeHandUndoCount;

    vq::prefs.eraserMode = true;
    if (!vq::prefs.flag(vq::PrefFlag::confirmDelete))
        vq::prefs.flags.toggle(vq::PrefFlag::confirmDelete);
    setTool(9);
    vqtest::ModalAnswerer answerer;
    press(from);
    // Written out instead of calling drag(), because the number of questions has to be checked
    // between the last move and the release.
    for (int i = 1; i <= 20; ++i)
        moveHeld(from + (to - from) * (i / 20.0));
    // No question while the button is held.
    QCOMPARE(answerer.shown().size(), 0);
    release(to);
    QCOMPARE(answerer.shown().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(answerer.last().title, QStringLiteral("Mazání"));
        QVERIFY2(answerer.last().text.contains(QStringLiteral("Opravdu smazat položku?")),
                 qPrintable(answerer.last().text));
        // Nothing was rubbed out.
        QCOMPARE(scene->freeHandUndoCount, stepsBefore);
        QCOMPARE(inkAt(QPointF(140, 150), QStringLiteral("ucitel")).rgba(), QColor(Qt::red).rgba());
    }
    // Declined or never asked: the rectangle stays.
    QVERIFY(scene->getFileItemById(40));
    // Picks the rows whose stroke crosses the ink from above. The row that moves along the ink at
    // y = 150 is left out, since its stroke never reaches x = 140.
    if (from.y() < 150 && to.y() > 150) {
        // The stroke rubbed the ink out where it crossed it, and only there.
        QCOMPARE(inkAt(QPointF(140, 150), QStringLiteral("ucitel")).alpha(), 0);
        QCOMPARE(inkAt(QPointF(250, 150), QStringLiteral("ucitel")).rgba(), QColor(Qt::red).rgba());
    }
    window->setCurrentUserLogin(QString());
}

// --- the instruments' unit and placing

void TestFreeHandInput::instrumentUnit_data()
{
    QTest::addColumn<QString>("script");
    // 1.0 is the result when no usable call is found: one in a comment, one without a fourth
    // argument or one on an object other than q.
    QTest::addColumn<double>("unit");
    QTest::newRow("call without blanks") << QStringLiteral("q.showRuler(10,20,30,2.5);") << 2.5;
    // Blanks may stand around each part of the call, and an argument after the unit doesn't
    // disturb it.
    QTest::newRow("call with blanks") << QStringLiteral("q . showRuler ( 10, 20, 30, 1.5 , 660)") << 1.5;
    QTest::newRow("in a comment") << QStringLiteral("// q.showRuler(10,20,30,2.5);\nx = 1;") << 1.0;
    QTest::newRow("three arguments") << QStringLiteral("q.showRuler(10,20,30);") << 1.0;
    // A call whose fourth argument is not a number is passed over and the search goes on to the
    // next one.
    QTest::newRow("not a number, then a number")
        << QStringLiteral("q.showRuler(1,2,3,u); q.showRuler(1,2,3,4)") << 4.0;
    QTest::newRow("another object") << QStringLiteral("p.showRuler(10,20,30,2.5);") << 1.0;
}

// The script is only stored in the items table and no scene item is made from it, so the unit has
// to come from its text and not from running it.
void TestFreeHandInput::instrumentUnit()
{
    QFETCH(QString, script);
    QFETCH(double, unit);
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, script) "
                                  "values(41, 1, 'rect', 10, 10, 20, 20, 112, ?)"));
    insert.addBindValue(script);
    QVERIFY(insert.exec());
    QCOMPARE(scene->scriptInstrumentScale(QStringLiteral("showRuler")), unit);
}

void TestFreeHandInput::placeInstruments()
{
    QSqlQuery scale;
    // Sets the page scale before the compass is placed, as the expected distance contains the
    // page's scale factor: 10 times 5 times that factor.
    QVERIFY(scale.exec(QStringLiteral("update pages set scale = '1:2'")));
    scene->placeCompass(200, 150, 30, 5);
    vq::Compass *compass = scene->compass();
    QVERIFY(compass);
    QPointF pivot;
    double angle = 0, distance = 0, fourth = 0;
    // Fills all four values by reference; `fourth` is required by the call but not checked.
    compass->state(pivot, angle, distance, fourth);
    QCOMPARE(pivot, QPointF(200, 150));
    QVERIFY2(std::fabs(angle - 30) < 1e-6, qPrintable(QString::number(angle)));
    QVERIFY2(std::fabs(distance - 10.0 * 5 * title->activePageScaleFactor()) < 1e-6,
             qPrintable(QString::number(distance)));
    scene->placeCompass(200, 150, 30, 5, 200);
    // The pointer from the first placement is used again, so placing the compass a second time
    // must keep the same object. The expected extension is 44.5.
    QCOMPARE(compass->legExtension(), 255 - 210.5);
    compass->state(pivot, angle, distance, fourth);
    QCOMPARE(pivot, QPointF(200, 150));
    // A unit below 0.1 only removes the ruler.
    scene->placeRuler(50, 60, 90, 300, 1.0f);
    QVERIFY(scene->ruler());
    // The placed point is where the rotation centre ends up in the scene, so it holds for any
    // angle.
    QCOMPARE(scene->ruler()->mapToScene(scene->ruler()->rotationCentre()), QPointF(50, 60));
    // Qt counts item rotation clockwise, while the placing calls take the opposite direction, so
    // 90 becomes -90; the protractor's 45 below becomes -45 likewise.
    QCOMPARE(scene->ruler()->rotation(), -90.0);
    scene->placeRuler(50, 60, 0, 300, 0.05f);
    QVERIFY(!scene->ruler());
    scene->placeMarker(30, 40, 0, 500);
    QCOMPARE(scene->marker()->mapToScene(scene->marker()->rotationCentre()), QPointF(30, 40));
    // The strip is as long as asked, its far end included.
    QCOMPARE(scene->marker()->length(), 500.0);
    scene->placeProtractor(150, 150, 45);
    QCOMPARE(scene->protractor()->rotation(), -45.0);
    // Mapping through a rotation of 45 degrees leaves rounding errors, so the distance is compared
    // with a tolerance.
    QVERIFY((scene->protractor()->mapToScene(scene->protractor()->rotationCentre()) - QPointF(150, 150)).manhattanLength()
            < 1e-6);
}

// Supplies main() with an application object and runs the private slots. As the class is declared
// in this .cpp, its moc output has to be included below it.
QTEST_MAIN(TestFreeHandInput)
#include "tst_freehandinput.moc"
