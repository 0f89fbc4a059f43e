// The end of a free-hand stroke: straightening along instrument edges (the
// decision table), empty tiles of the step leaving the drawing, and the line
// item and its row, or the stroke kept when the row cannot be written.
#include "app/PrefStore.h"
#include "items/FreeHandTile.h"
#include "items/LineItem.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"
#include "titledb/VarnelFile.h"
#include "tools/Ruler.h"

#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "../titledb/SqliteCli.h"

#include <QGraphicsView>
#include <QPainter>
#include <QtTest>

namespace {

using Points = QList<QPointF>;
using Edges = QList<QLineF>;

// Points are evenly spaced and both ends are included, since i runs to count - 1 and that is also
// the divisor. So count must be at least 2. With the default 20, a stroke from x 50 to x 250
// advances 200 / 19, about 10.5, per point.
Points strokeFrom(const QPointF &from, const QPointF &to, int count = 20)
{
    Points points;
    for (int i = 0; i < count; ++i)
        points << from + (to - from) * i / (count - 1);
    return points;
}

// A ruler with one straight edge, as the presentation instruments will have.
class EdgedRuler : public vq::Ruler
{
public:
    // The same edge as `ruler` in straighten_data(): y 100, x from 0 to 400. The saved line's top
    // of 100 in the last test comes from here.
    EdgedRuler() { addDrawingEdge(QPointF(0, 100), QPointF(400, 100)); }
};

// A page scene with that ruler on it.
class RulerScene : public vq::FreeHandScene
{
public:
    explicit RulerScene(QGraphicsView *view) : vq::FreeHandScene(view, false)
    {
        // The inherited pointer and the scene's item list must both know the ruler. addItem()
        // hands ownership to the scene, so nothing is deleted here.
        rulerItem = new EdgedRuler;
        addItem(rulerItem);
    }
};

// Flattens a page's drawing to "column,row/hiddenSince" strings, so one comparison covers which
// tiles exist and which are hidden; -1 stands for a tile that is not hidden. A page without a
// drawing gives an empty list.
QStringList tileStates(const vq::FreeHandLayer *layer, int pageId)
{
    QStringList states;
    if (const vq::FreeHandPageDrawing *drawing = layer->drawing(pageId)) {
        for (const vq::FreeHandTileColumn *column : drawing->columns) {
            for (const vq::FreeHandTile *tile : column->tiles)
                states << QStringLiteral("%1,%2/%3").arg(column->column).arg(tile->row).arg(tile->hiddenSince);
        }
    }
    return states;
}

} // namespace

// QObject has to stay the first base, as moc requires. The fixture supplies `title`, `dir` and the
// opening and closing of a title.
class TestFreeHandStrokeEnd : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void straighten_data();
    void straighten();
    void emptyTilesOfTheStepLeave();
    void strokeAlongRulerBecomesLine_data();
    void strokeAlongRulerBecomesLine();
};

void TestFreeHandStrokeEnd::straighten_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<Edges>("edges");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QLineF>("line");   // null: no line
    const Edges ruler{QLineF(0, 100, 400, 100)};
    // The distance of 10 is within the tolerance of 20, so the ends move onto the edge: y 90
    // becomes 100 while x stays 50 and 250.
    QTest::newRow("parallel, 10 away, at T 20") << strokeFrom(QPointF(50, 90), QPointF(250, 90)) << ruler << 20.0
                                                << QLineF(50, 100, 250, 100);
    QTest::newRow("parallel, 10 away, at T 5") << strokeFrom(QPointF(50, 90), QPointF(250, 90)) << ruler << 5.0
                                               << QLineF();
    // Only 5 away from the edge, so the distance is not what rules this out: the last x of 450
    // lies past the edge's end at 400.
    QTest::newRow("ends beyond the edge") << strokeFrom(QPointF(300, 95), QPointF(450, 95)) << ruler << 20.0
                                          << QLineF();
    QTest::newRow("ends before the edge") << strokeFrom(QPointF(100, 95), QPointF(-5, 95)) << ruler << 20.0
                                          << QLineF();
    // The result runs from 250 to 50: it keeps the direction of the stroke, not that of the edge.
    QTest::newRow("drawn from B towards A") << strokeFrom(QPointF(250, 95), QPointF(50, 95)) << ruler << 20.0
                                            << QLineF(250, 100, 50, 100);
    // Every point is within 10 of the edge, so the tolerance alone would accept this stroke. It
    // swings about 20 in y at each point while x only gets from 100 to 104.
    QTest::newRow("scribble across the edge")
        << Points{QPointF(100, 90), QPointF(105, 110), QPointF(102, 90), QPointF(104, 109)} << ruler << 20.0
        << QLineF();
    // y 94 is 14 from the first edge and 6 from the second. Both are within tolerance, so taking
    // the first match would wrongly give y 80.
    QTest::newRow("the closer of two edges") << strokeFrom(QPointF(50, 94), QPointF(250, 94))
                                             << Edges{QLineF(0, 80, 400, 80), QLineF(0, 100, 400, 100)} << 20.0
                                             << QLineF(50, 100, 250, 100);
    // y 90 is 10 from both edges, and the tie goes to the edge listed first, hence y 80.
    QTest::newRow("equally close: the first edge") << strokeFrom(QPointF(50, 90), QPointF(250, 90))
                                                   << Edges{QLineF(0, 80, 400, 80), QLineF(0, 100, 400, 100)}
                                                   << 20.0 << QLineF(50, 80, 250, 80);
    // Close enough at 5 away, but a single point has no second end to make a line from.
    QTest::newRow("one point") << Points{QPointF(50, 95)} << ruler << 20.0 << QLineF();
}

void TestFreeHandStrokeEnd::straighten()
{
    QFETCH(Points, points);
    QFETCH(Edges, edges);
    QFETCH(double, tolerance);
    QFETCH(QLineF, line);
    QLineF made;
    QCOMPARE(vq::FreeHandLayer::straightLineAlong(points, edges, tolerance, &made), !line.isNull());
    if (!line.isNull()) {
        // Ends are compared in order, so a line made in the reverse direction fails. The small
        // margin absorbs floating-point error from the projection.
        QVERIFY2(QLineF(made.p1(), line.p1()).length() < 1e-6 && QLineF(made.p2(), line.p2()).length() < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2)-(%3, %4)").arg(made.x1()).arg(made.y1()).arg(made.x2()).arg(made.y2())));
    }
}

void TestFreeHandStrokeEnd::emptyTilesOfTheStepLeave()
{
    // A global preference that outlives the test function, so each test that ends strokes sets the
    // value it needs.
    vq::prefs.rulerLineType = 1;
    vq::FreeHandScene scene;
    vq::FreeHandLayer *layer = scene.layerFor(QStringLiteral("ann"));
    // The arguments are page, column, row and step. The temporary painter is destroyed at the end
    // of the statement, so it no longer holds the image when endStroke() looks at it.
    QPainter(&layer->tileAt(0, 0, 0, 1)->image).fillRect(10, 10, 5, 5, Qt::black);
    QVERIFY(!layer->endStroke(0, 1, QPen()));
    // Step 2 draws into a new tile and clears both again.
    layer->tileAt(0, 0, 0, 2)->image.fill(0);
    layer->tileAt(0, 1, 0, 2)->image.fill(0);
    layer->strokePoints() << QPointF(1, 1) << QPointF(2, 2);
    // Taken before the stroke ends, to show that clearing the pixels alone changes nothing: both
    // tiles are still there and not hidden.
    QCOMPARE(tileStates(layer, 0), QStringList({"0,0/-1", "1,0/-1"}));
    QVERIFY(!layer->endStroke(0, 2, QPen()));
    // The two empty tiles leave differently. The one drawn in step 1 stays in the list, hidden
    // since step 2; the one first made in step 2 is gone altogether.
    QCOMPARE(tileStates(layer, 0), QStringList({"0,0/2"}));
    // The collected points are dropped even though no line was made, so they cannot run into the
    // next stroke.
    QVERIFY(layer->strokePoints().isEmpty());
    // A page without drawing: nothing.
    QVERIFY(!layer->endStroke(5, 3, QPen()));
}

void TestFreeHandStrokeEnd::strokeAlongRulerBecomesLine_data()
{
    QTest::addColumn<int>("lineType");
    QTest::addColumn<bool>("rowRefused");
    QTest::addColumn<bool>("made");
    QTest::newRow("approx_line") << 0 << false << true;
    QTest::newRow("line: guided while drawing, nothing here") << 1 << false << false;
    QTest::newRow("the row cannot be written") << 0 << true << false;
}

void TestFreeHandStrokeEnd::strokeAlongRulerBecomesLine()
{
    QFETCH(int, lineType);
    QFETCH(bool, rowRefused);
    QFETCH(bool, made);
    QVERIFY(openNewTitle(QStringLiteral("Pravitko"), 800, 600));
    vq::prefs.rulerLineType = lineType;
    if (rowRefused) {
        // The trigger aborts just inserts of type 'line', so the failure strikes when the line's
        // row is written and not while the title is being set up.
        QVERIFY(vqtest::execSql(QStringLiteral("create trigger no_lines before insert on items "
                                               "when new.type = 'line' begin select raise(abort, 'no'); end;"))
                >= 0);
    }
    // Declared before the scene and so destroyed after it: the scene is given a pointer to this
    // view.
    QGraphicsView view;
    RulerScene scene(&view);
    view.setScene(&scene);
    vq::FreeHandLayer *layer = scene.layerFor(QString());
    // A pen stroke along the ruler, 8 units above its edge, from right to left.
    QPainter(&layer->tileAt(0, 0, 0, 1)->image).fillRect(40, 90, 150, 3, Qt::red);
    // The fractions show how places become whole numbers in the row: x 190.4 is saved as 190, and
    // the true width of -149.8 as -149.
    layer->strokePoints() << strokeFrom(QPointF(190.4, 92), QPointF(40.6, 92));
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(3);
    QCOMPARE(layer->endStroke(0, 1, pen), made);
    QList<vq::LineItem *> lines;
    for (QGraphicsItem *item : scene.items())
        if (auto *line = dynamic_cast<vq::LineItem *>(item))
            lines << line;
    // A refused row must leave no line item in the scene either, or the page would show a line
    // that is not stored.
    QCOMPARE(lines.size(), made ? 1 : 0);
    // The query below reads the title's file by its path, so the new row has to be committed
    // first.
    title->commitChanges();
    const QStringList saved = vqtest::sqliteLines(dir->titlePath(), QStringLiteral(
        "select left, top, width, height, pen_color, pen_width, layer from items where type = 'line';"));
    // The negative width keeps the right-to-left direction, and the height is 0 because both ends
    // lie on the edge. The colour is written alpha first: opaque red.
    QCOMPARE(saved, made ? QStringList{"190|100|-149|0|#ffff0000|3|112"} : QStringList());
    // The stroke's tile stays in the drawing either way; the caller takes
    // the step back only for a made line.
    QCOMPARE(tileStates(layer, 0), QStringList{"0,0/-1"});
    closeTitle();
}

// Needs the full QApplication that this macro creates, because the test makes a QGraphicsView.
QTEST_MAIN(TestFreeHandStrokeEnd)
#include "tst_freehandstrokeend.moc"
