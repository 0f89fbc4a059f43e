// Character styles set on the selection of an editable web page: the DOM is
// read back after each change, with formulas rendered by the MathJax copy
// that the build lays out from the packaged MathJax.
#include "WaitUntil.h"
#include "script/WebSelectionStyle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

QString mathJaxScript()
{
    // The folder comes from the environment, so the variable has to be set for the rows with
    // formulas; load() checks that the script exists and reports the path if not.
    return QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("mathjax/MathJax.js"));
}

// textIn() counts text nodes from zero in document order: in ab<b>cd</b>ef, number 2 is ef. It
// gives null when there are fewer. selectBetween() drops the old selection first, so exactly one
// range is selected afterwards.
const char selectionHelpers[] = R"JS(
window.textIn = function (node, nth) {
    var walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT, null, false);
    var found = null;
    for (var i = 0; i <= nth; ++i)
        found = walker.nextNode();
    return found;
};
window.selectBetween = function (startNode, startOffset, endNode, endOffset) {
    var range = document.createRange();
    range.setStart(startNode, startOffset);
    range.setEnd(endNode, endOffset);
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
};
)JS";

} // namespace

// Each test loads a small editable page, selects part of it by script, calls the style function
// and reads the DOM back. The tests compare exact markup, so they depend on how the page writes
// out style attributes.
class TestWebSelectionStyle : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every row, so each one starts with a new page and no window variable or
    // selection from an earlier row remains.
    void init();
    void cleanup();
    void wrapMode_data();
    void wrapMode();
    void reappliedToAnEarlierSpan();
    void formulaIsTakenWhole_data();
    void formulaIsTakenWhole();
    void textColourIsOneLiteral_data();
    void textColourIsOneLiteral();
    void onlyStyleNamesAreAccepted();
    void mergeModeSplitsASpanOfAnotherValue();

private:
    void load(const QString &body, bool formulas = false);
    QVariant run(const QString &script);
    QString html(const QString &id);

    QWebView *view = nullptr;
};

void TestWebSelectionStyle::init()
{
    view = new QWebView;
    view->resize(800, 600);
    view->show();
}

void TestWebSelectionStyle::cleanup()
{
    delete view;
    view = nullptr;
}

// Puts the body into an editable page, waits for it and installs the selection helpers. With
// formulas set it also loads MathJax and returns only once the formulas are in the DOM, since
// selecting earlier would meet the unrendered markup.
void TestWebSelectionStyle::load(const QString &body, bool formulas)
{
    QString head;
    if (formulas) {
        QVERIFY2(QFileInfo::exists(mathJaxScript()), qPrintable(mathJaxScript()));
        head = QStringLiteral("<script type=\"text/javascript\" src=\"%1?config=VQ\"></script>")
                   .arg(QUrl::fromLocalFile(mathJaxScript()).toString());
    }
    // The spy has to exist before setHtml(), which may finish loading before it returns. The check
    // below looks at the count first for the same reason: wait() would then wait for a further
    // signal.
    QSignalSpy loaded(view->page(), &QWebPage::loadFinished);
    // Both texts go in through one arg() call, so a percent sign in the first is not taken for a
    // placeholder of the second. The local base address lets the page load the MathJax script from
    // disk.
    view->setHtml(QStringLiteral("<html><head>%1</head><body contenteditable=\"true\">%2</body></html>")
                      .arg(head, body),
                  QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/')));
    QVERIFY(loaded.count() > 0 || loaded.wait(120000));
    // Only now, as a newly loaded document starts with a window that lacks the helpers.
    run(QString::fromLatin1(selectionHelpers));
    if (!formulas)
        return;
    // One deadline for the renderer to load and set every formula.
    run(QStringLiteral("window.typesetDone = false;"
                       "if (window.MathJax) MathJax.Hub.Queue(function () { window.typesetDone = true; });"));
    // Two conditions, because the queue can also run empty without a formula having been set: the
    // queued function must have run, and at least one rendered formula must be present.
    const auto typeset = [this]() {
        return run(QStringLiteral("window.typesetDone === true && document.querySelectorAll('span.MathJax').length > 0"))
            .toBool();
    };
    if (vqtest::waitUntil(typeset, 120000))
        return;
    // Gathered only for the failure message: it tells a script that did not load from one that
    // loaded and did not finish.
    const QString seen = run(QStringLiteral("(window.MathJax ? 'MathJax loaded; ' : 'no MathJax; ') + document.body.innerHTML"))
               .toString();
    QFAIL(qPrintable(QStringLiteral("formulas were not set within 120 s: ") + seen.left(2000)));
}

QVariant TestWebSelectionStyle::run(const QString &script)
{
    return view->page()->mainFrame()->evaluateJavaScript(script);
}

QString TestWebSelectionStyle::html(const QString &id)
{
    return run(QStringLiteral("document.getElementById('%1').innerHTML").arg(id)).toString();
}

void TestWebSelectionStyle::wrapMode_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("select");   // script that selects
    // The whole body is compared, so stray empty spans or split paragraphs are seen as well.
    QTest::addColumn<QString>("result");   // body's inner HTML afterwards
    const QString pt14 = QStringLiteral("<span style=\"font-size: 14pt;\">");
    // Offsets 2 to 4 of abcdef cover cd, so the text node is split in three and only the middle
    // part is wrapped.
    QTest::newRow("inside one text node")
        << "<p id=\"a\">abcdef</p>"
        << "var t = textIn(document.getElementById('a'), 0); selectBetween(t, 2, t, 4);"
        << "<p id=\"a\">ab" + pt14 + "cd</span>ef</p>";
    // An empty range must leave the markup untouched, without an empty span at the cursor.
    QTest::newRow("collapsed selection")
        << "<p id=\"a\">abcdef</p>"
        << "var t = textIn(document.getElementById('a'), 0); selectBetween(t, 3, t, 3);"
        << "<p id=\"a\">abcdef</p>";
    // A single span would have to enclose both paragraphs, so each paragraph gets its own around
    // its selected part.
    QTest::newRow("across two paragraphs")
        << "<p id=\"a\">abcd</p><p id=\"b\">efgh</p>"
        << "selectBetween(textIn(document.getElementById('a'), 0), 2, textIn(document.getElementById('b'), 0), 2);"
        << "<p id=\"a\">ab" + pt14 + "cd</span></p><p id=\"b\">" + pt14 + "ef</span>gh</p>";
    // The line break between the paragraphs is a text node directly under the body. It lies inside
    // the range but must stay unwrapped, or a span would stand beside the blocks.
    QTest::newRow("across paragraphs with a line between")
        << "<p id=\"a\">abcd</p>\n<p id=\"b\">efgh</p>"
        << "selectBetween(textIn(document.getElementById('a'), 0), 1, textIn(document.getElementById('b'), 0), 3);"
        << "<p id=\"a\">a" + pt14 + "bcd</span></p>\n<p id=\"b\">" + pt14 + "efg</span>h</p>";
    // Text nodes 0, 1 and 2 are ab, cd and ef, so the range covers b, cd and e. One span holds b,
    // the bold element and e, and a second one inside the bold element holds cd.
    QTest::newRow("over bold text: every level gets its span")
        << "<p id=\"a\">ab<b>cd</b>ef</p>"
        << "var p = document.getElementById('a'); selectBetween(textIn(p, 0), 1, textIn(p, 2), 1);"
        << "<p id=\"a\">a" + pt14 + "b<b>" + pt14 + "cd</span></b>e</span>f</p>";
    // The end lies before the first letter of cd, so nothing of the italic text is selected and no
    // empty span may appear in it.
    QTest::newRow("end at the start of a node")
        << "<p id=\"a\">ab<i>cd</i></p>"
        << "var p = document.getElementById('a'); selectBetween(textIn(p, 0), 0, textIn(p, 1), 0);"
        << "<p id=\"a\">" + pt14 + "ab</span><i>cd</i></p>";
}

void TestWebSelectionStyle::wrapMode()
{
    QFETCH(QString, body);
    QFETCH(QString, select);
    QFETCH(QString, result);
    load(body);
    run(select);
    vq::setWebFontSize(view->page()->mainFrame(), 14);
    QCOMPARE(run(QStringLiteral("document.body.innerHTML")).toString(), result);
    // Never a span straight under the body around blocks.
    QCOMPARE(run(QStringLiteral("document.querySelectorAll('body > span').length")).toInt(), 0);
}

// Applies three sizes in a row to the same text; each step starts from the markup the step before
// left behind, which is checked every time.
void TestWebSelectionStyle::reappliedToAnEarlierSpan()
{
    load(QStringLiteral("<p id=\"a\">abcdef</p>"));
    run(QStringLiteral("var t = textIn(document.getElementById('a'), 0); selectBetween(t, 2, t, 4);"));
    vq::setWebFontSize(view->page()->mainFrame(), 14);
    QCOMPARE(html(QStringLiteral("a")), QStringLiteral("ab<span style=\"font-size: 14pt;\">cd</span>ef"));

    // Exactly the span's text: the span changes its value, nothing nests.
    run(QStringLiteral("var s = document.querySelector('#a span'); selectBetween(s.firstChild, 0, s.firstChild, 2);"));
    vq::setWebFontSize(view->page()->mainFrame(), 20);
    QCOMPARE(html(QStringLiteral("a")), QStringLiteral("ab<span style=\"font-size: 20pt;\">cd</span>ef"));

    // A larger range: the old span dissolves into one new span.
    run(QStringLiteral("var p = document.getElementById('a'); selectBetween(p.firstChild, 1, p.lastChild, 1);"));
    // The paragraph is now ab, the span with cd, and ef. Offset 1 in its first and last text nodes
    // selects b, cd and e, which end up as bcde in one span with the old span gone.
    vq::setWebFontSize(view->page()->mainFrame(), 9);
    QCOMPARE(html(QStringLiteral("a")), QStringLiteral("a<span style=\"font-size: 9pt;\">bcde</span>f"));
    QCOMPARE(run(QStringLiteral("document.querySelectorAll('#a span').length")).toInt(), 1);
}

void TestWebSelectionStyle::formulaIsTakenWhole_data()
{
    QTest::addColumn<QString>("select");
    // Elements are named by their class, or by their tag when they have none, as the script at the
    // start of the test does it.
    QTest::addColumn<QString>("wrapped");   // node names of the new span's children
    QTest::addColumn<QString>("before");    // text before the span
    QTest::addColumn<QString>("after");     // text after the span
    // The formula's parts: preview span, formula span, its script element.
    QTest::newRow("from text into the formula")
        << "var p = document.getElementById('f'); var inner = textIn(p.querySelector('span.MathJax'), 0);"
           "selectBetween(p.firstChild, 1, inner, 1);"
        << "#text MathJax_Preview MathJax SCRIPT" << "x" << " y";
    // The start lies within the formula, so the span has to reach back to the preview element in
    // front of it. The text before keeps its space, while the space after the formula is selected
    // and leaves only y.
    QTest::newRow("from the formula into the text")
        << "var p = document.getElementById('f'); var inner = textIn(p.querySelector('span.MathJax'), 0);"
           "selectBetween(inner, 0, p.lastChild, 1);"
        << "MathJax_Preview MathJax SCRIPT #text" << "x " << "y";
    // Both ends lie in the text around the formula, so the two spaces are wrapped with it and x
    // and y remain outside.
    QTest::newRow("over the whole formula")
        << "var p = document.getElementById('f'); selectBetween(p.firstChild, 1, p.lastChild, 1);"
        << "#text MathJax_Preview MathJax SCRIPT #text" << "x" << "y";
}

// A rendered formula consists of three sibling elements that belong together. A selection that
// touches it must wrap all three in one span and change nothing inside.
void TestWebSelectionStyle::formulaIsTakenWhole()
{
    QFETCH(QString, select);
    QFETCH(QString, wrapped);
    QFETCH(QString, before);
    QFETCH(QString, after);
    load(QStringLiteral("<p id=\"f\">x <math><mi>a</mi><mo>+</mo><mi>b</mi></math> y</p>"), true);
    const QString parts = QStringLiteral(
        "Array.prototype.map.call(document.getElementById('f').childNodes, function (n) {"
        "  return n.nodeType == 3 ? '#text' : (n.getAttribute('class') || n.nodeName); }).join(' ')");
    // Makes sure of the starting layout, so a failure here points to the formula rendering and not
    // to the style function.
    QCOMPARE(run(parts).toString(), QStringLiteral("#text MathJax_Preview MathJax SCRIPT #text"));
    run(select);
    vq::setWebFontSize(view->page()->mainFrame(), 14);

    // Looks only at direct children of the paragraph, as the formula has styled spans of its own
    // further down. Without a match it returns the start of the paragraph's HTML, which then
    // appears in the failure message.
    const QString spanParts = QStringLiteral(
        "(function () { var s = document.querySelector('#f > span[style]');"
        "  if (!s) return document.getElementById('f').innerHTML.substring(0, 500);"
        "  return s.style.fontSize + ' ' + Array.prototype.map.call(s.childNodes, function (n) {"
        "    return n.nodeType == 3 ? '#text' : (n.getAttribute('class') || n.nodeName); }).join(' '); })()");
    QCOMPARE(run(spanParts).toString(), QStringLiteral("14pt ") + wrapped);
    QCOMPARE(run(QStringLiteral("document.querySelectorAll('#f > span[style]').length")).toInt(), 1);
    QCOMPARE(run(QStringLiteral("document.getElementById('f').firstChild.data")).toString(), before);
    QCOMPARE(run(QStringLiteral("document.getElementById('f').lastChild.data")).toString(), after);
    // Nothing inside the formula got a span of its own.
    QCOMPARE(run(QStringLiteral("document.querySelectorAll('#f span.MathJax span[style*=\"14pt\"]').length")).toInt(), 0);
    // The formula is still there once, neither split nor copied by the wrapping.
    QCOMPARE(run(QStringLiteral("document.querySelectorAll('#f span.MathJax').length")).toInt(), 1);
}

void TestWebSelectionStyle::textColourIsOneLiteral_data()
{
    QTest::addColumn<QString>("color");
    // The style attribute expected on the new span. It is empty for an unusable colour: the span
    // is still made, but the page takes no value from it.
    QTest::addColumn<QString>("style");
    QTest::newRow("name") << "red" << "color: red;";
    // The page writes colours back in its own form: 00, ff and 00 in hexadecimal are 0, 255 and 0.
    QTest::newRow("web form") << "#00ff00" << "color: rgb(0, 255, 0);";
    // The text holds a backslash followed by a quote. If only the quote were escaped, the two
    // backslashes would pair up and the quote would end the script string, so the backslash needs
    // escaping too.
    QTest::newRow("backslash before a quote") << "red\\\"); window.hacked = 1; //" << "";
    // A raw line break is not allowed inside a quoted script string, so it has to be escaped like
    // the quote.
    QTest::newRow("single quote and line break") << "red'\n; window.hacked = 1; '" << "";
    QTest::newRow("script end") << "red</script><script>window.hacked = 1;</script>" << "";
}

void TestWebSelectionStyle::textColourIsOneLiteral()
{
    QFETCH(QString, color);
    QFETCH(QString, style);
    load(QStringLiteral("<p id=\"a\">abcdef</p>"));
    run(QStringLiteral("var t = textIn(document.getElementById('a'), 0); selectBetween(t, 2, t, 4);"));
    vq::setWebTextColor(view->page()->mainFrame(), color);
    // typeof gives undefined for a name that was never set instead of raising an error, so this
    // shows that no part of the colour ran as code.
    QCOMPARE(run(QStringLiteral("typeof window.hacked")).toString(), QStringLiteral("undefined"));
    // The colour was given to the style as one text: a usable one shows.
    QCOMPARE(run(QStringLiteral("var s = document.querySelector('#a span'); s ? (s.getAttribute('style') || '') : 'no span'"))
                 .toString(),
             style);
    // The letters are unchanged, so nothing of the colour text ended up in the paragraph.
    QCOMPARE(run(QStringLiteral("document.getElementById('a').textContent")).toString(), QStringLiteral("abcdef"));
}

void TestWebSelectionStyle::onlyStyleNamesAreAccepted()
{
    // The property name becomes part of the script itself, so a name with other characters than a
    // style name has gives an empty script. A percent sign and an empty name are refused in the
    // same way.
    QVERIFY(vq::webSelectionStyleScript(QStringLiteral("color'] = 1; window.hacked = 1; x['"), QStringLiteral("'x'"), false)
                .isEmpty());
    QVERIFY(vq::webSelectionStyleScript(QStringLiteral("font%2Size"), QStringLiteral("'1pt'"), true).isEmpty());
    QVERIFY(vq::webSelectionStyleScript(QString(), QStringLiteral("'1pt'"), false).isEmpty());
    // Hyphens are accepted, also in front, as vendor-prefixed property names need them.
    QVERIFY(!vq::webSelectionStyleScript(QStringLiteral("-webkit-text-decoration-style"), QStringLiteral("'wavy'"), false)
                 .isEmpty());

    load(QStringLiteral("<p id=\"a\">abcdef</p>"));
    run(QStringLiteral("var t = textIn(document.getElementById('a'), 0); selectBetween(t, 2, t, 4);"));
    vq::setWebSelectionStyle(view->page()->mainFrame(), QStringLiteral("color'] = 'red'; window.hacked = 1; x['"),
                             QStringLiteral("'x'"), false);
    QCOMPARE(run(QStringLiteral("typeof window.hacked")).toString(), QStringLiteral("undefined"));
    // No span was made for the refused name. The selection is still in place, and the next call
    // uses it.
    QCOMPARE(html(QStringLiteral("a")), QStringLiteral("abcdef"));

    // Placeholders inside the value stay as written.
    vq::setWebSelectionStyle(view->page()->mainFrame(), QStringLiteral("fontFamily"),
                             QStringLiteral("'\"A%1B%2\"'"), false);
    // The value contains %1 and %2, which would be replaced if it were put into the script before
    // another arg() call.
    const QString family = run(QStringLiteral("document.querySelector('#a span').style.fontFamily")).toString();
    QVERIFY2(family.contains(QLatin1String("A%1B%2")), qPrintable(family));
}

// With the last argument true, a span of the same property is split around the selection instead
// of being nested in, and touching spans of equal value are joined.
void TestWebSelectionStyle::mergeModeSplitsASpanOfAnotherValue()
{
    load(QStringLiteral("<p id=\"a\"><span style=\"vertical-align: 2pt;\">abcdef</span>"
                        "<span style=\"vertical-align: 5pt;\">gh</span></p>"));
    run(QStringLiteral("var t = textIn(document.getElementById('a'), 0); selectBetween(t, 2, t, 4);"));
    vq::setWebSelectionStyle(view->page()->mainFrame(), QStringLiteral("verticalAlign"), QStringLiteral("'%1pt'").arg(5),
                             true);
    // The 2pt span is cut into ab and ef around the new 5pt span. The cd and gh spans have the
    // same value but stay apart, because ef stands between them.
    QCOMPARE(html(QStringLiteral("a")),
             QStringLiteral("<span style=\"vertical-align: 2pt;\">ab</span><span style=\"vertical-align: 5pt;\">cd</span>"
                            "<span style=\"vertical-align: 2pt;\">ef</span><span style=\"vertical-align: 5pt;\">gh</span>"));

    // Up to the neighbour of the same value: one span takes both.
    run(QStringLiteral("var p = document.getElementById('a'); var t = textIn(p, 2); selectBetween(t, 0, t, 2);"));
    // Text nodes 0 to 3 are ab, cd, ef and gh, so number 2 is the ef that separated the two 5pt
    // spans. Once it has 5pt as well, all three touch and become cdefgh.
    vq::setWebSelectionStyle(view->page()->mainFrame(), QStringLiteral("verticalAlign"), QStringLiteral("'5pt'"), true);
    QCOMPARE(html(QStringLiteral("a")),
             QStringLiteral("<span style=\"vertical-align: 2pt;\">ab</span>"
                            "<span style=\"vertical-align: 5pt;\">cdefgh</span>"));
}

QTEST_MAIN(TestWebSelectionStyle)
#include "tst_webselectionstyle.moc"
