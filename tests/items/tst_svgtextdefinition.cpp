// SVG text definitions: the file SVGTEXT beside a web page, its reader and
// the glyph elements written into its SVG part.
#include "items/SvgPathElement.h"
#include "items/SvgTextDefinition.h"
#include "items/SvgTextItem.h"

#include "TempTitleDir.h"

#include <QtTest>

#include <memory>

namespace {

// An SVG root without content. parse() expects a good definition to report the offset of this
// text's first byte, since it holds the first < of the bytes.
const QByteArray svgPart("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");

// Both arguments bring their own line ends, so the newline added between them forms the empty line
// that closes the glyph table. Glyphs "1 2 3 4\n" and placements "10 20 0\n" give header, glyph
// line, empty line, placement line, then the SVG part.
QByteArray definition(const QByteArray &glyphs, const QByteArray &placements)
{
    return "SVG TEXT\n" + glyphs + "\n" + placements + svgPart;
}

} // namespace

// The tests share nothing but the constant SVG part: each builds its own definition, folder or
// record, so they may run in any order or alone.
class TestSvgTextDefinition : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseTwiceGivesTheSameTables();
    void readFile_data();
    void readFile();
    void pathElement_data();
    void pathElement();
};

// A glyph count of -1 marks bytes that must be refused. In the other rows codes holds one number
// per glyph and wordEnds one 0 or 1 per placement, joined by commas.
void TestSvgTextDefinition::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("wordEnds");
    // A glyph line without a code, which is reported as code 0. As the single glyph of a table it
    // leaves 0 as the one valid placement index.
    const QByteArray one("1 2 3 4\n");
    QTest::newRow("plain") << definition(one, "10 20 0\n") << 1 << "0" << "0";
    QTest::newRow("words after the header")
        << QByteArray("SVG TEXT made here\n" + one + "\n" + "10 20 0\n" + svgPart) << 1 << "0" << "0";
    // The SVG part has to begin at the start of a line; an x before its < is enough to refuse the
    // whole file.
    QTest::newRow("first < mid-line") << QByteArray("SVG TEXT\n" + one + "\n10 20 0\nx" + svgPart) << -1 << ""
                                      << "";
    QTest::newRow("first < on the first line") << QByteArray("SVG TEXT <\n" + one + "\n10 20 0\n" + svgPart) << -1
                                               << "" << "";
    // The empty line is the sole divider between the two tables, so without it the file is
    // refused.
    QTest::newRow("no empty line after glyphs") << QByteArray("SVG TEXT\n" + one + "10 20 0\n" + svgPart) << -1
                                                << "" << "";
    QTest::newRow("no glyph lines") << QByteArray("SVG TEXT\n\n10 20 0\n" + svgPart) << -1 << "" << "";
    QTest::newRow("no placement line") << definition(one, "") << -1 << "" << "";
    QTest::newRow("no space after <") << QByteArray("SVG TEXT\n" + one + "\n10 20 0\n<svg/>") << -1 << "" << "";
    QTest::newRow("wrong header") << QByteArray("SVG TEXX\n" + one + "\n10 20 0\n" + svgPart) << -1 << "" << "";
    // Carriage returns must not hide an empty line: the one between the two placements still ends
    // a word at the first of them, hence 1,0.
    QTest::newRow("crlf everywhere") << QByteArray("SVG TEXT\r\n1 2 3 4\r\n\r\n10 20 0\r\n\r\n5 6 0\r\n" + svgPart)
                                     << 1 << "0" << "1,0";
    // The fifth field is a code of four hexadecimal digits: 0041 is 4 * 16 + 1 = 65.
    QTest::newRow("code 0041") << definition("1 2 3 4 0041\n", "1 1 0\n") << 1 << "65" << "0";
    // A code field of another length, here two digits and in the next row five, is no error: the
    // glyph stays and its code is 0. Four characters that are not all hexadecimal refuse the file
    // instead.
    QTest::newRow("code of two digits") << definition("1 2 3 4 41\n", "1 1 0\n") << 1 << "0" << "0";
    QTest::newRow("code of five digits") << definition("1 2 3 4 1F600\n", "1 1 0\n") << 1 << "0" << "0";
    QTest::newRow("code with a letter beyond F") << definition("1 2 3 4 00G1\n", "1 1 0\n") << -1 << "" << "";
    // Hexadecimal digits may be lower case, and fields after the code are ignored: abcd is 40960 +
    // 2816 + 192 + 13 = 43981.
    QTest::newRow("more fields after the code") << definition("1 2 3 4 abcd x y\n", "1 1 0\n") << 1 << "43981"
                                                << "0";
    QTest::newRow("three numbers") << definition("1 2 3\n", "1 1 0\n") << -1 << "" << "";
    QTest::newRow("two spaces") << definition("1  2 3 4\n", "1 1 0\n") << -1 << "" << "";
    QTest::newRow("not a number") << definition("1 2 x 4\n", "1 1 0\n") << -1 << "" << "";
    // Glyph indexes count from 0, so with one glyph the index 1 already points past the table.
    QTest::newRow("index equal to the count") << definition(one, "1 1 1\n") << -1 << "" << "";
    QTest::newRow("fourth field after the index") << definition(one, "1 1 0 extra\n") << 1 << "0" << "0";
    // An empty line marks the placement before it as the end of a word. A second empty line has
    // nothing more to mark and adds no placement.
    QTest::newRow("two empty lines between placements") << definition(one, "1 1 0\n\n\n2 2 0\n") << 1 << "0"
                                                        << "1,0";
    // There is no placement yet that this empty line could mark, so it is skipped and the first
    // placement keeps 0.
    QTest::newRow("empty line before the first placement") << definition(one, "\n1 1 0\n") << 1 << "0" << "0";
    QTest::newRow("placement without second space") << definition(one, "1 1\n") << -1 << "" << "";
    QTest::newRow("exponent and sign") << definition("-1e1 +2.5 3E0 4\n", "1 1 0\n") << 1 << "0" << "0";
}

// Compares each table as one joined string, which checks the number of placements along with their
// flags: 1,0 passes for exactly two.
void TestSvgTextDefinition::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, glyphs);
    QFETCH(QString, codes);
    QFETCH(QString, wordEnds);
    vq::SvgTextDefinition definition;
    const int start = definition.parse(bytes);
    // A refusal must leave both tables empty even when the lines before the bad one were good, as
    // with the index equal to the count, where the glyph line itself is valid.
    if (glyphs < 0) {
        QCOMPARE(start, -1);
        QVERIFY(definition.glyphs().isEmpty());
        QVERIFY(definition.placements().isEmpty());
        return;
    }
    // The result is a byte offset, not a count. In the row "plain" it is 9 + 8 + 1 + 8 = 26:
    // header, glyph line, empty line and placement line with their line ends.
    QCOMPARE(start, bytes.indexOf('<'));
    QCOMPARE(definition.glyphs().size(), glyphs);
    QStringList seenCodes;
    for (const vq::SvgTextGlyph &glyph : definition.glyphs())
        seenCodes << QString::number(glyph.code);
    QCOMPARE(seenCodes.join(','), codes);
    QStringList ends;
    for (const vq::SvgTextPlacement &placement : definition.placements())
        ends << (placement.wordEnd ? "1" : "0");
    QCOMPARE(ends.join(','), wordEnds);
}

// One object is filled three times, because parse() has to replace the tables of the call before
// and not append to them.
void TestSvgTextDefinition::parseTwiceGivesTheSameTables()
{
    vq::SvgTextDefinition definition;
    const QByteArray first = "SVG TEXT\n1 2 3 4 0041\n5 6 7 8\n\n10 20 1\n\n30 40 0\n" + svgPart;
    QVERIFY(definition.parse(first) > 0);
    QCOMPARE(definition.placements().size(), 2);
    // The third field of "10 20 1" is the glyph index, so this placement shows the second glyph,
    // whose fourth number is the height 8 checked below. The empty line after the placement makes
    // it a word end.
    QCOMPARE(definition.placements().at(0).glyph, 1u);
    QVERIFY(definition.placements().at(0).wordEnd);
    QCOMPARE(definition.glyphs().at(1).height, 8.0);
    // The same bytes again: tables that were not cleared would now hold four glyphs and four
    // placements.
    QVERIFY(definition.parse(first) > 0);
    QCOMPARE(definition.glyphs().size(), 2);
    QCOMPARE(definition.placements().size(), 2);
    // A shorter definition must leave no rows of the longer one behind; the first glyph is now the
    // new one, with x 9.
    QVERIFY(definition.parse("SVG TEXT\n9 9 9 9\n\n1 1 0\n" + svgPart) > 0);
    QCOMPARE(definition.glyphs().size(), 1);
    QCOMPARE(definition.glyphs().first().x, 9.0);
    QCOMPARE(definition.placements().size(), 1);
}

void TestSvgTextDefinition::readFile_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("found");
    QTest::newRow("beside the page") << "file" << true;
    QTest::newRow("none") << "none" << false;
    QTest::newRow("a folder named SVGTEXT") << "folder" << false;
    QTest::newRow("a link out of the folder") << "link" << false;
    QTest::newRow("larger than 500 MiB") << "huge" << false;
    QTest::newRow("empty") << "empty" << false;
}

// The reader is given the path of the page and looks for SVGTEXT in the page's own folder. Every
// failure gives empty bytes, so an empty file cannot be told from a missing one.
void TestSvgTextDefinition::readFile()
{
    QFETCH(QString, layout);
    QFETCH(bool, found);
    QTemporaryDir dir;
    const QByteArray bytes = "SVG TEXT\n1 2 3 4\n\n1 1 0\n" + svgPart;
    const QString page = vqtest::writeFileAt(dir.filePath("swf/a/index.html"), "<html></html>");
    QVERIFY(!page.isEmpty());
    const QString svgText = dir.filePath("swf/a/SVGTEXT");
    if (layout == "file") {
        QVERIFY(!vqtest::writeFileAt(svgText, bytes).isEmpty());
    } else if (layout == "folder") {
        QVERIFY(QDir().mkpath(svgText));
    } else if (layout == "link") {
        QVERIFY(!vqtest::writeFileAt(dir.filePath("outside/SVGTEXT"), bytes).isEmpty());
        // The link leads to the same bytes that the row "file" accepts, so the refusal comes from
        // where the file lies and not from its content.
        QVERIFY(QFile::link(dir.filePath("outside/SVGTEXT"), svgText));
    } else if (layout == "huge") {
        // The file starts with a valid definition and is then stretched to one byte over 500 *
        // 1024 * 1024 = 524288000, so its size alone must refuse it. The block's end closes it
        // before it is read.
        QFile file(svgText);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(bytes) == bytes.size());
        QVERIFY(file.resize(qint64(524288000) + 1));
    } else if (layout == "empty") {
        QVERIFY(!vqtest::writeFileAt(svgText, QByteArray()).isNull());
    }
    const QByteArray read = vq::SvgTextItem::readSvgTextFile(page);
    QCOMPARE(read.isEmpty(), !found);
    if (found)
        QCOMPARE(read, bytes);
}

// A lone path with a style is split into style and rest. Anything else is kept whole in rest with
// isPath false, and text is what the record must give back without an id.
void TestSvgTextDefinition::pathElement_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("isPath");
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("glyphWithStyle");
    QTest::addColumn<QByteArray>("glyphWithoutStyle");
    // The id goes in front of the style, and the closing tag becomes a self-closing one. Without
    // the style the id and the rest still form a complete path.
    QTest::newRow("path") << QByteArray("<path style=\"fill:red\" d=\"M0 0L1 1\"></path>") << true
                          << QByteArray("fill:red") << QByteArray("d=\"M0 0L1 1\"")
                          << QByteArray("<path style=\"fill:red\" d=\"M0 0L1 1\"/>")
                          << QByteArray("<path id=\"i3\" style=\"fill:red\" d=\"M0 0L1 1\"/>")
                          << QByteArray("<path id=\"i3\" d=\"M0 0L1 1\"/>");
    // One id cannot stand on two elements, so a group around them carries it.
    QTest::newRow("two elements") << QByteArray("<path style=\"a\" d=\"M0 0\"></path><path d=\"\"></path>")
                                  << false << QByteArray()
                                  << QByteArray("<path style=\"a\" d=\"M0 0\"></path><path d=\"\"></path>")
                                  << QByteArray("<path style=\"a\" d=\"M0 0\"></path><path d=\"\"></path>")
                                  << QByteArray("<g id=\"i3\"><path style=\"a\" d=\"M0 0\"></path><path d=\"\"></path></g>")
                                  << QByteArray("<g id=\"i3\"><path style=\"a\" d=\"M0 0\"></path><path d=\"\"></path></g>");
    // With no space after the style there is no rest to split off, so even this single path is
    // treated like foreign markup and wrapped in a group.
    QTest::newRow("no space after the style") << QByteArray("<path style=\"a\"></path>") << false << QByteArray()
                                              << QByteArray("<path style=\"a\"></path>")
                                              << QByteArray("<path style=\"a\"></path>")
                                              << QByteArray("<g id=\"i3\"><path style=\"a\"></path></g>")
                                              << QByteArray("<g id=\"i3\"><path style=\"a\"></path></g>");
    QTest::newRow("circle") << QByteArray("<circle r=\"2\"/>") << false << QByteArray()
                            << QByteArray("<circle r=\"2\"/>") << QByteArray("<circle r=\"2\"/>")
                            << QByteArray("<g id=\"i3\"><circle r=\"2\"/></g>")
                            << QByteArray("<g id=\"i3\"><circle r=\"2\"/></g>");
}

void TestSvgTextDefinition::pathElement()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, isPath);
    QFETCH(QByteArray, style);
    QFETCH(QByteArray, rest);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, glyphWithStyle);
    QFETCH(QByteArray, glyphWithoutStyle);
    // The caller owns the returned record, hence the unique_ptr. The numbers 7 and 9 are chosen to
    // differ so that a swap of start and end would show.
    std::unique_ptr<vq::SvgPathElement> record(vq::parseSvgPathElement("s", "0041", element, 7, 9));
    QCOMPARE(record->id, QByteArray("s"));
    QCOMPARE(record->unicode, QByteArray("0041"));
    QCOMPARE(record->start, 7);
    QCOMPARE(record->end, 9);
    QVERIFY(!record->used);
    QCOMPARE(record->isPath, isPath);
    QCOMPARE(record->style, style);
    QCOMPARE(record->rest, rest);
    QCOMPARE(vq::svgPathElementText(*record), text);
    QCOMPARE(vq::svgGlyphElementText(*record, "i3", true), glyphWithStyle);
    // Leaving out the style affects split paths alone; for the wrapped elements both calls must
    // give the same text.
    QCOMPARE(vq::svgGlyphElementText(*record, "i3", false), glyphWithoutStyle);
}

QTEST_MAIN(TestSvgTextDefinition)
#include "tst_svgtextdefinition.moc"
