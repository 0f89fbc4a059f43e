// The runs of an SVG text definition: glyph placements cut into lines and
// columns, put into reading order, and the text and rectangles read from them.
#include "items/SvgTextDefinition.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

const QByteArray svgTail("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");

// A placement of glyph g at (x, y); end marks a word end after it.
struct Spot
{
    double x;
    double y;
    int glyph;
    bool end;
};

QByteArray number(double v)
{
    return QByteArray::number(v, 'g', 12);
}

// A definition of the glyph lines and the placements.
QByteArray definitionOf(const QList<QByteArray> &glyphs, const QVector<Spot> &spots)
{
    QByteArray bytes("SVG TEXT\n");
    for (const QByteArray &glyph : glyphs)
        bytes += glyph + "\n";
    bytes += "\n";
    for (const Spot &spot : spots) {
        bytes += number(spot.x) + " " + number(spot.y) + " " + QByteArray::number(spot.glyph) + "\n";
        if (spot.end)
            bytes += "\n";
    }
    return bytes + svgTail;
}

// Glyph 0: a box of 10 x 10 showing "a".
const QList<QByteArray> squareGlyph{"0 0 10 10 0061"};

// Placements of glyph 0 at the x positions on one line at y.
QVector<Spot> line(const QVector<double> &xs, double y)
{
    QVector<Spot> spots;
    for (double x : xs)
        spots.append({x, y, 0, false});
    return spots;
}

// The runs in reading order as "first-last:flags|...".
QString runsOf(const vq::SvgTextDefinition &definition)
{
    QStringList parts;
    for (const vq::SvgTextRun &run : definition.runs())
        parts << QStringLiteral("%1-%2:%3").arg(run.first).arg(run.last).arg(run.flags);
    return parts.join('|');
}

// The sort of the run indices exactly as the reading order asks for it:
// recursion on the left part, the right part in the same call.
void recursiveSort(QVector<int> &a, int lo, int hi,
                   const std::function<bool(int, int)> &before)
{
    for (;;) {
        if (hi - lo == 1) {
            if (before(a[hi], a[lo]))
                std::swap(a[lo], a[hi]);
            return;
        }
        std::swap(a[(lo + hi) / 2], a[hi]);
        const int pivot = a[hi];
        int l = lo;
        int r = hi - 1;
        while (l < r) {
            if (before(a[l], pivot)) {
                ++l;
            } else {
                std::swap(a[l], a[r]);
                --r;
            }
        }
        int at;
        if (before(a[l], pivot)) {
            if (l - lo + 1 > 1)
                recursiveSort(a, lo, l, before);
            at = l + 1;
            if (at != hi)
                std::swap(a[at], a[hi]);
        } else {
            if (l - lo > 1)
                recursiveSort(a, lo, l - 1, before);
            std::swap(a[l], a[hi]);
            at = l;
        }
        lo = at + 1;
        if (hi - lo + 1 <= 1)
            return;
    }
}

} // namespace

class TestSvgTextRuns : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void runsText_data();
    void runsText();
    void rangeRect_data();
    void rangeRect();
    void validRange_data();
    void validRange();
    void sortEqualsTheRecursiveOrder();
    void degenerateSortNeedsNoCallStack();
    void clearDropsTheRuns();
};

void TestSvgTextRuns::runs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("runs");

    QTest::newRow("one placement") << definitionOf(squareGlyph, line({5}, 0)) << "0-0:1";
    QTest::newRow("increasing x") << definitionOf(squareGlyph, line({0, 10, 20}, 0)) << "0-2:1";
    QTest::newRow("decreasing x") << definitionOf(squareGlyph, line({20, 10, 0}, 0)) << "0-2:2";
    QTest::newRow("two lines") << definitionOf(squareGlyph, line({0, 10, 20}, 0) + line({0, 10}, 20))
                               << "0-2:1|3-4:1";
    QTest::newRow("two lines listed bottom first")
        << definitionOf(squareGlyph, line({0, 10}, 20) + line({0, 10, 20}, 0)) << "2-4:1|0-1:1";
    QTest::newRow("line continued on the next baseline")
        << definitionOf(squareGlyph, line({0, 10}, 0) + line({20, 30}, 20)) << "0-1:1|2-3:1";
    // Four glyphs of extent 10: a gap above 20 cuts, a gap of 20 does not.
    QTest::newRow("gap wider than twice the average")
        << definitionOf(squareGlyph, line({0, 10, 20, 51}, 0)) << "0-2:1|3-3:1";
    QTest::newRow("gap of exactly twice the average")
        << definitionOf(squareGlyph, line({0, 10, 20, 50}, 0)) << "0-3:1";
    QTest::newRow("downward column") << definitionOf(squareGlyph, line({0}, 0) + line({0}, 20) + line({0}, 40))
                                     << "0-2:20";
    QTest::newRow("upward column") << definitionOf(squareGlyph, line({0}, 40) + line({0}, 20) + line({0}, 0))
                                   << "0-2:24";
    // Lines of both columns at the same heights; content order lists the
    // left column first. Sorted alone the first right line would come
    // second; the left column's lines are pulled forward below each other.
    QTest::newRow("two left-aligned columns")
        << definitionOf(squareGlyph, line({0, 10, 20}, 0) + line({0, 10, 20}, 20) + line({0, 10, 20}, 40)
                                         + line({100, 110, 120}, 0) + line({100, 110, 120}, 20)
                                         + line({100, 110, 120}, 40))
        << "0-2:1|3-5:1|6-8:1|9-11:1|12-14:1|15-17:1";
    // The same columns listed line by line across are read across.
    QTest::newRow("two columns listed across")
        << definitionOf(squareGlyph, line({0, 10, 20}, 0) + line({100, 110, 120}, 0) + line({0, 10, 20}, 20)
                                         + line({100, 110, 120}, 20))
        << "0-2:1|3-5:1|6-8:1|9-11:1";
}

void TestSvgTextRuns::runs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, runs);
    vq::SvgTextDefinition definition;
    QVERIFY(definition.parse(bytes) > 0);
    QVERIFY(definition.runs().isEmpty());
    definition.buildRuns();
    QCOMPARE(runsOf(definition), runs);
    // Every placement belongs to exactly one run.
    QVector<int> owner(definition.placements().size(), 0);
    for (const vq::SvgTextRun &run : definition.runs()) {
        QVERIFY(run.first <= run.last);
        for (int k = run.first; k <= run.last; ++k)
            ++owner[k];
    }
    QVERIFY(std::all_of(owner.cbegin(), owner.cend(), [](int n) { return n == 1; }));
    // Built once: a second call keeps the list.
    definition.buildRuns();
    QCOMPARE(runsOf(definition), runs);
}

void TestSvgTextRuns::runsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("placementInRun");
    QTest::addColumn<QString>("text");

    // Glyphs: 0 "s", 1 "l", 2 "o", 3 "v", 4 a space without a character.
    const QList<QByteArray> glyphs{"0 0 10 10 0073", "0 0 10 10 006c", "0 0 10 10 006f", "0 0 10 10 0076",
                                   "0 0 10 10"};
    const auto words = [](int count, double y) {
        QVector<Spot> spots;
        double x = 0;
        for (int w = 0; w < count; ++w) {
            const int letters[5] = {0, 1, 2, 3, 2};
            for (int i = 0; i < 5; ++i) {
                spots.append({x, y, letters[i], i == 4});
                x += 10;
            }
        }
        return spots;
    };
    QStringList fortyTwo;
    for (int i = 0; i < 42; ++i)
        fortyTwo << QStringLiteral("slovo");
    // 42 words make 251 characters: the first space after 250 ends the text.
    QTest::newRow("long text") << definitionOf(glyphs, words(60, 0)) << 0 << 0 << fortyTwo.join(' ') + " ...";
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("slovo");
    QTest::newRow("short text") << definitionOf(glyphs, words(10, 0)) << 0 << 0 << ten.join(' ');
    QTest::newRow("from inside the run") << definitionOf(glyphs, words(2, 0)) << 0 << 3 << "vo slovo";
    QTest::newRow("runs are separated like words")
        << definitionOf(glyphs, QVector<Spot>{{0, 0, 0, false}, {10, 0, 1, false}, {0, 20, 2, false}, {10, 20, 3, false}})
        << 0 << 0 << "sl ov";
    QTest::newRow("from the second run")
        << definitionOf(glyphs, QVector<Spot>{{0, 0, 0, false}, {10, 0, 1, false}, {0, 20, 2, false}, {10, 20, 3, false}})
        << 1 << 1 << "v";
    QTest::newRow("spaces without a character")
        << definitionOf(glyphs, QVector<Spot>{{0, 0, 4, false}, {10, 0, 0, false}, {20, 0, 4, false},
                                              {30, 0, 4, false}, {40, 0, 1, true}, {50, 0, 4, false},
                                              {60, 0, 2, false}, {70, 0, 4, false}})
        << 0 << 0 << "s l o";
}

void TestSvgTextRuns::runsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, run);
    QFETCH(int, placementInRun);
    QFETCH(QString, text);
    vq::SvgTextDefinition definition;
    QVERIFY(definition.parse(bytes) > 0);
    // The text builds the runs itself when they are missing.
    QString first = definition.runsText(run, placementInRun, 250);
    if (definition.runs().size() > run)
        first = definition.runsText(run, definition.runs().at(run).first + placementInRun, 250);
    QCOMPARE(first, text);
    if (text.endsWith(" ...")) {
        QVERIFY(text.size() - 4 >= 250);
        const QString whole = definition.runsText(run, definition.runs().at(run).first, 100000);
        QVERIFY(!whole.endsWith(" ..."));
        QVERIFY(whole.startsWith(text.left(text.size() - 4) + ' '));
    }
    if (definition.runs().size() == 1)
        QCOMPARE(definition.placementsText(definition.runs().first().first + placementInRun,
                                           definition.placements().size() - 1),
                 text.endsWith(" ...") ? definition.runsText(0, placementInRun, 100000) : text);
}

void TestSvgTextRuns::rangeRect_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRectF>("rect");

    // Glyph boxes start 2 right of the placement and are 6 wide: R = x + 8.
    const QList<QByteArray> glyph{"2 0 6 10 0061"};
    QTest::newRow("left to right") << definitionOf(glyph, line({0, 10, 20}, 0)) << 1 << QRectF(10, 0, 18, 10);
    QTest::newRow("right to left") << definitionOf(glyph, line({20, 10, 0}, 0)) << 2 << QRectF(0, 0, 18, 10);
    QTest::newRow("downwards") << definitionOf(glyph, line({0}, 0) + line({0}, 20) + line({0}, 40)) << 20
                               << QRectF(0, 20, 8, 30);
    QTest::newRow("upwards") << definitionOf(glyph, line({0}, 40) + line({0}, 20) + line({0}, 0)) << 24
                             << QRectF(0, 0, 8, 30);
}

void TestSvgTextRuns::rangeRect()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, flags);
    QFETCH(QRectF, rect);
    vq::SvgTextDefinition definition;
    QVERIFY(definition.parse(bytes) > 0);
    definition.buildRuns();
    QCOMPARE(definition.runs().size(), 1);
    const vq::SvgTextRun run = definition.runs().first();
    QCOMPARE(int(run.flags), flags);
    QCOMPARE(definition.rangeRect(run, 1, 2), rect);
}

void TestSvgTextRuns::validRange_data()
{
    QTest::addColumn<int>("firstRun");
    QTest::addColumn<int>("lastRun");
    QTest::addColumn<int>("firstPlacement");
    QTest::addColumn<int>("lastPlacement");
    QTest::addColumn<bool>("valid");
    // Runs 0-2 and 3-4.
    QTest::newRow("inside one run") << 0 << 0 << 1 << 2 << true;
    QTest::newRow("across runs") << 0 << 1 << 2 << 3 << true;
    QTest::newRow("no range") << -1 << -1 << -1 << -1 << false;
    QTest::newRow("runs reversed") << 1 << 0 << 3 << 1 << false;
    QTest::newRow("run beyond the list") << 0 << 2 << 0 << 4 << false;
    QTest::newRow("first placement outside its run") << 0 << 1 << 3 << 4 << false;
    QTest::newRow("last placement outside its run") << 0 << 1 << 0 << 2 << false;
}

void TestSvgTextRuns::validRange()
{
    QFETCH(int, firstRun);
    QFETCH(int, lastRun);
    QFETCH(int, firstPlacement);
    QFETCH(int, lastPlacement);
    QFETCH(bool, valid);
    vq::SvgTextDefinition definition;
    QVERIFY(definition.parse(definitionOf(squareGlyph, line({0, 10, 20}, 0) + line({0, 10}, 20))) > 0);
    vq::SvgTextRange range;
    range.firstRun = firstRun;
    range.lastRun = lastRun;
    range.firstPlacement = firstPlacement;
    range.lastPlacement = lastPlacement;
    QCOMPARE(definition.isValidRange(range), valid);
    QCOMPARE(runsOf(definition), QStringLiteral("0-2:1|3-4:1"));
}

// Scattered glyphs of many sizes make runs whose comparison is not
// transitive; the sort must still give exactly the order of the recursive
// quicksort, whatever the starting order.
void TestSvgTextRuns::sortEqualsTheRecursiveOrder()
{
    QRandomGenerator random(87);
    for (int round = 0; round < 20; ++round) {
        QList<QByteArray> glyphs;
        for (int g = 0; g < 8; ++g)
            glyphs << QByteArray::number(random.bounded(3)) + " " + QByteArray::number(random.bounded(3)) + " "
                    + QByteArray::number(1 + random.bounded(40)) + " " + QByteArray::number(1 + random.bounded(30));
        QVector<Spot> spots;
        for (int i = 0; i < 400; ++i)
            spots.append({double(random.bounded(500)), double(random.bounded(500)), int(random.bounded(8)), false});
        vq::SvgTextDefinition definition;
        QVERIFY(definition.parse(definitionOf(glyphs, spots)) > 0);
        definition.buildRuns();
        const QVector<vq::SvgTextRun> &runs = definition.runs();
        QVERIFY(runs.size() > 50);
        QVector<int> order(runs.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(round));
        QVector<int> expected = order;
        recursiveSort(expected, 0, expected.size() - 1,
                      [&runs](int a, int b) { return runs.at(a).comesBefore(runs.at(b)); });
        definition.sortRuns(order);
        QCOMPARE(order, expected);
    }
}

// An order in which every pivot is the last run of its range: each
// partition leaves all but the pivot on the left, as deep as there are runs.
// The sort runs in a thread of a small stack, which the recursion would
// overflow.
void TestSvgTextRuns::degenerateSortNeedsNoCallStack()
{
    const int count = 10000;
    QVector<Spot> spots;
    for (int i = 0; i < count; ++i)
        spots << line({0, 10}, 20.0 * i);
    vq::SvgTextDefinition definition;
    QVERIFY(definition.parse(definitionOf(squareGlyph, spots)) > 0);
    definition.buildRuns();
    QCOMPARE(definition.runs().size(), count);
    const auto killer = [](int n) {
        QVector<int> a{0, 1};
        for (int m = 3; m <= n; ++m) {
            const int mid = (m - 1) / 2;
            a.append(a[mid]);
            a[mid] = m - 1;
        }
        return a;
    };
    QVector<int> identity(count);
    for (int i = 0; i < count; ++i)
        identity[i] = i;

    // Small enough for the recursion: both give the same order.
    QVector<int> few = killer(500);
    QVector<int> expected = few;
    const QVector<vq::SvgTextRun> &runs = definition.runs();
    recursiveSort(expected, 0, expected.size() - 1,
                  [&runs](int a, int b) { return runs.at(a).comesBefore(runs.at(b)); });
    definition.sortRuns(few);
    QCOMPARE(few, expected);
    QCOMPARE(few, identity.mid(0, 500));

    QVector<int> order = killer(count);
    QThread *worker = QThread::create([&definition, &order]() { definition.sortRuns(order); });
    worker->setStackSize(64 * 1024);
    worker->start();
    QVERIFY(worker->wait(120000));
    delete worker;
    QCOMPARE(order, identity);
}

void TestSvgTextRuns::clearDropsTheRuns()
{
    vq::SvgTextDefinition definition;
    QVERIFY(definition.parse(definitionOf(squareGlyph, line({0, 10}, 0) + line({0, 10}, 20))) > 0);
    definition.buildRuns();
    QCOMPARE(definition.runs().size(), 2);
    QVERIFY(definition.parse(definitionOf(squareGlyph, line({0}, 0))) > 0);
    QVERIFY(definition.runs().isEmpty());
    definition.buildRuns();
    QCOMPARE(definition.runs().size(), 1);
    definition.clear();
    QVERIFY(definition.runs().isEmpty());
}

QTEST_MAIN(TestSvgTextRuns)
#include "tst_svgtextruns.moc"
