// Reading markup and page scripts without a parser: the attributes of a
// start tag, the body tag of a downloaded page, script text with comments
// and literals blanked, the delimiters of call arguments; and the quoted
// lists in both forms.
#include "util/Markup.h"
#include "util/QuotedList.h"

#include <QtTest>

using ByteList = QList<QByteArray>;
using IntList = QList<int>;
// The data tables carry these lists as columns, and QTest::addColumn accepts only types that Qt's
// meta-type system knows.
Q_DECLARE_METATYPE(ByteList)
Q_DECLARE_METATYPE(IntList)

class TestMarkup : public QObject
{
    Q_OBJECT

private slots:
    void parseXmlAttributes_data();
    void parseXmlAttributes();
    void hasBodyTag_data();
    void hasBodyTag();
    void stripComments_data();
    void stripComments();
    void indexOfDelimiter_data();
    void indexOfDelimiter();
    void splitQuotedBytes_data();
    void splitQuotedBytes();
    void quotedListsRoundTrip_data();
    void quotedListsRoundTrip();
};

// The result is the offset just past the closing >, or -1 when the tag cannot be read to its end.
// A start and its length mark a value without its quotes; an attribute with no value has -1 in
// both lists.
void TestMarkup::parseXmlAttributes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<ByteList>("names");
    QTest::addColumn<IntList>("starts");
    QTest::addColumn<IntList>("lengths");
    // Counting from 0, the value 1 stands at 3 between its quotes, x at 8 and 3 at 12; the > at 15
    // gives the result 16.
    QTest::newRow("four kinds") << QByteArray("a='1' b=x c=3 d>") << 16 << ByteList{"a", "b", "c", "d"}
                                << IntList{3, 8, 12, -1} << IntList{1, 1, 1, -1};
    QTest::newRow("quotes of the other kind inside")
        << QByteArray(" t='say \"hi\"' u=\"it's\">") << 23 << ByteList{"t", "u"} << IntList{4, 17}
        << IntList{8, 4};
    // An empty value keeps a real start, here the place of its closing quote, with length 0. That
    // sets it apart from a missing value.
    QTest::newRow("empty quoted value") << QByteArray("v=\"\">") << 5 << ByteList{"v"} << IntList{3}
                                        << IntList{0};
    QTest::newRow("self-closing") << QByteArray("src=a.png />") << 12 << ByteList{"src"} << IntList{4}
                                  << IntList{5};
    QTest::newRow("name case kept, blanks around =")
        << QByteArray("Data-Id = \"7\"\t>") << 15 << ByteList{"Data-Id"} << IntList{11} << IntList{1};
    QTest::newRow("valueless then name") << QByteArray("checked disabled/>") << 18
                                         << ByteList{"checked", "disabled"} << IntList{-1, -1}
                                         << IntList{-1, -1};
    QTest::newRow("no attributes") << QByteArray(">rest") << 1 << ByteList{} << IntList{} << IntList{};
    QTest::newRow("bytes after the tag are not read") << QByteArray("a=1>\"'=") << 4 << ByteList{"a"}
                                                       << IntList{2} << IntList{1};
    QTest::newRow("unquoted value ends the tag") << QByteArray("a=1>") << 4 << ByteList{"a"} << IntList{2}
                                                 << IntList{1};
    QTest::newRow("slash without >") << QByteArray("a=1 / >") << -1 << ByteList{"a"} << IntList{2}
                                     << IntList{1};
    // The name is stored before its value is read, so a bad value leaves names one longer than
    // starts and lengths. A caller has to look at the result before pairing the lists by index.
    QTest::newRow("= inside an unquoted value") << QByteArray("a=b=c>") << -1 << ByteList{"a"} << IntList{}
                                                << IntList{};
    QTest::newRow("ends after a closing quote") << QByteArray("a='1'") << -1 << ByteList{"a"} << IntList{3}
                                                << IntList{1};
    // The name c is not in the list: the bytes end while it is being read, and a name is stored
    // only once something ends it.
    QTest::newRow("no > at all") << QByteArray("a b c") << -1 << ByteList{"a", "b"} << IntList{-1, -1}
                                 << IntList{-1, -1};
    QTest::newRow("unclosed quote") << QByteArray("a='1>") << -1 << ByteList{"a"} << IntList{} << IntList{};
    QTest::newRow("quote in a name") << QByteArray("a\"b=1>") << -1 << ByteList{} << IntList{} << IntList{};
    QTest::newRow("= before a name") << QByteArray("=1>") << -1 << ByteList{} << IntList{} << IntList{};
    QTest::newRow("control byte") << QByteArray("a\x01=1>") << -1 << ByteList{} << IntList{} << IntList{};
    // The byte 0x0b does not end an unquoted value, so the value covers 1 and 0x0b, length 2.
    QTest::newRow("vertical tab is no blank") << QByteArray("a=1\x0b>") << 5 << ByteList{"a"} << IntList{2}
                                              << IntList{2};
    QTest::newRow("unquoted value starting with <") << QByteArray("a=<b>") << -1 << ByteList{"a"} << IntList{}
                                                    << IntList{};
    QTest::newRow("backtick in a value") << QByteArray("a=b`c>") << -1 << ByteList{"a"} << IntList{}
                                         << IntList{};
    QTest::newRow("empty") << QByteArray() << -1 << ByteList{} << IntList{} << IntList{};
}

void TestMarkup::parseXmlAttributes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(ByteList, names);
    QFETCH(IntList, starts);
    QFETCH(IntList, lengths);
    // Leftovers in the three lists show that the call empties them itself, even when it fails at
    // the first byte.
    ByteList readNames{"stale"};
    IntList readStarts{99};
    IntList readLengths{99};
    QCOMPARE(vq::parseXmlAttributes(readNames, readStarts, readLengths, bytes.constData(), bytes.size()), result);
    QCOMPARE(readNames, names);
    QCOMPARE(readStarts, starts);
    QCOMPARE(readLengths, lengths);
    // After a failure starts may be shorter than names, so the loop goes by starts. A value
    // reaching past the buffer would make a caller read beyond it.
    for (int i = 0; i < readStarts.size(); ++i) {
        QVERIFY(readStarts.at(i) == -1 || readStarts.at(i) + readLengths.at(i) <= bytes.size());
    }
}

// The tag name matches in either case, has to end right after body and needs a > somewhere behind
// it. A high byte ends the name, a further letter does not.
void TestMarkup::hasBodyTag_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("body");
    QTest::newRow("capitals with attribute") << QByteArray("<html><BODY class=x><p>") << true;
    QTest::newRow("plain") << QByteArray("<body>") << true;
    QTest::newRow("line break after the name") << QByteArray("<body\nonload=f()>") << true;
    QTest::newRow("high byte after the name") << QByteArray("<body\xc3\xa1>") << true;
    QTest::newRow("longer tag name only") << QByteArray("<bodyx>text") << false;
    QTest::newRow("longer name, then a real one") << QByteArray("<bodyx><body >") << true;
    QTest::newRow("no > after it") << QByteArray("text <body class") << false;
    QTest::newRow("name at the very end") << QByteArray("<body") << false;
    QTest::newRow("zip bytes") << QByteArray("PK\x03\x04\x14\x00") << false;
}

void TestMarkup::hasBodyTag()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, body);
    QCOMPARE(vq::hasBodyTag(data), body);
}

// Every character of a comment, and of the inside of a literal, turns into one blank. The quotes
// around a literal and the line breaks stay.
void TestMarkup::stripComments_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("literal and line comment") << "a(1, 'x,y') // note" << "a(1, '   ')" + QString(8, QLatin1Char(' '));
    QTest::newRow("escaped quote stays inside") << "f(\"a\\\"b\", 2)" << "f(\"    \", 2)";
    QTest::newRow("// inside a literal") << "g('http://x', 3)" << "g('        ', 3)";
    QTest::newRow("block comment keeps line breaks") << "a /* x\r\ny */ b" << "a     \r\n     b";
    QTest::newRow("unclosed block comment") << "a /* x" << "a     ";
    QTest::newRow("unclosed literal") << "h('ab\ncd" << "h('  \n  ";
    QTest::newRow("line comment, next line kept") << "x // c\ny = '1'" << "x     \ny = ' '";
    QTest::newRow("comment opener in a literal") << "s = \"/*\"; t" << "s = \"  \"; t";
    QTest::newRow("quote in a comment") << "// it's\nq('a')" << "       \nq(' ')";
    QTest::newRow("/*/ is not closed by its own slash") << "/*/ a */b" << "        b";
    QTest::newRow("nothing to strip") << "q.hide(12);" << "q.hide(12);";
}

void TestMarkup::stripComments()
{
    QFETCH(QString, script);
    QFETCH(QString, stripped);
    QString text = script;
    vq::stripComments(text);
    QCOMPARE(text, stripped);
    // Equal length lets a caller find a place in the blanked text and read the original script at
    // the same offset.
    QCOMPARE(text.size(), script.size());
}

// The search begins at start, steps over whole bracket groups and gives the first comma or closing
// bracket outside them, or -1.
void TestMarkup::indexOfDelimiter_data()
{
    // Offsets in this text: g is at 2, its inner comma at 5, the comma after g(1,2) at 8, [ at 9,
    // the comma after ] at 14 and the last ) at 16.
    const QString call = QStringLiteral("f(g(1,2),[3,4],5)");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index");
    QTest::newRow("comma after g(1,2)") << call << 2 << 8;
    QTest::newRow("comma after [3,4]") << call << 9 << 14;
    QTest::newRow("closing bracket") << call << 15 << 16;
    QTest::newRow("inside g: its comma") << call << 4 << 5;
    QTest::newRow("group never closes") << "f(a, (b" << 5 << -1;
    // Inside a group only its own kind of bracket counts: the ( at 1 closes at 3 in spite of the
    // open [, and the ] at 4 is then the delimiter.
    QTest::newRow("other kinds are not counted") << "x([)],y" << 0 << 4;
    QTest::newRow("nothing") << "abc" << 0 << -1;
    QTest::newRow("closing brace") << "a}" << 0 << 1;
}

void TestMarkup::indexOfDelimiter()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, index);
    QCOMPARE(vq::indexOfDelimiter(text, start), index);
}

// A comma has to stand directly between two quoted items, and a doubled quote inside an item means
// one. Reading stops at the first thing out of place and keeps the items finished before it.
void TestMarkup::splitQuotedBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<char>("quote");
    QTest::addColumn<ByteList>("items");
    QTest::newRow("doubled quote") << QByteArray("'a','b''c'") << '\'' << ByteList{"a", "b'c"};
    QTest::newRow("double quotes are plain here") << QByteArray("'a\"','b'") << '\'' << ByteList{"a\"", "b"};
    QTest::newRow("trailing comma") << QByteArray("'a',") << '\'' << ByteList{"a"};
    QTest::newRow("blank after comma") << QByteArray("'a', 'b'") << '\'' << ByteList{"a"};
    QTest::newRow("other after quote drops it") << QByteArray("'a','b'x") << '\'' << ByteList{"a"};
    QTest::newRow("no opening quote") << QByteArray("a,'b'") << '\'' << ByteList{};
    QTest::newRow("one empty item") << QByteArray("''") << '\'' << ByteList{QByteArray()};
    QTest::newRow("empty") << QByteArray() << '\'' << ByteList{};
    // The end of the data closes an open item, so bc is kept.
    QTest::newRow("unclosed last item") << QByteArray("|a|,|bc") << '|' << ByteList{"a", "bc"};
}

void TestMarkup::splitQuotedBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(char, quote);
    QFETCH(ByteList, items);
    QCOMPARE(vq::splitQuotedBytes(data, quote), items);
    // The text form follows the same rules with double quotes.
    QByteArray asText = data;
    // The two kinds of quote change places through the byte 0x01, because a direct second
    // replacement would also hit the quotes just written. For example 'a"','b' becomes "a'","b".
    // No row may contain 0x01 itself.
    asText.replace('"', '\x01').replace(quote, '"').replace('\x01', quote);
    QStringList expected;
    for (QByteArray item : items)
        expected << QString::fromLatin1(item.replace('"', '\x01').replace(quote, '"').replace('\x01', quote));
    QCOMPARE(vq::splitQuoted(QString::fromLatin1(asText)), expected);
}

void TestMarkup::quotedListsRoundTrip_data()
{
    QTest::addColumn<ByteList>("items");
    QTest::newRow("none") << ByteList{};
    QTest::newRow("one empty") << ByteList{QByteArray()};
    QTest::newRow("two empty") << ByteList{QByteArray(), QByteArray()};
    QTest::newRow("quotes, commas, blanks") << ByteList{"a\"b", "'", "x,y", " ", "''\"\"", ","};
    QTest::newRow("line breaks") << ByteList{"a\nb", "\r\n"};
}

void TestMarkup::quotedListsRoundTrip()
{
    QFETCH(ByteList, items);
    // The double and the single quote each serve once as the delimiter and otherwise occur as
    // plain content of the items.
    for (char quote : {'"', '\'', '|'}) {
        const QByteArray joined = vq::joinQuotedBytes(items, quote);
        // Only an empty list may give empty bytes. A list with one empty item has to write its two
        // quotes, or both lists would read back alike.
        QCOMPARE(joined.isEmpty(), items.isEmpty());
        QCOMPARE(vq::splitQuotedBytes(joined, quote), items);
    }
    // The text form takes no quote argument, so one pass is enough here, with each byte as one
    // Latin-1 character.
    QStringList texts;
    for (const QByteArray &item : items)
        texts << QString::fromLatin1(item);
    QCOMPARE(vq::splitQuoted(vq::joinQuoted(texts)), texts);
    if (items == ByteList{QByteArray()})
        QCOMPARE(vq::joinQuoted(texts), QStringLiteral("\"\""));
}

QTEST_MAIN(TestMarkup)
#include "tst_markup.moc"
