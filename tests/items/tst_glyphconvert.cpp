// Glyph pages turned into SVG text definitions: glyphs measured in a hidden
// page, placements kept by clip and region, the page rewritten to draw only
// the kept glyphs.
#include "items/GlyphPageReader.h"
#include "items/SVGItem.h"
#include "items/SvgTextDefinition.h"

#include "TempTitleDir.h"

#include <QPolygonF>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// w is the right edge, not the width: the rectangle runs from x0 to w and from 0 to h. With x0 =
// -1 and w = 5 it is 6 wide and starts left of the origin, which the converter refuses.
QByteArray rectPath(double w, double h, const QByteArray &style = "fill:#000", double x0 = 0)
{
    return "<path style=\"" + style + "\" d=\"M" + QByteArray::number(x0) + " 0L" + QByteArray::number(w) + " 0L"
           + QByteArray::number(w) + " " + QByteArray::number(h) + "L" + QByteArray::number(x0) + " "
           + QByteArray::number(h) + "Z\"></path>";
}

// An empty unicode leaves the data-unicode attribute out altogether, which makes a drawing that
// stands for no character.
QByteArray symbol(const QByteArray &id, const QByteArray &unicode, const QByteArray &content)
{
    return "<symbol id=\"" + id + "\"" + (unicode.isEmpty() ? QByteArray() : " data-unicode=\"" + unicode + "\"")
           + ">" + content + "</symbol>\n";
}

// The position is that of the symbol's origin. Tests append a space marker right after this text
// to end a word at this glyph.
QByteArray use(const QByteArray &id, double x, double y)
{
    return "<use xlink:href=\"#" + id + "\" x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y)
           + "\"></use>\n";
}

QByteArray group(const QByteArray &style, const QByteArray &uses)
{
    return "<g style=\"" + style + "\">" + uses + "</g>\n";
}

// Without the wrapper the svg element follows the body tag directly. cases_data() relies on this
// and on the exact viewBox text when it replaces parts of a page to get other layouts.
QByteArray glyphPage(const QByteArray &defs, const QByteArray &groups, bool wrapper = false)
{
    const QByteArray svg = "<svg width=\"200px\" height=\"100px\" viewBox=\"0 0 200 100\"><defs>\n" + defs
                           + "</defs>\n" + groups + "</svg>";
    return "<html><head></head><body>" + QByteArray(wrapper ? "<div style=\"position:relative\">" : "") + svg
           + QByteArray(wrapper ? "</div>" : "") + "\n</body></html>";
}

// The two words "AB CD".
QByteArray twoWords()
{
    // The four widths differ (10, 8, 9, 7), so a glyph mixed up with another would show in its
    // box. The marker after B splits the words: B ends at 30 and C starts at 40.
    const QByteArray defs = symbol("a", "0041", rectPath(10, 12)) + symbol("b", "0042", rectPath(8, 12))
                            + symbol("c", "0043", rectPath(9, 12)) + symbol("d", "0044", rectPath(7, 12));
    return glyphPage(defs, group("fill:black", use("a", 10, 20) + use("b", 22, 20) + "<!--space-->\n"
                                                   + use("c", 40, 20) + use("d", 52, 20)));
}

// The placement section of a definition: the lines between the glyph table
// and the SVG part.
QByteArray placementLines(const QByteArray &definition)
{
    // The glyph table ends at the first blank line, and the first angle bracket opens the SVG
    // part. Between them are lines of x, y and glyph index, with a blank line after a glyph that
    // ends a word. The result is empty when either mark is not found.
    const int glyphsEnd = definition.indexOf("\n\n");
    const int svg = definition.indexOf('<');
    return glyphsEnd < 0 || svg < 0 ? QByteArray() : definition.mid(glyphsEnd + 2, svg - glyphsEnd - 2);
}

QByteArray glyphLines(const QByteArray &definition)
{
    // Skips the 9 characters of the heading line "SVG TEXT" with its line break and keeps the
    // break after the last glyph, so the length is glyphsEnd + 1 - 9 = glyphsEnd - 8.
    const int glyphsEnd = definition.indexOf("\n\n");
    return glyphsEnd < 0 ? QByteArray() : definition.mid(9, glyphsEnd - 8);
}

QString textOf(const vq::SvgTextDefinition &definition)
{
    QString text;
    for (const vq::SvgTextPlacement &placement : definition.placements()) {
        // A placement names its glyph by the index in the table, so one glyph can serve several
        // places.
        text += QChar(definition.glyphs().at(int(placement.glyph)).code);
        // A word end on the last glyph would show as a space at the end: "AB CD" needs the mark on
        // B and none on D.
        if (placement.wordEnd)
            text += QLatin1Char(' ');
    }
    return text;
}

} // namespace

// convertHtmlToSvg answers in several ways at once: a result number, an error text, the
// definition, a file if a path is given and, with the last argument true, the page rewritten in
// place. The tests read the definition back with SvgTextDefinition, its SVG part with QSvgRenderer
// and the page with parseGlyphPage, so these have to agree with one another. Result 0 with an
// empty definition means that there was no glyph to place.
class TestGlyphConvert : public QObject
{
    Q_OBJECT

private slots:
    void twoWordsReadBack();
    void clipKeepsGlyphsInside();
    void cases_data();
    void cases();
    void unwritableDefinition();
    void emptyKeepsPage();
    void glyphsMeasureAsOnTheirOwn_data();
    void glyphsMeasureAsOnTheirOwn();
};

void TestGlyphConvert::twoWordsReadBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("SVGTEXT");
    QByteArray page = twoWords();
    QString error;
    QByteArray definition;
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, file, nullptr, nullptr, false),
             0);
    QVERIFY(error.isEmpty());
    // The file has to hold byte for byte what the caller gets back, so the checks below hold for
    // both.
    const QByteArray stored = vqtest::readFileAt(file);
    QCOMPARE(stored, definition);
    vq::SvgTextDefinition parsed;
    // parse() returns the offset at which the SVG part starts, so the rest can be given to a
    // renderer by itself.
    const int svgStart = parsed.parse(stored);
    QVERIFY2(svgStart > 0, stored.constData());
    QCOMPARE(textOf(parsed), QStringLiteral("AB CD"));
    QSvgRenderer renderer(stored.mid(svgStart));
    QVERIFY(renderer.isValid());
    for (int i = 0; i < parsed.glyphs().size(); ++i) {
        // Glyph 0 is drawn by the element "i0", glyph 1 by "i1" and so on. The box in the table
        // has to equal the one the renderer finds for that element, which ties the two parts of
        // the definition together.
        const QString id = QStringLiteral("i%1").arg(i);
        QVERIFY(renderer.elementExists(id));
        const vq::SvgTextGlyph &glyph = parsed.glyphs().at(i);
        QCOMPARE(renderer.boundsOnElement(id), QRectF(glyph.x, glyph.y, glyph.width, glyph.height));
    }
    QCOMPARE(parsed.glyphs().first().width, 10.0);
    // Placement 2 is C, which twoWords() puts at x = 40.
    QCOMPARE(parsed.placements().at(2).x, 40.0);
}

void TestGlyphConvert::clipKeepsGlyphsInside()
{
    QByteArray page = twoWords();
    QString error;
    QByteArray definition;
    // Keeps A (10 to 20) and B (22 to 30) and leaves out C and D, which start at 40 and 52.
    const QRect clip(0, 0, 35, 50);
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), &clip, nullptr, true),
             0);
    vq::GlyphPageLayout layout;
    // Reads the page as the call above rewrote it, not the input.
    QCOMPARE(vq::parseGlyphPage(page, layout, nullptr), 0);
    QStringList kept;
    for (const vq::GlyphGroup &g : qAsConst(layout.svg.groups))
        for (const vq::GlyphUse *u : g.uses)
            kept << QString::fromUtf8(u->href);
    // Symbols that no remaining glyph uses have to be gone from the page as well.
    QStringList symbols;
    for (const vq::SvgPathElement *s : qAsConst(layout.svg.symbols))
        symbols << QString::fromUtf8(s->id);
    QCOMPARE(kept, (QStringList{"a", "b"}));
    QCOMPARE(symbols, (QStringList{"a", "b"}));
    // The svg element takes the size of the clip in place of 200 x 100.
    QVERIFY(page.contains("width=\"35px\" height=\"50px\" viewBox=\"0 0 35 50\""));
    // The marker after B stays, although no glyph follows it any more.
    QCOMPARE(page.count("<!--space-->"), 1);
    // The layout holds bare pointers to its symbols and uses. Their names were copied into the
    // lists above, so they can be deleted now.
    qDeleteAll(layout.svg.symbols);
    for (const vq::GlyphGroup &g : qAsConst(layout.svg.groups))
        qDeleteAll(g.uses);
    vq::SvgTextDefinition parsed;
    QVERIFY(parsed.parse(definition) > 0);
    QCOMPARE(textOf(parsed), QStringLiteral("AB"));
}

void TestGlyphConvert::cases_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<QPolygonF>("region");
    QTest::addColumn<bool>("dropWrapper");
    QTest::addColumn<int>("result");
    // With result -1 the text is the id of the symbol at fault. The results from 1001 on give
    // either a quoted message or the number itself as text.
    QTest::addColumn<QString>("error");
    // Left empty with result 0, it means that the whole definition has to be empty.
    QTest::addColumn<QByteArray>("placements");
    QTest::addColumn<QByteArray>("contains");

    const QByteArray a = symbol("a", "0041", rectPath(10, 12));
    const QRect none;
    const QPolygonF noRegion;
    // 10 + 8 = 18 and 20 + 8 = 28. In the next row the wrapper is dropped and the glyph keeps its
    // 10 and 20.
    QTest::newRow("wrapper kept moves by 8") << glyphPage(a, group("s", use("a", 10, 20)), true) << none << noRegion
                                             << false << 0 << "" << QByteArray("18 28 0\n") << QByteArray();
    QTest::newRow("wrapper dropped") << glyphPage(a, group("s", use("a", 10, 20)), true) << none << noRegion << true
                                     << 0 << "" << QByteArray("10 20 0\n") << QByteArray();
    // The path starts at x = -1, so the conversion stops and names the symbol.
    QTest::newRow("drawing left of its origin")
        << glyphPage(symbol("q", "", rectPath(5, 5, "fill:#000", -1)), group("s", use("q", 1, 1))) << none << noRegion
        << false << -1 << "q" << QByteArray() << QByteArray();
    // A repeated placement is merged within one group, but the next row keeps it across two
    // groups. Both groups there have the style "s", so the two lines share glyph 0.
    QTest::newRow("same place twice in a group")
        << glyphPage(a, group("s", use("a", 1, 2) + use("a", 1, 2))) << none << noRegion << false << 0 << ""
        << QByteArray("1 2 0\n") << QByteArray();
    QTest::newRow("same place in two groups")
        << glyphPage(a, group("s", use("a", 1, 2)) + group("s", use("a", 1, 2))) << none << noRegion << false << 0
        << "" << QByteArray("1 2 0\n1 2 0\n") << QByteArray();
    // A symbol may be repeated when the copies are equal. The next row puts a 3 x 3 drawing under
    // the same id and is refused.
    QTest::newRow("same id, same text") << glyphPage(a + a, group("s", use("a", 1, 2))) << none << noRegion << false
                                        << 0 << "" << QByteArray("1 2 0\n") << QByteArray();
    QTest::newRow("same id, other text")
        << glyphPage(a + symbol("a", "0041", rectPath(3, 3)), group("s", use("a", 1, 2))) << none << noRegion << false
        << 1005 << QString::fromUtf8("\"Různé symboly mají stejné id a\"") << QByteArray() << QByteArray();
    // A glyph in the table is a symbol together with the style of its group, so one symbol becomes
    // glyphs 0 and 1 here and is drawn once under each style.
    QTest::newRow("one symbol under two styles")
        << glyphPage(a, group("s1", use("a", 1, 2)) + group("s2", use("a", 5, 2))) << none << noRegion << false << 0
        << "" << QByteArray("1 2 0\n5 2 1\n")
        << QByteArray("<g style=\"s1\">\n<path id=\"i0\" style=\"fill:#000\" d=\"M0 0L10 0L10 12L0 12Z\"/>\n</g>\n"
                      "<g style=\"s2\">\n<path id=\"i1\" style=\"fill:#000\"");
    // A path style that the glyphs of a group share moves to an inner group element and off the
    // paths. Where the styles differ, as in the next row, each path keeps its own.
    QTest::newRow("shared path style")
        << glyphPage(a + symbol("b", "0042", rectPath(8, 12)), group("s", use("a", 1, 2) + use("b", 12, 2))) << none
        << noRegion << false << 0 << "" << QByteArray("1 2 0\n12 2 1\n")
        << QByteArray("<g style=\"s\"><g style=\"fill:#000\">\n<path id=\"i0\" d=");
    QTest::newRow("different path styles")
        << glyphPage(a + symbol("b", "0042", rectPath(8, 12, "fill:red")), group("s", use("a", 1, 2) + use("b", 12, 2)))
        << none << noRegion << false << 0 << "" << QByteArray("1 2 0\n12 2 1\n")
        << QByteArray("<g style=\"s\">\n<path id=\"i0\" style=\"fill:#000\" d=");
    QTest::newRow("unicode 0041") << glyphPage(a, group("s", use("a", 1, 2))) << none << noRegion << false << 0 << ""
                                  << QByteArray("1 2 0\n") << QByteArray("0 0 10 12 0041\n");
    // Two digits are too few, and the next row has a letter beyond F; both give 1007 with the code
    // quoted. Four and five digits pass, as the rows 0041 and 1F600 show.
    QTest::newRow("unicode 41") << glyphPage(symbol("a", "41", rectPath(10, 12)), group("s", use("a", 1, 2))) << none
                                << noRegion << false << 1007 << QString::fromUtf8("\"Neplatný zápis unicode 41\"")
                                << QByteArray() << QByteArray();
    QTest::newRow("unicode 00G1") << glyphPage(symbol("a", "00G1", rectPath(10, 12)), group("s", use("a", 1, 2)))
                                  << none << noRegion << false << 1007
                                  << QString::fromUtf8("\"Neplatný zápis unicode 00G1\"") << QByteArray() << QByteArray();
    QTest::newRow("unicode 1F600") << glyphPage(symbol("a", "1F600", rectPath(10, 12)), group("s", use("a", 1, 2)))
                                   << none << noRegion << false << 0 << "" << QByteArray("1 2 0\n")
                                   << QByteArray("0 0 10 12 1F600\n");
    // The edges are rounded up and given one unit more: 99.2 becomes 100 and then 101, 3 becomes
    // 4. Cutting 99.2 to 99 first would give 100.
    QTest::newRow("right edge 99.2") << glyphPage(symbol("w", "", rectPath(99.2, 3)), group("s", use("w", 0, 0)))
                                     << none << noRegion << false << 0 << "" << QByteArray("0 0 0\n")
                                     << QByteArray("width=\"101px\" height=\"4px\" viewBox=\"0 0 101 4\"");
    // The clip's corner becomes the origin of the placements: x = 10 - 0 = 10 and y = 20 - 5 = 15.
    QTest::newRow("clip at left 0") << glyphPage(a, group("s", use("a", 10, 20))) << QRect(0, 5, 100, 100) << noRegion
                                    << false << 0 << "" << QByteArray("10 15 0\n") << QByteArray();
    // This rectangle is not null for Qt, as its height is 10, so cases() does hand it over and the
    // converter ignores it: the placement is not moved by (5, 5), and the wrapper does not cause
    // the error of the next row.
    QTest::newRow("zero-width clip is no clip") << glyphPage(a, group("s", use("a", 10, 20)), true)
                                                << QRect(5, 5, 0, 10) << noRegion << false << 0 << ""
                                                << QByteArray("18 28 0\n") << QByteArray();
    // A clip is refused on a page whose drawing is moved: a wrapper that is kept, a viewBox that
    // does not start at 0 and a placed div each have a number of their own.
    QTest::newRow("clip with wrapper") << glyphPage(a, group("s", use("a", 10, 20)), true) << QRect(0, 0, 50, 50)
                                       << noRegion << false << 1001 << "1001" << QByteArray() << QByteArray();
    QTest::newRow("clip with a shifted viewBox")
        << QByteArray(glyphPage(a, group("s", use("a", 10, 20))).replace("0 0 200 100", "1 0 200 100"))
        << QRect(0, 0, 50, 50) << noRegion << false << 1004 << "1004" << QByteArray() << QByteArray();
    // Both replacements have to match the text from glyphPage() exactly; otherwise they do
    // nothing, and the row would convert a plain page.
    QTest::newRow("clip with a placed div")
        << QByteArray(glyphPage(a, group("s", use("a", 10, 20)))
                          .replace("<body><svg", "<body><div style=\"position:absolute;left:3px;top:0\"><svg")
                          .replace("</svg>", "</svg></div>"))
        << QRect(0, 0, 50, 50) << noRegion << false << 1003 << "1003" << QByteArray() << QByteArray();
    // The glyph at 30 overlaps the region's box but its centre (35, 6) lies outside.
    QTest::newRow("region drops a glyph whose centre is outside")
        << glyphPage(a, group("s", use("a", 0, 0) + use("a", 30, 0))) << QRect(0, 0, 100, 100)
        << QPolygonF(QRectF(0, 0, 32, 40)) << false << 0 << "" << QByteArray("0 0 0\n") << QByteArray();
    // Were the symbol's script run while it is measured, the conversion would never end.
    QTest::newRow("symbol with a script")
        << glyphPage(symbol("a", "0041", rectPath(10, 12) + "<script>for (;;) {}</script>"), group("s", use("a", 1, 2)))
        << none << noRegion << false << 0 << "" << QByteArray("1 2 0\n") << QByteArray("<g id=\"i0\">");
    // The use points to a symbol that is not defined. It is passed over without an error, which
    // leaves nothing to place.
    QTest::newRow("missing symbols") << glyphPage(a, group("s", use("z", 1, 2))) << none << noRegion << false << 0
                                     << "" << QByteArray() << QByteArray();
}

void TestGlyphConvert::cases()
{
    QFETCH(QByteArray, page);
    QFETCH(QRect, clip);
    QFETCH(QPolygonF, region);
    QFETCH(bool, dropWrapper);
    QFETCH(int, result);
    QFETCH(QString, error);
    QFETCH(QByteArray, placements);
    QFETCH(QByteArray, contains);
    QString seenError;
    // Filled beforehand, so a call that leaves the definition alone instead of emptying it is
    // noticed below.
    QByteArray definition("old");
    // A null rectangle or an empty polygon in the row is passed as no pointer at all. A rectangle
    // with just one side of 0 still goes through.
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(seenError, definition, page, dropWrapper, nullptr, QString(),
                                           clip.isNull() ? nullptr : &clip, region.isEmpty() ? nullptr : &region,
                                           false),
             result);
    QCOMPARE(seenError, error);
    if (result != 0)
        return;
    QCOMPARE(placementLines(definition), placements);
    // With nothing placed the old content has to be gone completely, heading line included.
    if (placements.isEmpty()) {
        QVERIFY(definition.isEmpty());
        return;
    }
    QVERIFY2(definition.contains(contains), definition.constData());
    vq::SvgTextDefinition parsed;
    QVERIFY2(parsed.parse(definition) > 0, definition.constData());
}

// Words joined again over removed glyphs get one space marker between them.
void TestGlyphConvert::emptyKeepsPage()
{
    const QByteArray a = symbol("a", "0041", rectPath(10, 12));
    // A page with a symbol but no use of it. This is no error: the result is 0, the old definition
    // is cleared, no file is made, and the page stays as it was although rewriting is asked for.
    const QByteArray original = glyphPage(a, QByteArray());
    QByteArray page = original;
    QString error;
    QByteArray definition("old");
    QTemporaryDir dir;
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, page, true, nullptr, dir.filePath("SVGTEXT"), nullptr,
                                           nullptr, true),
             0);
    QVERIFY(definition.isEmpty());
    QCOMPARE(page, original);
    QVERIFY(!QFileInfo::exists(dir.filePath("SVGTEXT")));

    // "x y" then "z" past the clip: the second word's removed glyph carried the space.
    page = glyphPage(a, group("s", use("a", 0, 0) + "<!--space-->\n" + use("a", 20, 0) + "<!--space-->\n"
                                       + use("a", 300, 0) + "<!--space-->\n")
                            + group("s", use("a", 40, 0)));
    // The clip ends at 100 and removes the glyph at 300, so the glyph at 40 from the second group
    // now follows the one at 20.
    const QRect clip(0, 0, 100, 100);
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), &clip, nullptr, true),
             0);
    // One marker stays after the glyph at 0 and one after the glyph at 20; the marker of the
    // removed glyph adds no further one between 20 and 40. The glyph at 40 ends no word, so no
    // blank line follows it.
    QCOMPARE(page.count("<!--space-->"), 2);
    QCOMPARE(placementLines(definition), QByteArray("0 0 0\n\n20 0 0\n\n40 0 0\n"));
}

void TestGlyphConvert::unwritableDefinition()
{
    QTemporaryDir dir;
    // Two paths that cannot be written as a file whatever rights the user has: one is a directory,
    // the other lies below a regular file.
    QVERIFY(QDir(dir.path()).mkpath("SVGTEXT"));
    QVERIFY(!vqtest::writeFileAt(dir.filePath("file"), "x").isEmpty());
    for (const QString &target : {dir.filePath("SVGTEXT"), dir.filePath("file/SVGTEXT")}) {
        // Made anew for each path, since the converter takes the page by a reference through which
        // it can change it.
        QByteArray page = twoWords();
        QString error;
        QByteArray definition;
        QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, target, nullptr, nullptr,
                                               false),
                 -2);
        // A failed write does not cost the caller the definition, which is still handed back.
        QVERIFY(definition.startsWith("SVG TEXT\n"));
    }
    // What stood in the way has to be there afterwards: the directory is not replaced and the file
    // keeps its content.
    QVERIFY(QFileInfo(dir.filePath("SVGTEXT")).isDir());
    QCOMPARE(vqtest::readFileAt(dir.filePath("file")), QByteArray("x"));
}

void TestGlyphConvert::glyphsMeasureAsOnTheirOwn_data()
{
    // The two lists run in parallel: entry k of both makes the symbol "g" + k and the style of the
    // group it is used in. failing names the symbol the common page has to stop at and is empty
    // where the conversion succeeds.
    QTest::addColumn<QByteArrayList>("contents");
    QTest::addColumn<QByteArrayList>("styles");
    QTest::addColumn<QByteArray>("failing");

    QTest::newRow("paths of several sizes")
        << QByteArrayList{rectPath(10, 12), rectPath(3, 40), rectPath(25.5, 7.25, "fill:#000", 2), rectPath(1, 1)}
        << QByteArrayList{"fill:black", "fill:black", "fill:black", "fill:black"} << QByteArray();
    // Drawings whose box cannot be read off a single path: a circle, transforms on a group and on
    // the path itself, and text, which depends on the font.
    QTest::newRow("shapes, groups and transforms")
        << QByteArrayList{"<circle cx=\"8\" cy=\"9\" r=\"6\"></circle>",
                          "<g transform=\"translate(4 5)\"><rect x=\"1\" y=\"2\" width=\"7\" height=\"3\"></rect></g>",
                          "<path transform=\"scale(2)\" d=\"M1 1L6 1L6 9Z\"></path>",
                          "<text x=\"2\" y=\"20\" style=\"font-size:16px\">Ab</text>"}
        << QByteArrayList{"fill:black", "fill:black", "fill:black", "fill:black"} << QByteArray();
    // The same letter is used under two group styles, the second with a font size of 40 pixels.
    // Its box depends on that style, so it has to be measured inside its group.
    QTest::newRow("two group styles")
        << QByteArrayList{rectPath(10, 12), "<text x=\"1\" y=\"60\">W</text>", rectPath(6, 6),
                          "<text x=\"1\" y=\"60\">W</text>"}
        << QByteArrayList{"fill:black", "fill:black", "font-size:40px", "font-size:40px"} << QByteArray();
    // An element left open would take the glyphs after it into its box.
    QTest::newRow("an unclosed group")
        << QByteArrayList{rectPath(4, 4), "<g>" + rectPath(10, 12), rectPath(30, 30, "fill:#000", 5), rectPath(2, 3)}
        << QByteArrayList{"fill:black", "fill:black", "fill:black", "fill:black"} << QByteArray();
    // Closes a group that the symbol never opened. Put next to others without care, it would end
    // an element around them and spoil their measuring.
    QTest::newRow("a stray end tag")
        << QByteArrayList{rectPath(4, 4), rectPath(10, 12) + "</g>" + rectPath(50, 50), rectPath(7, 8)}
        << QByteArrayList{"fill:black", "fill:black", "fill:black"} << QByteArray();
    // g1 and g2 both reach left of 0, by 3 and by 1. The one met first is reported, not the last.
    QTest::newRow("the first glyph left of its origin is named")
        << QByteArrayList{rectPath(4, 4), rectPath(10, 12, "fill:#000", -3), rectPath(5, 5, "fill:#000", -1)}
        << QByteArrayList{"fill:black", "fill:black", "fill:black"} << QByteArray("g1");
}

// All glyphs of a page measured together come out as each measured alone.
void TestGlyphConvert::glyphsMeasureAsOnTheirOwn()
{
    QFETCH(QByteArrayList, contents);
    QFETCH(QByteArrayList, styles);
    QFETCH(QByteArray, failing);
    QByteArrayList styleOrder;
    // Collects each style once, in the order of first appearance; the loop below makes one group
    // for each.
    for (const QByteArray &style : styles)
        if (!styleOrder.contains(style))
            styleOrder << style;
    QByteArray defs;
    QByteArray groups;
    QByteArrayList expected;
    for (const QByteArray &style : styleOrder) {
        QByteArray uses;
        for (int k = 0; k < contents.size(); ++k) {
            if (styles.at(k) != style)
                continue;
            const QByteArray id = "g" + QByteArray::number(k);
            // Codes count up from 0041 for k = 0, so the lines of two equal drawings still differ
            // and a swapped order shows.
            const QByteArray unicode = QByteArray::number(0x41 + k, 16).rightJustified(4, '0');
            defs += symbol(id, unicode, contents.at(k));
            uses += use(id, 20 * k, 10);
            // The same symbol and style on a page of its own. A glyph line holds the box and the
            // code but not the place, so using it at (0, 0) here and at 20 * k on the common page
            // makes no difference.
            QByteArray alone = glyphPage(symbol(id, unicode, contents.at(k)), group(style, use(id, 0, 0)));
            QString error;
            QByteArray definition;
            const int result = vq::SVGItem::convertHtmlToSvg(error, definition, alone, false, nullptr, QString(),
                                                             nullptr, nullptr, false);
            // A glyph refused on its own page has no line to expect, but it was added to the
            // common page already and has to make that one fail below.
            if (result == -1) {
                QCOMPARE(error, QString::fromLatin1(id));
                continue;
            }
            QCOMPARE(result, 0);
            const QByteArray line = glyphLines(definition).trimmed();
            // One glyph has to give exactly one line; more would shift the comparison of the lists
            // at the end.
            QVERIFY2(!line.isEmpty() && !line.contains('\n'), definition.constData());
            // Collected style by style, in the order in which the common page uses the glyphs,
            // because its table has to list them in that order.
            expected << line;
        }
        groups += group(style, uses);
    }
    QByteArray page = glyphPage(defs, groups);
    QString error;
    QByteArray definition;
    const int result =
        vq::SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), nullptr, nullptr, false);
    // One refused glyph fails the whole page, even though others on it could be measured by
    // themselves.
    if (!failing.isEmpty()) {
        QCOMPARE(result, -1);
        QCOMPARE(error, QString::fromLatin1(failing));
        return;
    }
    QCOMPARE(result, 0);
    // Compares the whole table, order included: a glyph whose box was affected by its neighbours
    // shows as a line that differs from the one measured alone.
    QCOMPARE(glyphLines(definition).trimmed().split('\n'), expected);
}

QTEST_MAIN(TestGlyphConvert)
#include "tst_glyphconvert.moc"
