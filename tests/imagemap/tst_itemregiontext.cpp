// The "ImageMap:" entries of an item's region column: which parts are
// entries, how the column is written back, the comparison that ignores the
// order of parts, and the entries inside a rectangle.
#include "imagemap/ImageMapEntry.h"
#include "imagemap/ItemRegionText.h"

#include <QtTest>

// Runs the column parser, the writer and the geometry helpers on small literal inputs and compares
// the results with exact text. Qt Test calls each slot ending in _data before its namesake and
// then runs that namesake once per row, so the column names and types there must match the QFETCH
// lines. The slots share no state: each builds its own columns and entries, and can run alone or
// in another order.
class TstItemRegionText : public QObject
{
    Q_OBJECT

private slots:
    void parseColumn_data();
    void parseColumn();
    void differ_data();
    void differ();
    void textsRoundTrip_data();
    void textsRoundTrip();
    void noKindWritesNothing();
    void inRect_data();
    void inRect();
    void scaleAndMove();
};

// The written column is the text expected back, which need not equal the input: other parts come
// first and entries follow, so an entry standing between hsbOff and vsbOff moves to the end.
void TstItemRegionText::parseColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<QString>("written");
    QTest::newRow("entry between other parts")
        << R"(hsbOff|ImageMap:"Answer","0,0;4,0;4,4;0,4","A"|vsbOff)" << "hsbOff|vsbOff" << 1 << 1
        << R"(hsbOff|vsbOff|ImageMap:"Answer","0,0;4,0;4,4;0,4","A")";
    // The doubled $ encloses an empty cycle, which is neither counted nor written back, leaving
    // two cycles and a single $.
    QTest::newRow("two cycles, empty part dropped")
        << R"(ImageMap:"Page","1,1;5,1;5,5$$2,2;3,2;3,3")" << "" << 1 << 2
        << R"(ImageMap:"Page","1,1;5,1;5,5$2,2;3,2;3,3")";
    // One unreadable point rejects the whole entry, even though 1,1 is good. A rejected part stays
    // in other word for word, so saving the column does not lose it.
    QTest::newRow("bad point") << R"(ImageMap:"Exc","1,1;2,x")" << R"(ImageMap:"Exc","1,1;2,x")" << 0 << 0
                               << R"(ImageMap:"Exc","1,1;2,x")";
    QTest::newRow("no such kind") << R"(ImageMap:"Box","1,1;2,2")" << R"(ImageMap:"Box","1,1;2,2")" << 0 << 0
                                  << R"(ImageMap:"Box","1,1;2,2")";
    QTest::newRow("no cycle") << R"(ImageMap:"Page","")" << R"(ImageMap:"Page","")" << 0 << 0
                              << R"(ImageMap:"Page","")";
    QTest::newRow("one piece") << R"(ImageMap:"Page")" << R"(ImageMap:"Page")" << 0 << 0 << R"(ImageMap:"Page")";
    // The prefix is matched with regard to case, so this part is kept as ordinary text.
    QTest::newRow("lower case") << R"(imagemap:"Page","1,1;2,2")" << R"(imagemap:"Page","1,1;2,2")" << 0 << 0
                                << R"(imagemap:"Page","1,1;2,2")";
    QTest::newRow("empty parts") << "||a||b|" << "a|b" << 0 << 0 << "a|b";
}

void TstItemRegionText::parseColumn()
{
    QFETCH(QString, column);
    QFETCH(QString, other);
    QFETCH(int, entries);
    QFETCH(int, cycles);
    QFETCH(QString, written);
    const vq::ItemRegionText parsed(column);
    QCOMPARE(parsed.other, other);
    QCOMPARE(parsed.entries.size(), entries);
    // first() needs a non-empty list. Rows with no entries therefore never compare their cycles
    // value.
    if (entries > 0)
        QCOMPARE(parsed.entries.first().cycles.size(), cycles);
    QCOMPARE(parsed.toText(), written);
    // What is written reads back the same.
    const vq::ItemRegionText again(parsed.toText());
    QCOMPARE(again.other, parsed.other);
    QCOMPARE(again.entries, parsed.entries);
}

void TstItemRegionText::differ_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("differ");
    QTest::newRow("other order") << "a|b" << "b|a|" << false;
    // Repeats count: ignoring order does not turn the parts into a set.
    QTest::newRow("twice against once") << "a|a" << "a" << true;
    QTest::newRow("other part") << "a|b" << "a|c" << true;
    QTest::newRow("both empty") << "" << "|" << false;
}

void TstItemRegionText::differ()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, differ);
    QCOMPARE(vq::regionTextsDiffer(a, b), differ);
    // Swapping the arguments catches a comparison that only looks for the parts of one side in the
    // other, which would miss the surplus a.
    QCOMPARE(vq::regionTextsDiffer(b, a), differ);
}

void TstItemRegionText::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bar") << "x|y";
    QTest::newRow("bars at the ends") << "|x|";
    QTest::newRow("backslash") << "a\\b";
    // The literal is two characters, a backslash and a v. They must come back as those two, not be
    // taken for an escape sequence.
    QTest::newRow("backslash and v") << "\\v";
    QTest::newRow("quote and comma") << "say \"1,2\"";
    QTest::newRow("dollar") << "5 $";
}

void TstItemRegionText::textsRoundTrip()
{
    QFETCH(QString, text);
    vq::ItemRegionText column;
    column.other = QStringLiteral("hsbOff");
    vq::ImageMapEntry entry;
    entry.kind = vq::ImageMapKindAnswer;
    entry.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    entry.texts << text << QStringLiteral("second|one");
    column.entries << entry;
    const QString written = column.toText();
    // The one bar allowed is the separator between hsbOff and the entry. Bars inside the texts, as
    // in x|y and second|one, must be written in another form, or the column would split in the
    // middle of an entry.
    QCOMPARE(written.count(QLatin1Char('|')), 1);
    const vq::ItemRegionText parsed(written);
    QCOMPARE(parsed.other, QStringLiteral("hsbOff"));
    QCOMPARE(parsed.entries.size(), 1);
    QCOMPARE(parsed.entries.first().texts, entry.texts);
    QVERIFY(parsed.entries.first() == entry);
}

// An entry whose kind was never set gives empty text even though it has a cycle, and the column
// then adds no trailing bar for it.
void TstItemRegionText::noKindWritesNothing()
{
    vq::ImageMapEntry entry;
    entry.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{0, 0}, {4, 4}});
    QVERIFY(vq::imageMapText(entry).isEmpty());
    vq::ItemRegionText column;
    column.other = QStringLiteral("vsbOff");
    column.entries << entry;
    QCOMPARE(column.toText(), QStringLiteral("vsbOff"));
}

void TstItemRegionText::inRect_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("inside");
    QTest::newRow("on the border") << "10,20;30,20;30,60;10,60" << true;
    QTest::newRow("within") << "12,22;20,22;20,30" << true;
    // The rectangle covers x 10 to 30 and y 20 to 60, borders included, so a single point at x 9
    // is enough to leave the entry out.
    QTest::newRow("one unit left") << "9,20;30,20;30,60" << false;
    QTest::newRow("one unit below") << "10,20;30,20;30,61" << false;
}

void TstItemRegionText::inRect()
{
    QFETCH(QString, points);
    QFETCH(bool, inside);
    vq::ImageMapEntry entry;
    entry.kind = vq::ImageMapKindExercise;
    entry.cycles << vq::ImageMapCycle(7, 1, points);
    entry.texts << QStringLiteral("t");
    vq::ImageMapEntry empty;
    empty.kind = vq::ImageMapKindPage;
    // The arguments are left, top, width and height. The entry without cycles must not be found in
    // either case, which is why the expected size is at most 1.
    const QList<vq::ImageMapEntry> found = vq::entriesInRect({empty, entry}, 10, 20, 20, 40);
    QCOMPARE(found.size(), inside ? 1 : 0);
    if (!inside)
        return;
    // Found entries are relative to the rectangle's corner: with the border row, 10,20 becomes 0,0
    // and 30,60 becomes 20,40.
    vq::ImageMapEntry moved = entry;
    vq::translateEntry(moved, -10, -20);
    QVERIFY(found.first() == moved);
    QCOMPARE(found.first().cycles.first().regionId, 7);
}

void TstItemRegionText::scaleAndMove()
{
    vq::ItemRegionText column(QStringLiteral(R"(a|ImageMap:"Page","1,1;3,1;3,3")"));
    QCOMPARE(column.entries.size(), 1);
    // The factors produce halves on purpose, and these round up: x 1 and 3 give 2.5 and 7.5,
    // stored as 3 and 8, while y 1 and 3 give 0.5 and 1.5, stored as 1 and 2.
    vq::scaleEntry(column.entries[0], 2.5, 0.5);
    QCOMPARE(vq::regionToText(column.entries.first().cycles.first()), QStringLiteral("3,1;8,1;8,2"));
    // The move starts from the rounded points, as both calls change the entry in place: 8,2
    // becomes 5,6.
    vq::translateEntry(column.entries[0], -3, 4);
    QCOMPARE(column.toText(), QStringLiteral(R"(a|ImageMap:"Page","0,5;5,5;5,6")"));
}

QTEST_GUILESS_MAIN(TstItemRegionText)
#include "tst_itemregiontext.moc"
