// The change list's RTF as an HTML document, bytes to bytes: whole outputs
// for the forms a word processor writes, and an empty result for everything
// the reader or the interpreter does not accept.

#include "items/RtfToHtml.h"

#include <QtTest>

namespace {

// The document around the style rules and the body.
QByteArray rtfDocument(const QByteArray &charset, const QList<QByteArray> &rules, const QByteArray &body)
{
    // The text must match the converter's output to the byte, including the CR LF line ends and
    // the single quotes around the attributes.
    QByteArray html = "<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                      "<html>\r\n<head>\r\n<meta http-equiv='Content-Type' content='text/html; charset="
                      + charset + "'>\r\n<meta http-equiv='Content-Style-Type' content='text/css'>\r\n"
                                  "<title></title>\r\n<style type='text/css'>\r\n";
    // The rules appear in the order given. With an empty list the style element is still written,
    // with nothing in it.
    for (const QByteArray &rule : rules)
        html += rule + "\r\n";
    return html + "</style>\r\n</head>\r\n<body>" + body + "</body>\r\n</html>";
}

// RTF that names no code page with \ansicpg is expected to declare utf-8.
QByteArray plainDocument(const QByteArray &body, const QList<QByteArray> &rules = {})
{
    return rtfDocument("utf-8", rules, body);
}

// The blank after \fs22 ends the control word and is not text, so the paragraph starts with
// "Dobr". The blank after \'fd is text, because a hex escape needs no end mark.
const QByteArray calibriRtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Calibri;}}"
                              "{\\*\\generator Editor 1.0;}\\viewkind4\\uc1\\pard\\f0\\fs22 Dobr\\'fd den\\par}";

// The whole document, byte for byte: CR LF line ends, the code page as the
// charset, byte 253 for \'fd, no generator text.
const QByteArray calibriHtml("<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                             "<html>\r\n"
                             "<head>\r\n"
                             "<meta http-equiv='Content-Type' content='text/html; charset=windows-1250'>\r\n"
                             "<meta http-equiv='Content-Style-Type' content='text/css'>\r\n"
                             "<title></title>\r\n"
                             "<style type='text/css'>\r\n"
                             ".f0 { font-family: \"Calibri\" }\r\n"
                             ".fs22 { font-size: 11pt }\r\n"
                             "</style>\r\n"
                             "</head>\r\n"
                             "<body><div class=\"f0 fs22\">Dobr\xfd den</div></body>\r\n"
                             "</html>");

} // namespace

class TestRtfToHtml : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
};

void TestRtfToHtml::documents_data()
{
    // Both columns hold bytes and not QString. The output may carry single bytes of a code page,
    // such as 0xfd, which a conversion to text would change.
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("html");

    QTest::newRow("Calibri document") << calibriRtf << calibriHtml;
    // The length 4 must be given: without it the QByteArray would end at the NUL and the bytes
    // after it would not be tested.
    QTest::newRow("CR LF and NUL after the final brace") << calibriRtf + QByteArray("\r\n\0\n", 4)
                                                         << calibriHtml;
    // Line ends and NUL may follow the last brace, but a blank there makes the whole document
    // refused.
    QTest::newRow("blank after the final brace") << calibriRtf + " " << QByteArray();
    QTest::newRow("no \\ansi after \\rtf") << QByteArray("{\\rtf1\\deff0 x}") << QByteArray();
    // An escaped backslash or brace is well formed RTF, yet it refuses the whole document instead
    // of losing one character.
    QTest::newRow("escaped backslash") << QByteArray("{\\rtf1\\ansi a\\\\b}") << QByteArray();
    QTest::newRow("escaped brace") << QByteArray("{\\rtf1\\ansi \\{a\\}}") << QByteArray();
    QTest::newRow("closing brace too many") << QByteArray("{\\rtf1\\ansi}}") << QByteArray();
    QTest::newRow("not RTF") << QByteArray("Seznam <zmen>") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();

    // Hex e8 is 14 * 16 + 8 = 232. The byte goes out unchanged, and the charset in the head tells
    // the reader how to show it.
    QTest::newRow("\\'e8 is byte 232")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'e8}") << rtfDocument("windows-1250", {}, "<div>\xe8</div>");
    // Hex 26 is the ampersand. Written as an escape it passes as it is, while a plain & in the
    // text becomes &amp; in the next row.
    QTest::newRow("\\'26 is a bare ampersand") << QByteArray("{\\rtf1\\ansi x\\'26y}") << plainDocument("<div>x&y</div>");
    // The escapes 3c and 3e give real angle brackets, so a link written with them works in the
    // HTML. The same characters typed directly become entities and show as text.
    QTest::newRow("raw tags pass as escaped bytes")
        << QByteArray("{\\rtf1\\ansi \\'3ca href=\"x\"\\'3ez\\'3c/a\\'3e & <b>}")
        << plainDocument("<div><a href=\"x\">z</a> &amp; &lt;b&gt;</div>");
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1\\ansi \\'4g}") << QByteArray();
    QTest::newRow("\\u268? after \\uc1") << QByteArray("{\\rtf1\\ansi\\uc1\\u268?}")
                                         << plainDocument("<div>&#268;</div>");
    // 65535 is the highest number taken; 65536 in the row after next empties the result.
    QTest::newRow("\\u65535? is the last") << QByteArray("{\\rtf1\\ansi\\uc1\\u65535?}")
                                           << plainDocument("<div>&#65535;</div>");
    QTest::newRow("\\u65536?") << QByteArray("{\\rtf1\\ansi\\uc1\\u65536?}") << QByteArray();
    QTest::newRow("\\u without \\uc1") << QByteArray("{\\rtf1\\ansi\\u268?}") << QByteArray();
    // RTF may write numbers above 32767 as negative ones, here 65536 - 3913 = 61623. That form is
    // refused.
    QTest::newRow("\\u-3913?") << QByteArray("{\\rtf1\\ansi\\uc1\\u-3913?}") << QByteArray();
    // The replacement must be a question mark; here a blank and an x follow the number.
    QTest::newRow("\\u without ?") << QByteArray("{\\rtf1\\ansi\\uc1\\u268 x}") << QByteArray();
    // This is the largest signed 32-bit number. Sizes count half points, so it is halved to
    // 1073741823.5 and must be printed with all its digits, not with an exponent.
    QTest::newRow("word number 2147483647") << QByteArray("{\\rtf1\\ansi\\fs2147483647 x}")
                                            << plainDocument("<div class=\"fs2147483647\">x</div>",
                                                             {".fs2147483647 { font-size: 1073741823.5pt }"});
    // One more no longer fits into 32 bits and must be refused, not wrapped round to a negative
    // size.
    QTest::newRow("word number 2147483648") << QByteArray("{\\rtf1\\ansi\\fs2147483648 x}") << QByteArray();
    // This number does not fit into 64 bits either, so reading it into a wider type first would
    // not be enough.
    QTest::newRow("word number far beyond") << QByteArray("{\\rtf1\\ansi\\fs99999999999999999999999 x}")
                                            << QByteArray();
    // A letter right after the number is refused; a control word needs a blank, a backslash or a
    // brace there.
    QTest::newRow("\\f0x") << QByteArray("{\\rtf1\\ansi\\f0x a}") << QByteArray();

    QTest::newRow("font entries without braces")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}x}") << QByteArray();
    // A \*\panose group inside a font entry refuses the document, while the \*\falt group of the
    // next row is understood.
    QTest::newRow("\\*\\panose in an entry")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times;}}x}")
        << QByteArray();
    // The alternative name comes first in the source but second in the rule, where it is the
    // fallback for the main name.
    QTest::newRow("nested alternative name")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman{\\*\\falt Arial;}Times New Roman;}}\\f0 x}")
        << plainDocument("<div class=\"f0\">x</div>", {".f0 { font-family: \"Times New Roman\", \"Arial\" }"});
    // \f0 and \f1 name the same family, so both use the first number and one rule. The name of \f2
    // contains double quotes, so its rule is written with single ones.
    QTest::newRow("shared font ids, single quotes")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Arial;}{\\f2 Times \"New\";}}\\f1 a\\f2 b}")
        << plainDocument("<div class=\"f0\">a<span class='f2'>b</span></div>",
                         {".f0 { font-family: \"Arial\" }", ".f2 { font-family: 'Times \"New\"' }"});
    QTest::newRow("\\f of no entry") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f1 a}") << QByteArray();
    // One number with two families is a contradiction, so the document is refused even though the
    // text does not use that font.
    QTest::newRow("a font number with another family")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f0 Times;}}a}") << QByteArray();
    // Number 1 is the default font and keeps its own class although \f0 names the same family
    // earlier. Both runs then have the class f1 and join into "ab" without a span.
    QTest::newRow("\\deff reserves its number")
        << QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Arial;}}a\\f0 b}")
        << plainDocument("<div class=\"f1\">ab</div>", {".f1 { font-family: \"Arial\" }"});

    // The first run gives the paragraph its class, and a run that differs gets a span with the
    // difference alone. The closing brace ends the bold. The rules follow the order font, size,
    // weight.
    QTest::newRow("{\\b bold} spans")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 a {\\b tucne} b\\par}")
        << plainDocument("<div class=\"f0 fs24\">a <span class='b1'>tucne</span> b</div>",
                         {".f0 { font-family: \"Arial\" }", ".fs24 { font-size: 12pt }",
                          ".b1 { font-weight: bold }"});
    // The paragraph is bold and italic because its first run is, so the later run needs rules that
    // switch both off. The text ends without \par and its paragraph is closed all the same.
    QTest::newRow("bold and italic off in a bold paragraph")
        << QByteArray("{\\rtf1\\ansi\\b\\i a\\b0\\i0 b}")
        << plainDocument("<div class=\"b1 i1\">a<span class='b0 i0'>b</span></div>",
                         {".b0 { font-weight: normal }", ".b1 { font-weight: bold }",
                          ".i0 { font-style: normal }", ".i1 { font-style: italic }"});
    // 25 half points are 12.5pt. \plain takes the size back, but the span lies in a paragraph that
    // has one, so it needs a rule that returns to the initial size.
    QTest::newRow(".fs25 and fsi")
        << QByteArray("{\\rtf1\\ansi\\fs25 a\\plain b\\par}")
        << plainDocument("<div class=\"fs25\">a<span class='fsi'>b</span></div>",
                         {".fsi { font-size: initial }", ".fs25 { font-size: 12.5pt }"});
    // Underlining is written as a tag and not as a class, even when the whole paragraph has it.
    QTest::newRow("whole paragraph underlined") << QByteArray("{\\rtf1\\ansi\\ul cele\\par}")
                                                << plainDocument("<div><u>cele</u></div>");
    QTest::newRow("partly underlined") << QByteArray("{\\rtf1\\ansi a\\ul b\\ulnone c\\par}")
                                       << plainDocument("<div>a<u>b</u>c</div>");
    QTest::newRow("\\ulnone with a number") << QByteArray("{\\rtf1\\ansi\\ulnone0 a}") << QByteArray();
    QTest::newRow("partly struck") << QByteArray("{\\rtf1\\ansi a\\strike b\\strike0 c}")
                                   << plainDocument("<div>a<strike>b</strike>c</div>");
    // \pard drops the centring, so the second paragraph has no class.
    QTest::newRow("centred") << QByteArray("{\\rtf1\\ansi\\qc a\\par\\pard b}")
                             << plainDocument("<div class=\"ac\">a</div><div>b</div>",
                                              {".ac { text-align: center }"});
    // An empty paragraph gets a line break, since an empty div would have no height. Text after
    // the last \par gets a paragraph of its own.
    QTest::newRow("empty \\par, text after the last") << QByteArray("{\\rtf1\\ansi\\par a}")
                                                      << plainDocument("<div><br></div><div>a</div>");
    QTest::newRow("\\line and \\tab") << QByteArray("{\\rtf1\\ansi a\\line b\\tab c}")
                                      << plainDocument("<div>a<br>bc</div>");
    // Browsers draw a run of blanks as one. Every second blank therefore becomes &nbsp;, which
    // keeps the width and still leaves places where the line can break.
    QTest::newRow("two and three blanks") << QByteArray("{\\rtf1\\ansi a  b\\par c   d}")
                                          << plainDocument("<div>a &nbsp;b</div><div>c &nbsp; d</div>");
    QTest::newRow("\\info text is shown") << QByteArray("{\\rtf1\\ansi{\\info{\\title Nazev}}x}")
                                          << plainDocument("<div>Nazevx</div>");
    // The semicolons of the colour table must not leak into the text, and \cf1 is accepted without
    // any effect.
    QTest::newRow("colour table left out") << QByteArray("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x}")
                                           << plainDocument("<div>x</div>");
    // A repeated code page does no harm while it is the same. Two different ones leave the meaning
    // of the bytes open, so the next row is refused.
    QTest::newRow("\\ansicpg twice, equal") << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\ansicpg1250 x}")
                                            << rtfDocument("windows-1250", {}, "<div>x</div>");
    QTest::newRow("\\ansicpg twice, different") << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\ansicpg1252 x}")
                                                << QByteArray();
    // \fs needs its number, whereas a bare \b means on.
    QTest::newRow("\\fs without a number") << QByteArray("{\\rtf1\\ansi\\fs x}") << QByteArray();
}

void TestRtfToHtml::documents()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, html);
    // A null and an empty QByteArray compare equal, so a refusal may return either.
    QCOMPARE(vq::rtfToHtml(rtf), html);
}

// The conversion works on bytes alone, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestRtfToHtml)
#include "tst_rtftohtml.moc"
