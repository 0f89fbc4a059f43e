// The text editor dialog: which texts count as plain, what the edit page
// holds when a text is opened, the stored document that comes back, and how
// the dialog runs through the program's modal protocol.

#include "ScopeExit.h"
#include "HtmlEditPage.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/Prompts.h"
#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

namespace {

// A family as a style names it, without its quotes.
QString unquotedFamily(const QString &css)
{
    // Only one outer pair of equal quotes goes: 'O'Brien Sans' gives O'Brien Sans. The length
    // check leaves a lone quote as it is, since it both starts and ends with itself without being
    // a pair.
    const QString name = css.trimmed();
    if (name.size() >= 2 && (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char('"')))
        && name.endsWith(name.at(0)))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace

// Each test builds its own editor and looks at it from two sides: the live edit page through
// editFrame(), and the stored document from html(), often parsed again in a separate page. Rows
// come from the slots ending in _data.
class TstHtmlEdit : public QObject
{
    Q_OBJECT

private slots:
    void isPlainText_data();
    void isPlainText();
    void opening_data();
    void opening();
    void bodyDefaults_data();
    void bodyDefaults();
    void newTextFamilyWithoutArial_data();
    void newTextFamilyWithoutArial();
    void storedText_data();
    void storedText();
    void pageableTextRoundTrip();
    void formulasWhileEditingAndStored();
    void renderedFormulasStored();
    void pageConversions_data();
    void pageConversions();
    void uniqueMarker_data();
    void uniqueMarker();
    void toolRow_data();
    void toolRow();
    void buttonsAndKeys();
    void runThroughTheWindow();
    void storedTextReachesNothingOutside();

private:
    // The working markup as it stands in the edit page, with the editor's temporary changes, not
    // what html() would store.
    static QString body(vq::HtmlEdit &editor)
    {
        return editor.editFrame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString();
    }
    // The text content of a stored document's body, as a page shows it.
    static QString shownText(const QString &document)
    {
        // A page of its own keeps the editor's scripts and changes out of the result. textContent
        // resolves entities, so a no-break space reads as U+00A0 however the document spells it.
        QWebPage page;
        page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        page.mainFrame()->setHtml(document);
        return page.mainFrame()->evaluateJavaScript(QStringLiteral("document.body.textContent")).toString();
    }
};

// A text counts as markup when it holds both < and >, in any order and at any distance. So "b > a,
// c < d" is not plain although it has no tag, while either sign alone, or an entity, leaves the
// text plain.
void TstHtmlEdit::isPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("words") << "Dobrý den" << true;
    QTest::newRow("markup") << "<p>x</p>" << false;
    QTest::newRow("only <") << "a < b" << true;
    QTest::newRow("only >") << "a > b" << true;
    QTest::newRow("> before <") << "b > a, c < d" << false;
    QTest::newRow("far apart") << "<\n\n\nx>" << false;
    QTest::newRow("entities are not markup") << "&lt;p&gt;" << true;
}

void TstHtmlEdit::isPlainText()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QCOMPARE(vq::HtmlEdit::isPlainText(text), plain);
}

// Whatever comes in, the edit page ends up as a row of div blocks. An empty text becomes one div
// with a line break, whichever way it is opened.
void TstHtmlEdit::opening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("page"); // the edit page's body markup
    QTest::newRow("empty") << "" << true << "<div><br></div>";
    QTest::newRow("empty as HTML") << "" << false << "<div><br></div>";
    QTest::newRow("plain") << "Text" << true << "<div>Text</div>";
    QTest::newRow("plain lines") << "a\nb" << true << "<div>a<br>b</div>";
    // Opened as plain, markup characters are escaped and shown as typed, even where the text would
    // count as HTML by its signs.
    QTest::newRow("plain markup characters") << "<b>x</b> & y" << true << "<div>&lt;b&gt;x&lt;/b&gt; &amp; y</div>";
    // Neighbouring loose nodes share one div: b and the italic c stay on one line, and the blocks
    // around them are left as they are.
    QTest::newRow("loose text between blocks")
        << "<html><body><div>a</div>b<i>c</i><div>d</div>e</body></html>" << false
        << "<div>a</div><div>b<i>c</i></div><div>d</div><div>e</div>";
    QTest::newRow("body without children") << "<html><head></head><body></body></html>" << false
                                           << "<div><br></div>";
    // Several articles are pages: their tags go and a marker line is put between each two, so
    // three pages give two markers. The arrows block goes as well.
    QTest::newRow("three articles")
        << "<html><head><!--include-begin--><script>function leftArrow(){}</script><!--include-end--></head>"
           "<body><!--arrows-begin--><div id=\"arrows\">x</div><!--arrows-end-->"
           "<article id=\"idPar1\" style=\"display: block;\"><div>A</div></article>"
           "<article id=\"idPar2\" style=\"display: none;\"><div>B</div></article>"
           "<article id=\"idPar3\" style=\"display: none;\"><div>C</div></article></body></html>"
        << false << "<div>A</div><div>[PAGEBREAK]</div><div>B</div><div>[PAGEBREAK]</div><div>C</div>";
    // A single article is not taken as a page. It keeps its id and style and is wrapped in a div
    // like loose text.
    QTest::newRow("one article keeps its tags")
        << "<html><body><article id=\"idPar1\" style=\"display: block;\"><div>A</div></article></body></html>"
        << false << "<div><article id=\"idPar1\" style=\"display: block;\"><div>A</div></article></div>";
}

// The body is compared as markup. The head is not part of that, so the include block is looked for
// in the whole document.
void TstHtmlEdit::opening()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(QString, page);
    vq::HtmlEdit editor(text, plain);
    QCOMPARE(body(editor), page);
    // No include block stays in the head while the text is edited.
    QVERIFY(!editor.editFrame()->toHtml().contains(QStringLiteral("include-begin")));
}

// The remembered size, in points, applies only where the body names no size of its own, and the
// family is decided separately: the last row keeps its own family and still takes the size 9.
void TstHtmlEdit::bodyDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lastSize");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("family"); // empty: the editor's default family
    QTest::newRow("plain text") << "x" << 8 << "8pt" << "";
    QTest::newRow("size remembered") << "x" << 14 << "14pt" << "";
    QTest::newRow("own size and family kept")
        << "<html><body style=\"font-size: 20pt; font-family: Courier;\"><div>x</div></body></html>" << 8 << "20pt"
        << "Courier";
    // The entities turn into double quotes when the attribute is parsed, so the apostrophe is a
    // character of the family name and not the end of a string.
    QTest::newRow("family with an apostrophe kept")
        << "<html><body style=\"font-family: &quot;O'Brien Sans&quot;;\"><div>x</div></body></html>" << 9 << "9pt"
        << "O'Brien Sans";
}

void TstHtmlEdit::bodyDefaults()
{
    QFETCH(QString, text);
    QFETCH(int, lastSize);
    QFETCH(QString, size);
    QFETCH(QString, family);
    // lastFontSize is shared by all editors. It is put back right after the editor is built,
    // before the first check, because a failing check leaves the function at once and would pass
    // the changed size on to later tests.
    const int kept = vq::HtmlEdit::lastFontSize;
    vq::HtmlEdit::lastFontSize = lastSize;
    vq::HtmlEdit editor(text, vq::HtmlEdit::isPlainText(text));
    vq::HtmlEdit::lastFontSize = kept;
    QWebFrame *frame = editor.editFrame();
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.body.style.fontSize")).toString(), size);
    QString shown = frame->evaluateJavaScript(QStringLiteral("document.body.style.fontFamily")).toString();
    // The engine may escape the apostrophe in the name with a backslash, so backslashes are
    // dropped before comparing.
    shown.remove(QLatin1Char('\\'));
    if (family.isEmpty()) {
        // The first listed family starting with Arial, else with Sans, else
        // one the box offers or the generic sans-serif.
        auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
        QVERIFY(box && box->count() > 0);
        // The whole box is searched for Arial before Sans is tried. With "Sans Light" listed ahead
        // of "Arial Black" the expected family is still "Arial Black". The loops stop at the first
        // match because family is then no longer empty.
        for (const char *prefix : {"Arial", "Sans"}) {
            for (int i = 0; i < box->count() && family.isEmpty(); ++i) {
                if (box->itemText(i).startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
                    family = box->itemText(i);
            }
        }
        // With neither prefix in the box the exact family depends on the machine, so any offered
        // one will do.
        if (family.isEmpty()) {
            QVERIFY2(shown == QLatin1String("sans-serif") || box->findText(unquotedFamily(shown)) >= 0,
                     qPrintable(shown));
            return;
        }
    }
    // Contained, not equal: the style may put quotes around the name.
    QVERIFY2(shown.contains(family), qPrintable(shown + QStringLiteral(" / ") + family));
}

// A new text on a machine whose family box offers no Arial (the box holds
// what the page draws): the body names a family the machine has and the box
// offers, or the generic sans-serif, never Arial.
void TstHtmlEdit::newTextFamilyWithoutArial_data()
{
    QTest::addColumn<QStringList>("offered"); // "*": the machine's drawn families without Arial or Sans
    QTest::addColumn<QString>("family");      // empty: one of the machine's, not Arial
    // The star stands for a list known only at run time; the test replaces it with names from the
    // editor's own box.
    QTest::newRow("machine without Arial") << QStringList{QStringLiteral("*")} << QString();
    QTest::newRow("nothing offered") << QStringList() << QStringLiteral("sans-serif");
    // Being offered in the box is not enough here: a family that the page cannot draw is passed
    // over for the generic one.
    QTest::newRow("only families the page lacks") << QStringList{QStringLiteral("Nowhere Grotesk")}
                                                  << QStringLiteral("sans-serif");
    // Courier comes first in the list, but the preferred name wins over the order.
    QTest::newRow("Arial offered") << QStringList{QStringLiteral("Courier"), QStringLiteral("Arial")}
                                   << QStringLiteral("Arial");
    // The prefix picks the entry and the body takes its full name.
    QTest::newRow("Sans offered") << QStringList{QStringLiteral("Courier"), QStringLiteral("Sans Light")}
                                  << QStringLiteral("Sans Light");
}

void TstHtmlEdit::newTextFamilyWithoutArial()
{
    QFETCH(QStringList, offered);
    QFETCH(QString, family);
    // The editor is built first because building it fills the box; the names are then read from
    // it, replaced, and used by a second load.
    vq::HtmlEdit editor(QString(), false);
    auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
    QVERIFY(box);
    if (offered == QStringList{QStringLiteral("*")}) {
        offered.clear();
        for (int i = 0; i < box->count(); ++i) {
            const QString name = box->itemText(i);
            if (!name.startsWith(QLatin1String("Arial"), Qt::CaseInsensitive)
                && !name.startsWith(QLatin1String("Sans"), Qt::CaseInsensitive))
                offered << name;
        }
    }
    box->clear();
    box->addItems(offered);
    // The default family is chosen when a text is loaded, so the changed box takes effect only
    // with this call.
    editor.loadText(QString(), false);
    QString shown = editor.editFrame()->evaluateJavaScript(QStringLiteral("document.body.style.fontFamily")).toString();
    shown.remove(QLatin1Char('\\'));
    if (family == QLatin1String("sans-serif")) {
        QCOMPARE(shown, family); // the generic family, not one named so
        return;
    }
    if (!family.isEmpty()) {
        QCOMPARE(unquotedFamily(shown), family);
        return;
    }
    // Only the row with the star gets this far; the others have returned after comparing with
    // their expected family.
    QVERIFY2(!shown.contains(QLatin1String("Arial"), Qt::CaseInsensitive), qPrintable(shown));
    const QString name = unquotedFamily(shown);
    // A named family must be both installed and offered. One of the two alone would let through a
    // name that the machine lacks or that the user cannot pick in the box.
    QVERIFY2(shown == QLatin1String("sans-serif")
                 || (QFontDatabase().families().contains(name) && offered.contains(name)),
             qPrintable(shown));
}

// When a text is stored, the space after a one-letter word becomes a no-break space, so that the
// word does not end a line. The rows fix what counts as such a word.
void TstHtmlEdit::storedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the body's text as a page shows it
    const QChar nb(0x00a0);
    // v, a, k and 5 each bind to the next word, also when two of them follow each other; the space
    // before a stays an ordinary one. One arg() call fills every %1.
    QTest::newRow("one-letter words") << "v lese a k tomu 5 km"
                                      << QStringLiteral("v%1lese a%1k%1tomu 5%1km").arg(nb);
    QTest::newRow("two letters stay") << "ve lese" << "ve lese";
    QTest::newRow("no-break space stays one") << QStringLiteral("a%1b").arg(nb) << QStringLiteral("a%1b").arg(nb);
    // An at sign is no word character: the space after a single @ stays ordinary, while the one
    // after b is replaced. The signs themselves come back unchanged.
    QTest::newRow("at signs survive") << "a @ b z@k" << QStringLiteral("a%1@ b%1z@k").arg(nb);
    // A word may also begin after a no-break space, so a still binds to b.
    QTest::newRow("after a no-break space") << QStringLiteral("x%1a b").arg(nb) << QStringLiteral("x%1a%1b").arg(nb);
    QTest::newRow("accented letters are no word characters") << QString::fromUtf8("š lese") << QString::fromUtf8("š lese");
    // The text already holds strings of the form that uniqueMarker() makes. They must come back
    // untouched, and "0_" and "1_" are two characters long, so no space after them is replaced.
    QTest::newRow("markers in the text") << "#0_ a #1_ b" << QStringLiteral("#0_ a%1#1_ b").arg(nb);
}

void TstHtmlEdit::storedText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    vq::HtmlEdit editor(text, true);
    const QString stored = editor.html();
    // Even a plain text is stored as a whole document. It therefore counts as HTML when it is
    // opened again, and its markup is not escaped a second time.
    QVERIFY2(stored.startsWith(QStringLiteral("<html>")) && stored.endsWith(QStringLiteral("</html>")),
             qPrintable(stored));
    QVERIFY(!vq::HtmlEdit::isPlainText(stored));
    // Compared as shown text, so the check does not depend on how the document writes its spaces
    // and escapes.
    QCOMPARE(shownText(stored), shown);
}

// Follows one text of three pages through opening, storing and opening again. Page-break lines
// become articles with an arrow bar and a script, and the reverse happens on the way back.
void TstHtmlEdit::pageableTextRoundTrip()
{
    // The last page has two blocks, c and d, which must end up together in the third article. The
    // style on d would keep the text from being selected in the editor.
    const QString text = QStringLiteral("<html><head></head><body><div>a</div><div>[PAGEBREAK]</div><div>b</div>"
                                        "<div>[PAGEBREAK]</div><div>c</div>"
                                        "<div style=\"-webkit-user-select: none\">d</div></body></html>");
    vq::HtmlEdit editor(text, false);
    // The engine ignores the selection style while the text is edited.
    QVERIFY2(body(editor).contains(QStringLiteral("-webkit-user-selectXED0: none")), qPrintable(body(editor)));
    // Storing gives the style its real name back, which is checked further down.
    const QString stored = editor.html();

    // The stored document is parsed again, so the checks rest on its structure and not on the
    // exact spelling of the markup.
    QWebPage page;
    page.mainFrame()->setHtml(stored);
    QWebFrame *frame = page.mainFrame();
    const QString head = frame->evaluateJavaScript(QStringLiteral("document.head.innerHTML")).toString();
    // The include block has to be the last thing in the head.
    QVERIFY2(head.trimmed().endsWith(QStringLiteral("<!--include-end-->")), qPrintable(head));
    QVERIFY(head.contains(QStringLiteral("function leftArrow")));
    // Node type 8 is a comment: the body opens with the comment that starts the arrows block,
    // directly followed by the arrows element.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.body.firstChild.nodeType")).toInt(), 8);
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.body.firstChild.nextSibling.id")).toString(),
             QStringLiteral("arrows"));
    // Checks the handlers and signs of both arrows in one string. Its last part is the text of the
    // comment that closes the block, right behind the arrows.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral(
                      "var l=document.getElementById('left'),r=document.getElementById('right');"
                      "l.getAttribute('onclick')+'|'+r.getAttribute('onclick')+'|'+l.textContent+r.textContent+'|'"
                      "+document.getElementById('arrows').nextSibling.textContent"))
                 .toString(),
             QString::fromUtf8("javascript:leftArrow();|javascript:rightArrow();|\u25C0\u25B6|arrows-end"));
    // Only the first page starts visible; the ids count from 1 in page order, and the script turns
    // pages by them.
    const QString pages = frame->evaluateJavaScript(QStringLiteral(
        "var a=document.getElementsByTagName('article'),r=[];"
        "for(var i=0;i<a.length;i++)r.push(a[i].id+':'+a[i].style.display+':'+a[i].textContent);r.join(',')")).toString();
    QCOMPARE(pages, QStringLiteral("idPar1:block:a,idPar2:none:b,idPar3:none:cd"));
    QVERIFY2(stored.contains(QStringLiteral("-webkit-user-select: none")), qPrintable(stored));
    QVERIFY(!stored.contains(QStringLiteral("XED0")));
    // The page-turning script works on the stored pages.
    frame->evaluateJavaScript(QStringLiteral("rightArrow();rightArrow();rightArrow();leftArrow();"));
    // Three steps right from page 1 go to 2, to 3 and stay at 3; one step left then shows page 2.
    // Wrapping round from the last page to the first would end elsewhere.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.getElementById('idPar2').style.display")).toString(),
             QStringLiteral("block"));

    // Opened again, the pages are page-break lines once more.
    vq::HtmlEdit again(stored, vq::HtmlEdit::isPlainText(stored));
    // Only the beginning is compared, because the style of the last block is in its working form
    // again.
    QVERIFY2(body(again).startsWith(QStringLiteral("<div>a</div><div>[PAGEBREAK]</div><div>b</div>"
                                                   "<div>[PAGEBREAK]</div><div>c</div>")),
             qPrintable(body(again)));
    QVERIFY(!again.editFrame()->toHtml().contains(QStringLiteral("arrows")));
}

// While editing, a formula without a text element gets an extra last child with the marker as its
// id. One that already has an mtext gets none and keeps its single child. Storing must take the
// extra element out again.
void TstHtmlEdit::formulasWhileEditingAndStored()
{
    const QString text = QStringLiteral("<html><body><div>x <math><mi>a</mi></math> y "
                                        "<math><mtext>t</mtext></math></div></body></html>");
    vq::HtmlEdit editor(text, false);
    QWebFrame *frame = editor.editFrame();
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral(
                      "var m=document.getElementsByTagName('math');m[0].lastChild.id+'|'+m[1].childNodes.length"))
                 .toString(),
             QStringLiteral("%1|1").arg(vq::mathMlTextMarker));
    const QString stored = editor.html();
    QVERIFY2(stored.contains(QStringLiteral("<math><mi>a</mi></math>")), qPrintable(stored));
    QVERIFY(stored.contains(QStringLiteral("<math><mtext>t</mtext></math>")));
    QVERIFY(!stored.contains(vq::mathMlTextMarker));
    QVERIFY(!stored.contains(QStringLiteral("MathJax")));
}

void TstHtmlEdit::renderedFormulasStored()
{
    vq::MainWindow::instance();
    // The folder is shared by the whole program. The guard puts it back on every way out,
    // including the early return of a failed check.
    const QString keptFolder = vq::titlecontext::appFolder;
    const vqtest::ScopeExit restoreFolder([keptFolder] { vq::titlecontext::appFolder = keptFolder; });
    // Set before the editor is created, so that the editor sees this folder from the start.
    vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    vqtest::ModalAnswerer answers;
    {
        vq::HtmlEdit editor(QStringLiteral("<html><body class=\"c\" bgcolor=\"#ffee00\" "
                                           "style=\"font-family: &quot;O'Brien Sans&quot;; font-size: 11pt;\">"
                                           "<div>v <math><mi>x</mi></math> a</div></body></html>"),
                            false);
        QWebFrame *frame = editor.editFrame();
        // "1|0" means one rendered formula and no math element left in the page. html() then has
        // to get the MathML back from the rendered form, which is the case this test is about.
        const QString probe = QStringLiteral("document.getElementsByClassName('MathJax').length+'|'"
                                             "+document.getElementsByTagName('math').length");
        // Rendering goes on in the event loop after the constructor returns; storing earlier would
        // only test the unrendered formula again.
        VQ_WAIT_VERIFY(frame->evaluateJavaScript(probe).toString() == QLatin1String("1|0"), body(editor));
        const QString stored = editor.html();
        QVERIFY2(stored.contains(QStringLiteral("<math><mi>x</mi></math>")), qPrintable(stored));
        QVERIFY(!stored.contains(QStringLiteral("MathJax")));
        QVERIFY(!stored.contains(vq::mathMlTextMarker));
        QWebPage page;
        page.mainFrame()->setHtml(stored);
        // The body keeps its style, the family's apostrophe included, and its colour only.
        QCOMPARE(page.mainFrame()
                     ->evaluateJavaScript(QStringLiteral(
                         "var b=document.body;b.style.fontFamily.replace(/\\\\/g,'')+'|'+b.style.fontSize+'|'"
                         "+b.getAttribute('bgcolor')+'|'+b.attributes.length"))
                     .toString(),
                 QStringLiteral("'O'Brien Sans'|11pt|#ffee00|2"));
        // simplified() treats a no-break space as white space, so the result is the same whichever
        // kind of space stands beside the formula.
        QCOMPARE(shownText(stored).simplified(), QStringLiteral("v x a"));
    }
}

// The flag tells whether a marker was found, not whether there are several pages.
void TstHtmlEdit::pageConversions_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("articles");
    QTest::addColumn<bool>("split");
    // The first page is visible, later ones are hidden.
    const QString a1 = QStringLiteral("<article id=\"idPar1\" style=\"display: block;\">");
    const QString a2 = QStringLiteral("<article id=\"idPar2\" style=\"display: none;\">");
    QTest::newRow("no page break") << "<div>a</div>" << "<div>a</div>" << false;
    QTest::newRow("two pages") << "<div>a</div><div>[PAGEBREAK]</div><div>b</div>"
                               << a1 + "<div>a</div></article>" + a2 + "<div>b</div></article>" << true;
    // The marker is found in any case and without a block of its own; the pieces of text then
    // become articles without added divs.
    QTest::newRow("bare marker, any case") << "a[pagebreak]b" << a1 + "a</article>" + a2 + "b</article>" << true;
    // Nothing follows the marker, so no empty second page is made, yet the text counts as split.
    QTest::newRow("marker at the end only") << "<div>a</div><div>[PAGEBREAK]</div>"
                                            << a1 + "<div>a</div></article>" << true;
    // The block around a marker disappears with it, whatever attributes it has.
    QTest::newRow("marker block with attributes") << "a<div class=\"x\">[PAGEBREAK]</div>b"
                                                  << a1 + "a</article>" + a2 + "b</article>" << true;
}

void TstHtmlEdit::pageConversions()
{
    QFETCH(QString, markup);
    QFETCH(QString, articles);
    QFETCH(bool, split);
    // Starts as the opposite of the expected value, so the check fails if the function leaves the
    // flag unwritten.
    bool didSplit = !split;
    QCOMPARE(vq::HtmlEdit::pageBreaksToArticles(markup, &didSplit), articles);
    QCOMPARE(didSplit, split);
    // Without articles there is nothing to turn back, and the marker count below would expect -1.
    if (!split)
        return;
    bool changed = false;
    const QString back = vq::HtmlEdit::articlesToPageBreaks(articles, &changed);
    // The way back needs at least two articles. Two give one marker; the single article of the
    // trailing marker gives none, is left alone, and changed stays false.
    QCOMPARE(changed, articles.count(QStringLiteral("<article")) > 1);
    QCOMPARE(back.count(QStringLiteral("[PAGEBREAK]")), articles.count(QStringLiteral("<article")) - 1);
    QVERIFY(!changed || !back.contains(QStringLiteral("article")));
}

// The marker is # with the lowest number from 0 and an underscore, such that the text does not
// contain it. With #0_ and #2_ taken the result is #1_: the first gap, not the number after the
// highest.
void TstHtmlEdit::uniqueMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::newRow("empty") << "" << "#0_";
    QTest::newRow("first taken") << "a#0_b" << "#1_";
    QTest::newRow("gap") << "#0_ #2_" << "#1_";
    QTest::newRow("similar is not the same") << "#0 #0-" << "#0_";
}

void TstHtmlEdit::uniqueMarker()
{
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QCOMPARE(vq::HtmlEdit::uniqueMarker(text), marker);
}

// The same markup is opened both ways, which shows that the flag passed in decides about the tools
// and not the text.
void TstHtmlEdit::toolRow_data()
{
    QTest::addColumn<bool>("plain");
    QTest::newRow("plain text") << true;
    QTest::newRow("HTML") << false;
}

void TstHtmlEdit::toolRow()
{
    QFETCH(bool, plain);
    vq::HtmlEdit editor(QStringLiteral("<div>x</div>"), plain);
    editor.show();
    // isVisible() is true only inside a shown window, so the checks of the tools have to come
    // after the exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&editor, vqtest::waitMs));
    // The formatting tools belong to HTML only; for a plain text they exist but stay hidden.
    for (const char *name : {"fontPrev", "fontFamily", "styles", "fontBold", "alignLeft", "selSymBut",
                             "fontSizeSpin", "shiftSpin"}) {
        auto *widget = editor.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(widget, name);
        QVERIFY2(widget->isVisible() == !plain, name);
    }
    QVERIFY(editor.editWebView()->isVisible());
    // A pixmap of a missing resource is null without any error, and its button would merely look
    // empty.
    for (const char *icon : {"bold", "italic", "underline", "wavy", "sup", "sub", "mathml", "align_left",
                             "align_center", "align_right", "align_justify", "dot_list", "num_list", "weblink"})
        QVERIFY2(!QPixmap(QStringLiteral(":/htmledit/resources/images/%1.png").arg(QLatin1String(icon))).isNull(),
                 icon);
    QVERIFY(editor.findChild<QPushButton *>(QStringLiteral("butOK"))->isVisible());
    QVERIFY(!vq::HtmlEdit::isPlainText(editor.html()));
}

// One dialog is shown and closed again and again. The result of one round stays until it is reset,
// so rounds that look for a change first set it to Rejected.
void TstHtmlEdit::buttonsAndKeys()
{
    vq::HtmlEdit editor(QStringLiteral("<p>x</p>"), false);
    QCOMPARE(editor.objectName(), QStringLiteral("HtmlEdit"));
    QCOMPARE(editor.windowTitle(), QString::fromUtf8("Psaní"));
    QCOMPARE(editor.plainText(), QStringLiteral("x"));
    auto *ok = editor.findChild<QPushButton *>(QStringLiteral("butOK"));
    auto *cancel = editor.findChild<QPushButton *>(QStringLiteral("butCancel"));
    QVERIFY(ok && cancel);
    QCOMPARE(cancel->text(), QString::fromUtf8("Zrušit"));

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor, vqtest::waitMs));
    cancel->click();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QVERIFY(!editor.isVisible());

    editor.show();
    ok->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    // Return on a control that does not take it accepts the dialog, queued.
    editor.setResult(QDialog::Rejected);
    editor.show();
    auto *styles = editor.findChild<QComboBox *>(QStringLiteral("styles"));
    // The style box has the focus, while the key goes straight to the dialog, as it would when the
    // control passes it on.
    styles->setFocus();
    QTest::keyClick(&editor, Qt::Key_Return);
    // Still rejected right after the key: the accept is queued and runs only once events are
    // processed, which the wait below does.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    VQ_WAIT_COMPARE(editor.result(), int(QDialog::Accepted));
    // The keypad's Enter does not.
    editor.setResult(QDialog::Rejected);
    editor.show();
    QTest::keyClick(&editor, Qt::Key_Enter, Qt::KeypadModifier);
    // Lets a queued accept run if there is one, so that the check does not pass merely for being
    // early.
    QCoreApplication::processEvents();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QVERIFY(editor.isVisible());

    // Return and Enter in the size and shift fields take the typed value
    // there; the dialog stays open.
    for (const char *name : {"fontSizeSpin", "shiftSpin"}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto *spin = editor.findChild<QSpinBox *>(QLatin1String(name));
            QVERIFY2(spin, name);
            editor.setResult(QDialog::Rejected);
            editor.show();
            // A disabled field could not take the focus or the keys.
            spin->setEnabled(true);
            spin->setFocus();
            // Typing goes to the line edit inside the spin box, which is the widget that handles
            // the text.
            auto *field = spin->findChild<QLineEdit *>();
            QVERIFY(field);
            // Selected first, so that 14 replaces the old value instead of being added to its
            // digits.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("14"));
            QTest::keyClick(field, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // Run before the check, so that an accept queued by the key, or by an event of the
            // first pass, would show up as a closed dialog.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY2(editor.isVisible() && editor.result() == int(QDialog::Rejected), name);
            QCOMPARE(spin->value(), 14);
        }
    }
}

void TstHtmlEdit::runThroughTheWindow()
{
    vq::MainWindow::instance();
    vqtest::ModalAnswerer answers;
    // The answer has to be queued before runDialog(), which does not return until the dialog is
    // done. The handler gives 0 for a dialog that is not the text editor; for the editor it
    // replaces the text and gives 1, the result that runDialog() must return.
    answers.pushDialog([](QWidget *dialog) {
        if (!vqtest::htmlEditFrame(dialog))
            return 0;
        vqtest::setHtmlEditPlainText(dialog, QStringLiteral("nový"));
        return 1;
    });
    vq::HtmlEdit editor(QStringLiteral("<p>x</p>"), false, vq::prompts::dialogParent());
    QCOMPARE(vq::prompts::runDialog(&editor), 1);
    QCOMPARE(editor.plainText(), QString::fromUtf8("nový"));
    // The text set by the handler is stored in a block of its own, in place of the original
    // paragraph.
    QVERIFY(editor.html().contains(QString::fromUtf8("<div>nový</div>")));
    // Exactly one modal dialog appeared, so no extra question came up on the way.
    QCOMPARE(answers.shown().size(), 1);
}

// Opens a text that refers to a script and a picture on a local server and also calls the editor's
// bridge from a script of its own. Neither the server nor the bridge may notice the text being
// edited.
void TstHtmlEdit::storedTextReachesNothingOutside()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Both paths get an answer, so that a request would complete and not fail for some other
    // reason.
    server.setReply("/a.png", QByteArray("not really a picture"));
    server.setReply("/s.js", QByteArray("window.fetched=1;"));
    const QString text =
        QStringLiteral("<html><head><script src=\"%1\"></script></head><body><div>x<img src=\"%2\"></div>"
                       "<script>theobj.setSelection1(1,2,'t',0,0,0,0,0);theobj.setStringVariable('page');"
                       "theobj.deleteLater();</script></body></html>")
            .arg(server.url(QStringLiteral("/s.js")).toString(), server.url(QStringLiteral("/a.png")).toString());
    {
        vq::HtmlEdit editor(text, false);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor, vqtest::waitMs));
        // Deferred deletions run; the bridge the page asked to delete stays.
        editor.bridge()->setStringVariable(QStringLiteral("kept"));
        // Processing events does not by itself deliver deletions asked for at this level, so they
        // are sent explicitly. If the page's deleteLater() had reached the bridge, it would be
        // gone before the next line uses it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(editor.bridge()->getStringVariable(), QStringLiteral("kept"));
        QVERIFY(!editor.editWebView()->page()->settings()->testAttribute(QWebSettings::PluginsEnabled));
        const QString stored = editor.html();
        // The picture is not loaded, but its tag stays in the stored text.
        QVERIFY2(stored.contains(QStringLiteral("<img")), qPrintable(stored));
        editor.close();
    }
    // Objects that the closed editor left for later deletion go now, before the comparison page
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A page outside the editor asks the server for both: only its own
    // requests reach it.
    QWebPage control;
    control.mainFrame()->setHtml(text);
    // This page shows that the addresses work and that the server records them; without it, a
    // wrong address would look just like an editor that asks for nothing.
    VQ_WAIT_VERIFY(server.requestedPaths().contains("/a.png") && server.requestedPaths().contains("/s.js"),
                   QString::fromLatin1(server.requestedPaths().join(' ')));
    // One request for each path is this page's own. Had the editor asked as well, the count would
    // be 2.
    QCOMPARE(server.requestedPaths().count("/a.png"), 1);
    QCOMPARE(server.requestedPaths().count("/s.js"), 1);
}

QTEST_MAIN(TstHtmlEdit)
#include "tst_htmledit.moc"
