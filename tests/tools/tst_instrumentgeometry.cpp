#include "tools/InstrumentGeometry.h"

#include <QtTest>

#include <cmath>

class TestInstrumentGeometry : public QObject
{
    Q_OBJECT

private slots:
    void vectorAngle_data();
    void vectorAngle();
    void vectorAngleStaysInRange();
};

void TestInstrumentGeometry::vectorAngle_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("expected");

    QTest::newRow("right") << 5.0 << 0.0 << 0.0;
    QTest::newRow("down is clockwise") << 0.0 << 5.0 << 90.0;
    QTest::newRow("left") << -5.0 << 0.0 << 180.0;
    QTest::newRow("up") << 0.0 << -5.0 << 270.0;
    QTest::newRow("up right") << 3.0 << -3.0 << 315.0;
    QTest::newRow("down left") << -3.0 << 3.0 << 135.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    // Whole parts compared: both truncate to 0 and dx is 0.
    QTest::newRow("tiny dy") << 0.0 << 0.5 << 0.0;
    QTest::newRow("steep") << 1.0 << 10.0 << 90.0 - std::atan(0.1) * 180.0 / M_PI;
    QTest::newRow("huge") << 1e300 << -1e300 << 315.0;
}

void TestInstrumentGeometry::vectorAngle()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, expected);
    QVERIFY2(std::fabs(vq::vectorAngle(dx, dy) - expected) < 1e-9,
             qPrintable(QString::number(vq::vectorAngle(dx, dy))));
}

void TestInstrumentGeometry::vectorAngleStaysInRange()
{
    for (int deg = 0; deg < 360; ++deg) {
        const double r = deg * M_PI / 180.0;
        const double a = vq::vectorAngle(100 * std::cos(r), 100 * std::sin(r));
        QVERIFY2(a >= 0 && a < 360, qPrintable(QString::number(a)));
        QVERIFY2(std::fabs(a - deg) < 1e-6 || std::fabs(a - deg) > 359.99,
                 qPrintable(QStringLiteral("%1 -> %2").arg(deg).arg(a)));
    }
}

QTEST_GUILESS_MAIN(TestInstrumentGeometry)
#include "tst_instrumentgeometry.moc"
