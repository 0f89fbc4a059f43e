// The HTML editor's selection as numbers and text: captured on pages set by
// the test, with formulas as MathML and as the renderer leaves them, and
// set again by characters, by nodes and as a caret; the renderer's output
// taken out of a page rendered by the MathJax copy the build lays out.

#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditSelection.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QWebFrame>
#include <QtTest>

namespace {

// tn() gives child i of an element, or the element itself for a negative i, which allows a caret
// in an element and not in a text. seen() describes the selection as start and end, a text by its
// quoted data and an element by its lower case name: "cdef":1-"cdef":3, or div:0-div:0. Without a
// range it gives none.
const char helpers[] =
    "window.tn=function(id,i){var e=document.getElementById(id);return i<0?e:e.childNodes[i];};"
    "window.sel=function(a,ao,b,bo){var r=document.createRange();r.setStart(a,ao);r.setEnd(b,bo);"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);};"
    "window.seen=function(){var s=window.getSelection();if(!s.rangeCount)return 'none';var r=s.getRangeAt(0);"
    "function d(n){return n.nodeType==3?'\"'+n.data+'\"':n.nodeName.toLowerCase();}"
    "return d(r.startContainer)+':'+r.startOffset+'-'+d(r.endContainer)+':'+r.endOffset;};";

// A formula as the renderer leaves it: preview span, output span, source script.
QString rendered(int n, const QString &letter)
{
    // One formula makes three sibling nodes, which matters for child indexes: in "a", formula,
    // "c", formula, "e" the last text is child 8. Both places of %1 get the number, so the source
    // script's id matches the output span's id without "-Frame".
    return QStringLiteral("<span class=\"MathJax_Preview\"></span><span class=\"MathJax\" id=\"MathJax-Element-%1-Frame\">"
                          "<span>%2</span></span><script type=\"math/mml\" id=\"MathJax-Element-%1\">"
                          "<math><mi>%2</mi></math></script>")
        .arg(n)
        .arg(letter);
}

} // namespace

// captureSelectionByWalk() is the reference here. captureCaret() and captureCaretBetween() get the
// same numbers for a caret by other means, and the tests compare them field by field with the
// walk, also after changes to the page between captures. captureSelection() is the call that copes
// with carets and selections alike.
class TstHtmlEditSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void capture_data();
    void capture();
    void caretCaptureAgreesWithTheWalk_data();
    void caretCaptureAgreesWithTheWalk();
    void caretCaptureFollowsTyping();
    void captureByLinesFollowsChanges();
    void caretCaptureLeavesFormulasToTheWalk_data();
    void caretCaptureLeavesFormulasToTheWalk();
    void caretCaptureFollowsChangedLines_data();
    void caretCaptureFollowsChangedLines();
    void captureOutsideARangeKeepsTheRecord();
    void nodesSurviveAReload();
    void restore_data();
    void restore();
    void overwriteText();
    void rendererOutputTakenOut_data();
    void rendererOutputTakenOut();

private:
    static QVariant js(vq::HtmlEdit &editor, const QString &script)
    {
        return editor.editFrame()->evaluateJavaScript(script);
    }
    static void setPage(vq::HtmlEdit &editor, const QString &body)
    {
        // setHtml() parses the page before it returns, so scripts can run at once. The new
        // document has lost the functions of the previous one, hence the helpers come after it.
        editor.editFrame()->setHtml(QStringLiteral("<html><head></head><body>") + body
                                    + QStringLiteral("</body></html>"));
        js(editor, QLatin1String(helpers));
    }
    static QVariantList fields(const vq::HtmlEditSelection &s)
    {
        // The order here is the order of the expected lists in capture_data(); a change has to be
        // made in both. lineBase is left out, so a record captured by lines can be compared with
        // the walk's once its text has been made whole.
        return {s.start, s.length, s.text, s.startNode, s.startOffset, s.startNodeLength,
                s.endNode, s.endOffset, s.formula, s.formulaFlags, s.startFormula, s.nextFormula};
    }
};

void TstHtmlEditSelection::initTestCase()
{
    // The renderer is the MathJax copy beside the build.
    vq::MainWindow::instance();
    vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    // A failure here keeps the test functions from running at all, so a missing renderer shows up
    // at once and not as a series of waits that run out.
    QVERIFY(QFileInfo::exists(vq::MainWindow::mathJaxFolder() + QStringLiteral("/MathJax.js")));
}

void TstHtmlEditSelection::capture_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("select"); // script that sets the selection
    QTest::addColumn<QVariantList>("expected");
    const QString math = QStringLiteral("<math><mi>y</mi></math>");
    // Characters before the caret are counted over the whole page: three of "abc" and one of "de"
    // make start 4. Nodes are counted with the elements: div 1, "abc" 2, div 3, "de" 4. The 2
    // after the offset is the length of "de", and 1 at the end is the number the next formula
    // would have.
    QTest::newRow("caret in text")
        << "<div id=\"a\">abc</div><div id=\"b\">de</div>" << "sel(tn('b',0),1,tn('b',0),1)"
        << QVariantList{4, 0, "abcde", 4, 1, 2, 4, 1, 0, 0, 0, 1};
    // The line boundary counts no character: "bc" and "d" make a length of 3.
    QTest::newRow("selection over two blocks")
        << "<div id=\"a\">abc</div><div id=\"b\">de</div>" << "sel(tn('a',0),1,tn('b',0),1)"
        << QVariantList{1, 3, "abcde", 2, 1, 3, 4, 1, 0, 0, 0, 1};
    // The formula adds neither to the text nor to the node count: "z" is node 3, right after "x"
    // as node 2, and start stays 1. That the caret follows formula 1 shows in the flags 0x10 and
    // in the last two fields.
    QTest::newRow("caret directly after a formula")
        << "<div id=\"a\">x" + math + "z</div>" << "sel(tn('a',2),0,tn('a',2),0)"
        << QVariantList{1, 0, "xz", 3, 0, 1, 3, 0, 0, 0x10, 1, 2};
    // A caret in a formula is recorded at the end of the text before it, node 2 offset 1, with the
    // formula's number in the formula field and 0 as the node length.
    QTest::newRow("caret inside a formula")
        << "<div id=\"a\">x" + math + "z</div>"
        << "var t=document.getElementsByTagName('mi')[0].firstChild;sel(t,0,t,0)"
        << QVariantList{1, 0, "xz", 2, 1, 0, 2, 1, 1, 0x03, 1, 2};
    QTest::newRow("end at a text followed by a formula")
        << "<div id=\"a\">x" + math + "z</div>" << "sel(tn('a',0),0,tn('a',0),1)"
        << QVariantList{0, 1, "xz", 2, 0, 1, 2, 1, 0, 0x20, 0, 1};
    // More than one formula in the selection gives -1 in place of a formula number. The length is
    // 3 for "a", "c" and "e".
    QTest::newRow("two formulas")
        << "<div id=\"a\">a" + math + "c<math><mi>d</mi></math>e</div>" << "sel(tn('a',0),0,tn('a',4),1)"
        << QVariantList{0, 3, "ace", 2, 0, 1, 4, 1, -1, 0, 0, 3};
    // The selection holds the first formula and ends right before the second. So the formula field
    // is 1, the flags are 0x20 as in the row for an end followed by a formula, and the next number
    // is 2.
    QTest::newRow("one formula and text")
        << "<div id=\"a\">a" + math + "c<math><mi>d</mi></math>e</div>" << "sel(tn('a',0),0,tn('a',2),1)"
        << QVariantList{0, 2, "ace", 2, 0, 1, 3, 1, 1, 0x20, 0, 2};
    // The same list as for two plain formulas: the previews, the output and the source scripts
    // must add no text and no nodes.
    QTest::newRow("rendered formulas count once each")
        << "<div id=\"a\">a" + rendered(1, "b") + "c" + rendered(2, "d") + "e</div>"
        << "sel(tn('a',0),0,tn('a',8),1)" << QVariantList{0, 3, "ace", 2, 0, 1, 4, 1, -1, 0, 0, 3};
    // The message block is passed over as a node too: the div with "xy" is node 1 and its text
    // node 2.
    QTest::newRow("renderer message is no text")
        << "<div id=\"MathJax_Message\">Loading</div><div id=\"a\">xy</div>" << "sel(tn('a',0),1,tn('a',0),1)"
        << QVariantList{1, 0, "xy", 2, 1, 2, 2, 1, 0, 0, 0, 1};
}

void TstHtmlEditSelection::capture()
{
    QFETCH(QString, page);
    QFETCH(QString, select);
    QFETCH(QVariantList, expected);
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, page);
    js(editor, select);
    vq::HtmlEditSelection record;
    // The record is open to the page during this call alone; the call of setSelection1() below
    // comes from the page afterwards and must change nothing.
    editor.captureSelection(record, editor.editFrame());
    QCOMPARE(fields(record), expected);
    // Outside a capture the page can no longer write into the record.
    js(editor, QStringLiteral("theobj.setSelection1(9,9,'page',9,9,9,9,9);"));
    QCOMPARE(fields(record), expected);
}

void TstHtmlEditSelection::caretCaptureAgreesWithTheWalk_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("quick"); // the caret capture takes it
    const QString lines = QStringLiteral("<div id=\"a\">ab<b id=\"b\">cd</b>ef</div><!--note-->"
                                         "<div id=\"c\"><span style=\"color:red\"><i id=\"d\">gh</i></span>ij</div>");
    QTest::newRow("start of the text") << lines << "sel(tn('a',0),0,tn('a',0),0)" << true;
    QTest::newRow("inside bold") << lines << "sel(tn('b',0),1,tn('b',0),1)" << true;
    QTest::newRow("after bold") << lines << "sel(tn('a',2),2,tn('a',2),2)" << true;
    QTest::newRow("after a comment, nested") << lines << "sel(tn('d',0),1,tn('d',0),1)" << true;
    QTest::newRow("end of the text") << lines << "var t=tn('c',1);sel(t,2,t,2)" << true;
    // Parsing would join neighbouring texts, so the run "ab", empty, "cd" is built by script. The
    // caret in the third node has to be counted with the two nodes before it.
    QTest::newRow("second node of a run")
        << "<div id=\"a\">ab</div><div id=\"e\">x</div>"
        << "var a=tn('a',-1);a.appendChild(document.createTextNode(''));a.appendChild(document.createTextNode('cd'));"
           "sel(a.childNodes[2],1,a.childNodes[2],1)"
        << true;
    // Text outside any div has no line element of its own; both "top" and "tail" are children of
    // the body.
    QTest::newRow("text straight in the body")
        << "top<div id=\"a\">ab</div>tail" << "var t=document.body.lastChild;sel(t,3,t,3)" << true;
    QTest::newRow("no-break spaces")
        << QString::fromUtf8("<div id=\"a\">a\u00a0b c</div><div id=\"b\">\u00a0d</div>")
        << "sel(tn('b',0),1,tn('b',0),1)" << true;
    QTest::newRow("selection, not a caret") << lines << "sel(tn('a',0),1,tn('b',0),1)" << false;
    // The caret's container is the div itself, since an empty line has no text node to hold it.
    QTest::newRow("caret in an empty line")
        << lines + "<div id=\"e\"><br></div>" << "sel(tn('e',-1),0,tn('e',-1),0)" << false;
    // The caret is in plain text here. A formula anywhere on the page is enough for the quick
    // capture to decline.
    QTest::newRow("page with a formula")
        << "<div id=\"a\">x<math><mi>y</mi></math>z</div>" << "sel(tn('a',2),1,tn('a',2),1)" << false;
    QTest::newRow("page with rendered formulas")
        << "<div id=\"a\">a" + rendered(1, "b") + "c</div>" << "sel(tn('a',0),1,tn('a',0),1)" << false;
    QTest::newRow("renderer message on the page")
        << "<div id=\"MathJax_Message\">Loading</div><div id=\"a\">xy</div>" << "sel(tn('a',0),1,tn('a',0),1)"
        << false;
}

void TstHtmlEditSelection::caretCaptureFollowsChangedLines_data()
{
    QTest::addColumn<QString>("change"); // run between two captures
    QTest::addColumn<QString>("select");
    // Without the change the caret here is at 7: six characters of "abcdef" and one of "gh". The
    // starts given for the other rows can be worked out from this.
    QTest::newRow("nothing changed") << "" << "sel(tn('d',0),1,tn('d',0),1)";
    QTest::newRow("letters typed in a line before")
        << "tn('a',0).insertData(1,'xyz')" << "sel(tn('d',0),1,tn('d',0),1)";
    // Neighbouring texts count as one node, as nodesSurviveAReload() shows, so the split must
    // leave the record as it was.
    QTest::newRow("a text node split in a line before")
        << "tn('a',0).splitText(1)" << "sel(tn('d',0),1,tn('d',0),1)";
    // The text stays the same while the tree changes, so comparing texts would not be enough to
    // notice this change.
    QTest::newRow("an element wrapped around text before")
        << "var t=tn('b',0),s=document.createElement('u');t.parentNode.insertBefore(s,t);s.appendChild(t)"
        << "sel(tn('d',0),1,tn('d',0),1)";
    // "new line" adds eight characters before the caret, so start becomes 15.
    QTest::newRow("a line inserted before")
        << "var n=document.createElement('div');n.innerHTML='new <i>line</i>';"
           "document.body.insertBefore(n,tn('c',-1))"
        << "sel(tn('d',0),1,tn('d',0),1)";
    QTest::newRow("a line removed before") << "document.body.removeChild(tn('a',-1))" << "sel(tn('d',0),1,tn('d',0),1)";
    // The six characters of the first line no longer come before the caret: start drops from 7 to
    // 1, while the page's text keeps its length.
    QTest::newRow("a line moved behind the caret")
        << "document.body.appendChild(tn('a',-1))" << "sel(tn('d',0),1,tn('d',0),1)";
    // The line comes back to its old place with four more characters. Numbers kept for it from the
    // first capture would give 7 where 11 is right.
    QTest::newRow("a line changed while out of the page")
        << "var a=tn('a',-1);document.body.removeChild(a);a.appendChild(document.createComment('x'));"
           "a.appendChild(document.createTextNode('more'));document.body.insertBefore(a,tn('c',-1))"
        << "sel(tn('d',0),1,tn('d',0),1)";
    // The loose text is no line element but counts all the same: 6 and 5 and the caret's 2 make
    // 13.
    QTest::newRow("text put straight in the body before")
        << "document.body.insertBefore(document.createTextNode('loose'),tn('c',-1))" << "sel(tn('d',0),2,tn('d',0),2)";
    QTest::newRow("caret in a changed line")
        << "tn('d',0).insertData(0,'ab')" << "sel(tn('d',0),3,tn('d',0),3)";
    // The start stays at 7, yet the record's text has to contain the new letters.
    QTest::newRow("a line after the caret changed")
        << "tn('e',0).insertData(0,'zz')" << "sel(tn('d',0),1,tn('d',0),1)";
    // Two lines change before the caret, one in its text and one by an added br. The start is 8
    // for "abzzcdef", 4 for "ghij" and 2 in the last line, which makes 14.
    QTest::newRow("caret in the last line after a change before it")
        << "tn('b',0).insertData(0,'zz');tn('c',-1).appendChild(document.createElement('br'))"
        << "sel(tn('e',0),2,tn('e',0),2)";
}

void TstHtmlEditSelection::caretCaptureFollowsTyping()
{
    // One editor serves all the steps, so anything kept from one capture is carried into the next.
    // A wrong count would show in a later step as well.
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div id=\"a\">ab<b id=\"b\">cd</b></div><div id=\"c\"><i id=\"d\">gh</i></div>"
                                   "<div id=\"e\">kl</div><div id=\"f\">mn</div>"));
    // Letters typed in one line with the caret going up and down between
    // them, as a user types and moves; each capture agrees with the walk.
    const QStringList steps = {
        "tn('d',0).insertData(1,'x');sel(tn('d',0),2,tn('d',0),2)",
        "sel(tn('f',0),1,tn('f',0),1)",
        "tn('d',0).insertData(2,'y');sel(tn('d',0),3,tn('d',0),3)",
        "tn('a',-1).appendChild(document.createTextNode('z'));sel(tn('e',0),1,tn('e',0),1)",
        "sel(tn('a',0),1,tn('a',0),1)",
        "var n=document.createElement('div');n.textContent='new';document.body.insertBefore(n,tn('e',-1));"
        "sel(tn('f',0),2,tn('f',0),2)",
        "tn('e',0).insertData(0,'w');sel(tn('d',0),1,tn('d',0),1)",
        "sel(tn('f',0),0,tn('f',0),0)",
    };
    // After the first step the lines are "abcd", "gxh", "kl" and "mn" and the caret is at 4 + 2 =
    // 6. The second step moves it to the last line, at 4 + 3 + 2 + 1 = 10, which has to include
    // the typed letter.
    for (const QString &step : steps) {
        js(editor, step);
        vq::HtmlEditSelection walked;
        editor.captureSelectionByWalk(walked, editor.editFrame());
        vq::HtmlEditSelection caret;
        QVERIFY2(editor.captureCaret(caret, editor.editFrame()), qPrintable(step));
        QCOMPARE(fields(caret), fields(walked));
    }
}

void TstHtmlEditSelection::captureByLinesFollowsChanges()
{
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div id=\"a\">ab<b id=\"b\">cd</b></div><div id=\"c\"><i id=\"d\">gh</i></div>"
                                   "<div id=\"e\">kl</div><div id=\"f\">mn</div>"));
    // Each capture by lines gives the walk's numbers and, put into the
    // kept text, the walk's text; the kept text stays the same one while
    // only the caret's line changes ("reload" loads the page again).
    struct Step {
        const char *script;
        // Whether lineBase is expected to be the very same string as in the step before.
        bool sameText;
    };
    // What counts is whether a line other than the caret's has changed since the kept text was
    // made. Typing in line c keeps it; moving from there to line f does not, as c's new letters
    // now lie outside the caret's line. Moving from b to e keeps it again, because nothing was
    // typed in between.
    const Step steps[] = {
        {"sel(tn('d',0),1,tn('d',0),1)", false},
        {"tn('d',0).insertData(1,'x');sel(tn('d',0),2,tn('d',0),2)", true},
        {"tn('d',0).insertData(2,'\u00a0 ');sel(tn('d',0),4,tn('d',0),4)", true},
        {"tn('c',-1).appendChild(document.createElement('br'));sel(tn('d',0),1,tn('d',0),1)", true},
        {"sel(tn('f',0),1,tn('f',0),1)", false},
        {"tn('f',0).insertData(0,'w');sel(tn('f',0),2,tn('f',0),2)", true},
        {"sel(tn('b',0),1,tn('b',0),1)", false},
        {"sel(tn('e',0),1,tn('e',0),1)", true},
        {"tn('a',-1).appendChild(document.createTextNode('z'));sel(tn('e',0),1,tn('e',0),1)", false},
        {"var n=document.createElement('div');n.textContent='new';document.body.insertBefore(n,tn('e',-1));"
         "sel(tn('e',0),2,tn('e',0),2)",
         false},
        {"tn('e',0).deleteData(0,1);sel(tn('e',0),0,tn('e',0),0)", true},
        {"reload", false},
        {"sel(tn('a',0),1,tn('a',0),1)", true},
        {"tn('b',0).insertData(0,'q');sel(tn('f',0),3,tn('f',0),3)", false},
    };
    QString kept;
    for (const Step &step : steps) {
        // The no-break space in one of the scripts is no ASCII character and has to be read as
        // UTF-8.
        const QString script = QString::fromUtf8(step.script);
        if (script == QLatin1String("reload")) {
            editor.reloadPage();
            // The reloaded page has neither the helper functions nor the caret the step needs, so
            // both are set again before the captures.
            js(editor, QLatin1String(helpers));
            js(editor, QStringLiteral("sel(tn('e',0),1,tn('e',0),1)"));
        } else {
            js(editor, script);
        }
        vq::HtmlEditSelection walked;
        editor.captureSelectionByWalk(walked, editor.editFrame());
        vq::HtmlEditSelection byLines;
        bool captured = false;
        editor.captureCaretBetween(byLines, editor.editFrame(), QStringLiteral("0"), QStringLiteral("0"), captured);
        QVERIFY2(captured, qPrintable(script));
        QVERIFY2(!byLines.lineBase.isEmpty(), qPrintable(script));
        // The record's text is the caret's line alone. The expected text is found by climbing from
        // the caret's container to the child of the body and taking all the text in it.
        QCOMPARE(byLines.text, js(editor, QStringLiteral("(function(){var n=window.getSelection().getRangeAt(0)"
                                                         ".startContainer;while(n.parentNode!==document.body)"
                                                         "n=n.parentNode;return n.textContent;})()"))
                                   .toString());
        // pageText() puts the line into the kept text. With that in place of the line, a copy of
        // the record must equal the walk's in all compared fields.
        vq::HtmlEditSelection whole = byLines;
        whole.text = byLines.pageText().toString();
        QCOMPARE(fields(whole), fields(walked));
        // The addresses are compared, not the characters: equal text built anew would count as a
        // different one. In the first step kept is still empty, so the address differs and false
        // is right.
        QVERIFY2((byLines.lineBase.constData() == kept.constData()) == step.sameText, qPrintable(script));
        // Holding a copy also keeps the old characters alive, so a new text cannot turn up at the
        // same address by chance.
        kept = byLines.lineBase;
    }
}

void TstHtmlEditSelection::caretCaptureLeavesFormulasToTheWalk_data()
{
    QTest::addColumn<QString>("change");
    // The element is empty: the text stays the same and the page still has to be left to the walk.
    QTest::newRow("formula added") << "tn('a',-1).appendChild(document.createElement('math'))";
    // The span is a plain one when it enters the page and gets its class afterwards, so looking at
    // added nodes alone would miss it.
    QTest::newRow("span becomes renderer output") << "var s=document.createElement('span');s.textContent='q';"
                                                     "tn('a',-1).appendChild(s);s.className='MathJax'";
    // Here nothing but an attribute of an existing line changes.
    QTest::newRow("line becomes a renderer block") << "tn('a',-1).id='MathJax_Message'";
}

void TstHtmlEditSelection::caretCaptureLeavesFormulasToTheWalk()
{
    QFETCH(QString, change);
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div id=\"a\">ab</div><div id=\"e\">kl</div>"));
    js(editor, QStringLiteral("sel(tn('e',0),1,tn('e',0),1)"));
    vq::HtmlEditSelection record;
    // The page has to be taken first. Otherwise the refusal at the end would not prove that the
    // change was noticed.
    QVERIFY(editor.captureCaret(record, editor.editFrame()));
    js(editor, change);
    // The same caret is set again, so that a refusal comes from the change and not from a lost
    // selection.
    js(editor, QStringLiteral("sel(tn('e',0),1,tn('e',0),1)"));
    QVERIFY(!editor.captureCaret(record, editor.editFrame()));
}

void TstHtmlEditSelection::caretCaptureFollowsChangedLines()
{
    QFETCH(QString, change);
    QFETCH(QString, select);
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div id=\"a\">ab<b id=\"b\">cd</b>ef</div><!--note--><div id=\"c\">"
                                   "<span><i id=\"d\">gh</i></span>ij</div><div id=\"e\">kl</div>"));
    // The first capture has its caret in the last line, with the other lines before it. The change
    // then has to show in the second capture of the same editor.
    js(editor, QStringLiteral("sel(tn('e',0),1,tn('e',0),1)"));
    vq::HtmlEditSelection first;
    QVERIFY(editor.captureCaret(first, editor.editFrame()));
    js(editor, change);
    js(editor, select);
    vq::HtmlEditSelection walked;
    editor.captureSelectionByWalk(walked, editor.editFrame());
    vq::HtmlEditSelection caret;
    QVERIFY(editor.captureCaret(caret, editor.editFrame()));
    QCOMPARE(fields(caret), fields(walked));
}

void TstHtmlEditSelection::caretCaptureAgreesWithTheWalk()
{
    QFETCH(QString, page);
    QFETCH(QString, select);
    QFETCH(bool, quick);
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, page);
    js(editor, select);
    vq::HtmlEditSelection walked;
    editor.captureSelectionByWalk(walked, editor.editFrame());
    vq::HtmlEditSelection caret;
    // Values no capture of this page gives, so a record written in part before the refusal would
    // be noticed.
    caret.start = -7;
    caret.text = QStringLiteral("untouched");
    // False means the page was declined, and the record must then be left as it was.
    QCOMPARE(editor.captureCaret(caret, editor.editFrame()), quick);
    if (quick) {
        QCOMPARE(fields(caret), fields(walked));
    } else {
        QCOMPARE(caret.start, -7);
        QCOMPARE(caret.text, QStringLiteral("untouched"));
    }
    // Either way the capture as callers use it gives the walk's record.
    vq::HtmlEditSelection record;
    editor.captureSelection(record, editor.editFrame());
    QCOMPARE(fields(record), fields(walked));
}

void TstHtmlEditSelection::captureOutsideARangeKeepsTheRecord()
{
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div>ab</div>"));
    js(editor, QStringLiteral("window.getSelection().removeAllRanges();"));
    vq::HtmlEditSelection record;
    // With no range on the page there is nothing to capture, so the values set here have to come
    // out again.
    record.start = 7;
    record.text = QStringLiteral("kept");
    editor.captureSelection(record, editor.editFrame());
    QCOMPARE(record.start, 7);
    QCOMPARE(record.text, QStringLiteral("kept"));
}

void TstHtmlEditSelection::nodesSurviveAReload()
{
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div id=\"a\">ab</div>"));
    // Two neighbouring texts, "ab" and "cd", with the caret after the "c". A parser never leaves a
    // page like this, which is why the script builds it.
    js(editor, QStringLiteral("tn('a',-1).appendChild(document.createTextNode('cd'));sel(tn('a',1),1,tn('a',1),1);"));
    vq::HtmlEditSelection record;
    editor.captureSelection(record, editor.editFrame());
    QCOMPARE(record.startNode, 2);
    // The offset is counted from the start of the run, 2 for "ab" and 1 in "cd". The length below
    // is that of "cd" alone.
    QCOMPARE(record.startOffset, 3);
    QCOMPARE(record.startNodeLength, 2);
    // The page comes back with a single text "abcd". Node 2 offset 3 still fits it, while an
    // offset of 1 within the second node would have been lost.
    editor.reloadPage();
    js(editor, QLatin1String(helpers));
    editor.restoreSelectionByNodes(editor.editFrame(), record);
    QCOMPARE(js(editor, QStringLiteral("seen()")).toString(), QStringLiteral("\"abcd\":3-\"abcd\":3"));
}

void TstHtmlEditSelection::restore_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("operation"); // chars start length, formula n, caret offset, nodes ...
    QTest::addColumn<QString>("seen");
    const QString two = QStringLiteral("<div>ab</div><div>cdef</div>");
    // The text is "abcdef". Position 3 is one into "cdef", and the end at 3 + 2 = 5 is three into
    // it.
    QTest::newRow("by characters") << two << "chars 3 2" << "\"cdef\":1-\"cdef\":3";
    // Position 2 is both the end of "ab" and the start of "cdef"; a selection starts in the later
    // node.
    QTest::newRow("by characters from a node's end") << two << "chars 2 1" << "\"cdef\":0-\"cdef\":1";
    // The end would be at 14 with six characters on the page. Nothing is set, and the caret from
    // before the call stays at the start of "ab".
    QTest::newRow("by characters beyond the text") << two << "chars 5 9" << "\"ab\":0-\"ab\":0";
    QTest::newRow("caret at the very end") << two << "caret 6" << "\"cdef\":4-\"cdef\":4";
    // Unlike a selection, a caret that finds no place in the text is moved: it goes into the
    // element that holds the br.
    QTest::newRow("caret beyond the text goes to the first line break")
        << "<div>ab</div><div><br></div>" << "caret 9" << "div:0-div:0";
    QTest::newRow("caret on a page without text stays") << "<div></div>" << "caret 1" << "none";
    // The caret goes one character into the formula's first text, here between "x" and "y".
    QTest::newRow("caret in a formula")
        << "<div>a<math><mi>xy</mi></math>b</div>" << "formula 1" << "\"xy\":1-\"xy\":1";
    // Rendered formulas are numbered in page order too. The caret lands in the visible output: the
    // source script's text would show as the whole MathML, not as "r".
    QTest::newRow("caret in a rendered formula")
        << "<div>a" + rendered(1, "q") + "b" + rendered(2, "r") + "</div>" << "formula 2" << "\"r\":1-\"r\":1";
    // The letters in the formula are not counted, so position 1 is the start of "bc" and the end
    // at 3 is two into it.
    QTest::newRow("formulas are skipped by characters")
        << "<div>a<math><mi>xy</mi></math>bc</div>" << "chars 1 2" << "\"bc\":0-\"bc\":2";
    QTest::newRow("by nodes") << two << "nodes 2 1 4 2" << "\"ab\":1-\"cdef\":2";
    // Node 2 exists but node 9 does not, and then the start is not set either.
    QTest::newRow("by nodes beyond the page") << two << "nodes 2 1 9 2" << "\"ab\":0-\"ab\":0";
}

void TstHtmlEditSelection::restore()
{
    QFETCH(QString, page);
    QFETCH(QString, operation);
    QFETCH(QString, seen);
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, page);
    // Every case starts from a caret at the start of the first text, or none.
    js(editor, QStringLiteral("var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT,null,false),"
                              "t=w.nextNode();window.getSelection().removeAllRanges();if(t)sel(t,0,t,0);"));
    const QStringList words = operation.split(QLatin1Char(' '));
    vq::HtmlEditSelection record;
    QWebFrame *frame = editor.editFrame();
    if (words.first() == QLatin1String("chars")) {
        record.start = words.at(1).toInt();
        record.length = words.at(2).toInt();
        editor.restoreSelection(frame, record, false);
    } else if (words.first() == QLatin1String("formula")) {
        record.startFormula = words.at(1).toInt();
        // True selects the formula named by startFormula; the branch above passes false and uses
        // start and length.
        editor.restoreSelection(frame, record, true);
    } else if (words.first() == QLatin1String("caret")) {
        editor.placeCaret(frame, words.at(1).toInt());
    } else {
        // Node numbers and offsets are used here in the meaning they have in a captured record;
        // start and length are not set.
        record.startNode = words.at(1).toInt();
        record.startOffset = words.at(2).toInt();
        record.endNode = words.at(3).toInt();
        record.endOffset = words.at(4).toInt();
        editor.restoreSelectionByNodes(frame, record);
    }
    QCOMPARE(js(editor, QStringLiteral("seen()")).toString(), seen);
}

void TstHtmlEditSelection::overwriteText()
{
    vq::HtmlEdit editor(QString(), true);
    setPage(editor, QStringLiteral("<div id=\"a\">ab</div>"));
    // The line becomes "ab", "cdef", a formula with "m" and "gh", with two separate texts at its
    // start.
    js(editor, QStringLiteral("tn('a',-1).appendChild(document.createTextNode('cdef'));"
                              "tn('a',-1).appendChild(document.createElement('math'));"
                              "tn('a',-1).lastChild.appendChild(document.createTextNode('m'));"
                              "tn('a',-1).appendChild(document.createTextNode('gh'));"));
    // The new text travels through the bridge and not as an argument, so it has to be set before
    // each call.
    editor.bridge()->setStringVariable(QStringLiteral("xyz"));
    // Position 2 is the boundary of the first two texts. The three letters replace "cde" in the
    // second and leave "ab" alone.
    editor.overwriteText(editor.editFrame(), 2);
    QCOMPARE(js(editor, QStringLiteral("var a=tn('a',-1);a.childNodes[0].data+'|'+a.childNodes[1].data")).toString(),
             QStringLiteral("ab|xyzf"));
    // Formulas are passed over and the text keeps its length.
    editor.bridge()->setStringVariable(QStringLiteral("1234"));
    // The text is now "ab", "xyzf" and "gh". From position 4, "12" replaces "zf", the "m" is
    // stepped over and "34" replaces "gh".
    editor.overwriteText(editor.editFrame(), 4);
    QCOMPARE(js(editor, QStringLiteral("tn('a',-1).textContent")).toString(), QStringLiteral("abxy12m34"));
}

void TstHtmlEditSelection::rendererOutputTakenOut_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("maths");
    QTest::addColumn<bool>("scriptKept");
    // The flags are two independent bits: 1 takes the renderer's script out of the page, 2 drops
    // the formulas where they would otherwise come back as MathML.
    QTest::newRow("formulas back as MathML") << 0 << 2 << true;
    QTest::newRow("renderer script too") << 1 << 2 << false;
    QTest::newRow("formulas dropped") << 2 << 0 << true;
    QTest::newRow("nothing of the renderer left") << 3 << 0 << false;
}

void TstHtmlEditSelection::rendererOutputTakenOut()
{
    QFETCH(int, flags);
    QFETCH(int, maths);
    QFETCH(bool, scriptKept);
    vqtest::ModalAnswerer answers;
    vq::HtmlEdit editor(QStringLiteral("<html><body><div>a <math><mi>x</mi></math> b "
                                       "<math><mn>2</mn></math></div></body></html>"),
                        false);
    // The renderer replaces both formulas by its own output.
    const QString probe = QStringLiteral(
        "var s=document.getElementsByTagName('script'),n=0;"
        "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0)n++;"
        "n+'|'+document.getElementsByTagName('math').length");
    // Before rendering the probe gives 0|2, two elements and no sources. Rendering runs on its own
    // time, so the test waits until the figures have changed places.
    VQ_WAIT_VERIFY(js(editor, probe).toString() == QLatin1String("2|0"), js(editor, probe).toString());
    const QString src = js(editor, QStringLiteral("document.head.lastChild?document.head.innerHTML:''")).toString();
    // Makes sure there is a renderer script to begin with; without it the count of 0 expected
    // below would prove nothing.
    QVERIFY2(src.contains(QStringLiteral("MathJax.js")), qPrintable(src));

    editor.stripMathJax(editor.editFrame(), flags);
    QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('math').length")).toInt(), maths);
    // The prefix takes in the preview spans as well as the output spans. The last expression of
    // the script, n, is what the evaluation returns.
    QCOMPARE(js(editor, QStringLiteral("var s=document.getElementsByTagName('span'),n=0;"
                                       "for(var i=0;i<s.length;i++)if(s[i].className.indexOf('MathJax')==0)n++;n"))
                 .toInt(),
             0);
    // A script without a src attribute has an empty src here, so the formula sources are not
    // counted.
    QCOMPARE(js(editor, QStringLiteral("var s=document.getElementsByTagName('script'),n=0;"
                                       "for(var i=0;i<s.length;i++)if(s[i].src.indexOf('MathJax.js')>=0)n++;n"))
                 .toInt(),
             scriptKept ? 1 : 0);
    // Catches blocks the renderer adds for itself, such as MathJax_Message.
    QCOMPARE(js(editor, QStringLiteral("var d=document.getElementsByTagName('div'),n=0;"
                                       "for(var i=0;i<d.length;i++)if(d[i].id.indexOf('MathJax_')==0)n++;n"))
                 .toInt(),
             0);
    // Dropping a formula leaves the spaces on both sides of it, so runs of white space are joined
    // before comparing. textContent includes the text of scripts, so a source left in the body
    // would show up here as well.
    QCOMPARE(js(editor, QStringLiteral("document.body.textContent.replace(/\\s+/g,' ').trim()")).toString(),
             maths ? QStringLiteral("a x b 2") : QStringLiteral("a b"));
}

QTEST_MAIN(TstHtmlEditSelection)
#include "tst_htmleditselection.moc"
