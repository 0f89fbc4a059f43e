// The news cache: how answers of the web service are cut into items and
// merged, the hand-over to a second copy of the program, the attributes of
// an item's link tags that choose where it is shown, and the background
// fetch against the stand-in service.

#include "FakeWsService.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "extras/GetNewsThread.h"
#include "extras/NewsState.h"
#include "net/GenericRequest.h"
#include "net/WsClient.h"

#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The cache as "id:text" entries, oldest first.
QStringList cacheEntries()
{
    // The list is shared with the fetch thread, so the lock is held until each item has been
    // copied into text.
    QMutexLocker lock(&vq::newsMutex);
    QStringList entries;
    for (const vq::NewsItem &item : qAsConst(vq::newsList))
        entries << QString::number(item.id) + QLatin1Char(':') + QString::fromUtf8(item.html);
    return entries;
}

// Reads the id above which the cache is taken to be complete. INT_MAX stands for a cache that was
// never loaded, and 0 for one holding all news.
int completeAfterId()
{
    QMutexLocker lock(&vq::newsMutex);
    return vq::newsCompleteAfterId;
}

// Sets the cache to those entries ("id:text") and the complete-after id.
void seedCache(const QStringList &entries, int afterId)
{
    // Builds the hand-over format: the complete-after id, then an id and a Base64 text for each
    // entry, all separated by commas. seedCache({"5:a"}, 0) gives "0,5,YQ==". Base64 has no comma,
    // so any text fits. The section from 1 takes all that follows the first colon, so a text may
    // hold colons itself.
    QByteArray state = QByteArray::number(afterId);
    for (const QString &entry : entries)
        state += ',' + entry.section(QLatin1Char(':'), 0, 0).toLatin1() + ','
                 + entry.section(QLatin1Char(':'), 1).toUtf8().toBase64();
    vq::newsStateFromBytes(state);
}

} // namespace

// Most tests here are tables over pure functions: a string goes in, and the items or attribute
// values read from it are compared. The cache itself is global, so each test that uses it first
// sets it through seedCache(), which replaces all of it; cacheEntries() and completeAfterId() then
// read it back. Seeding relies on newsStateFromBytes(), so when the handOver tests fail, failures
// of the merge tests may have the same cause. The last two tests run the real thread and client.
class TestNewsCache : public QObject
{
    Q_OBJECT

private slots:
    // An answer is a run of id#text pairs, newest first, merged into a list kept oldest first.
    // Items with an id above afterId are replaced: with 5, 6, 7, 8 cached and "9#C" after 6, 7 and
    // 8 go and 9 comes. The complete-after id becomes the smaller of the old one and afterId. An
    // answer that is empty or doesn't start with a positive id changes nothing, not even that id.
    void mergeAnswer_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("beforeAfterId");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("afterId");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("afterAfterId");
        const int never = INT_MAX;
        QTest::newRow("newest first, end mark") << QStringList() << never << "7#B#6#A#" << 0
                                                << QStringList{"6:A", "7:B"} << 0;
        // Not every number between two marks starts an item. The 0 is no valid id, so "x#0#y"
        // stays one text.
        QTest::newRow("zero is text") << QStringList() << never << "12#x#0#y" << 0 << QStringList{"12:x#0#y"} << 0;
        QTest::newRow("newer part replaced") << QStringList{"5:a", "6:b", "7:c", "8:d"} << 0 << "9#C" << 6
                                             << QStringList{"5:a", "6:b", "9:C"} << 0;
        QTest::newRow("empty answer") << QStringList() << never << "" << 0 << QStringList() << never;
        QTest::newRow("starts with #") << QStringList{"3:c"} << 2 << "#4#x" << 0 << QStringList{"3:c"} << 2;
        QTest::newRow("first id zero") << QStringList{"3:c"} << 2 << "0#x" << 0 << QStringList{"3:c"} << 2;
        QTest::newRow("first id no number") << QStringList() << never << "a#x" << 0 << QStringList() << never;
        QTest::newRow("after 10, never loaded") << QStringList() << never << "11#k" << 10 << QStringList{"11:k"}
                                                << 10;
        // Completeness after 10 already covers "after 11", so the id stays 10. Item 11 isn't above
        // 11 and is kept, and 12 is added.
        QTest::newRow("complete-after only falls") << QStringList{"11:k"} << 10 << "12#m" << 11
                                                   << QStringList{"11:k", "12:m"} << 10;
        // In "1#2</b>" the mark is followed by a digit but not by a whole number and another mark,
        // so the text goes on. Only "#2#" after it opens the next item.
        QTest::newRow("html with digits") << QStringList() << never << "3#<b>1#2</b>#2#<i>x</i>" << 0
                                          << QStringList{"2:<i>x</i>", "3:<b>1#2</b>"} << 0;
        QTest::newRow("utf-8 text") << QStringList() << never << QStringLiteral("4#Nová zpráva") << 0
                                    << QStringList{QStringLiteral("4:Nová zpráva")} << 0;
    }

    void mergeAnswer()
    {
        QFETCH(QStringList, before);
        QFETCH(int, beforeAfterId);
        QFETCH(QString, answer);
        QFETCH(int, afterId);
        QFETCH(QStringList, after);
        QFETCH(int, afterAfterId);
        seedCache(before, beforeAfterId);
        vq::mergeNewsAnswer(answer, afterId);
        QCOMPARE(cacheEntries(), after);
        QCOMPARE(completeAfterId(), afterAfterId);
        // The loaded state follows from the id alone: anything but INT_MAX counts as loaded, even
        // with an empty list.
        QCOMPARE(vq::isNewsLoaded(), afterAfterId != INT_MAX);
    }

    // A partial load followed by a full one. The second answer brings item 11 again; as everything
    // above 0 is replaced, it appears once, and the complete-after id falls from 10 to 0.
    void laterMergeAfterZeroCompletes()
    {
        seedCache({}, INT_MAX);
        vq::mergeNewsAnswer(QStringLiteral("11#k"), 10);
        QCOMPARE(completeAfterId(), 10);
        vq::mergeNewsAnswer(QStringLiteral("11#k#9#i"), 0);
        QCOMPARE(completeAfterId(), 0);
        QCOMPARE(cacheEntries(), (QStringList{"9:i", "11:k"}));
    }

    // Reading is lenient. A first field that is no number counts as 0, an id without a text after
    // it is dropped, and an empty id ends the list. An item id that can't be read becomes 0, yet
    // its text is kept.
    void handOver_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("afterId");
        QTest::newRow("only 0") << QByteArray("0") << QStringList() << 0;
        QTest::newRow("no number") << QByteArray("x") << QStringList() << 0;
        QTest::newRow("two items") << QByteArray("5,6,") + QByteArray("A").toBase64() + ",7,"
                                          + QByteArray("<b>B</b>").toBase64()
                                   << QStringList{"6:A", "7:<b>B</b>"} << 5;
        // The length 5 is needed because the literal holds a zero byte, at which a plain
        // conversion would stop. All five bytes are encoded, and the item is expected to end at
        // the zero, as "ab".
        QTest::newRow("cut at zero byte") << QByteArray("0,3,") + QByteArray("ab\0cd", 5).toBase64()
                                          << QStringList{"3:ab"} << 0;
        QTest::newRow("id without text") << QByteArray("0,3") << QStringList() << 0;
        QTest::newRow("empty id ends") << QByteArray("0,,x") << QStringList() << 0;
        QTest::newRow("id no number") << QByteArray("2,x,") + QByteArray("t").toBase64() << QStringList{"0:t"}
                                      << 2;
    }

    void handOver()
    {
        QFETCH(QByteArray, state);
        QFETCH(QStringList, entries);
        QFETCH(int, afterId);
        // Starts from an entry and an id that no row expects, so a state that was merged into the
        // cache instead of replacing it would be noticed.
        seedCache({"99:old"}, 1);
        vq::newsStateFromBytes(state);
        QCOMPARE(cacheEntries(), entries);
        QCOMPARE(completeAfterId(), afterId);
    }

    void handOverRoundTrip()
    {
        seedCache({}, INT_MAX);
        // The texts hold quotes, a letter outside ASCII and the commas that also separate the
        // fields of the state. They survive only because each text is encoded on its own.
        vq::mergeNewsAnswer(QStringLiteral("8#<a data-title=\"x.vq\">č</a>#7#,a,b,"), 0);
        const QStringList entries = cacheEntries();
        const QByteArray state = vq::newsStateToBytes();
        // Emptied before reading back; otherwise the old entries would still be there and the
        // comparison would prove nothing.
        seedCache({}, INT_MAX);
        vq::newsStateFromBytes(state);
        QCOMPARE(cacheEntries(), entries);
        QCOMPARE(completeAfterId(), 0);
        // The channel's names for the same hand-over.
        QCOMPARE(vq::newsStateText(), QString::fromLatin1(state));
        QVERIFY(vq::newsStateKnown());
    }

    void itemAttributes_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("validTo");
        // The far date stands for "no end", so an item without a valid date never expires and
        // callers needn't test for an invalid QDate.
        const QDate never(7999, 9, 9);
        QTest::newRow("no link") << "<p>Hello</p> and some more text" << QString() << never;
        QTest::newRow("link without attributes") << "<a>x</a> and some more text" << QString() << never;
        QTest::newRow("first tag wins") << "<a data-title=\"A.vq\">1</a><a data-title=\"B.vq\">2</a> tail of text"
                                        << "A.vq" << never;
        // Two rules meet here. Among several tags the first with a usable value wins, but inside
        // one tag the last attribute of a name wins, whatever its case.
        QTest::newRow("last attribute of a tag") << "<a data-title=\"A.vq\" DATA-TITLE=\"B.vq\">1</a> tail text"
                                                 << "B.vq" << never;
        QTest::newRow("empty title passed over") << "<a data-title=\"\">1</a><a data-title=\"C.vq\">2</a> tail"
                                                 << "C.vq" << never;
        // 30 February has the right form but is no calendar day, so it is treated as if the
        // attribute weren't there.
        QTest::newRow("not a date") << "<a data-valid-to=\"2023-02-30\">x</a> some text after" << QString() << never;
        QTest::newRow("date") << "<A\tdata-valid-to=\"2030-01-31\">x</a> some text after" << QString()
                              << QDate(2030, 1, 31);
        QTest::newRow("other element") << "<abbr data-title=\"A.vq\">x</abbr> some text after" << QString() << never;
        // The first tag's double quote is never closed, so that tag yields nothing. Reading then
        // goes on to the next tag, which also shows that single quotes are accepted.
        QTest::newRow("malformed tag skipped") << "<a data-title=\"A.vq>1 <a data-title='B.vq'>2</a> tail"
                                               << "B.vq" << never;
    }

    void itemAttributes()
    {
        QFETCH(QString, html);
        QFETCH(QString, title);
        QFETCH(QDate, validTo);
        const vq::NewsItem item(1, html);
        QCOMPARE(item.title(), title);
        QCOMPARE(item.validTo(), validTo);
    }

    void acceptance_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("accepted");
        // The dates are taken from the clock, so the rows never age. The last valid day is
        // included: today passes and yesterday doesn't. A run across midnight between building the
        // table and checking a row could shift that border.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        // The context is a title's file name, or empty for the general place. An item belongs to
        // exactly one side: one without data-title isn't accepted inside a title, nor one with it
        // outside. Names are compared without regard to case.
        QTest::newRow("general news, general") << "<p>Vítejte</p> v nové verzi" << "" << true;
        QTest::newRow("general news, title") << "<p>Vítejte</p> v nové verzi" << "atlas.vq" << false;
        QTest::newRow("title news, its title") << "<a data-title=\"Atlas.VQ\">x</a> more" << "atlas.vq" << true;
        QTest::newRow("title news, general") << "<a data-title=\"Atlas.VQ\">x</a> more" << "" << false;
        QTest::newRow("title news, another") << "<a data-title=\"Atlas.VQ\">x</a> more" << "mapy.vq" << false;
        QTest::newRow("valid today") << "<a data-valid-to=\"" + today + "\">x</a> more" << "" << true;
        QTest::newRow("valid until yesterday") << "<a data-valid-to=\"" + yesterday + "\">x</a> more" << ""
                                               << false;
        QTest::newRow("for teachers") << "<a data-vq=\"teacher\">x</a> more text" << "" << false;
        QTest::newRow("for students") << "<a data-vq=\"STUDENT\">x</a> more text" << "" << true;
        QTest::newRow("unknown audience") << "<a data-vq=\"pupil\">x</a> more text" << "" << true;
        // These rows are chosen around the program's own build, 6700. "6800-" means up to 6800 and
        // so includes it, "6701" misses it by one, and for a list one fitting part is enough. A
        // value with no readable part sets no limit.
        QTest::newRow("builds 6000-6999") << "<a data-build-no=\"6000-6999\">x</a> more" << "" << true;
        QTest::newRow("builds 7000+") << "<a data-build-no=\"7000+\">x</a> more" << "" << false;
        QTest::newRow("builds 6800-") << "<a data-build-no=\"6800-\">x</a> more" << "" << true;
        QTest::newRow("build 6701") << "<a data-build-no=\"6701\">x</a> more" << "" << false;
        QTest::newRow("build 6700") << "<a data-build-no=\"6700\">x</a> more" << "" << true;
        QTest::newRow("builds of a list") << "<a data-build-no=\"6000-6500|6700\">x</a> more" << "" << true;
        QTest::newRow("builds unreadable") << "<a data-build-no=\"x|y\">x</a> more" << "" << true;
        // The expected results hold when the test runs on Linux. A value of "|" names no system
        // and therefore restricts nothing.
        QTest::newRow("on Linux") << "<a data-platform=\"Linux\">x</a> more text" << "" << true;
        QTest::newRow("other systems") << "<a data-platform=\"windows|mac\">x</a> more" << "" << false;
        QTest::newRow("no system named") << "<a data-platform=\"|\">x</a> more text" << "" << true;
    }

    void acceptance()
    {
        QFETCH(QString, html);
        QFETCH(QString, context);
        QFETCH(bool, accepted);
        QCOMPARE(vq::NewsItem(1, html).accepts(context), accepted);
    }

    // Whatever can't be used as a count, whether negative, empty or no number, falls back to 1,
    // the same as without the attribute. Zero, fractions and "Infinity" are values in their own
    // right and are kept.
    void showCounts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("count");
        const double infinite = std::numeric_limits<double>::infinity();
        QTest::newRow("negative") << "-1" << 1.0;
        QTest::newRow("no number") << "abc" << 1.0;
        QTest::newRow("infinity") << "Infinity" << infinite;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("fraction") << "2.5" << 2.5;
        QTest::newRow("empty") << "" << 1.0;
    }

    void showCounts()
    {
        QFETCH(QString, value);
        QFETCH(double, count);
        QCOMPARE(vq::NewsItem(1, "<a data-show-count=\"" + value + "\">x</a> more text").showCount(), count);
    }

    void itemWithoutAttributes()
    {
        const vq::NewsItem item(1, QStringLiteral("<p>Only text</p> and nothing else"));
        QCOMPARE(item.audience(), char(0));
        QCOMPARE(item.showCount(), 1.0);
        QVERIFY(!item.showTarget().isValid());
        // Starts as true so that the check below proves the method wrote false, even though it
        // found no width.
        bool percent = true;
        QVERIFY(std::isnan(item.windowWidth(&percent)));
        QVERIFY(!percent);
        QVERIFY(std::isnan(item.windowHeight(&percent)));
        QVERIFY(item.buildRanges().isEmpty());
        QVERIFY(item.platforms().isEmpty());
        QCOMPARE(item.validTo(), QDate(7999, 9, 9));
        QVERIFY(item.accepts(QString()));
    }

    // The whole word has to match, in any case: "students" is one letter too long and gives 0, the
    // value for no audience.
    void audiences_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("audience");
        QTest::newRow("teacher") << "teacher" << int('T');
        QTest::newRow("STUDENT") << "STUDENT" << int('S');
        QTest::newRow("pupil") << "pupil" << 0;
        QTest::newRow("students") << "students" << 0;
    }

    void audiences()
    {
        QFETCH(QString, value);
        QFETCH(int, audience);
        QCOMPARE(int(vq::NewsItem(1, "<a data-vq=\"" + value + "\">x</a> more text").audience()), audience);
    }

    // A target needs the flag "1" and a link that isn't empty in the same tag; "true" doesn't
    // count as the flag. A flagged tag with an empty link is passed over in favour of a later one.
    void showTargets_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("target");
        QTest::newRow("target") << "<a data-show-target=\"1\" href=\"https://example.org/n\">x</a> text"
                                << "https://example.org/n";
        QTest::newRow("empty href") << "<a data-show-target=\"1\" href=\"\">x</a> more text here" << "";
        QTest::newRow("empty href, next tag")
            << "<a data-show-target=\"1\" href=\"\">x</a><a data-show-target=\"1\" href=\"https://b.org/\">y</a> t"
            << "https://b.org/";
        QTest::newRow("true is no flag") << "<a data-show-target=\"true\" href=\"https://example.org/\">x</a> t"
                                         << "";
        QTest::newRow("last href of the tag")
            << "<a href=\"https://a.org/\" data-show-target=\"1\" href=\"https://b.org/\">x</a> text" << "https://b.org/";
    }

    void showTargets()
    {
        QFETCH(QString, html);
        QFETCH(QString, target);
        const QUrl url = vq::NewsItem(1, html).showTarget();
        // An invalid URL is turned into a null string, which QString compares as equal to the
        // empty target in the table.
        QCOMPARE(url.isValid() ? url.toString() : QString(), target);
    }

    // Blanks around the value are dropped, a "%" sets the flag, and "px" is cut off only in lower
    // case, so "600PX" is no number. Zero and negative sizes are passed on unchanged; limiting
    // them isn't done at this level.
    void dimensions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("size");   // NaN for none
        QTest::addColumn<bool>("percent");
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("percent with blanks") << " 80% " << 80.0 << true;
        QTest::newRow("pixels") << "600px" << 600.0 << false;
        QTest::newRow("upper-case pixels") << "600PX" << none << false;
        QTest::newRow("negative") << "-5" << -5.0 << false;
        QTest::newRow("zero") << "0" << 0.0 << false;
        QTest::newRow("blanks only") << "   " << none << false;
        QTest::newRow("no number") << "wide" << none << false;
    }

    void dimensions()
    {
        QFETCH(QString, value);
        QFETCH(double, size);
        QFETCH(bool, percent);
        const vq::NewsItem item(1, "<a data-window-width=\"" + value + "\" data-window-height=\"" + value
                                       + "\">x</a> more text");
        // Both flags start as the opposite of what is expected, so a method that left its argument
        // alone would fail in every row.
        bool widthPercent = !percent;
        bool heightPercent = !percent;
        const double width = item.windowWidth(&widthPercent);
        const double height = item.windowHeight(&heightPercent);
        // NaN isn't equal to itself, so "no size" is tested with isnan() instead of an ordinary
        // comparison.
        if (std::isnan(size)) {
            QVERIFY(std::isnan(width));
            QVERIFY(std::isnan(height));
        } else {
            QCOMPARE(width, size);
            QCOMPARE(height, size);
        }
        QCOMPARE(widthPercent, percent);
        QCOMPARE(heightPercent, percent);
    }

    // Open ends are filled with the limits of int: "7000+" runs up to 2147483647 and "6800-"
    // starts at -2147483648. A single build becomes a range with equal ends. Empty and unreadable
    // parts are left out without spoiling the others, so "x|6700" still gives 6700.
    void buildRanges_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("ranges");   // "low..high" joined by blanks
        QTest::newRow("range") << "6000-6999" << "6000..6999";
        QTest::newRow("from") << "7000+" << "7000..2147483647";
        QTest::newRow("up to") << "6800-" << "-2147483648..6800";
        QTest::newRow("one build") << "6701" << "6701..6701";
        QTest::newRow("list with blanks") << " 6000-6500 | | 6700 " << "6000..6500 6700..6700";
        QTest::newRow("unreadable parts") << "x|y" << "";
        QTest::newRow("one unreadable part") << "x|6700" << "6700..6700";
    }

    void buildRanges()
    {
        QFETCH(QString, value);
        QFETCH(QString, ranges);
        QStringList seen;
        for (const auto &range : vq::NewsItem(1, "<a data-build-no=\"" + value + "\">x</a> more text").buildRanges())
            seen << QStringLiteral("%1..%2").arg(range.first).arg(range.second);
        QCOMPARE(seen.join(QLatin1Char(' ')), ranges);
    }

    void buildNumberOfTheProgram()
    {
        // The build rows of acceptance_data() are laid out around this number. When it changes,
        // those rows have to be checked as well, "6700" and "6701" above all.
        QCOMPARE(vq::newsBuildNumber(), 6700);
    }

    // Names are trimmed but keep their case. A value with nothing between its bars counts as no
    // value, so the next tag is asked.
    void platforms_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("platforms");
        QTest::newRow("two") << "<a data-platform=\" windows | mac \">x</a> more text" << "windows mac";
        QTest::newRow("bar only, next tag") << "<a data-platform=\"|\">x</a><a data-platform=\"Linux\">y</a> text"
                                            << "Linux";
        QTest::newRow("none") << "<a data-platform=\"\">x</a> more text here" << "";
    }

    void platforms()
    {
        QFETCH(QString, html);
        QFETCH(QString, platforms);
        QStringList seen;
        for (const QByteArray &name : vq::NewsItem(1, html).platforms())
            seen << QString::fromUtf8(name);
        QCOMPARE(seen.join(QLatin1Char(' ')), platforms);
    }

    void oversizedAnswerIsDropped_data()
    {
        QTest::addColumn<QString>("fill");   // one character, one or two bytes in UTF-8
        QTest::addColumn<int>("textBytes");
        QTest::addColumn<bool>("taken");
        // The limit is counted in UTF-8 bytes, not characters. A text of "č" just over it has only
        // about half as many characters, so a check of the string's length would let it through.
        const int limit = vq::maxNewsAnswerBytes;
        QTest::newRow("at the limit") << "n" << limit << true;
        QTest::newRow("one byte more") << "n" << limit + 1 << false;
        // Fewer characters than the limit, but more bytes.
        QTest::newRow("two-byte letters over the limit") << QStringLiteral("č") << limit + 2 << false;
        QTest::newRow("two-byte letters at the limit") << QStringLiteral("č") << limit << true;
    }

    void oversizedAnswerIsDropped()
    {
        QFETCH(QString, fill);
        QFETCH(int, textBytes);
        QFETCH(bool, taken);
        seedCache({QStringLiteral("3:old")}, 0);
        // "9#" and the item's text, textBytes bytes in all.
        const int letters = (textBytes - 2) / fill.toUtf8().size();
        const QString answer = QStringLiteral("9#") + QString(letters, fill.at(0));
        QCOMPARE(answer.toUtf8().size(), textBytes);
        // Merging after 3 leaves the old item alone in either case, so the number of entries tells
        // whether the answer was taken: 2 if so, 1 if it was dropped as a whole.
        vq::mergeNewsAnswer(answer, 3);
        const QStringList entries = cacheEntries();
        QCOMPARE(entries.size(), taken ? 2 : 1);
        QCOMPARE(entries.first(), QStringLiteral("3:old"));
        if (taken)
            QCOMPARE(entries.last(), QStringLiteral("9:") + answer.mid(2));
    }

    void backgroundFetchMergesAllNews()
    {
        vqtest::FakeWsService service;
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        vq::GenericResult news;
        news.str = QStringLiteral("3#drei#2#zwei#1#eins#");
        service.answerRecords({news});
        vq::UserCredentials credentials;
        credentials.name = QStringLiteral("ucitel");
        credentials.login = QStringLiteral("ucitel@skola.cz");
        credentials.password = QStringLiteral("0123456789abcdef0123456789abcdef");
        vq::setCurrentUser(credentials);
        // The cache starts out partly filled, complete only after id 1. The fetch brings item 1
        // again and must end with three items and no duplicate, complete after 0.
        seedCache({"1:eins"}, 1);

        // The client is made after pointClientAt(), in this test as in the next, so that it goes
        // to the address set there.
        vq::GetNewsThread thread(QSharedPointer<vq::WsClient>(new vq::WsClient));
        // The main thread sits in wait() and runs no event loop, so queued signals wouldn't
        // arrive. QSignalSpy connects directly and records in the emitting thread; its counts are
        // read only after that thread has ended.
        QSignalSpy updated(&thread, &vq::GetNewsThread::newsUpdated);
        QSignalSpy failed(&thread, &vq::GetNewsThread::error);
        thread.start();
        QVERIFY(thread.wait(vqtest::waitMs));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(cacheEntries(), (QStringList{"1:eins", "2:zwei", "3:drei"}));
        QCOMPARE(completeAfterId(), 0);
        const QList<vqtest::FakeWsService::Request> requests = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().values(QStringLiteral("messageNames")), QStringList{QStringLiteral("getNews")});
        QCOMPARE(requests.first().value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        QVERIFY(requests.first().value(QStringLiteral("resVer")).endsWith(QStringLiteral("#linux")));
    }

    // A failed fetch must report exactly one error, with true and the client's code as text, and
    // no update. The seeded entry has to remain, since old news is kept when new news can't be
    // had.
    void backgroundFetchReportsNoConnection()
    {
        vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
        seedCache({"1:eins"}, 1);
        vq::GetNewsThread thread(QSharedPointer<vq::WsClient>(new vq::WsClient));
        QSignalSpy updated(&thread, &vq::GetNewsThread::newsUpdated);
        QSignalSpy failed(&thread, &vq::GetNewsThread::error);
        thread.start();
        QVERIFY(thread.wait(vqtest::waitMs));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toBool(), true);
        QCOMPARE(failed.first().at(1).toString(), QString::number(vq::WsClient::noConnectionCode));
        QCOMPARE(cacheEntries(), QStringList{"1:eins"});
    }
};

QTEST_MAIN(TestNewsCache)
#include "tst_newscache.moc"
