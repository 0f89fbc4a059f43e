// Formulas in the HTML editor: the formula button edits the one at or right
// before the caret and otherwise inserts a new one, through the MathML
// editor (answered through the test seam); the edit page keeps its marker
// while edited and the stored text has none. Formulas are rendered by the
// MathJax copy of the build.

#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "editors/CodeTextEdit.h"
#include "editors/HtmlEdit.h"
#include "editors/MathMLEdit.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "ui_MathMLEdit.h"

#include <QPushButton>
#include <QWebFrame>
#include <QtTest>

namespace {

// Yields the number of formula sources that have been rendered, or -1 while the page is not ready.
// A preview that still has content means a formula is waiting, and a page without an element of
// class MathJax gives -1 too. With two sources and one preview still filled the result is -1, not
// 2, so a wait for 2 goes on.
const char renderedFormulas[] =
    "(function(){var s=document.getElementsByTagName('script'),n=0;"
    "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0&&s[i].id.indexOf('MathJax-Element-')==0)n++;"
    "var p=document.getElementsByClassName('MathJax_Preview');"
    "for(var i=0;i<p.length;i++)if(p[i].firstChild)return -1;"
    "return document.getElementsByClassName('MathJax').length?n:-1;})()";

// These functions live on the window of the loaded page, so load() runs them after the page is
// set. textOf() follows the first children down: for a div holding "ab " and then a formula it
// returns the text node "ab ".
const char helpers[] =
    "window.sel=function(a,ao,b,bo){var r=document.createRange();r.setStart(a,ao);r.setEnd(b,bo);"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);};"
    "window.textOf=function(id){var e=document.getElementById(id);while(e.firstChild)e=e.firstChild;return e;};"
    "window.inFormula=function(i){var sp=document.querySelectorAll('span.MathJax')[i],t=sp;"
    "while(t.firstChild)t=t.firstChild;return t;};";

QVariant js(vq::HtmlEdit &editor, const QString &script)
{
    return editor.editFrame()->evaluateJavaScript(script);
}

// Answers the MathML editor: remembers what it showed, puts the code in
// and presses OK.
void answerFormula(vqtest::ModalAnswerer &answers, QString *shown, const QString &code)
{
    // The answer has to be queued before the click that opens the dialog. The lambda keeps a copy
    // of code but just the pointer shown, so the caller's string must live until the click has
    // returned.
    answers.pushDialog([shown, code](QWidget *widget) {
        auto *dialog = qobject_cast<vq::MathMLEdit *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // Read before the new code is put in, so that shown holds what the dialog was opened with.
        if (shown)
            *shown = dialog->mathML();
        // An empty code leaves the formula in the dialog as it was opened.
        if (!code.isEmpty())
            dialog->ui->codeWidget->setPlainText(code);
        // click() runs the connected slots before it returns, so result() on the next line already
        // reflects the pressed button.
        dialog->ui->butOK->click();
        return dialog->result();
    });
}

int formulaCount(vq::HtmlEdit &editor)
{
    // A script that fails gives an invalid variant, which reads as 0. The tests wait for 1 or 2,
    // so neither 0 nor -1 ends a wait too early.
    return js(editor, QLatin1String(renderedFormulas)).toInt();
}

} // namespace

class TstHtmlEditFormulas : public QObject
{
    Q_OBJECT

    static void load(vq::HtmlEdit &editor, const QString &body, int formulas)
    {
        editor.loadText(QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>"), false);
        // A page without formulas would keep yielding -1 and never 0, so there is nothing to wait
        // for when formulas is 0. With formulas the caller gets the page after rendering, when the
        // formula elements have been replaced by renderer output.
        if (formulas > 0)
            VQ_WAIT_VERIFY(formulaCount(editor) == formulas,
                           js(editor, QStringLiteral("document.body.innerHTML")).toString());
        js(editor, QLatin1String(helpers));
    }
    static void select(vq::HtmlEdit &editor, const QString &script)
    {
        js(editor, script);
        // Events queued by the selection change run first, then the toolbar state is worked out
        // for the new selection. The tests go through here before they press the formula button.
        QCoreApplication::processEvents();
        editor.updateToolBarState();
    }

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
        // Set before a test creates an editor. With the variable unset this would be the folder
        // bin below the working directory.
        vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    }

    void caretBeforeAFormulaEditsIt()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi><mo>+</mo></math> cd</div>"), 1);
        // The first text is "ab " with three characters, so offset 3 is its end, directly before
        // the formula.
        select(editor, QStringLiteral("var t=textOf('a');sel(t,3,t,3)"));
        QString shown;
        answerFormula(answers, &shown, QStringLiteral("<math><mn>2</mn><mo>+</mo></math>"));
        editor.on_insMathML_clicked();
        // The editor got the formula without the marker.
        QCOMPARE(shown, QStringLiteral("<math><mi>x</mi><mo>+</mo></math>"));
        VQ_WAIT_VERIFY(formulaCount(editor) == 1, js(editor, QStringLiteral("document.body.innerHTML")).toString());
        // A rendered page has no math elements. Flags 0 turn the output back into MathML, so that
        // the next check can look at the element itself.
        editor.stripMathJax(editor.editFrame(), 0);
        // While edited a formula of mn and mo carries the marker.
        QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('math')[0].innerHTML")).toString(),
                 QStringLiteral("<mn>2</mn><mo>+</mo><mtext id=\"%1\"></mtext>").arg(vq::mathMlTextMarker));
        // Taken after the marker was seen in the page, so its absence below is the work of html().
        const QString stored = editor.html();
        QVERIFY2(stored.contains(QLatin1String("<math><mn>2</mn><mo>+</mo></math>")), qPrintable(stored));
        QVERIFY(!stored.contains(vq::mathMlTextMarker));
    }

    void caretAfterAFormulaInserts()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math><span id=\"c\"> cd</span></div>"), 1);
        // The caret stands at the start of the span's text, with the formula directly before it
        // and nothing but text after it.
        select(editor, QStringLiteral("var t=textOf('c');sel(t,0,t,0)"));
        QString shown;
        answerFormula(answers, &shown, QStringLiteral("<math><mtext>y</mtext></math>"));
        editor.on_insMathML_clicked();
        // For an insertion the dialog opens with an mtext holding X. Had the formula before the
        // caret been picked for editing, shown would contain its mi element.
        QCOMPARE(shown, QStringLiteral("<math><mtext>X</mtext></math>"));
        VQ_WAIT_VERIFY(formulaCount(editor) == 2, js(editor, QStringLiteral("document.body.innerHTML")).toString());
        // No stripMathJax() comes first here: html() has to give MathML while the page still shows
        // rendered formulas.
        const QString stored = editor.html();
        // A formula with an mtext gets no marker.
        QVERIFY2(stored.contains(QLatin1String("<math><mtext>y</mtext></math>")), qPrintable(stored));
    }

    void selectionOverTwoFormulasIsReplaced()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math> c <math><mi>y</mi></math> d<br></div>"),
             2);
        // Rendering puts several nodes in place of each formula, so the end is counted from the
        // back: the last child is the br and the one before it the text " d". The range runs from
        // after the "a" to after the space in " d" and takes in both formulas.
        select(editor, QStringLiteral("var a=textOf('a'),b=document.getElementById('a').childNodes;"
                                      "sel(a,1,b[b.length-2],1)"));
        answerFormula(answers, nullptr, QStringLiteral("<math><mn>7</mn></math>"));
        editor.on_insMathML_clicked();
        VQ_WAIT_VERIFY(formulaCount(editor) == 1, js(editor, QStringLiteral("document.body.innerHTML")).toString());
        const QString stored = editor.html();
        QVERIFY2(stored.contains(QLatin1String("<mn>7</mn>")), qPrintable(stored));
        // The count of 1 would not tell which formula is left, so the contents of both old ones
        // are looked for.
        QVERIFY2(!stored.contains(QLatin1String("<mi>x</mi>")) && !stored.contains(QLatin1String("<mi>y</mi>")),
                 qPrintable(stored));
    }

    void lineAfterAFormulaAtTheEnd_data()
    {
        // A br is expected after the formula when nothing follows it on the page, and none when
        // another line does.
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("brAfter");
        QTest::newRow("at the very end") << QStringLiteral("<div id=\"a\">ab</div>") << true;
        QTest::newRow("followed by text") << QStringLiteral("<div id=\"a\">ab</div><div>cd</div>") << false;
    }

    void lineAfterAFormulaAtTheEnd()
    {
        QFETCH(QString, body);
        QFETCH(bool, brAfter);
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, body, 0);
        // Offset 2 is the end of "ab", so the new formula becomes the last thing in its line.
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        answerFormula(answers, nullptr, QStringLiteral("<math><mi>z</mi></math>"));
        editor.on_insMathML_clicked();
        VQ_WAIT_VERIFY(formulaCount(editor) == 1, js(editor, QStringLiteral("document.body.innerHTML")).toString());
        // With the output taken out, nextSibling is a node of the page itself and not one of the
        // renderer's spans or scripts.
        editor.stripMathJax(editor.editFrame(), 0);
        QCOMPARE(js(editor, QStringLiteral("var m=document.getElementsByTagName('math')[0],n=m.nextSibling;"
                                           "!!(n&&n.nodeName=='BR')"))
                     .toBool(),
                 brAfter);
    }

    void placeholderAvoidsTheText()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        // The page has "#0_" as its own text. It must still be there after the insertion, while
        // "#1_", the next text of that form, must not be left behind.
        load(editor, QStringLiteral("<div id=\"a\">ab #0_ cd</div>"), 0);
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        answerFormula(answers, nullptr, QStringLiteral("<math><mi>z</mi></math>"));
        editor.on_insMathML_clicked();
        VQ_WAIT_VERIFY(formulaCount(editor) == 1, js(editor, QStringLiteral("document.body.innerHTML")).toString());
        const QString text = js(editor, QStringLiteral("document.body.textContent")).toString();
        QVERIFY2(text.contains(QLatin1String("#0_")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("#1_")), qPrintable(text));
    }

    void cancelChangesNothing()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div>"), 0);
        select(editor, QStringLiteral("var t=textOf('a');sel(t,1,t,1)"));
        // Read after select(), so whatever the toolbar update might do to the page is already part
        // of the text compared.
        const QString before = js(editor, QStringLiteral("document.body.innerHTML")).toString();
        // Pushed directly, because answerFormula() would press OK.
        answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
        editor.on_insMathML_clicked();
        QCOMPARE(js(editor, QStringLiteral("document.body.innerHTML")).toString(), before);
    }

    void hostileFormulaIsCleaned()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        // Markup beside the math element makes the whole input unusable: the result is empty, not
        // the formula alone.
        QVERIFY(editor.prepareFormula(QStringLiteral("<b>no</b><math><mi>x</mi></math>")).isEmpty());
        const QString prepared = editor.prepareFormula(
            QStringLiteral("<math><mtext onclick=\"theobj.deleteLater()\">a</mtext>"
                           "<maction xlink:href=\"javascript:alert(1)\" href=\"javascript:alert(2)\"><mi>b</mi></maction>"
                           "<script>document.title='X'</script></math>"));
        QVERIFY2(!prepared.contains(QLatin1String("onclick")), qPrintable(prepared));
        QVERIFY2(!prepared.contains(QLatin1String("javascript")), qPrintable(prepared));
        QVERIFY2(!prepared.contains(QLatin1String("script")), qPrintable(prepared));
        // Dropping an attribute must leave its element and text in place.
        QVERIFY2(prepared.contains(QLatin1String("<mtext>a</mtext>")), qPrintable(prepared));
        // The title would read X if the script element had run in the frame used for preparing.
        QCOMPARE(editor.scratchFrame()->evaluateJavaScript(QStringLiteral("document.title")).toString(), QString());
    }
};

QTEST_MAIN(TstHtmlEditFormulas)
#include "tst_htmleditformulas.moc"
