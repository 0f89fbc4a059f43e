// The free screen rectangles around panels, on small hand-made layouts.

#include "util/LargestFreeRect.h"

#include <QtTest>

class TestLargestFreeRect : public QObject
{
    Q_OBJECT

private slots:
    void search_data();
    void search();
};

void TestLargestFreeRect::search_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<QRect>>("obstacles");
    QTest::addColumn<QRect>("preferred");
    QTest::addColumn<double>("aspect");
    QTest::addColumn<QRect>("best");
    QTest::addColumn<QRect>("bestNear");

    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("no panel: the whole area")
        << screen << QList<QRect>{} << screen << 1.0 << screen << screen;
    QTest::newRow("panel along the bottom")
        << screen << QList<QRect>{QRect(0, 700, 1000, 100)} << screen << 1.0
        << QRect(0, 0, 1000, 700) << QRect(0, 0, 1000, 700);
    QTest::newRow("panel on the left, wide aspect")
        << screen << QList<QRect>{QRect(0, 0, 100, 800)} << screen << 2.0
        << QRect(100, 0, 900, 800) << QRect(100, 0, 900, 800);
    // Two panels: the strip right of the left panel is cut again by the
    // bottom one; the strip above the bottom panel by the left one.
    QTest::newRow("left and bottom panels")
        << screen << QList<QRect>{QRect(0, 0, 100, 800), QRect(0, 700, 1000, 100)} << screen << 1.0
        << QRect(100, 0, 900, 700) << QRect(100, 0, 900, 700);
    // The preferred corner only meets the small strip above a middle panel.
    QTest::newRow("preferred area meets a smaller strip")
        << screen << QList<QRect>{QRect(0, 100, 1000, 100)} << QRect(10, 10, 20, 20) << 1.0
        << QRect(0, 200, 1000, 600) << QRect(0, 0, 1000, 100);
    QTest::newRow("covered completely")
        << screen << QList<QRect>{QRect(-10, -10, 1100, 900)} << screen << 1.0 << QRect() << QRect();
    // A panel outside the area changes nothing.
    QTest::newRow("panel elsewhere")
        << screen << QList<QRect>{QRect(2000, 0, 100, 100)} << screen << 1.0 << screen << screen;
}

void TestLargestFreeRect::search()
{
    QFETCH(QRect, area);
    QFETCH(QList<QRect>, obstacles);
    QFETCH(QRect, preferred);
    QFETCH(double, aspect);
    QFETCH(QRect, best);
    QFETCH(QRect, bestNear);

    QRect gotBest(1, 2, 3, 4);
    QRect gotNear(1, 2, 3, 4);
    double bestScore = -5;
    double nearScore = -5;
    vq::largestFreeRect(gotBest, bestScore, gotNear, nearScore, preferred, area, aspect, obstacles);
    QCOMPARE(gotBest, best);
    QCOMPARE(gotNear, bestNear);
    QCOMPARE(bestScore, best.isValid() ? qMin(double(best.width()), best.height() * aspect) : 0.0);
}

QTEST_APPLESS_MAIN(TestLargestFreeRect)
#include "tst_largestfreerect.moc"
