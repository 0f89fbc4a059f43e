// Glyph pages: the reader accepts one rigid page form and names every
// deviation by its code.
#include "items/GlyphPageReader.h"

#include <QtTest>

namespace {

// The id here matches the "#a" that oneUse refers to; layout() compares both this id and the text
// 0041 with what the reader stores.
const QByteArray pathSymbol("<symbol id=\"a\" data-unicode=\"0041\"><path style=\"fill:#000\" d=\"M0 0L9 0L9 9Z\"></path></symbol>");
const QByteArray oneUse("<use xlink:href=\"#a\" x=\"1\" y=\"2\"></use>");
// Three different values, so that layout() can tell by the text it cuts out whether the width,
// height and viewBox offsets were mixed up.
const QByteArray svgAttributes("width=\"100px\" height=\"50px\" viewBox=\"0 0 100 50\"");
const QByteArray picture("<img src=\"a.png\" style=\"left:1px;top:2px;width:3px;height:4px\">");
// Leaves the div open; the caller adds the closing tag. The bare 0 is accepted for a div position,
// while a picture style with left:0 is refused with code 20.
const QByteArray layerStart("<div style=\"position:absolute;left:0;top:0\">");

// Arguments are pasted in unescaped, so a row can break the markup on purpose: svg("width=\"1")
// leaves a quote open that swallows the end of the svg tag and gives 102.
QByteArray svg(const QByteArray &attributes = svgAttributes, const QByteArray &defs = pathSymbol,
               const QByteArray &groups = "<g style=\"fill:black\">" + oneUse + "</g>")
{
    return "<svg " + attributes + "><defs>" + defs + "</defs>" + groups + "</svg>";
}

QByteArray page(const QByteArray &body, const QByteArray &tail = QByteArray())
{
    return "<html><head></head><body>" + body + tail + "</body></html>";
}

// Puts any markup, not just an img, into a layer ahead of a well-formed svg, so the layer content
// alone decides the code.
QByteArray withPicture(const QByteArray &img)
{
    return page(layerStart + img + "</div>" + svg());
}

// Keeps src well formed, so that the result depends on the style text alone.
QByteArray pictureStyle(const QByteArray &style)
{
    return withPicture("<img src=\"a.png\" style=\"" + style + "\">");
}

QByteArray withUse(const QByteArray &use)
{
    return page(svg(svgAttributes, pathSymbol, "<g style=\"fill:black\">" + use + "</g>"));
}

// The symbols and uses are raw pointers that the tests delete themselves. qDeleteAll leaves the
// dangling pointers in the lists, so both lists are cleared; without that, a layout reused for a
// second read could have its records deleted twice.
void freeRecords(vq::GlyphPageLayout &layout)
{
    qDeleteAll(layout.svg.symbols);
    // qAsConst keeps the range loop from detaching the shared Qt list.
    for (const vq::GlyphGroup &group : qAsConst(layout.svg.groups))
        qDeleteAll(group.uses);
    layout.svg.symbols.clear();
    layout.svg.groups.clear();
}

} // namespace

// Qt Test runs the private slots as test functions. A slot named like another plus _data fills the
// table first, and the other then runs once per row, so the two names must stay in step.
class TestGlyphPage : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void cutAtEveryByte();
    void layout();
    void divPosition_data();
    void divPosition();
    void pictures();
    void viewBox_data();
    void viewBox();
    void spaceMarks();
    void blanks_data();
    void blanks();
};

// Apart from the two valid rows, a row's name begins with the code it expects. The column names
// and types must match the QFETCH lines in codes().
void TestGlyphPage::codes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<int>("code");
    const QByteArray rel("<div style=\"position:relative\">");
    QTest::newRow("valid") << page(svg()) << true << 0;
    QTest::newRow("valid in a div") << page("<div style=\"position:absolute;left:5px;top:0\">" + svg() + "</div>")
                                    << false << 0;
    QTest::newRow("1 no svg") << page("<p></p>") << true << 1;
    QTest::newRow("2 no closing svg") << QByteArray("<body><svg a=\"1\"></body>") << true << 2;
    QTest::newRow("3 no body") << QByteArray("<html>" + svg() + "</html>") << true << 3;
    QTest::newRow("4 body not closed") << QByteArray(svg() + "<body") << true << 4;
    QTest::newRow("5 paragraph before the svg") << page("<p></p>" + svg()) << true << 5;
    QTest::newRow("6 fixed div") << page("<div style=\"position:fixed\">" + svg() + "</div>") << true << 6;
    // The same picture is accepted when a list is passed, as cutAtEveryByte() shows; here the null
    // list alone causes the refusal.
    QTest::newRow("7 pictures without a list") << withPicture(picture) << false << 7;
    QTest::newRow("8 second picture layer") << page(layerStart + picture + "</div>" + layerStart + picture + "</div>" + svg())
                                            << true << 8;
    QTest::newRow("9 paragraph in a picture layer") << withPicture("<p></p>") << true << 9;
    // The quote opened at src finds its next partner only in the svg tag further on, so the img's
    // own > falls inside the value.
    QTest::newRow("10 img unreadable") << withPicture("<img src=\"a.png style=x>") << true << 10;
    // Attribute names of an img are matched without regard to case, so SRC counts as a second src.
    // The group and use rows further down behave differently.
    QTest::newRow("11 two src") << withPicture("<img src=\"a\" SRC=\"b\" style=\"left:1px\">") << true << 11;
    QTest::newRow("12 two style") << withPicture("<img src=\"a\" style=\"\" Style=\"\">") << true << 12;
    // Both src and style are missing, yet the code is 13 and not 14: src is checked first.
    QTest::newRow("13 no attributes") << withPicture("<img >") << true << 13;
    QTest::newRow("13 no src") << withPicture("<img style=\"left:1px\">") << true << 13;
    QTest::newRow("14 no style") << withPicture("<img src=\"a.png\">") << true << 14;
    // Top, width and height are missing as well, but the repeated name wins: duplicates are
    // reported ahead of missing or malformed lengths. The next four rows rely on the same order.
    QTest::newRow("15 left twice") << pictureStyle("left:1px;LEFT:2px") << true << 15;
    QTest::newRow("16 top twice") << pictureStyle("top:1px;top:2px") << true << 16;
    QTest::newRow("17 width twice") << pictureStyle("width:1px;width:2px") << true << 17;
    QTest::newRow("18 height twice") << pictureStyle("height:1px;height:2px") << true << 18;
    QTest::newRow("19 z-index twice") << pictureStyle("z-index:1;z-index:2") << true << 19;
    // Picture lengths need the px even for zero. A length that is absent gives the same code as
    // one without its unit, as the next row shows.
    QTest::newRow("20 left without px") << pictureStyle("left:0;top:2px;width:3px;height:4px") << true << 20;
    QTest::newRow("20 left missing") << pictureStyle("top:2px;width:3px;height:4px") << true << 20;
    // The unit is there but what precedes it is no number, which has a code of its own. Each of
    // the four lengths has such a pair: 20 and 21 for left, up to 26 and 27 for height.
    QTest::newRow("21 left no number") << pictureStyle("left:apx;top:2px;width:3px;height:4px") << true << 21;
    QTest::newRow("22 top without px") << pictureStyle("left:1px;top:2;width:3px;height:4px") << true << 22;
    QTest::newRow("23 top no number") << pictureStyle("left:1px;top:px;width:3px;height:4px") << true << 23;
    QTest::newRow("24 width without px") << pictureStyle("left:1px;top:2px;width:3em;height:4px") << true << 24;
    QTest::newRow("25 width no number") << pictureStyle("left:1px;top:2px;width:3.x5px;height:4px") << true << 25;
    QTest::newRow("26 height without px") << pictureStyle("left:1px;top:2px;width:3px") << true << 26;
    QTest::newRow("27 height no number") << pictureStyle("left:1px;top:2px;width:3px;height:-px") << true << 27;
    // The z-index is the reverse of the lengths: a plain number, refused as soon as a unit
    // follows.
    QTest::newRow("28 z-index with a unit") << pictureStyle("left:1px;top:2px;width:3px;height:4px;z-index:1px")
                                            << true << 28;
    QTest::newRow("80 second wrapper") << page(rel + rel + svg() + "</div></div>") << true << 80;
    QTest::newRow("81 wrapper never closed") << page(rel + svg()) << true << 81;
    QTest::newRow("82 wrapper not before body end") << page(rel + svg() + "</div><p>x</p>") << true << 82;
    // Behind the svg a start tag is refused, whereas closing tags and comments pass; layout()
    // checks the accepted case.
    QTest::newRow("90 start tag after the svg") << page(svg(), "<p>") << true << 90;
    QTest::newRow("91 closing tag without >") << QByteArray("<html><body>" + svg() + "</div") << true << 91;
    QTest::newRow("102 svg tag unreadable") << page(svg("width=\"1")) << true << 102;
    QTest::newRow("103 first viewBox number") << page(svg("viewBox=\"a 0 1 1\"")) << true << 103;
    // The first number reads and the second fails, because a single blank separates the numbers. A
    // viewBox holding just one number is no error, see viewBox_data().
    QTest::newRow("104 two blanks in the viewBox") << page(svg("viewBox=\"0  0 1 1\"")) << true << 104;
    QTest::newRow("105 no defs") << page("<svg a=\"1\"><g style=\"x\">" + oneUse + "</g></svg>") << true << 105;
    QTest::newRow("106 second defs") << page(svg(svgAttributes, pathSymbol + "<defs>")) << true << 106;
    // One opening and one closing defs tag are present, so it is their order that is refused, not
    // their number.
    QTest::newRow("107 defs closed before") << page("<svg a=\"1\"></defs><defs></svg>") << true << 107;
    QTest::newRow("108 defs closed twice") << page(svg(svgAttributes, pathSymbol, "</defs>")) << true << 108;
    QTest::newRow("109 symbol in a symbol") << page(svg(svgAttributes, "<symbol id=\"b\">" + pathSymbol)) << true
                                            << 109;
    QTest::newRow("110 two ids") << page(svg(svgAttributes, "<symbol id=\"a\" id=\"b\"><path/></symbol>")) << true
                                 << 110;
    QTest::newRow("111 two unicode texts")
        << page(svg(svgAttributes, "<symbol id=\"a\" data-unicode=\"0041\" DATA-UNICODE=\"0042\"><path/></symbol>"))
        << true << 111;
    QTest::newRow("112 group in a group")
        << page(svg(svgAttributes, pathSymbol, "<g style=\"x\"><g style=\"y\">" + oneUse + "</g></g>")) << true << 112;
    QTest::newRow("113 group tag unreadable") << page(svg(svgAttributes, pathSymbol, "<g style=\"x>" + oneUse + "</g>"))
                                              << true << 113;
    QTest::newRow("114 group with two attributes")
        << page(svg(svgAttributes, pathSymbol, "<g style=\"x\" class=\"y\">" + oneUse + "</g>")) << true << 114;
    // Group attributes are matched with exact case: Style is not style. The same holds for X in
    // row 120 of the uses, but not for WIDTH in row 126 of the svg tag.
    QTest::newRow("115 Style") << page(svg(svgAttributes, pathSymbol, "<g Style=\"x\">" + oneUse + "</g>")) << true
                               << 115;
    // The href value runs on to the quote meant to open x, so it reads as "#a x=" and the rest of
    // the tag no longer parses.
    QTest::newRow("116 use unreadable") << withUse("<use xlink:href=\"#a x=\"1\" y=\"2\"></use>") << true << 116;
    QTest::newRow("117 no href") << withUse("<use href=\"#a\" x=\"1\" y=\"2\"></use>") << true << 117;
    QTest::newRow("118 short href") << withUse("<use xlink:href=\"#\" x=\"1\" y=\"2\"></use>") << true << 118;
    // Two characters long, so it passes the length check behind 118 and reaches the check for the
    // leading #.
    QTest::newRow("119 href without #") << withUse("<use xlink:href=\"ab\" x=\"1\" y=\"2\"></use>") << true << 119;
    QTest::newRow("120 no x") << withUse("<use xlink:href=\"#a\" X=\"1\" y=\"2\"></use>") << true << 120;
    QTest::newRow("121 no y") << withUse("<use xlink:href=\"#a\" x=\"1\"></use>") << true << 121;
    // Use coordinates are bare numbers, unlike picture lengths, which must end in px.
    QTest::newRow("123 x in px") << withUse("<use xlink:href=\"#a\" x=\"1px\" y=\"2\"></use>") << true << 123;
    QTest::newRow("124 y no number") << withUse("<use xlink:href=\"#a\" x=\"1\" y=\"b\"></use>") << true << 124;
    // A self-closing use is refused; the separate closing tag is part of the page form.
    QTest::newRow("125 use not closed") << withUse("<use xlink:href=\"#a\" x=\"1\" y=\"2\"/>") << true << 125;
    QTest::newRow("126 two widths") << page(svg("width=\"1\" WIDTH=\"2\"")) << true << 126;
    QTest::newRow("127 two heights") << page(svg("height=\"1\" height=\"2\"")) << true << 127;
    QTest::newRow("128 two viewBoxes") << page(svg("viewBox=\"0 0 1 1\" viewbox=\"0 0 1 1\"")) << true << 128;
}

void TestGlyphPage::codes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withList);
    QFETCH(int, code);
    vq::GlyphPageLayout layout;
    QList<vq::HtmlPageImage> pictures;
    // A null list tells the reader that the caller takes no pictures, which turns a picture layer
    // into code 7.
    QCOMPARE(vq::parseGlyphPage(bytes, layout, withList ? &pictures : nullptr), code);
    freeRecords(layout);
}

// A valid page cut anywhere reads as valid or as one of the codes; the
// reader never reads past the bytes it was given.
void TestGlyphPage::cutAtEveryByte()
{
    // Brings together the optional parts, such as wrapper, comments, picture layer, positioned
    // div, a symbol without a path and a space mark, so that the cuts fall inside all of them.
    const QByteArray full = page("<div style=\"position: relative\"><!-- x -->" + layerStart + picture + "</div>"
                                     + "<div style=\"position:absolute;left:3px;top:4px\">"
                                     + svg(svgAttributes, pathSymbol + "<symbol id=\"b\"><circle r=\"2\"/></symbol>",
                                           "<g style=\"fill:black\">" + oneUse + "<!--space-->"
                                               + "<use xlink:href=\"#b\" x=\"5\" y=\"6\"></use></g>")
                                     + "</div></div><!-- end -->");
    QList<vq::HtmlPageImage> pictures;
    vq::GlyphPageLayout layout;
    // The uncut page must read as valid first; otherwise the cuts below would test little beyond
    // one early refusal.
    QCOMPARE(vq::parseGlyphPage(full, layout, &pictures), 0);
    freeRecords(layout);
    // Starts with empty input and stops one byte short of the full page, which was read above.
    for (int n = 0; n < full.size(); ++n) {
        // A copy of exactly n bytes, so that a read past them would be caught
        // by the memory checkers.
        const QByteArray cut(full.constData(), n);
        const int code = vq::parseGlyphPage(cut, layout, &pictures);
        // The gaps matter as much as the ranges: 29 to 79, 83 to 89, 92 to 100 and 122 fail the
        // test. A new reader code has to be added here too.
        QVERIFY2(code == 0 || (code >= 1 && code <= 28) || (code >= 80 && code <= 82) || code == 90 || code == 91
                     || (code >= 101 && code <= 128 && code != 122),
                 qPrintable(QStringLiteral("%1 bytes gave %2").arg(n).arg(code)));
        freeRecords(layout);
    }
}

// Two kinds of offset are checked. Those directly in the layout count from the start of the page,
// while those in layout.svg, its symbols and uses count from the svg tag, which is why they are
// compared against svgText. Add svgStart to turn the second kind into the first.
void TestGlyphPage::layout()
{
    const QByteArray rel("<div style=\"position:relative\">");
    const QByteArray bytes = page(rel + "<div style=\"POSITION: Absolute; LEFT: 0; top: 12.5px\">" + svg() + "</div>"
                                  + "</div><!-- c -->\n");
    vq::GlyphPageLayout layout;
    QCOMPARE(vq::parseGlyphPage(bytes, layout, nullptr), 0);
    QCOMPARE(layout.wrapperStart, bytes.indexOf(rel));
    // End offsets point one past the last byte, here just behind the > of the wrapper tag.
    QCOMPARE(layout.wrapperTagEnd, bytes.indexOf(rel) + rel.size());
    // The inner div closes first, so the last closing tag belongs to the wrapper; the 6 added
    // below is the length of that tag.
    QCOMPARE(layout.wrapperCloseStart, bytes.lastIndexOf("</div>"));
    QCOMPARE(layout.wrapperCloseEnd, bytes.lastIndexOf("</div>") + 6);
    QCOMPARE(layout.svgLeft, 0.0);
    QCOMPARE(layout.svgTop, 12.5);
    QCOMPARE(layout.svgStart, bytes.indexOf("<svg "));
    const QByteArray svgText = svg();
    // The range covers the value without its quotes: "<svg width=\"" is 12 bytes long, so it runs
    // from 12 to 17.
    QCOMPARE(svgText.mid(layout.svg.widthStart, layout.svg.widthEnd - layout.svg.widthStart), QByteArray("100px"));
    QCOMPARE(svgText.mid(layout.svg.heightStart, layout.svg.heightEnd - layout.svg.heightStart), QByteArray("50px"));
    QCOMPARE(svgText.mid(layout.svg.viewBoxStart, layout.svg.viewBoxEnd - layout.svg.viewBoxStart),
             QByteArray("0 0 100 50"));
    QCOMPARE(layout.svg.symbols.size(), 1);
    const vq::SvgPathElement *symbol = layout.svg.symbols.first();
    QCOMPARE(symbol->id, QByteArray("a"));
    QCOMPARE(symbol->unicode, QByteArray("0041"));
    QVERIFY(symbol->isPath);
    QCOMPARE(svgText.mid(symbol->start, 8), QByteArray("<symbol "));
    QCOMPARE(layout.svg.groups.size(), 1);
    const vq::GlyphUse *use = layout.svg.groups.first().uses.first();
    // The leading # is dropped, so a href can be compared directly with a symbol id.
    QCOMPARE(use->href, QByteArray("a"));
    QCOMPARE(use->x, 1.0);
    QCOMPARE(use->y, 2.0);
    QCOMPARE(svgText.mid(use->xStart, use->xEnd - use->xStart), QByteArray("1"));
    // The range of a use includes its closing tag.
    QCOMPARE(svgText.mid(use->start, use->end - use->start), oneUse);
    QVERIFY(use->kept);
    // Reading leaves the link from use to symbol unset.
    QVERIFY(!use->glyph);
    freeRecords(layout);

    vq::GlyphSvg svgOnly;
    // The name svgx shares its first letters with svg, so a mere prefix match would wrongly accept
    // it.
    QCOMPARE(vq::parseGlyphSvg("<svgx a=\"1\"><defs></defs></svg>", svgOnly), 101);
    // Closing tags only after the svg; the svg directly in the body.
    QCOMPARE(vq::parseGlyphPage(page(svg(), "</div></div><!-- x -->"), layout, nullptr), 0);
    QCOMPARE(layout.svgLeft, 0.0);
    // The same layout held a real wrapper offset from the read above, so -1 also proves that a new
    // read resets it.
    QCOMPARE(layout.wrapperStart, -1);
    freeRecords(layout);
}

// In refused rows the last three columns are fillers, and in the relative row left and top are
// too: divPosition() does not compare them.
void TestGlyphPage::divPosition_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::newRow("capitals") << QByteArray("style=\"POSITION: Absolute; LEFT: 0; top: 12.5px\">") << true << true
                              << 0.0 << 12.5;
    // Property names and keywords may be in capitals, as the row above shows, but the unit px may
    // not.
    QTest::newRow("PX refused") << QByteArray("style=\"position:absolute;left:10PX\">") << false << false << 0.0
                                << 0.0;
    QTest::newRow("position twice") << QByteArray("style=\"position:absolute;position:absolute\">") << false
                                    << false << 0.0 << 0.0;
    QTest::newRow("left twice") << QByteArray("style=\"position:absolute;left:1px;left:2px\">") << false << false
                                << 0.0 << 0.0;
    // The unreadable left does no harm, since offsets count only for an absolute div.
    QTest::newRow("relative") << QByteArray("style=\"position:relative;left:abc\">") << true << false << 0.0 << 0.0;
    QTest::newRow("no position") << QByteArray("style=\"left:1px\">") << false << false << 0.0 << 0.0;
    QTest::newRow("two styles") << QByteArray("style=\"position:relative\" STYLE=\"\">") << false << false << 0.0
                                << 0.0;
    QTest::newRow("no style") << QByteArray("class=\"x\">") << false << false << 0.0 << 0.0;
    QTest::newRow("unclosed") << QByteArray("style=\"position:relative\"") << false << false << 0.0 << 0.0;
}

void TestGlyphPage::divPosition()
{
    QFETCH(QByteArray, tag);
    QFETCH(bool, ok);
    QFETCH(bool, absolute);
    QFETCH(double, left);
    QFETCH(double, top);
    // The extra x behind the tag tells "just past the >" apart from "end of the bytes"; without it
    // tagEnd could be either.
    const QByteArray bytes = "<div " + tag + "x";
    int tagEnd = -1;
    // Starts as the opposite of the expected value, so the comparison passes only if the reader
    // really sets it. The -1.0 below serves the same end, as no row expects it.
    bool isAbsolute = !absolute;
    double l = -1.0, t = -1.0;
    // The 5 is the length of "<div ", so reading begins at the first attribute.
    QCOMPARE(vq::readDivPosition(bytes, 5, tagEnd, isAbsolute, l, t), ok);
    if (!ok)
        return;
    QCOMPARE(tagEnd, bytes.size() - 1);
    QCOMPARE(isAbsolute, absolute);
    if (absolute) {
        QCOMPARE(l, left);
        QCOMPARE(t, top);
    }
}

// Covers what may vary between pictures: src and style in either order, blanks after a colon, and
// comments or line breaks between the tags.
void TestGlyphPage::pictures()
{
    const QByteArray bytes = page(layerStart + "<img src=\"./a.png\" style=\"left:1px;top:2.5px;width:3px;height:4px\">"
                                  + "<!-- -->\n<img style=\"z-index: 7; left:0px;top:0px;width:1px;height:1px\" "
                                    "src=\"../b.png\">"
                                  + "</div>" + svg());
    vq::GlyphPageLayout layout;
    QList<vq::HtmlPageImage> list;
    QCOMPARE(vq::parseGlyphPage(bytes, layout, &list), 0);
    QCOMPARE(list.size(), 2);
    // A leading "./" is removed, while the "../" of the second picture stays.
    QCOMPARE(list.at(0).src, QStringLiteral("a.png"));
    QCOMPARE(list.at(0).top, 2.5);
    QCOMPARE(list.at(0).height, 4.0);
    // Without a z-index the picture gets 0.
    QCOMPARE(list.at(0).zIndex, 0.0);
    QCOMPARE(list.at(1).src, QStringLiteral("../b.png"));
    QCOMPARE(list.at(1).zIndex, 7.0);
    QCOMPARE(layout.layerStart, bytes.indexOf(layerStart));
    QCOMPARE(layout.layerEnd, bytes.indexOf("</div>") + 6);
    freeRecords(layout);
    // A layer without pictures is no picture layer.
    QCOMPARE(vq::parseGlyphPage(page(layerStart + "</div>" + svg()), layout, &list), 0);
    QCOMPARE(layout.layerStart, -1);
    // The list still held two pictures from the read above, so the reader must empty it even when
    // it finds none.
    QVERIFY(list.isEmpty());
    freeRecords(layout);
}

void TestGlyphPage::viewBox_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("zero") << QByteArray("viewBox=\"0 0 800 600\"") << QPointF(0, 0);
    QTest::newRow("shifted") << QByteArray("viewBox=\"-10 5 800 600\"") << QPointF(-10, 5);
    // A lone number is accepted but not used: the origin stays at 0, 0 and does not become 7, 0.
    QTest::newRow("one number") << QByteArray("viewBox=\"7\"") << QPointF(0, 0);
    QTest::newRow("none") << QByteArray("width=\"1\"") << QPointF(0, 0);
}

void TestGlyphPage::viewBox()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QPointF, origin);
    vq::GlyphPageLayout layout;
    QCOMPARE(vq::parseGlyphPage(page(svg(attributes)), layout, nullptr), 0);
    QCOMPARE(QPointF(layout.svg.vbX, layout.svg.vbY), origin);
    freeRecords(layout);
}

// A space mark belongs to the use read before it, even across a group border. The mark opening
// group a has no use before it and is lost; the one opening group b marks the second use of a; the
// one inside b marks b's first use. Hence false, true, true, false.
void TestGlyphPage::spaceMarks()
{
    const QByteArray groups = "<g style=\"a\"><!--space-->" + oneUse + oneUse + "</g>"
                              + "<g style=\"b\"> <!--space--> " + oneUse + "<!--space-->\n" + oneUse + "</g>"
                              + "<g style=\"c\"></g>";
    vq::GlyphPageLayout layout;
    QCOMPARE(vq::parseGlyphPage(page(svg(svgAttributes, pathSymbol, groups)), layout, nullptr), 0);
    // Three groups are written but the empty one, c, is not kept.
    QCOMPARE(layout.svg.groups.size(), 2);
    // These are references into the layout, so they must be used before freeRecords() clears the
    // groups.
    const QList<vq::GlyphUse *> &a = layout.svg.groups.at(0).uses;
    const QList<vq::GlyphUse *> &b = layout.svg.groups.at(1).uses;
    QList<bool> marks;
    for (const vq::GlyphUse *use : a + b)
        marks << use->spaceAfter;
    QCOMPARE(marks, (QList<bool>{false, true, true, false}));
    freeRecords(layout);
}

void TestGlyphPage::blanks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("result");
    QTest::newRow("blanks") << QByteArray(" \t\r\nx") << 0 << 4;
    // The comment takes 10 bytes and the blank behind it one more, which gives 11.
    QTest::newRow("comment") << QByteArray("<!-- a --> x") << 0 << 11;
    // The two blanks are skipped, but an unclosed comment is not: the result stays at its first
    // byte.
    QTest::newRow("unclosed comment") << QByteArray("  <!-- a ") << 0 << 2;
    // The dashes of the opening do not count towards the end mark, so this is an unclosed comment
    // and nothing is skipped.
    QTest::newRow("comment end inside the opening") << QByteArray("<!-->x") << 0 << 0;
    QTest::newRow("to the end") << QByteArray("  <!---->") << 0 << 9;
    // An offset beyond the data comes back as the size, so the result can be used as a position
    // without a further check.
    QTest::newRow("past the end") << QByteArray("ab") << 7 << 2;
}

void TestGlyphPage::blanks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(int, result);
    QCOMPARE(vq::skipHtmlBlanks(bytes, offset), result);
}

// Supplies main(). The moc file is included below because a Q_OBJECT class defined in a .cpp file
// needs its generated code in the same unit.
QTEST_MAIN(TestGlyphPage)
#include "tst_glyphpage.moc"
