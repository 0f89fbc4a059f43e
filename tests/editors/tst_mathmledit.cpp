// The MathML editor: the formula it opens with, the templates, "mn na text",
// the font for text parts, the check on OK and the compact result, and the
// preview rendered by the MathJax copy of the build, which runs nothing of
// the formula and fetches nothing.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "editors/CodeTextEdit.h"
#include "editors/MathMLDom.h"
#include "editors/MathMLEdit.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "ui_MathMLEdit.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// Gives the raw editor text, line breaks and indentation included, while dialog.mathML() hands
// back the formula in compact form. Several tests compare both, so a layout change shows up here
// only.
QString codeOf(vq::MathMLEdit &dialog)
{
    return dialog.ui->codeWidget->toPlainText();
}

// Places the cursor right behind the first occurrence of text, or at the end of the code when text
// is absent. In "<math>\n  <mrow>" the tag <mrow> starts at 9 and is 6 long, so the cursor goes to
// 15.
void putCursorAfter(vq::MathMLEdit &dialog, const QString &text)
{
    QTextCursor cursor = dialog.ui->codeWidget->textCursor();
    const int at = codeOf(dialog).indexOf(text);
    cursor.setPosition(at < 0 ? codeOf(dialog).size() : at + text.size());
    // textCursor() returned a copy, so the moved cursor has to be set back to take effect.
    dialog.ui->codeWidget->setTextCursor(cursor);
}

QImage previewShot(vq::MathMLEdit &dialog)
{
    QWebView *view = dialog.ui->webView;
    QImage picture(view->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Without the fill, two shots of the same page could
    // differ and the comparison in previewRendersTheFormula would prove nothing.
    picture.fill(Qt::white);
    view->render(&picture);
    return picture;
}

// Evaluates the script in the main frame of the preview and returns the value of its last
// expression, so a test can query the page or act on it.
QVariant previewJs(vq::MathMLEdit &dialog, const QString &script)
{
    return dialog.ui->webView->page()->mainFrame()->evaluateJavaScript(script);
}

} // namespace

// QtTest runs initTestCase first and feeds each test from the slot of the same name ending in
// _data, once per row. Every test builds its own dialog, so no formula or cursor carries over from
// one to the next.
class TstMathMLEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
        // Has to be set before the first dialog is built. With the variable unset the path becomes
        // bin relative to the current directory.
        vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    }

    // Input that parses is re-indented by two spaces per level and ends with a line break. An
    // empty formula becomes a placeholder and a bare element gets a math element around it.
    void opensWith_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString() << QStringLiteral("<math>\n  <mtext>X</mtext>\n</math>\n");
        QTest::newRow("bare mi") << QStringLiteral("<mi>x</mi>") << QStringLiteral("<math>\n  <mi>x</mi>\n</math>\n");
        // Code that does not parse stays exactly as given, with no math wrapper and no final line
        // break, so the user can repair it.
        QTest::newRow("unclosed tag") << QStringLiteral("<mi>x") << QStringLiteral("<mi>x");
        // Both attributes of math are dropped on opening, as is the document type in the next row.
        QTest::newRow("namespace and display")
            << QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mn>2</mn></math>")
            << QStringLiteral("<math>\n  <mn>2</mn>\n</math>\n");
        QTest::newRow("document type") << QStringLiteral("<!DOCTYPE math><math><mn>2</mn></math>")
                                       << QStringLiteral("<math>\n  <mn>2</mn>\n</math>\n");
    }

    void opensWith()
    {
        QFETCH(QString, given);
        QFETCH(QString, code);
        vq::MathMLEdit dialog(given);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Editor MathML"));
        QCOMPARE(codeOf(dialog), code);
    }

    void okChecksOneMath_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one math") << QStringLiteral("<math>\n <mi>x</mi>\n <mo>+</mo>\n</math>") << true;
        // Two math elements, one inside the other, break the rule of exactly one. The next row has
        // none, and the last does not parse at all.
        QTest::newRow("nested math") << QStringLiteral("<math><math><mi>x</mi></math></math>") << false;
        // Refused although the constructor wraps a bare element: text typed later gets no wrapper
        // on OK.
        QTest::newRow("mrow alone") << QStringLiteral("<mrow><mi>x</mi></mrow>") << false;
        QTest::newRow("broken") << QStringLiteral("<math><mi>x</math>") << false;
    }

    void okChecksOneMath()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        // Must exist before the click, because the refusal opens a modal message box that would
        // otherwise hold up the test.
        vqtest::ModalAnswerer answers;
        vq::MathMLEdit dialog{QString()};
        dialog.ui->codeWidget->setPlainText(code);
        dialog.ui->butOK->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (accepted) {
            QVERIFY(answers.shown().isEmpty());
            QCOMPARE(dialog.mathML(), QStringLiteral("<math><mi>x</mi><mo>+</mo></math>"));
            // Accepting also rewrites the editor itself to the one-line form, not just the value
            // returned by mathML().
            QCOMPARE(codeOf(dialog), QStringLiteral("<math><mi>x</mi><mo>+</mo></math>"));
            return;
        }
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Výraz musí obsahovat právě jeden tag math."));
        // A refusal leaves the typed text untouched, down to its whitespace.
        QCOMPARE(codeOf(dialog), code);
    }

    void templates_data()
    {
        // The column holds object names for findChild, so each string must match a QPushButton of
        // the dialog.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("fraction") << "insFractionBut" << "<mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac>";
        QTest::newRow("round") << "insRoundBracketBut" << "<mfenced separators=\"\"><mtext>X</mtext></mfenced>";
        QTest::newRow("square") << "insSquareBracketBut"
                                << "<mfenced open=\"[\" close=\"]\" separators=\"\"><mtext>X</mtext></mfenced>";
        QTest::newRow("curly") << "insCurlyBracketBut"
                               << "<mfenced open=\"{\" close=\"}\" separators=\"\"><mtext>X</mtext></mfenced>";
        QTest::newRow("text") << "insTextBut" << "<mtext>X</mtext>";
        QTest::newRow("line break") << "insNewLineBut" << "<mspace linebreak=\"newline\"/>";
    }

    void templates()
    {
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        vq::MathMLEdit dialog(QStringLiteral("<math><mrow><mi>a</mi></mrow></math>"));
        // The template must land inside mrow and before mi, which shows that it goes in at the
        // cursor and not at the end.
        putCursorAfter(dialog, QStringLiteral("<mrow>"));
        dialog.findChild<QPushButton *>(button)->click();
        // Compared as serialised by the same reader: attribute order is its own.
        QCOMPARE(dialog.mathML(),
                 vq::MathMLDom(QStringLiteral("<math><mrow>%1<mi>a</mi></mrow></math>").arg(inserted)).compact());
        // Re-indented whole.
        QVERIFY2(codeOf(dialog).startsWith(QLatin1String("<math>\n  <mrow>\n")), qPrintable(codeOf(dialog)));
    }

    // With code that does not parse, the template is inserted as plain text at the cursor and
    // nothing is re-indented. The cursor here is at 6 + 5 = 11, the end of the code.
    void templateInBrokenCode()
    {
        vq::MathMLEdit dialog(QStringLiteral("<math><mi>a"));
        putCursorAfter(dialog, QStringLiteral("<mi>a"));
        dialog.ui->insFractionBut->click();
        QCOMPARE(codeOf(dialog), QStringLiteral("<math><mi>a<mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac>"));
        QCOMPARE(dialog.mathML(), QStringLiteral("<math><mi>a<mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac>"));
    }

    void roots_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("square root") << 0 << "<msqrt><mtext>X</mtext></msqrt>";
        // mroot takes the base first and the degree second, so Y stands under the root and X is
        // its degree.
        QTest::newRow("n-th root") << 1 << "<mroot><mtext>Y</mtext><mtext>X</mtext></mroot>";
    }

    void roots()
    {
        QFETCH(int, entry);
        QFETCH(QString, inserted);
        vq::MathMLEdit dialog(QStringLiteral("<math><mi>a</mi></math>"));
        putCursorAfter(dialog, QStringLiteral("<math>"));
        QMenu *menu = dialog.ui->insRootBut->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Druhá odmocnina"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("N-tá odmocnina"));
        // Triggering the action directly avoids opening the menu, which would wait for input.
        menu->actions().at(entry)->trigger();
        QCOMPARE(dialog.mathML(), QStringLiteral("<math>%1<mi>a</mi></math>").arg(inserted));
    }

    // Each mn is renamed to mtext with its attributes kept, and the mo between them stays as it
    // is.
    void numbersToText()
    {
        vq::MathMLEdit dialog(QStringLiteral("<math><mn class=\"k\">2</mn><mo>+</mo><mn>3</mn></math>"));
        dialog.ui->butMnToText->click();
        QCOMPARE(dialog.mathML(),
                 QStringLiteral("<math><mtext class=\"k\">2</mtext><mo>+</mo><mtext>3</mtext></math>"));
        // The layout after this command uses one space per level, unlike the two used on opening.
        QCOMPARE(codeOf(dialog), QStringLiteral("<math>\n <mtext class=\"k\">2</mtext>\n <mo>+</mo>\n <mtext>3</mtext>\n</math>\n"));
    }

    void fontForTextParts()
    {
        vqtest::ModalAnswerer answers;
        vq::MathMLEdit dialog(QStringLiteral("<math><mtext>a</mtext><mi>x</mi><mtext>b</mtext></math>"));
        QComboBox *fonts = dialog.ui->fontFamily;
        QVERIFY(fonts->count() > 1);
        // The first entry is empty and means no font; the check above makes sure there is a real
        // family behind it.
        QCOMPARE(fonts->itemText(0), QString());
        const QString family = fonts->itemText(1);
        // The answer is queued first because the question opens inside setCurrentIndex.
        answers.push(QMessageBox::No);
        fonts->setCurrentIndex(1);
        QCOMPARE(answers.last().title, QStringLiteral("Font"));
        QCOMPARE(answers.last().text, QStringLiteral("Nastavit font pro mtext elementy?"));
        QCOMPARE(fonts->currentIndex(), 0);
        // Still one question: putting the list back to entry 0 after No must not ask again.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(dialog.mathML(), QStringLiteral("<math><mtext>a</mtext><mi>x</mi><mtext>b</mtext></math>"));

        answers.push(QMessageBox::Yes);
        fonts->setCurrentIndex(1);
        // The font goes to every mtext and leaves mi alone. The family name is escaped because it
        // ends up in an attribute value.
        QCOMPARE(dialog.mathML(), QStringLiteral("<math><mtext font-family=\"%1\">a</mtext><mi>x</mi>"
                                                 "<mtext font-family=\"%1\">b</mtext></math>")
                                      .arg(family.toHtmlEscaped()));
        answers.push(QMessageBox::Yes);
        // Going back to the empty entry asks a different question and removes the attribute
        // altogether.
        fonts->setCurrentIndex(0);
        QCOMPARE(answers.last().text, QStringLiteral("Zrušit font pro mtext elementy?"));
        QCOMPARE(dialog.mathML(), QStringLiteral("<math><mtext>a</mtext><mi>x</mi><mtext>b</mtext></math>"));
    }

    void resultIsOneLine()
    {
        vq::MathMLEdit dialog(QStringLiteral("<math>\n  <mfrac>\n    <mn>1</mn>\n    <mn>2</mn>\n  </mfrac>\n</math>"));
        dialog.ui->butOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.mathML(), QStringLiteral("<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math>"));
        // Even unparsable text is reduced to one line: each run of whitespace becomes one space,
        // so two spaces before x, and a line break with two spaces before y, shrink to one each.
        vq::MathMLEdit broken(QStringLiteral("<mi>  x\n  y"));
        QCOMPARE(broken.mathML(), QStringLiteral("<mi> x y"));
    }

    void previewRendersTheFormula()
    {
        vq::MathMLEdit dialog(QStringLiteral("<math><mtext>X</mtext></math>"));
        dialog.resize(838, 530);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Loads an empty preview, whose picture is the baseline for the comparison at the end.
        dialog.slot_applyToWebView(QString());
        VQ_WAIT_VERIFY(previewJs(dialog, QStringLiteral("document.readyState")).toString() == QLatin1String("complete"),
                       previewJs(dialog, QStringLiteral("document.readyState")).toString());
        const QImage empty = previewShot(dialog);
        // Changing the text is enough to refresh the preview; the slot is not called again.
        dialog.ui->codeWidget->setPlainText(QStringLiteral("<math><mfrac><mn>1</mn><mn>2</mn></mfrac></math>"));
        VQ_WAIT_VERIFY(previewJs(dialog, QStringLiteral("document.getElementsByClassName('MathJax').length")).toInt() > 0,
                       previewJs(dialog, QStringLiteral("document.body.innerHTML")).toString());
        // MathJax elements in the page do not yet prove that anything was painted, so the picture
        // itself is polled until it differs.
        VQ_WAIT_VERIFY(previewShot(dialog) != empty, QStringLiteral("the preview looks as when empty"));
    }

    void previewRunsAndFetchesNothing()
    {
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        // The body need not be a real image, since only the arrival of a request counts.
        server.setReply("/m.png", QByteArray("picture"));
        vq::MathMLEdit dialog{QString()};
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Each part would leave its own trace if it took effect: title C, H or X, or a request for
        // the picture.
        dialog.ui->codeWidget->setPlainText(
            QStringLiteral("<math><mtext onclick=\"document.title='C'\">a</mtext>"
                           "<maction xlink:href=\"javascript:document.title='H'\"><mi>b</mi></maction></math>"
                           "<img src=\"%1\"><script>document.title='X'</script>")
                .arg(server.url(QStringLiteral("/m.png")).toString()));
        VQ_WAIT_VERIFY(previewJs(dialog, QStringLiteral("document.readyState")).toString() == QLatin1String("complete"),
                       previewJs(dialog, QStringLiteral("document.readyState")).toString());
        // Shows that the formula did reach the page; on a blank page the checks below would pass
        // without meaning anything.
        QVERIFY2(previewJs(dialog, QStringLiteral("document.body.textContent")).toString().contains(QLatin1Char('a')),
                 qPrintable(previewJs(dialog, QStringLiteral("document.body.innerHTML")).toString()));
        // Only the renderer's own formula sources are scripts of the page.
        QCOMPARE(previewJs(dialog, QStringLiteral("(function(){var s=document.body.getElementsByTagName('script'),n=0;"
                                                  "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')!=0)n++;"
                                                  "return n;})()"))
                     .toInt(),
                 0);
        QCOMPARE(previewJs(dialog, QStringLiteral("document.querySelectorAll('[onclick]').length")).toInt(), 0);
        // Sends a bubbling click to the first mtext, if the page has one, so a surviving handler
        // would change the title.
        previewJs(dialog, QStringLiteral("var e=document.createEvent('MouseEvents');e.initEvent('click',true,true);"
                                         "var t=document.getElementsByTagName('mtext');if(t.length)t[0].dispatchEvent(e);"));
        QCOMPARE(previewJs(dialog, QStringLiteral("document.title")).toString(), QString());
        QVERIFY(server.requests().isEmpty());
    }
};

QTEST_MAIN(TstMathMLEdit)
#include "tst_mathmledit.moc"
