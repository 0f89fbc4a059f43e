// The guide lines on a page: the rulers' ticks for a start along the page,
// the rulers 15 screen pixels thick at every zoom with the lines keeping
// their places, lines pulled out of a ruler only past its inner edge, moved,
// stopped one unit inside the ruler and dropped back to go, the positions in
// the order given and made, and the page scene handing out only finite
// positions within its rectangle.

#include "scene/VarnelScene.h"
#include "tools/GuideLines.h"
#include "tools/GuideLinesLine.h"
#include "tools/GuideLinesRuler.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Hands a mouse event straight to the item, past the view and its hit testing. A ruler can thus go
// on receiving moves although the pointer has left it, as during a real drag.
void sendMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at)
{
    QGraphicsSceneMouseEvent event(type);
    // button() names the button that caused the event, so a move has none, while buttons() names
    // those held: left during press and move, none once released.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setScenePos(at);
    // Items may read either position, so the local one is derived from the same scene point.
    event.setPos(item->mapFromScene(at));
    scene->sendEvent(item, &event);
}

// The ticks of a ruler picture: where each lies along the ruler and where
// it starts across it.
QList<QPair<double, int>> ticksOf(const QByteArray &svg, bool vertical)
{
    QList<QPair<double, int>> ticks;
    // Matches just lines with these four attributes in this order, and captures where the tick
    // starts, x1 and y1.
    const QRegularExpression line(QStringLiteral("<line x1=\"([^\"]+)\" y1=\"([^\"]+)\" x2=\"[^\"]+\" y2=\"[^\"]+\"/>"));
    QRegularExpressionMatchIterator it = line.globalMatch(QString::fromUtf8(svg));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A vertical ruler swaps the two: x1=7, y1=10 there and x1=10, y1=7 on a horizontal one
        // both give the pair (10, 7). toInt() turns a fractional start into 0, which the
        // comparison in rulerTicks would reject.
        ticks << qMakePair(m.captured(vertical ? 2 : 1).toDouble(), m.captured(vertical ? 1 : 2).toInt());
    }
    return ticks;
}

} // namespace

// init() and cleanup() run around each data row, so no row sees lines left by another.
class TestGuideLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rulerTicks_data();
    void rulerTicks();
    void rulersAtEveryZoom_data();
    void rulersAtEveryZoom();
    void pulledMovedAndDropped_data();
    void pulledMovedAndDropped();
    void positionsInOrder();
    void hiddenKeepsLines();
    void sceneHandsOutPagePositions_data();
    void sceneHandsOutPagePositions();

private:
    QGraphicsView *view = nullptr;
    vq::VarnelScene *scene = nullptr;
    // Owned by the test and built on the scene, so it is deleted before the scene.
    vq::GuideLines *lines = nullptr;
};

void TestGuideLines::init()
{
    view = new QGraphicsView;
    scene = new vq::VarnelScene(view, 800, 600, nullptr, nullptr, 0, QString(), 50);
    // Reaches past the 800 by 600 page: x from -100 to 900, y from -100 to 700. The rows of
    // sceneHandsOutPagePositions lean on these limits.
    scene->setSceneRect(-100, -100, 1000, 800);
    view->setScene(scene);
    view->resize(700, 500);
    view->show();
    // The rulers are laid out from the view, so it has to be on screen with its real size first.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->centerOn(QPointF(300, 200));
    lines = new vq::GuideLines(Qt::blue, scene);
    lines->showRulers();
    // Comes after showing and centring the view; a later change of zoom or scroll needs another
    // call, as in rulersAtEveryZoom.
    lines->layoutRulers(view);
}

void TestGuideLines::cleanup()
{
    delete lines;
    lines = nullptr;
    // The scene first: the view is its parent.
    delete scene;
    scene = nullptr;
    // Last, because deleting the view would take its child scene along and leave `scene` dangling.
    // Deleting the scene earlier has already removed it from the view's children.
    delete view;
    view = nullptr;
}

void TestGuideLines::rulerTicks_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("first");   // scene position of the first tick
    // Ticks sit on whole tens. A start of zero or above that is itself a ten gets its first tick
    // one step later, 20 giving 30, while a negative one has it right at the start, -20 giving
    // -20.
    QTest::newRow("start 20: the first tick at 30") << false << 20.0 << 30.0;
    QTest::newRow("start -20: the first tick at -20") << false << -20.0 << -20.0;
    QTest::newRow("start 0: at 10") << false << 0.0 << 10.0;
    QTest::newRow("start 15: at 20") << true << 15.0 << 20.0;
    QTest::newRow("start -15: at -10") << true << -15.0 << -10.0;
    // A start between two tens, so the first tick lies 2.5 along the ruler.
    QTest::newRow("start 37.5: at 40") << false << 37.5 << 40.0;
}

void TestGuideLines::rulerTicks()
{
    QFETCH(bool, vertical);
    QFETCH(double, start);
    QFETCH(double, first);
    const double d = 15;
    const double span = 300;
    // Width and height change places with the direction: 15 by 300 for the vertical ruler, 300 by
    // 15 for the horizontal one.
    const QByteArray svg = vertical ? vq::GuideLinesRuler::rulerSvg(true, d, span, start, d)
                                    : vq::GuideLinesRuler::rulerSvg(false, span, d, start, d);
    QVERIFY(svg.startsWith("<?xml version=\"1.0\"?><svg width=\""));
    QVERIFY(svg.contains("<polygon points=\"0,0 "));
    const QList<QPair<double, int>> ticks = ticksOf(svg, vertical);
    QVERIFY(!ticks.isEmpty());
    // Ticks in the picture are counted from the ruler's own beginning, so the start is added to
    // get the scene position: 37.5 + 2.5 = 40.
    QCOMPARE(start + ticks.first().first, first);
    for (int i = 0; i < ticks.size(); ++i) {
        const double at = start + ticks.at(i).first;
        QVERIFY2(std::fabs(at - (first + 10 * i)) < 1e-9, qPrintable(QString::number(at)));
        // The far end is excluded: with start 20 the last tick is at 290, not 300.
        QVERIFY(ticks.at(i).first < span);
        // Rounded first, so that a tiny floating-point error cannot upset the remainders below.
        const long whole = std::lround(at);
        // Hundreds are asked first because they are fifties too: 200 starts at 3, 150 at 5 and 130
        // at 7. The remainder is also 0 for negative multiples, so -100 counts as a hundred.
        const int across = whole % 100 == 0 ? 3 : (whole % 50 == 0 ? 5 : 7);
        QCOMPARE(ticks.at(i).second, across);
    }
}

void TestGuideLines::rulersAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("1") << 1.0;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("2.5") << 2.5;
}

void TestGuideLines::rulersAtEveryZoom()
{
    QFETCH(double, zoom);
    // Set before the zoom changes, so reading them back below shows that the new layout did not
    // shift them.
    lines->setLines({150, 250}, {120});
    view->setTransform(QTransform::fromScale(zoom, zoom));
    view->centerOn(QPointF(300, 200));
    // The layout takes the view as it is now, hence after the transform and the centring.
    lines->layoutRulers(view);
    vq::GuideLinesRuler *top = lines->topRuler();
    vq::GuideLinesRuler *left = lines->leftRuler();
    QVERIFY(top && left);
    // Back in viewport pixels. Mapping rounds to whole pixels, so the places are allowed one pixel
    // of error, while the thickness is checked finely in scene units.
    const QRect topOnScreen = view->mapFromScene(top->sceneBoundingRect()).boundingRect();
    const QRect leftOnScreen = view->mapFromScene(left->sceneBoundingRect()).boundingRect();
    // Fifteen screen pixels are 30 scene units at zoom 0.5 and 6 at zoom 2.5.
    QVERIFY2(std::fabs(top->sceneBoundingRect().height() * zoom - 15) < 1e-6,
             qPrintable(QString::number(top->sceneBoundingRect().height())));
    QVERIFY2(std::fabs(left->sceneBoundingRect().width() * zoom - 15) < 1e-6,
             qPrintable(QString::number(left->sceneBoundingRect().width())));
    // Along the top and the left of the viewport, the corner square free.
    QVERIFY2(std::abs(topOnScreen.top()) <= 1 && std::abs(topOnScreen.left() - 15) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(topOnScreen.left()).arg(topOnScreen.top())));
    QVERIFY2(std::abs(leftOnScreen.left()) <= 1 && std::abs(leftOnScreen.top() - 15) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(leftOnScreen.left()).arg(leftOnScreen.top())));
    QList<double> h, v;
    lines->getLines(h, v);
    QCOMPARE(h, (QList<double>{150, 250}));
    QCOMPARE(v, (QList<double>{120}));
    // The lines stretch over the ruler's span.
    const QLineF across = top->lineItems().first()->line();
    // A line begins at the ruler's inner edge and runs for its span, both in scene units that
    // change with the zoom, so the layout has to stretch the lines again.
    QCOMPARE(across.x1(), top->innerEdgeX());
    QCOMPARE(across.x2(), top->innerEdgeX() + top->rulerSpan());
    const QLineF down = left->lineItems().first()->line();
    QCOMPARE(down.y1(), left->innerEdgeY());
    QCOMPARE(down.y2(), left->innerEdgeY() + left->rulerSpan());
    QCOMPARE(top->zValue(), 255.0);
    QCOMPARE(left->lineItems().first()->zValue(), 255.0);
}

void TestGuideLines::pulledMovedAndDropped_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("from the top ruler") << false;
    QTest::newRow("from the left ruler") << true;
}

void TestGuideLines::pulledMovedAndDropped()
{
    QFETCH(bool, vertical);
    vq::GuideLinesRuler *ruler = vertical ? lines->leftRuler() : lines->topRuler();
    QVERIFY(ruler);
    // The side of the ruler facing the page: an x for the left ruler, a y for the top one.
    const double edge = vertical ? ruler->innerEdgeX() : ruler->innerEdgeY();
    // Gives a scene point by its distance in the direction a line is pulled, the other coordinate
    // staying at the ruler's middle. One set of steps thus serves both rulers.
    const auto point = [&](double along) {
        const QPointF mid = ruler->sceneBoundingRect().center();
        return vertical ? QPointF(along, mid.y()) : QPointF(mid.x(), along);
    };
    sendMouse(scene, ruler, QEvent::GraphicsSceneMousePress, point(edge - 5));
    sendMouse(scene, ruler, QEvent::GraphicsSceneMouseMove, point(edge - 2));
    // Exactly on the edge is not yet past it, so there is still no line; half a unit further there
    // is one.
    sendMouse(scene, ruler, QEvent::GraphicsSceneMouseMove, point(edge));
    QVERIFY(ruler->lineItems().isEmpty());
    sendMouse(scene, ruler, QEvent::GraphicsSceneMouseMove, point(edge + 0.5));
    QCOMPARE(ruler->lineItems().size(), 1);
    vq::GuideLinesLine *line = ruler->lineItems().first();
    QCOMPARE(line->isHorizontal(), !vertical);
    QCOMPARE(line->cursor().shape(), vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    // The ruler still gets the moves and shifts the line it has just made instead of making a
    // second.
    sendMouse(scene, ruler, QEvent::GraphicsSceneMouseMove, point(edge + 80));
    QCOMPARE(ruler->linePositions(), QList<double>{edge + 80});
    sendMouse(scene, ruler, QEvent::GraphicsSceneMouseRelease, point(edge + 80));
    // Carries out pending deleteLater() calls, so a line wrongly given up on release would be gone
    // before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ruler->linePositions(), QList<double>{edge + 80});

    // Moved by itself: over the ruler it stops one unit inside it.
    sendMouse(scene, line, QEvent::GraphicsSceneMousePress, point(edge + 80));
    sendMouse(scene, line, QEvent::GraphicsSceneMouseMove, point(edge + 30));
    QCOMPARE(line->position(), edge + 30);
    // Ten units inside the ruler is held at one, edge - 1, and the move to edge - 3 gives the
    // same.
    sendMouse(scene, line, QEvent::GraphicsSceneMouseMove, point(edge - 10));
    QCOMPARE(line->position(), edge - 1);
    sendMouse(scene, line, QEvent::GraphicsSceneMouseMove, point(edge - 3));
    QCOMPARE(line->position(), edge - 1);
    // Dropped there it goes.
    QPointer<QObject> watch(line);
    // The pointer is let go over the ruler, which removes the line. Removal may be deferred, so
    // the posted deletions are run before looking.
    sendMouse(scene, line, QEvent::GraphicsSceneMouseRelease, point(edge - 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The guarded pointer turns null when the object dies; `line` itself must not be used from
    // here on.
    QVERIFY(watch.isNull());
    QVERIFY(ruler->lineItems().isEmpty());
    QList<double> h, v;
    lines->getLines(h, v);
    QVERIFY(h.isEmpty() && v.isEmpty());
}

void TestGuideLines::positionsInOrder()
{
    // Deliberately unsorted, so that a list sorted on the way would fail.
    lines->setLines({300, 100, 200}, {50, 400, 60});
    vq::GuideLinesRuler *top = lines->topRuler();
    const QPointF mid = top->sceneBoundingRect().center();
    sendMouse(scene, top, QEvent::GraphicsSceneMousePress, mid);
    // 150 is past the inner edge, so this single move both makes the line and puts it there.
    sendMouse(scene, top, QEvent::GraphicsSceneMouseMove, QPointF(mid.x(), 150));
    sendMouse(scene, top, QEvent::GraphicsSceneMouseRelease, QPointF(mid.x(), 150));
    QList<double> h, v;
    lines->getLines(h, v);
    // The pulled line comes last although 150 would sort between 100 and 200.
    QCOMPARE(h, (QList<double>{300, 100, 200, 150}));
    QCOMPARE(v, (QList<double>{50, 400, 60}));
    lines->clearLines();
    // The lists still hold the earlier positions, so this also requires getLines to empty them.
    lines->getLines(h, v);
    QVERIFY(h.isEmpty() && v.isEmpty());
}

void TestGuideLines::hiddenKeepsLines()
{
    lines->setLines({120}, {90});
    QVERIFY(lines->isShown());
    lines->hideRulers();
    QVERIFY(!lines->isShown());
    // Hiding keeps the rulers and their lines as objects, so they can still be asked here.
    QVERIFY(!lines->topRuler()->isVisible() && !lines->leftRuler()->isVisible());
    QVERIFY(!lines->topRuler()->lineItems().first()->isVisible());
    // No setLines in between: the positions read below must have lasted through the hiding.
    lines->showRulers();
    QVERIFY(lines->isShown());
    QVERIFY(lines->leftRuler()->lineItems().first()->isVisible());
    QList<double> h, v;
    lines->getLines(h, v);
    QCOMPARE(h, QList<double>{120});
    QCOMPARE(v, QList<double>{90});
}

void TestGuideLines::sceneHandsOutPagePositions_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QList<double>>("across");
    QTest::addColumn<QList<double>>("down");
    QTest::addColumn<QList<double>>("acrossKept");
    QTest::addColumn<QList<double>>("downKept");
    QTest::newRow("plain") << QList<double>{100, 50} << QList<double>{30} << QList<double>{100, 50}
                           << QList<double>{30};
    // Neither NaN nor an infinity may come out, and the finite value among them must survive. NaN
    // is false in every ordered comparison, so a test for being outside the range would not catch
    // it.
    QTest::newRow("no numbers") << QList<double>{nan, 120, inf} << QList<double>{-inf, 40, nan}
                                << QList<double>{120} << QList<double>{40};
    // Lines across are checked against y, -100 to 700, and lines down against x, -100 to 900. So
    // 699 stays and 701 goes, while -100 and 900 stay because the limits count as inside.
    QTest::newRow("outside the scene") << QList<double>{-101, 699, 701} << QList<double>{-100, 900, 901}
                                       << QList<double>{699} << QList<double>{-100, 900};
}

void TestGuideLines::sceneHandsOutPagePositions()
{
    QFETCH(QList<double>, across);
    QFETCH(QList<double>, down);
    QFETCH(QList<double>, acrossKept);
    QFETCH(QList<double>, downKept);
    // Works through the scene's own guide line calls and leaves `lines` from init() alone.
    scene->setGuideLinesShown(true);
    QVERIFY(scene->guideLinesShown());
    scene->setGuideLines(across, down);
    QList<double> h, v;
    scene->alignToGuideLines(h, v);
    QCOMPARE(h, acrossKept);
    QCOMPARE(v, downKept);
    scene->setGuideLinesShown(false);
    // The positions are still set but hidden, so nothing may be handed out. Both lists come in
    // filled from the call above and must be emptied.
    scene->alignToGuideLines(h, v);
    QVERIFY(h.isEmpty() && v.isEmpty());
}

QTEST_MAIN(TestGuideLines)
#include "tst_guidelines.moc"
