// The time scale of the program's own waits: 1 unless a test sets it, from
// the environment once or through the setter; waits keep their meaning
// (nothing positive turns into "at once", 0 and less stay).
#include "util/TimeScale.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

class TestTimeScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Read at the first wait of the process: nothing asked before.
        qputenv("FOLVEX_TIME_SCALE", "0.5");
    }

    void readOnceFromTheEnvironment()
    {
        QCOMPARE(vq::timeScale(), 0.5);
        QCOMPARE(vq::scaledMs(3000), 1500);
        qputenv("FOLVEX_TIME_SCALE", "0.1");
        QCOMPARE(vq::timeScale(), 0.5);
    }

    void scaledWaits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("expected");
        for (int ms : {1, 16, 50, 999, 2000, 3000, INT_MAX})
            QTest::addRow("%d ms at scale 1", ms) << 1.0 << ms << ms;
        QTest::newRow("a flash at a quarter") << 0.25 << 2000 << 500;
        QTest::newRow("rounded") << 0.25 << 50 << 13;
        QTest::newRow("never at once") << 0.01 << 16 << 1;
        QTest::newRow("one stays one") << 0.25 << 1 << 1;
        QTest::newRow("at once stays at once") << 0.25 << 0 << 0;
        QTest::newRow("negative stays") << 0.25 << -5 << -5;
        QTest::newRow("the longest at a quarter") << 0.25 << INT_MAX << int(std::lround(INT_MAX * 0.25));
    }

    void scaledWaits()
    {
        QFETCH(double, scale);
        QFETCH(int, ms);
        QFETCH(int, expected);
        vq::setTimeScale(scale);
        QCOMPARE(vq::timeScale(), scale);
        QCOMPARE(vq::scaledMs(ms), expected);
    }

    void unusableFactorsMeanOne_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("no number") << std::nan("");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -0.5;
        QTest::newRow("slower") << 2.0;
    }

    void unusableFactorsMeanOne()
    {
        QFETCH(double, factor);
        vq::setTimeScale(0.25);
        vq::setTimeScale(factor);
        QCOMPARE(vq::timeScale(), 1.0);
        QCOMPARE(vq::scaledMs(2000), 2000);
    }
};

QTEST_MAIN(TestTimeScale)
#include "tst_timescale.moc"
