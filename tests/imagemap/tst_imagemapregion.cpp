/*
 * Checks the value types behind image maps: parsing region text into cycles and writing it back,
 * the hit test, the rectangle rule, moving and scaling, equality and the lookup of actions. Most
 * tests pair a data function with one body, and the cases are written as region text, points
 * joined by ';' and cycles by '|', so that a failure prints readable geometry. Nothing is shared
 * between the tests, and no title, database or window is needed.
 */
#include "imagemap/ImageMapRegion.h"

#include <QtTest>

namespace {

// Puts region id and index before the points, as in "(7,0)1,2;3,4", so a wrong number shows as
// well as a wrong point. An empty list gives an empty text.
QString cyclesText(const QList<vq::ImageMapCycle> &cycles)
{
    QStringList parts;
    for (const vq::ImageMapCycle &cycle : cycles)
        parts << QStringLiteral("(%1,%2)%3").arg(cycle.regionId).arg(cycle.index).arg(vq::regionToText(cycle));
    return parts.join(QLatin1Char(' '));
}

// Goes through the text constructor of the cycle. The ids -1 are thrown away with it, as the
// caller wants just the points.
QList<QPoint> pointsOf(const QString &text)
{
    return vq::ImageMapCycle(-1, -1, text).points;
}

} // namespace

class TstImageMapRegion : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void textRoundTrip();
    void contains_data();
    void contains();
    void rectangle_data();
    void rectangle();
    void cycleOperations_data();
    void cycleOperations();
    void equality_data();
    void equality();
    void actionsAt();
};

void TstImageMapRegion::parse_data()
{
    QTest::addColumn<int>("regionId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cycles");

    QTest::newRow("empty") << 7 << QString() << QString();
    QTest::newRow("only bars") << 7 << QStringLiteral("|||") << QString();
    // A missing point between two ';' is skipped, while a point with one or three numbers spoils
    // the text.
    QTest::newRow("empty point skipped") << 7 << QStringLiteral("1,2;;3,4") << QStringLiteral("(7,0)1,2;3,4");
    QTest::newRow("one number") << 7 << QStringLiteral("1,2;3") << QString();
    QTest::newRow("letter") << 7 << QStringLiteral("1,2;a,4") << QString();
    QTest::newRow("three numbers") << 7 << QStringLiteral("1,2,3") << QString();
    // The first cycle is sound, but the bad one after it empties the whole result, so no half-read
    // region comes out.
    QTest::newRow("bad cycle empties all") << 7 << QStringLiteral("0,0;1,0;1,1|x") << QString();
    QTest::newRow("signs") << 7 << QStringLiteral("+5,-6") << QStringLiteral("(7,0)5,-6");
    QTest::newRow("ids count up") << 7 << QStringLiteral("10,10;50,10;30,40|0,0;5,0;5,5;0,5")
                                  << QStringLiteral("(7,0)10,10;50,10;30,40 (7,1)0,0;5,0;5,5;0,5");
    // With region id -1 the cycles get index -1 as well instead of counting up.
    QTest::newRow("no row") << -1 << QStringLiteral("1,1;2,2|3,3")
                            << QStringLiteral("(-1,-1)1,1;2,2 (-1,-1)3,3");
    // The empty cycle between the bars is dropped before numbering, so "2,2" gets index 1 and not
    // 2.
    QTest::newRow("empty cycle renumbers") << 4 << QStringLiteral("1,1||2,2") << QStringLiteral("(4,0)1,1 (4,1)2,2");
}

void TstImageMapRegion::parse()
{
    QFETCH(int, regionId);
    QFETCH(QString, text);
    QFETCH(QString, cycles);
    // The list starts with a leftover cycle, which shows that parsing replaces the content, also
    // for empty and for bad text.
    QList<vq::ImageMapCycle> parsed{vq::ImageMapCycle(1, 0, QStringLiteral("9,9"))};
    vq::parseRegionCycles(parsed, regionId, text);
    QCOMPARE(cyclesText(parsed), cycles);
}

// Writing and reading are not exact opposites: an empty cycle is written as nothing between two
// bars and dropped on reading, so the cycle with index 2 comes back with index 1.
void TstImageMapRegion::textRoundTrip()
{
    vq::ImageMapRegion region;
    region.cycles << vq::ImageMapCycle(3, 0, QStringLiteral("10,10;50,10;30,40"))
                  << vq::ImageMapCycle(3, 1, QList<QPoint>())
                  << vq::ImageMapCycle(3, 2, QStringLiteral("0,0;5,0;5,5;0,5"));
    QCOMPARE(region.text(), QStringLiteral("10,10;50,10;30,40||0,0;5,0;5,5;0,5"));
    QList<vq::ImageMapCycle> back;
    vq::parseRegionCycles(back, 3, region.text());
    QCOMPARE(cyclesText(back), QStringLiteral("(3,0)10,10;50,10;30,40 (3,1)0,0;5,0;5,5;0,5"));
    QCOMPARE(vq::ImageMapRegion().text(), QString());
}

void TstImageMapRegion::contains_data()
{
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");

    const QString square = QStringLiteral("0,0;10,0;10,10;0,10");
    const QString triangle = QStringLiteral("0,0;20,0;0,20");
    QTest::newRow("middle") << square << 5.0 << 5.0 << true;
    QTest::newRow("outside right") << square << 11.0 << 5.0 << false;
    QTest::newRow("outside above") << square << 5.0 << -1.0 << false;
    // Points on the outline count as inside, here on the right side at x = 10, and so do the
    // corners in the next two rows.
    QTest::newRow("on vertical edge") << square << 10.0 << 7.0 << true;
    QTest::newRow("vertical edge end") << square << 0.0 << 10.0 << true;
    QTest::newRow("left end of edge") << triangle << 0.0 << 0.0 << true;
    // The long side runs along x + y = 20, so 15 + 15 = 30 lies beyond it.
    QTest::newRow("below hypotenuse") << triangle << 15.0 << 15.0 << false;
    QTest::newRow("above hypotenuse") << triangle << 5.0 << 5.0 << true;
    // 9.5 + 10.25 = 19.75 is just short of 20. The test works with fractions, not with whole
    // pixels.
    QTest::newRow("fraction inside") << triangle << 9.5 << 10.25 << true;
    // Fewer than three points enclose nothing, so even a point on the line or the single point
    // itself is outside.
    QTest::newRow("two points never") << QStringLiteral("0,0;10,10") << 5.0 << 5.0 << false;
    QTest::newRow("one point never") << QStringLiteral("3,3") << 3.0 << 3.0 << false;
}

void TstImageMapRegion::contains()
{
    QFETCH(QString, cycle);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, inside);
    QCOMPARE(vq::ImageMapCycle(1, 0, cycle).contains(x, y), inside);
}

// Kind 1 is a page, whose height must be a whole number of units of a 24th of its width; kinds 2
// and 3 need right angles alone. The column "made" holds what makeRectangle() leaves, which is the
// input itself where that already passed.
void TstImageMapRegion::rectangle_data()
{
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rectangle");
    QTest::addColumn<QString>("made");

    QTest::newRow("no points") << QString() << 1 << true << QString();
    QTest::newRow("one point") << QStringLiteral("4,4") << 1 << true << QStringLiteral("4,4");
    // A shape that fails is replaced by its bounding box, written left top, left bottom, right
    // bottom, right top.
    QTest::newRow("three points") << QStringLiteral("0,0;10,0;0,10") << 0 << false
                                  << QStringLiteral("0,0;0,10;10,10;10,0");
    QTest::newRow("vertical first") << QStringLiteral("0,0;0,10;24,10;24,0") << 2 << true
                                    << QStringLiteral("0,0;0,10;24,10;24,0");
    QTest::newRow("horizontal first") << QStringLiteral("0,0;30,0;30,7;0,7") << 3 << true
                                      << QStringLiteral("0,0;30,0;30,7;0,7");
    QTest::newRow("slanted") << QStringLiteral("0,0;30,1;30,7;0,7") << 0 << false
                             << QStringLiteral("0,0;0,7;30,7;30,0");
    QTest::newRow("page 24x10") << QStringLiteral("0,0;24,0;24,10;0,10") << 1 << true
                                << QStringLiteral("0,0;24,0;24,10;0,10");
    // The unit is 48 / 24 = 2 and 11 / 2 = 5.5 units round up to 6, so the page becomes 12 high.
    QTest::newRow("page 48x11") << QStringLiteral("0,0;48,0;48,11;0,11") << 1 << false
                                << QStringLiteral("0,0;0,12;48,12;48,0");
    QTest::newRow("48x11 other kind") << QStringLiteral("0,0;48,0;48,11;0,11") << 2 << true
                                      << QStringLiteral("0,0;48,0;48,11;0,11");
    // Height 0 is zero whole units and passes, while a height above 0 that rounds to none is
    // raised to one unit.
    QTest::newRow("page flat") << QStringLiteral("0,0;48,0;48,0;0,0") << 1 << true
                               << QStringLiteral("0,0;48,0;48,0;0,0");
    // 1 pixel high over 480 wide: o = 0.05 rounds to 0; the page gets one unit.
    QTest::newRow("page too low") << QStringLiteral("0,0;480,0;480,1;0,1") << 1 << false
                                  << QStringLiteral("0,0;0,20;480,20;480,0");
    // The rule does not depend on the corner the points start from or the direction they run.
    QTest::newRow("page reversed") << QStringLiteral("24,10;0,10;0,0;24,0") << 1 << true
                                   << QStringLiteral("24,10;0,10;0,0;24,0");
}

void TstImageMapRegion::rectangle()
{
    QFETCH(QString, cycle);
    QFETCH(int, kind);
    QFETCH(bool, rectangle);
    QFETCH(QString, made);
    vq::ImageMapCycle c(1, 0, pointsOf(cycle));
    QCOMPARE(c.isRectangle(kind), rectangle);
    c.makeRectangle(kind);
    QCOMPARE(vq::regionToText(c), made);
    // Asked again after makeRectangle(), in the rows it changed and in those it left alone, so the
    // two methods must agree on the rule.
    QVERIFY(c.isRectangle(kind));
}

void TstImageMapRegion::cycleOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("translate") << QStringLiteral("translate 3 -4") << QStringLiteral("0,0;10,5")
                               << QStringLiteral("3,-4;13,1");
    // Halves go away from zero: 0.5 becomes 1 and -1.5 becomes -2. Mapping with a QTransform below
    // turns the same -1.5 into -1, so the two ways of halving are not interchangeable.
    QTest::newRow("scale halves away from zero") << QStringLiteral("scale 0.5 0.5")
                                                 << QStringLiteral("1,-1;3,-3;4,4")
                                                 << QStringLiteral("1,-1;2,-2;2,2");
    QTest::newRow("scale up") << QStringLiteral("scale 1.5 2") << QStringLiteral("3,3")
                              << QStringLiteral("5,6");
    // QTransform rounds points with qRound: -0.5 goes to 0.
    QTest::newRow("map rounds like Qt") << QStringLiteral("map 0.5") << QStringLiteral("-1,3;1,-3")
                                        << QStringLiteral("0,2;1,-1");
}

void TstImageMapRegion::cycleOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QStringList words = operation.split(QLatin1Char(' '));
    // Two cycles with the same points, so that an operation that stops after the first one is
    // noticed.
    QList<vq::ImageMapCycle> cycles{vq::ImageMapCycle(2, 0, before), vq::ImageMapCycle(2, 1, before)};
    if (words.at(0) == QLatin1String("translate"))
        vq::translateCycles(cycles, words.at(1).toInt(), words.at(2).toInt());
    else if (words.at(0) == QLatin1String("scale"))
        vq::scaleCycles(cycles, words.at(1).toDouble(), words.at(2).toDouble());
    else
        vq::mapCycles(cycles, QTransform::fromScale(words.at(1).toDouble(), words.at(1).toDouble()));
    for (const vq::ImageMapCycle &cycle : cycles)
        QCOMPARE(vq::regionToText(cycle), after);
}

void TstImageMapRegion::equality_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("equal");

    QTest::newRow("nothing") << QString() << true;
    // The handle belongs to an open editor and not to the stored data, so it must not make a
    // region look changed.
    QTest::newRow("editor handle") << QStringLiteral("handle") << true;
    QTest::newRow("ord") << QStringLiteral("ord") << false;
    QTest::newRow("action type") << QStringLiteral("type") << false;
    QTest::newRow("point") << QStringLiteral("point") << false;
    QTest::newRow("cycle id") << QStringLiteral("index") << false;
    QTest::newRow("action group") << QStringLiteral("group") << false;
    QTest::newRow("row") << QStringLiteral("id") << false;
    QTest::newRow("cycle count") << QStringLiteral("cycles") << false;
}

void TstImageMapRegion::equality()
{
    QFETCH(QString, change);
    QFETCH(bool, equal);
    vq::ImageMapRegion a;
    a.setId(5);
    a.setOrd(2);
    a.setActionType(1);
    a.setActions({{12, 0}, {15, 2}});
    // Gives the cycles region id 5 and the indexes 0 and 1, which is why index 2 below is a
    // change.
    vq::parseRegionCycles(a.cycles, 5, QStringLiteral("0,0;4,0;4,4|9,9;10,9;10,10"));
    // Each case alters one thing in a copy. The handle case stores the address of the region
    // itself, merely a value that is not null; comparing must not follow it.
    vq::ImageMapRegion b = a;
    if (change == QLatin1String("handle"))
        b.cycles[0].firstHandle = reinterpret_cast<vq::ImageMapDialogPoint *>(&b);
    else if (change == QLatin1String("ord"))
        b.setOrd(3);
    else if (change == QLatin1String("type"))
        b.setActionType(0);
    else if (change == QLatin1String("point"))
        b.cycles[1].points[2] = QPoint(10, 11);
    else if (change == QLatin1String("index"))
        b.cycles[1].index = 2;
    else if (change == QLatin1String("group"))
        b.setActions({{12, 0}, {15, 1}});
    else if (change == QLatin1String("id"))
        b.setId(6);
    else if (change == QLatin1String("cycles"))
        b.cycles.removeLast();
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
}

void TstImageMapRegion::actionsAt()
{
    vq::ImageMapRegion region;
    region.setActions({{12, 0}, {15, 2}});
    vq::parseRegionCycles(region.cycles, 1, QStringLiteral("10,10;50,10;30,40|0,0;5,0;5,5;0,5"));
    // At y = 20 the triangle reaches from about 16.7 to 43.3, so x = 30 hits the first cycle. The
    // point 2,2 hits the second, and either way the region's whole action list comes back.
    QCOMPARE(region.actionsAt(30, 20), (QList<vq::ImageMapAction>{{12, 0}, {15, 2}}));
    QCOMPARE(region.actionsAt(QPoint(2, 2)), (QList<vq::ImageMapAction>{{12, 0}, {15, 2}}));
    QVERIFY(region.actionsAt(7, 30).isEmpty());
}

// The types tested are plain values, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TstImageMapRegion)
#include "tst_imagemapregion.moc"
