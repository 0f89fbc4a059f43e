/*
 * Compares the SVG text that three functions of vq return with literal strings, so a changed
 * digit, attribute order or element order fails a test. The tick tests pass 1 to 5 as the five
 * tick lengths, which makes the y2 of a line name its kind. Short scales are compared as whole
 * strings; long ones go through a helper that counts the lines of each length. Number rows compare
 * either the whole text or just its end. Nothing is drawn and no state passes from one test to the
 * next.
 */
#include "tools/InstrumentSvg.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// How many ticks of each length 1 to 5 the text holds.
QList<int> tickLengths(const QString &svg)
{
    // Slot i counts the length i + 1. The pattern takes a single digit, so the lengths passed in
    // must stay within 1 to 5: a 10 would not be counted and a 0 would index slot -1.
    QList<int> counts{0, 0, 0, 0, 0};
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("y2=\"(\\d)\"")).globalMatch(svg);
    while (it.hasNext())
        ++counts[it.next().captured(1).toInt() - 1];
    return counts;
}

} // namespace

class TstInstrumentSvg : public QObject
{
    Q_OBJECT

private slots:
    void rotationArrow();
    void ticks_data();
    void ticks();
    void tickCounts_data();
    void tickCounts();
    void numbers_data();
    void numbers();
};

void TstInstrumentSvg::rotationArrow()
{
    // The radius is half of 21, so 10.5, and the arc's ends lie 30 degrees either side of the top:
    // 10.5 * 0.5 = 5.25 and 10.5 * 0.866025 = 9.09327. The large-arc flag takes the long way round
    // the bottom, and the two heads mirror each other.
    QCOMPARE(vq::rotationArrowSvg(0, 0, 21, 0, 1),
             QStringLiteral("<path d=\"M-5.25 -9.09327 A 10.5 10.5 0 1 0 5.25 -9.09327\" fill=\"none\"/>"
                            "<polygon points=\"-5.25,-9.09327 -10.5,-6.46827 -7.875,-3.84327\" fill=\"black\"/>"
                            "<polygon points=\"5.25,-9.09327 10.5,-6.46827 7.875,-3.84327\" fill=\"black\"/>"));
}

void TstInstrumentSvg::ticks_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("svg");

    // At this step the units are too close to mark singly. Ticks stand at units 0, 5 and 10, which
    // is x 0, 10 and 20; the end at unit 12 gets none.
    QTest::newRow("coarse: fives only") << 2.0 << 12.0
                                        << QStringLiteral("<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"5\"/>"
                                                          "<line x1=\"10\" y1=\"0\" x2=\"10\" y2=\"3\"/>"
                                                          "<line x1=\"20\" y1=\"0\" x2=\"20\" y2=\"4\"/>");
    QTest::newRow("short scale") << 4.0 << 2.0
                                 << QStringLiteral("<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"5\"/>"
                                                   "<line x1=\"4\" y1=\"0\" x2=\"4\" y2=\"5\"/>"
                                                   "<line x1=\"8\" y1=\"0\" x2=\"8\" y2=\"5\"/>");
    // The main ticks come first and the half ticks after them, not in order of x. A count of 1.5
    // still includes the half tick at its very end, 1.5 * 12 = 18.
    QTest::newRow("half ticks") << 12.0 << 1.5
                                << QStringLiteral("<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"5\"/>"
                                                  "<line x1=\"12\" y1=\"0\" x2=\"12\" y2=\"5\"/>"
                                                  "<line x1=\"6\" y1=\"0\" x2=\"6\" y2=\"4\"/>"
                                                  "<line x1=\"18\" y1=\"0\" x2=\"18\" y2=\"4\"/>");
    QTest::newRow("no step") << 0.0 << 10.0 << QString();
}

void TstInstrumentSvg::ticks()
{
    QFETCH(double, step);
    QFETCH(double, count);
    QFETCH(QString, svg);
    QCOMPARE(vq::scaleTicksSvg(0, 1, 2, 3, 4, 5, step, count), svg);
}

void TstInstrumentSvg::tickCounts_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("count");
    QTest::addColumn<QList<int>>("lengths");

    // Main ticks 0 to 15 (L5 at 0 and 10, L4 at 5 and 15), 16 half ticks
    // (L2), tenth ticks 1 to 158 without the fifths (L1).
    QTest::newRow("centimetres") << 37.8 << 15.87 << QList<int>{158 - 31, 16, 12, 2, 2};
    // Units 0 to 300 in fives: 7 multiples of 50 (L5), the other 24 tens (L4) and the 30 odd fives
    // (L3).
    QTest::newRow("coarse") << 2.0 << 300.0 << QList<int>{0, 0, 30, 24, 7};
    // Main ticks 0 to 7 give L5 at 0 and 5 and L4 at the other 6. There are 7 half ticks (L3), and
    // the 70 tenths lose the 14 that fall on a main or half tick (L2).
    QTest::newRow("middle") << 37.8 << 7.0 << QList<int>{0, 70 - 14, 7, 6, 2};
}

void TstInstrumentSvg::tickCounts()
{
    QFETCH(double, step);
    QFETCH(double, count);
    QFETCH(QList<int>, lengths);
    QCOMPARE(tickLengths(vq::scaleTicksSvg(0, 1, 2, 3, 4, 5, step, count)), lengths);
}

void TstInstrumentSvg::numbers_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("svg");

    QTest::newRow("every unit") << 3 << 37.8 << true
                                << QStringLiteral("<g font-family=\"Arial\" font-size=\"20\">"
                                                  "<text x=\"4\" y=\"5\">0</text><text x=\"41.8\" y=\"5\">1</text>"
                                                  "<text x=\"79.6\" y=\"5\">2</text><text x=\"117.4\" y=\"5\">3</text>"
                                                  "</g>");
    // Numbers are thinned where they would crowd. 2000 stands at 10 + 2000 * 0.05 = 110, less 24
    // for four digits, so 86; 6000 would pass n and is left out.
    QTest::newRow("every 2000") << 5000 << 0.05 << true
                                << QStringLiteral("<g font-family=\"Arial\" font-size=\"20\">"
                                                  "<text x=\"4\" y=\"5\">0</text><text x=\"86\" y=\"5\">2000</text>"
                                                  "<text x=\"186\" y=\"5\">4000</text></g>");
    // With whole false just the end is compared, as the text before it is long. Here 10 + 1234 *
    // 30 - 24 = 37006; five digits shift by 28 in the next row.
    QTest::newRow("four digits") << 1234 << 30.0 << false << QStringLiteral("<text x=\"37006\" y=\"5\">1234</text></g>");
    QTest::newRow("five digits") << 10000 << 5.0 << false
                                 << QStringLiteral("<text x=\"49982\" y=\"5\">10000</text></g>");
}

void TstInstrumentSvg::numbers()
{
    QFETCH(int, n);
    QFETCH(double, step);
    QFETCH(bool, whole);
    QFETCH(QString, svg);
    const QString out = vq::scaleNumbersSvg(n, 10, 5, step, 20);
    if (whole)
        QCOMPARE(out, svg);
    else
        QVERIFY2(out.endsWith(svg), qPrintable(out.right(80)));
}

QTEST_GUILESS_MAIN(TstInstrumentSvg)
#include "tst_instrumentsvg.moc"
