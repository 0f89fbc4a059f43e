// What the HTML editor makes of typing, deleting, pasting and dropping in
// its edit view: no-break spaces kept, pixel sizes turned into points, armed
// formats applied to what is typed, formulas kept whole, paragraph styles,
// the background, the reset, and plain-text paste and drop. Keys go to the
// real edit view; formulas are rendered by the MathJax copy of the build.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <memory>

namespace {

// The same character shows in two spellings here: textContent gives it as this character,
// innerHTML writes it as an entity. Expectations on text() therefore add nb, and expectations on
// body() or the stored text spell the entity out.
const QChar nb(0x00A0);

// Counts the MathJax scripts that hold MathML, or gives -1 while the page is not settled: a
// preview still has content, or no element of class MathJax exists yet. A page without formulas
// also gives -1 and not 0, so a wait on this script needs a positive count.
const char renderedFormulas[] =
    "(function(){var s=document.getElementsByTagName('script'),n=0;"
    "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0&&s[i].id.indexOf('MathJax-Element-')==0)n++;"
    "var p=document.getElementsByClassName('MathJax_Preview');"
    "for(var i=0;i<p.length;i++)if(p[i].firstChild)return -1;"
    "return document.getElementsByClassName('MathJax').length?n:-1;})()";

// Page-side functions that the selection scripts call. sel replaces the selection by the range
// from (a, ao) to (b, bo). textOf goes down the first children from the element with the id, so
// for a line "ab <b>cd</b>" it ends at the text "ab ", and offsets count within that one text.
// inFormula does the same inside the i-th rendered formula. They hang on window, so loading the
// page again drops them.
const char helpers[] =
    "window.sel=function(a,ao,b,bo){var r=document.createRange();r.setStart(a,ao);r.setEnd(b,bo);"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);};"
    "window.textOf=function(id){var e=document.getElementById(id);while(e.firstChild)e=e.firstChild;return e;};"
    "window.inFormula=function(i){var sp=document.querySelectorAll('span.MathJax')[i],t=sp;"
    "while(t.firstChild)t=t.firstChild;return t;};";

} // namespace

// The tests that need an editor build their own on the stack, so nothing typed in one reaches the
// next. What outlives a test body is the clipboard and, in the two tests with document styles, the
// open title; cleanup() takes both away after each test or data row.
class TstHtmlEditTyping : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::TempTitleDir> titleDir;
    // Owned here and deleted in cleanup(); vq::openTitle points to the same object meanwhile. The
    // editor is a local of the test, so it is gone before the title it was built under is deleted.
    vq::VarnelFile *title = nullptr;

    static QVariant js(vq::HtmlEdit &editor, const QString &script)
    {
        // The result is the value of the script's last expression, which is why the longer scripts
        // end in a bare r.join(...) or are wrapped in a function called on the spot. Variables
        // declared outside such a function become globals of the page and stay for the next
        // script.
        return editor.editFrame()->evaluateJavaScript(script);
    }
    static QString text(vq::HtmlEdit &editor)
    {
        // textContent joins the texts of the lines with nothing between them, so two lines "ab"
        // and "cd" read "abcd" whether joined or not. It also takes in the source of script
        // elements, so a script left in the body would show up in a comparison.
        return js(editor, QStringLiteral("document.body.textContent")).toString();
    }
    static QString body(vq::HtmlEdit &editor)
    {
        // Comparisons with this markup depend on the engine's own spelling, such as the order of
        // attributes and the semicolon closing a style, so the expected strings are written in
        // that form.
        return js(editor, QStringLiteral("document.body.innerHTML")).toString();
    }
    // Lets the queued tool-bar refresh of a selection change run, as the
    // event loop does between two keys.
    static void settle()
    {
        // The first pass runs what is queued now; the second gives a turn to what the handlers of
        // the first have queued themselves.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static void load(vq::HtmlEdit &editor, const QString &html, int formulas = 0)
    {
        // The page is loaded whole for each call, with the given markup as the entire body. Markup
        // placed straight against the body tags keeps stray white-space nodes out of it, so
        // body.firstChild is the first line.
        editor.loadText(QStringLiteral("<html><head></head><body>") + html + QStringLiteral("</body></html>"), false);
        // Rendering goes on after loadText() returns. The caret scripts need the finished spans,
        // so the helpers go in and the test goes on once the expected number of formulas is there.
        if (formulas > 0)
            VQ_WAIT_VERIFY(js(editor, QLatin1String(renderedFormulas)).toInt() == formulas, body(editor));
        // Put in after the load, because the functions belong to the window of the page just
        // loaded.
        js(editor, QLatin1String(helpers));
    }
    static void select(vq::HtmlEdit &editor, const QString &script)
    {
        js(editor, script);
        settle();
        // Called directly so that the tool row has read the new caret before the next step,
        // whatever the queued refresh did. A test that wants the row to lag behind the caret moves
        // it with js() instead, which skips this and settle().
        editor.updateToolBarState();
    }
    // sendEvent() delivers each event before it returns and does not take it over, so the events
    // may live on the stack. The text t is what a printable key inserts; keys like Backspace or
    // Delete go without it.
    static void key(vq::HtmlEdit &editor, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &t = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, m, t);
        QApplication::sendEvent(editor.editWebView(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, t);
        QApplication::sendEvent(editor.editWebView(), &release);
        settle();
    }
    static void type(vq::HtmlEdit &editor, const QString &letters)
    {
        // For Latin letters and the space, Qt's key code equals the upper-case character code: "x"
        // gives 0x58, which is Qt::Key_X. The case comes from the text alone, so "Z" arrives as a
        // capital though no Shift is sent.
        for (const QChar c : letters)
            key(editor, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    }
    static void paste(vq::HtmlEdit &editor, QMimeData *data)
    {
        // The clipboard takes ownership of the data, so callers pass a heap object and must not
        // delete or reuse it. The content stays there after the key, which lets a test paste the
        // same thing again.
        QApplication::clipboard()->setMimeData(data);
        key(editor, Qt::Key_V, Qt::ControlModifier);
    }
    static QMimeData *plain(const QString &text)
    {
        // Made on the heap without a parent because the clipboard is to own it; a caller that does
        // not hand it to paste() has to delete it.
        auto *data = new QMimeData;
        data->setText(text);
        return data;
    }

private slots:
    void initTestCase()
    {
        // The main window's single instance is brought up before the first editor is built, and
        // the application folder is set before the first page with a formula is loaded.
        vq::MainWindow::instance();
        // The build folder comes from the environment. With the variable unset the path is empty,
        // and bin would then be looked for relative to the working directory.
        vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    }

    void cleanup()
    {
        // The order matters: the global pointer is cleared before the object behind it is deleted,
        // and the object goes before the holder of the folder its file is in. In tests without a
        // title these steps do nothing, as deleting a null pointer and resetting an empty holder
        // are harmless.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        titleDir.reset();
        QApplication::clipboard()->clear();
    }

    void noBreakSpaceTypedOn()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">slovo</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,5,t,5)"));
        // Ctrl+Shift+Space at offset 5, the end of "slovo", enters the no-break space. The letter
        // typed after it must leave it as it is, unlike a plain space typed at a line's end, which
        // has to come out plain in trailingSpaceBecomesPlain().
        key(editor, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
        type(editor, QStringLiteral("x"));
        QCOMPARE(text(editor), QStringLiteral("slovo") + nb + QStringLiteral("x"));
    }

    // The tool row is read from the page as it stands after each key, and
    // the stored text holds what was typed.
    void typedTextReachesTheToolRowAndTheSavedText_data()
    {
        QTest::addColumn<QString>("page");
        // Offset within the first text of the element with id "a", not within the line: in the red
        // span row, 1 means between "c" and "d".
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("saved"); // part of the stored text
        QTest::addColumn<int>("points");    // the size box; 0: not checked
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        // Typing "xy" at offset 2 of "abcd" gives "abxycd". The points are 0 because the size of
        // unstyled text is the editor's default and not a matter of this row.
        QTest::newRow("plain line") << "<div id=\"a\">abcd</div>" << 2 << "abxycd" << 0 << QColor(Qt::black)
                                    << false;
        QTest::newRow("sized red span")
            << "<div>ab <span id=\"a\" style=\"font-size:18pt;color:rgb(255, 0, 0)\">cd</span> ef</div>" << 1
            << "cxyd" << 18 << QColor(255, 0, 0) << false;
        // The expected part ends with the closing tag to show that letters typed at the end of the
        // bold text went inside the bold element and not behind it.
        QTest::newRow("bold among lines")
            << "<div>one</div><div>two <b id=\"a\">cd</b></div><div>three</div>" << 2 << "cdxy</b>" << 0
            << QColor(Qt::black) << true;
    }

    void typedTextReachesTheToolRowAndTheSavedText()
    {
        QFETCH(QString, page);
        QFETCH(int, caret);
        QFETCH(QString, saved);
        QFETCH(int, points);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        vq::HtmlEdit editor(QString(), false);
        // An italic line goes before the page of the row. The tool row is first made to show it,
        // so a format that is still italic at the end would mean that the row kept its old state.
        load(editor, QStringLiteral("<div id=\"x0\"><i>start</i></div>") + page);
        // The tool row first shows the start of the text, then the keys go
        // to the caret moved by the page alone.
        select(editor, QStringLiteral("var t=textOf('x0');sel(t,0,t,0)"));
        // Moved through js() and not select(), so no refresh is asked for: what the row shows
        // afterwards has to come from the two keys typed.
        js(editor, QStringLiteral("var t=textOf('a');sel(t,%1,t,%1)").arg(caret));
        type(editor, QStringLiteral("xy"));
        if (points > 0)
            QCOMPARE(editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"))->value(), points);
        QCOMPARE(editor.caretCharFormat().foreground().color(), colour);
        // On Qt 5's scale of weights normal is 50 and bold 75, so 58 separates the two without
        // asking for one exact weight.
        QCOMPARE(editor.caretCharFormat().fontWeight() >= 58, bold);
        QVERIFY(!editor.caretCharFormat().fontItalic());
        // The "Aa" preview shows the colour of the typed text when painted.
        auto *view = editor.findChild<QWebView *>(QStringLiteral("fontPrev"));
        // A new QImage holds undefined pixels, so it is filled with white before painting.
        // Otherwise chance values could be counted as red.
        QImage picture(view->size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        view->render(&picture);
        int red = 0;
        // Counts pixels that are strongly red and weak in green and blue. The smoothed edges of
        // black letters are grey, with the three channels nearly equal, so they cannot pass the
        // first test and fail the others. White fails on green and blue.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += qRed(picture.pixel(x, y)) > 160 && qGreen(picture.pixel(x, y)) < 110
                       && qBlue(picture.pixel(x, y)) < 110;
        // Compares two truths, so it works both ways: more than 20 red pixels are required for the
        // red row and forbidden for the black ones. The margin leaves room for a few stray pixels.
        QCOMPARE(red > 20, colour == QColor(255, 0, 0));
        const QString stored = editor.html();
        QVERIFY2(stored.contains(saved), qPrintable(stored));
    }

    void deletingBetweenNoBreakSpaces()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">a&nbsp;x&nbsp;b</div>"));
        // The text is a, no-break space, x, no-break space, b, so offset 3 is right behind the x.
        // Backspace takes the x, and the two no-break spaces that now touch must both survive.
        select(editor, QStringLiteral("var t=textOf('a');sel(t,3,t,3)"));
        key(editor, Qt::Key_Backspace);
        QCOMPARE(text(editor), QStringLiteral("a") + nb + nb + QStringLiteral("b"));
    }

    // The no-break-space rule compares the caret's line alone while only that
    // line changed, and the whole texts otherwise: either way the stored
    // text is the one the comparison of the whole texts gives. Steps:
    // "caret <id> <offset>", "select <id> <from> <to>" (one text), "type
    // <letters>", "nbsp", "backspace", "enter", "paste <text>".
    void noBreakSpacesKeptLineByLine_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("stored"); // the stored body
        // In both lines the first word has five letters, so the no-break space is at index 5: a
        // caret at 5 is before it, a caret at 6 behind it.
        const QString two = QStringLiteral("<div id=\"a\">slovo&nbsp;dal</div><div id=\"b\">konec&nbsp;textu</div>");
        QTest::newRow("after a no-break space in the middle")
            << two << QStringList{"caret a 6", "type xy"}
            << QStringLiteral("<div id=\"a\">slovo&nbsp;xydal</div><div id=\"b\">konec&nbsp;textu</div>");
        QTest::newRow("before a no-break space in the middle")
            << two << QStringList{"caret a 5", "type xy"}
            << QStringLiteral("<div id=\"a\">slovoxy&nbsp;dal</div><div id=\"b\">konec&nbsp;textu</div>");
        // The two blanks in the step are meant: the first ends the verb, the second is typed, so
        // the letters are " xy". In the expected text the no-break space that now follows "xy" has
        // become a plain one too.
        QTest::newRow("a space typed before a no-break space")
            << two << QStringList{"caret a 5", "type  xy"}
            << QStringLiteral("<div id=\"a\">slovo xy dal</div><div id=\"b\">konec&nbsp;textu</div>");
        // A no-break space that ended its line in the loaded page turns plain once letters follow
        // it. In the middle of a line, as in the first row, it stays.
        QTest::newRow("at a line's end after a no-break space")
            << QStringLiteral("<div id=\"a\">slovo&nbsp;</div><div id=\"b\">dal</div>")
            << QStringList{"caret a 6", "type xy"}
            << QStringLiteral("<div id=\"a\">slovo xy</div><div id=\"b\">dal</div>");
        QTest::newRow("at a line's end before a line of no-break spaces")
            << QStringLiteral("<div id=\"a\">slovo&nbsp;</div><div id=\"b\">&nbsp;&nbsp;dal</div>")
            << QStringList{"caret a 6", "type xy"}
            << QStringLiteral("<div id=\"a\">slovo xy</div><div id=\"b\">&nbsp;&nbsp;dal</div>");
        // The caret's own line begins with a no-break space, which stays one at the line's start,
        // and the end of the line above must not be changed by typing here.
        QTest::newRow("at a line's start after a line ending in no-break spaces")
            << QStringLiteral("<div id=\"a\">slovo&nbsp;&nbsp;</div><div id=\"b\">&nbsp;dal</div>")
            << QStringList{"caret b 1", "type xy"}
            << QStringLiteral("<div id=\"a\">slovo&nbsp;&nbsp;</div><div id=\"b\">&nbsp;xydal</div>");
        // The word "slovo" takes indexes 3 to 7 between the no-break spaces at 2 and 8, so
        // selecting 3 to 8 replaces exactly the word and both neighbours stay.
        QTest::newRow("over a selection between no-break spaces")
            << QStringLiteral("<div id=\"a\">ab&nbsp;slovo&nbsp;cd</div><div id=\"b\">dal</div>")
            << QStringList{"select a 3 8", "type xy"}
            << QStringLiteral("<div id=\"a\">ab&nbsp;xy&nbsp;cd</div><div id=\"b\">dal</div>");
        QTest::newRow("after a paste")
            << QStringLiteral("<div id=\"a\">slovo&nbsp;</div><div id=\"b\">dal&nbsp;</div>")
            << QStringList{"caret a 6", "paste vlozeno", "type xy"}
            << QStringLiteral("<div id=\"a\">slovo vlozenoxy</div><div id=\"b\">dal&nbsp;</div>");
        QTest::newRow("in another line after a paste")
            << two << QStringList{"caret a 6", "paste vlozeno", "type xy", "caret b 6", "type zw"}
            << QStringLiteral("<div id=\"a\">slovo&nbsp;vlozenoxydal</div><div id=\"b\">konec&nbsp;zwtextu</div>");
        // Typing moves back and forth between the lines, so what is remembered of one line is out
        // of date when the caret returns to it. Line a gets "xy" behind its no-break space and
        // then "qr" at offset 2; line b gets "zw" behind its own and "st" before it.
        QTest::newRow("in two lines in turn")
            << two << QStringList{"caret a 6", "type xy", "caret b 6", "type zw", "caret a 2", "type qr", "caret b 5",
                                  "type st"}
            << QStringLiteral("<div id=\"a\">slqrovo&nbsp;xydal</div><div id=\"b\">konecst&nbsp;zwtextu</div>");
        // Splitting a line copies its id, so two lines are called "a" afterwards. getElementById
        // gives the first in document order, so the later "caret a 5" goes to the upper line,
        // before its no-break space.
        QTest::newRow("after a new line")
            << two << QStringList{"caret a 6", "enter", "type xy", "caret a 5", "type qr"}
            << QStringLiteral("<div id=\"a\">slovoqr&nbsp;</div><div id=\"a\">xy&nbsp;dal</div><div id=\"b\">konec&nbsp;textu</div>");
        // Offset 8 is behind "xx", which takes indexes 6 and 7 after the no-break space at 5. Two
        // Backspaces remove both letters and bring the two no-break spaces together.
        QTest::newRow("backspace between no-break spaces")
            << QStringLiteral("<div id=\"a\">slovo&nbsp;xx&nbsp;dal</div><div id=\"b\">konec</div>")
            << QStringList{"caret a 8", "backspace", "backspace"}
            << QStringLiteral("<div id=\"a\">slovo&nbsp;&nbsp;dal</div><div id=\"b\">konec</div>");
        // The no-break spaces here come from the key and are followed by letters at once; they
        // must stay while the ones already in the lines stay as well.
        QTest::newRow("no-break space typed, then letters")
            << two << QStringList{"caret b 2", "nbsp", "type xy", "caret a 1", "nbsp", "type qr"}
            << QStringLiteral("<div id=\"a\">s&nbsp;qrlovo&nbsp;dal</div><div id=\"b\">ko&nbsp;xynec&nbsp;textu</div>");
    }

    void noBreakSpacesKeptLineByLine()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, steps);
        QFETCH(QString, stored);
        vq::HtmlEdit editor(QString(), false);
        load(editor, page);
        for (const QString &step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            const QString &verb = words.first();
            // Taken from the whole step and not from the words, so that blanks in typed or pasted
            // text are kept. For a step that is a verb alone the position is past the end and the
            // rest is empty.
            const QString rest = step.mid(verb.size() + 1);
            // A rule that changed the text loaded the page again, without
            // the helpers.
            js(editor, QLatin1String(helpers));
            if (verb == QLatin1String("caret")) {
                select(editor, QStringLiteral("var t=textOf('%1');sel(t,%2,t,%2)").arg(words.at(1), words.at(2)));
            } else if (verb == QLatin1String("select")) {
                select(editor, QStringLiteral("var t=textOf('%1');sel(t,%2,t,%3)")
                                   .arg(words.at(1), words.at(2), words.at(3)));
            } else if (verb == QLatin1String("type")) {
                type(editor, rest);
            } else if (verb == QLatin1String("nbsp")) {
                key(editor, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (verb == QLatin1String("backspace")) {
                key(editor, Qt::Key_Backspace);
            } else if (verb == QLatin1String("enter")) {
                key(editor, Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\r"));
            } else {
                // Any verb not handled above must be "paste", so a misspelt step in a data row
                // fails here and is not passed over.
                QCOMPARE(verb, QStringLiteral("paste"));
                paste(editor, plain(rest));
            }
        }
        const QString saved = editor.html();
        // The search for the closing bracket starts at the body tag, so attributes of the tag are
        // skipped as well. With no body tag the inner search gives -1, which makes the outer one
        // start at the last character; open then cannot come before close, and the check below
        // fails.
        const int open = saved.indexOf(QLatin1Char('>'), saved.indexOf(QLatin1String("<body")));
        const int close = saved.lastIndexOf(QLatin1String("</body>"));
        QVERIFY2(open > 0 && close > open, qPrintable(saved));
        QCOMPARE(saved.mid(open + 1, close - open - 1), stored);
    }

    void trailingSpaceBecomesPlain()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        // The space is typed at the very end of the line, where the engine may put a no-break
        // space to keep it visible. Once "c" follows, it has to be an ordinary space.
        type(editor, QStringLiteral(" c"));
        QCOMPARE(text(editor), QStringLiteral("ab c"));
    }

    void noBreakSpaceSymbolReplacesSelection()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab cd ef</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,3,t,5)"));
        // The argument is a font family, a colon and a code; the family is empty here. The
        // selected "cd" goes, so what remains is the space before it, the new no-break space and
        // the space after it, three in a row.
        editor.slot_symbol_selected(QStringLiteral(":&nbsp;"));
        // The two spaces around the word and the new no-break space; how
        // the engine spells the run is its own affair.
        const auto spaced = [&] { return QString(text(editor)).replace(nb, QLatin1Char(' ')); };
        VQ_WAIT_VERIFY(spaced() == QStringLiteral("ab   ef"), text(editor));
        QVERIFY(text(editor).contains(nb));
    }

    void symbolInItsFont()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div><span id=\"a\" style=\"font-family:'DejaVu Sans'\">ab</span></div>"));
        auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
        const QString family = QStringLiteral("DejaVu Serif");
        // The test needs both DejaVu families on the machine: this line checks the one for the
        // symbol, and the comparison of the former family below depends on the other.
        QVERIFY(box->findText(family) >= 0);
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        editor.updateFormatPreview();
        const QString former = box->currentText();
        QCOMPARE(former, QStringLiteral("DejaVu Sans"));
        // 0x40 is the at sign. The caret is at the end of the "DejaVu Sans" span, so the symbol
        // has to get a font of its own and not take over the one around it.
        editor.slot_symbol_selected(family + QStringLiteral(":0x40"));
        VQ_WAIT_VERIFY(text(editor) == QStringLiteral("ab@"), text(editor));
        // Looks for a span whose whole text is the symbol, so neighbouring letters caught in the
        // new font would fail the test. Quotes are taken out because the engine may put them
        // around a family name with a space.
        QCOMPARE(js(editor, QStringLiteral("(function(){var s=document.getElementsByTagName('span');"
                                           "for(var i=0;i<s.length;i++)if(s[i].textContent=='@')"
                                           "return s[i].style.fontFamily.replace(/['\"]/g,'');return '';})()"))
                     .toString(),
                 family);
        // The box was given back the former family behind the typed key;
        // the refresh of the new caret then shows the caret's family.
        settle();
        QCOMPARE(box->currentText(), editor.caretCharFormat().font().family());
    }

    void symbolCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("character");
        // A decimal reference: 945 is 0x3B1, the small alpha. The hexadecimal rows are written
        // with 0x and without the ampersand.
        QTest::newRow("reference") << QStringLiteral("&#945;") << QStringLiteral("α");
        QTest::newRow("hex") << QStringLiteral("0x40") << QStringLiteral("@");
        // Above 0xFFFF a character takes two UTF-16 units: 0x1D400 becomes 0xD835 followed by
        // 0xDC00.
        QTest::newRow("beyond one unit") << QStringLiteral("0x1D400") << QString::fromUcs4(U"\U0001D400");
        // 0xD800 is half of such a pair and no character by itself, so the result is empty. The
        // next row is the first number past the last Unicode code point, 0x10FFFF.
        QTest::newRow("lone surrogate") << QStringLiteral("0xD800") << QString();
        QTest::newRow("beyond Unicode") << QStringLiteral("0x110000") << QString();
        QTest::newRow("no number") << QStringLiteral("xyz") << QString();
    }

    void symbolCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, character);
        QCOMPARE(vq::HtmlEdit::symbolCharacter(code), character);
    }

    void pixelSizesBecomePoints()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">x<span style=\"font-size:16px\">ab</span> <font size=\"5\">cd</font>"
                                    " <span style=\"font-size:x-large\">ef</span></div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,1,t,1)"));
        // The size box at the caret, beside the pixel-sized span, is read before typing, because
        // the expected size is the one shown here and not a conversion of 16 pixels. Were the box
        // at 12, the spans would have to read "12pt|x-large".
        const int points = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"))->value();
        type(editor, QStringLiteral("q"));
        QCOMPARE(js(editor, QStringLiteral("var s=document.getElementsByTagName('span'),r=[];"
                                           "for(var i=0;i<s.length;i++)r.push(s[i].style.fontSize);r.join('|')"))
                     .toString(),
                 QStringLiteral("%1pt|x-large").arg(points));
        // The font element loses its size attribute altogether, while the span with the keyword
        // x-large is left alone.
        QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('font')[0].hasAttribute('size')")).toBool(),
                 false);
    }

    // A page changed by a script alone is mended by the next key: its loose
    // text goes into a line, wavy text without an underline loses the wave.
    void keyMendsWhatAScriptLeft_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        // The added text is a direct child of the body. The letter typed into the first line must
        // also give that text a line of its own behind it.
        QTest::newRow("loose text") << QStringLiteral("<div id=\"a\">abcd</div>")
                                    << QStringLiteral("document.body.appendChild(document.createTextNode('z'))")
                                    << QStringLiteral("<div id=\"a\">abqcd</div><div>z</div>");
        // The wavy span is in line b and the key goes to line a, so the mending has to reach past
        // the caret's line. The span itself goes and its letter joins the text around it, giving
        // "xw".
        QTest::newRow("wavy without underline")
            << QStringLiteral("<div id=\"a\">abcd</div><div id=\"b\">x</div>")
            << QStringLiteral("var s=document.createElement('span');"
                              "s.style.setProperty('-webkit-text-decoration-style','wavy');"
                              "s.appendChild(document.createTextNode('w'));document.getElementById('b').appendChild(s)")
            << QStringLiteral("<div id=\"a\">abqcd</div><div id=\"b\">xw</div>");
    }

    void keyMendsWhatAScriptLeft()
    {
        QFETCH(QString, html);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        vq::HtmlEdit editor(QString(), false);
        load(editor, html);
        // Done after loading and before the key, so whatever loading mends has already run and the
        // key alone has to deal with the change.
        js(editor, change);
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        type(editor, QStringLiteral("q"));
        QCOMPARE(body(editor), expected);
    }

    // Every way a span's style may give its size in pixels or a pixel-like
    // unit reaches the rule, whatever else the page holds.
    void pixelSizeFormsBecomePoints_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("capitals") << QStringLiteral("FONT-SIZE:16PX");
        QTest::newRow("shorthand") << QStringLiteral("font:16px serif");
        QTest::newRow("ex") << QStringLiteral("font-size:2ex");
        QTest::newRow("xx-small") << QStringLiteral("font-size:xx-small");
        QTest::newRow("beside a point size") << QStringLiteral("color:rgb(0, 0, 255);font-size:13px");
    }

    void pixelSizeFormsBecomePoints()
    {
        QFETCH(QString, style);
        vq::HtmlEdit editor(QString(), false);
        // The first line holds a span already sized in points in all rows, so a page that has
        // point sizes must not keep the rule from seeing the other span.
        load(editor, QStringLiteral("<div id=\"a\">x <span style=\"font-size:14pt\">pt</span></div>"
                                    "<div><span id=\"s\">ab</span></div>"));
        // Set as an attribute after the load, so the key meets the style as it is spelt in the
        // row. The style is placed between single quotes in the script and must contain none
        // itself.
        js(editor, QStringLiteral("document.getElementById('s').setAttribute('style','%1')").arg(style));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,1,t,1)"));
        // As with the plain pixel sizes, the span takes the size shown at the caret, though the
        // caret is in another line.
        const int points = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"))->value();
        type(editor, QStringLiteral("q"));
        QCOMPARE(js(editor, QStringLiteral("document.getElementById('s').style.fontSize")).toString(),
                 QStringLiteral("%1pt").arg(points));
    }

    void armedSizeAppliesToTypedLetter()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">abcd</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        auto *spin = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
        // setValue() signals nothing when the value stays the same, so a number different from the
        // present one is picked; otherwise no size would be armed.
        const int armed = spin->value() == 30 ? 31 : 30;
        spin->setValue(armed);
        // Bit 0x001 marks a waiting size. It is checked before the key, so a failure tells whether
        // the arming or the use of the armed size went wrong.
        QCOMPARE(editor.pendingFormatFlags() & 0x001, 0x001);
        type(editor, QStringLiteral("x"));
        // Gives the span's text and size when the page has exactly one span and otherwise the
        // number of spans, so a failed comparison shows which of the two happened.
        QCOMPARE(js(editor, QStringLiteral("(function(){var s=document.getElementsByTagName('span');"
                                           "return s.length==1?s[0].textContent+'|'+s[0].style.fontSize:s.length;})()"))
                     .toString(),
                 QStringLiteral("x|%1pt").arg(armed));
        QCOMPARE(text(editor), QStringLiteral("abxcd"));
    }

    void armedSizeNotAppliedWhenTheCaretMoves()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">abcd</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        auto *spin = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
        spin->setValue(spin->value() == 30 ? 31 : 30);
        // Left moves the caret from 2 to 1 and has to drop the waiting size, so the "x" typed
        // there must not be wrapped in a span.
        key(editor, Qt::Key_Left);
        type(editor, QStringLiteral("x"));
        QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('span').length")).toInt(), 0);
    }

    void formulaKeys()
    {
        // Declared before the editor and so destroyed after it: it is in place for as long as the
        // editor exists.
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math> cd</div>"), 1);
        // A letter inside the formula changes nothing.
        select(editor, QStringLiteral("var t=inFormula(0);sel(t,0,t,0)"));
        const QString before = text(editor);
        type(editor, QStringLiteral("q"));
        QCOMPARE(text(editor), before);
        // Backspace right after it removes it whole, and the renderer goes
        // with the last formula.
        select(editor, QStringLiteral("var t=document.getElementById('a').lastChild;sel(t,0,t,0)"));
        key(editor, Qt::Key_Backspace);
        QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('math').length")).toInt(), 0);
        const QString stored = editor.html();
        QVERIFY2(!stored.contains(QLatin1String("MathJax")), qPrintable(stored));
        QVERIFY(stored.contains(QLatin1String("ab")));
    }

    void deleteBeforeAFormula()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math><math><mi>y</mi></math> cd</div>"), 2);
        // The first text is "ab ", three characters, so the caret stands right before the first of
        // two formulas that touch. Delete must take that one alone.
        select(editor, QStringLiteral("var t=textOf('a');sel(t,3,t,3)"));
        key(editor, Qt::Key_Delete);
        // Waited for, because the remaining formula may be rendered again after the key. The check
        // that follows reads its MathML source to make sure that it was x that went and y that
        // stayed.
        VQ_WAIT_VERIFY(js(editor, QLatin1String(renderedFormulas)).toInt() == 1, body(editor));
        QCOMPARE(js(editor, QStringLiteral("document.querySelector('script[type^=\"math/mml\"]').textContent"))
                     .toString()
                     .contains(QLatin1String("y")),
                 true);
    }

    void selectionOverTwoFormulasSwallowsBackspace()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math> c <math><mi>y</mi></math> d</div>"), 2);
        // Starts inside the first formula and ends one character into the text behind the second.
        // The key would cut the first formula apart and take the second whole, so it is expected
        // to do nothing: both formulas and the "c" between them stay.
        select(editor, QStringLiteral("var a=inFormula(0),b=document.getElementById('a').lastChild;sel(a,0,b,1)"));
        const QString before = body(editor);
        key(editor, Qt::Key_Backspace);
        QCOMPARE(js(editor, QLatin1String(renderedFormulas)).toInt(), 2);
        QCOMPARE(text(editor).contains(QLatin1String("c")), true);
        Q_UNUSED(before)
    }

    // After a joining Backspace the tool row shows the caret where it is
    // then, and when the caret moves on before the row's refresh runs, the
    // line it moved to: each value is the one a fresh read of the page at
    // that caret gives.
    void toolRowAfterJoiningBackspace_data()
    {
        // The key sent right behind the Backspace, 0 for none. Points of 0 leave the size
        // unchecked, and an empty class stands for the first entry of the style box.
        QTest::addColumn<int>("then");
        QTest::addColumn<QString>("paragraphClass");
        QTest::addColumn<int>("points");
        QTest::newRow("the joined line") << 0 << QString() << 0;
        QTest::newRow("moved down before the refresh") << int(Qt::Key_Down) << QStringLiteral("pozn") << 9;
        QTest::newRow("moved to the line's end before the refresh") << int(Qt::Key_End) << QString() << 20;
    }

    void toolRowAfterJoiningBackspace()
    {
        QFETCH(int, then);
        QFETCH(QString, paragraphClass);
        QFETCH(int, points);
        titleDir.reset(new vqtest::TempTitleDir(QStringLiteral("styly")));
        QVERIFY(vqtest::makeTitleFile(titleDir->titlePath(), QStringLiteral("Styly"), 800, 600));
        title = new vq::VarnelFile(titleDir->titlePath());
        vq::openTitle = title;
        // Set before the editor is built, since its style box is filled from these classes. The
        // sizes 14 and 9 differ from the 20 of the span, so the size box tells which place was
        // read.
        title->setDocumentStyles(QStringLiteral(".nadpis {font-size: 14pt}\n.pozn {font-size: 9pt}"));
        vq::HtmlEdit editor(QString(), false);
        auto *styles = editor.findChild<QComboBox *>(QStringLiteral("styles"));
        auto *spin = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
        load(editor, QStringLiteral("<div class=\"nadpis\">ij</div><div id=\"a\">ab</div>"
                                    "<div id=\"b\">cd <span style=\"font-size: 20pt\">ef</span></div>"
                                    "<div id=\"c\" class=\"pozn\">gh</div>"));
        // The row is first made to show the top line with its class and 14 points. The joined line
        // has neither, so values left over from here can be recognised at the end.
        select(editor, QStringLiteral("var t=document.body.firstChild.firstChild;sel(t,1,t,1)"));
        editor.updateFormatPreview();
        QCOMPARE(styles->currentText(), QStringLiteral("nadpis"));
        QCOMPARE(spin->value(), 14);
        select(editor, QStringLiteral("var t=textOf('b');sel(t,0,t,0)"));
        editor.updateFormatPreview();
        // The keys come one right after the other, as typed ahead of the
        // row's refresh.
        for (const int k : {int(Qt::Key_Backspace), then}) {
            if (k == 0)
                continue;
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(editor.editWebView(), &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
            QApplication::sendEvent(editor.editWebView(), &release);
        }
        settle();
        // Lines are not separated in this text, so it proves that no letter was lost; that the
        // lines are the right ones shows in the style and size read next.
        QCOMPARE(text(editor), QStringLiteral("ijabcd efgh"));
        QCOMPARE(styles->currentIndex(), paragraphClass.isEmpty() ? 0 : styles->findText(paragraphClass));
        if (points > 0)
            QCOMPARE(spin->value(), points);
        const int shownPoints = spin->value();
        // 14 is the size of the top line shown at the start; seeing it here would mean that the
        // refresh did not reach the box.
        QVERIFY(shownPoints != 14);
        // Forces a new read at the same caret. The values must not change, so what the late
        // refresh showed was already right.
        editor.updateToolBarState();
        editor.updateFormatPreview();
        QCOMPARE(styles->currentIndex(), paragraphClass.isEmpty() ? 0 : styles->findText(paragraphClass));
        QCOMPARE(spin->value(), shownPoints);
    }

    void paragraphStyles()
    {
        titleDir.reset(new vqtest::TempTitleDir(QStringLiteral("styly")));
        QVERIFY(vqtest::makeTitleFile(titleDir->titlePath(), QStringLiteral("Styly"), 800, 600));
        title = new vq::VarnelFile(titleDir->titlePath());
        vq::openTitle = title;
        title->setDocumentStyles(QStringLiteral(".nadpis {color: red; text-align: center}\n.pozn {font-size: 9pt}"));
        vq::HtmlEdit editor(QString(), false);
        auto *styles = editor.findChild<QComboBox *>(QStringLiteral("styles"));
        // Two classes and, at index 0, the entry for no style. The count is right as soon as the
        // editor is built, before any page is loaded.
        QCOMPARE(styles->count(), 3);
        QCOMPARE(styles->itemText(1), QStringLiteral("nadpis"));
        QCOMPARE(styles->itemText(2), QStringLiteral("pozn"));
        load(editor, QStringLiteral("<div id=\"a\">ab <b>cd</b> <i>ef</i> <span style=\"color:blue\">gh</span></div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,1,t,1)"));
        editor.updateFormatPreview();
        QVERIFY(styles->isEnabled());
        // Choosing a style with just a caret applies it to the whole line: bold, italic and the
        // coloured span go, the class is set, and the centring in the style is also written as an
        // align attribute.
        styles->setCurrentIndex(1);
        QCOMPARE(body(editor), QStringLiteral("<div id=\"a\" class=\"nadpis\" align=\"center\">ab cd ef gh</div>"));
        styles->setCurrentIndex(0);
        // Going back to no style leaves both attributes in place but empty, and the formats
        // removed before do not come back.
        QCOMPARE(body(editor), QStringLiteral("<div id=\"a\" class=\"\" align=\"\">ab cd ef gh</div>"));
        // Picked in the style preview: the same.
        editor.cssStyleSelected(QStringLiteral("nadpis"));
        QCOMPARE(body(editor), QStringLiteral("<div id=\"a\" class=\"nadpis\" align=\"center\">ab cd ef gh</div>"));
        // A name that is not among the styles changes nothing: the box stays on "nadpis".
        editor.cssStyleSelected(QStringLiteral("neni"));
        QCOMPARE(styles->currentIndex(), 1);
    }

    void backgroundAndReset()
    {
        vqtest::ModalAnswerer answers;
        // The page comes in through the constructor here, so load() is not used and the helpers
        // have to be put in by hand.
        vq::HtmlEdit editor(QStringLiteral("<html><body bgcolor=\"#ffee00\"><div id=\"a\">ab <b>cd</b></div></body></html>"),
                            false);
        js(editor, QLatin1String(helpers));
        auto *button = editor.findChild<QPushButton *>(QStringLiteral("bgCol"));
        QCOMPARE(button->text(), QString());
        // Reset keeps the background and the caret.
        select(editor, QStringLiteral("var t=document.getElementsByTagName('b')[0].firstChild;sel(t,1,t,1)"));
        // The bold element and the line's id go and the two texts become one. The caret was at
        // offset 1 of "cd"; with the three characters of "ab " before it, it has to be at 4 in the
        // merged text.
        editor.on_butReset_clicked();
        QCOMPARE(body(editor), QStringLiteral("<div>ab cd</div>"));
        QCOMPARE(js(editor, QStringLiteral("document.body.getAttribute('bgcolor')")).toString(),
                 QStringLiteral("#ffee00"));
        QCOMPARE(js(editor, QStringLiteral("window.getSelection().getRangeAt(0).startOffset")).toInt(), 4);
        // A fully transparent colour takes the background away.
        answers.pushValue(QColor(10, 20, 30, 0));
        editor.on_bgCol_clicked();
        QCOMPARE(answers.last().title, QStringLiteral("Zvol barvu pozadí"));
        QCOMPARE(js(editor, QStringLiteral("document.body.getAttribute('bgcolor')")).toString(), QString());
        QCOMPARE(button->text(), QStringLiteral("X"));
        QCOMPARE(button->styleSheet(), QStringLiteral("background: #777777"));
        // Any alpha above 0 counts as a colour, and the alpha itself is dropped: 0, 128, 255
        // becomes #0080ff.
        answers.pushValue(QColor(0, 128, 255, 200));
        editor.on_bgCol_clicked();
        QCOMPARE(js(editor, QStringLiteral("document.body.getAttribute('bgcolor')")).toString(),
                 QStringLiteral("#0080ff"));
        QCOMPARE(button->text(), QString());
    }

    void pastePlain_data()
    {
        QTest::addColumn<QString>("start");       // the line's text, caret at its end
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("lines");   // textContent of every line afterwards
        // The clipboard holds HTML alone in this row, so the plain text has to be drawn from the
        // markup: paragraph and bold go, accented letters stay.
        QTest::newRow("rich text") << QStringLiteral("x") << true << QStringLiteral("<p>a <b>tučné</b> slovo</p>")
                                   << QStringList{QStringLiteral("xa tučné slovo")};
        QTest::newRow("tab") << QStringLiteral("x") << false << QStringLiteral("a\tb")
                             << QStringList{QStringLiteral("xa b")};
        // Carriage return and line feed make one line end, so there are three lines and no empty
        // ones between. The first piece goes on in the caret's line.
        QTest::newRow("three windows lines") << QStringLiteral("x") << false << QStringLiteral("a\r\nb\r\nc")
                                             << QStringList{QStringLiteral("xa"), QStringLiteral("b"), QStringLiteral("c")};
        // A line end at the end of the text still opens a line, so an empty one follows.
        QTest::newRow("trailing line end") << QStringLiteral("x") << false << QStringLiteral("a\n")
                                           << QStringList{QStringLiteral("xa"), QString()};
        // The leading space has "x" before it and can stay plain. Of the two in the middle the
        // second becomes a no-break space, since HTML would show two plain ones as one.
        QTest::newRow("two spaces") << QStringLiteral("x") << false << QStringLiteral(" a  b")
                                    << QStringList{QStringLiteral("x a ") + nb + QStringLiteral("b")};
    }

    void pastePlain()
    {
        QFETCH(QString, start);
        QFETCH(bool, html);
        QFETCH(QString, pasted);
        QFETCH(QStringList, lines);
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">%1</div>").arg(start));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,%1,t,%1)").arg(start.size()));
        auto *data = new QMimeData;
        if (html)
            data->setHtml(pasted);
        else
            data->setText(pasted);
        paste(editor, data);
        // One entry for each child of the body, so text left outside a line would be missing here.
        // An empty line gives an empty entry, and split() keeps it.
        QCOMPARE(js(editor, QStringLiteral("var d=document.body.children,r=[];for(var i=0;i<d.length;i++)"
                                           "r.push(d[i].textContent);r.join('\\n')"))
                     .toString()
                     .split(QLatin1Char('\n')),
                 lines);
    }

    void pasteLeadingSpaceOnAnEmptyLine()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\"><br></div>"));
        // The line holds nothing but a br, where textOf() would end, so the caret is set in the
        // line element itself. A plain space at the start of a line would not be shown, hence the
        // no-break space expected.
        select(editor, QStringLiteral("var d=document.getElementById('a');sel(d,0,d,0)"));
        paste(editor, plain(QStringLiteral(" slovo")));
        QCOMPARE(text(editor), nb + QStringLiteral("slovo"));
    }

    void pasteOverASelectionKeepsTheClipboard()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab cd ef</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,3,t,5)"));
        // The replaced word must not find its way to the clipboard while the selection is removed.
        // The clipboard is read back, and a second Ctrl+V without new data inserts "XY" again
        // right behind the first.
        paste(editor, plain(QStringLiteral("XY")));
        QCOMPARE(QString(text(editor)).replace(nb, QLatin1Char(' ')), QStringLiteral("ab XY ef"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("XY"));
        key(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QString(text(editor)).replace(nb, QLatin1Char(' ')), QStringLiteral("ab XYXY ef"));
    }

    void pasteInsideAFormulaDoesNothing()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math> cd</div>"), 1);
        // The caret is inside the rendered formula, where a letter is refused too; the text must
        // be exactly what it was before the paste.
        select(editor, QStringLiteral("var t=inFormula(0);sel(t,0,t,0)"));
        const QString before = text(editor);
        paste(editor, plain(QStringLiteral("XY")));
        QCOMPARE(text(editor), before);
    }

    void mergingLinesKeepsTheBodyStyle()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div><div id=\"b\">cd</div>"));
        // The style is put on the body by a script after loading, and the comparison at the end
        // asks for the same string character by character.
        js(editor, QStringLiteral("document.body.setAttribute('style','font-size: 14pt;')"));
        select(editor, QStringLiteral("var t=textOf('b');sel(t,0,t,0)"));
        key(editor, Qt::Key_Backspace);
        QCOMPARE(text(editor), QStringLiteral("abcd"));
        QCOMPARE(js(editor, QStringLiteral("document.body.getAttribute('style')")).toString(),
                 QStringLiteral("font-size: 14pt;"));
    }

    // Joining keys leave the body's style on the body alone: the joined
    // line carries no copy of it (it would no longer follow the body) and
    // what the lines had of their own stays.
    void joiningKeepsTheBodyStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("typedOn");
        QTest::addColumn<QString>("sheet");
        const QString font = QStringLiteral("font-size: 14pt; font-family: Courier;");
        const QString twoLines = QStringLiteral("<div id=\"a\">ab <b>x</b></div>"
                                                "<div id=\"b\">cd <span style=\"font-size: 20pt\">big</span></div>");
        // From offset 1 of "ab " to offset 1 of "cd ", so "a" stays of the first line and "d " of
        // the second, together with its sized span.
        const QString overTwo = QStringLiteral("sel(textOf('a'),1,textOf('b'),1)");
        QTest::newRow("Backspace at a line's start")
            << font << twoLines << QStringLiteral("sel(textOf('b'),0,textOf('b'),0)") << int(Qt::Key_Backspace)
            << QString() << QStringLiteral("ab <b>x</b>cd <span style=\"font-size: 20pt;\">big</span>")
            << QStringLiteral("ab xZcd big") << QString();
        QTest::newRow("Delete at a line's end")
            << font << QStringLiteral("<div id=\"a\">ab</div><div id=\"b\"><i>cd</i> ef</div>")
            << QStringLiteral("sel(textOf('a'),2,textOf('a'),2)") << int(Qt::Key_Delete) << QString()
            << QStringLiteral("ab<i>cd</i> ef")
            << QStringLiteral("abZcd ef") << QString();
        QTest::newRow("Backspace over two lines")
            << font << twoLines << overTwo << int(Qt::Key_Backspace) << QString()
            << QStringLiteral("ad <span style=\"font-size: 20pt;\">big</span>")
            << QStringLiteral("aZd big") << QString();
        QTest::newRow("Delete over three lines")
            << font << QStringLiteral("<div id=\"a\">ab</div><div>mezi</div><div id=\"b\">cd</div>") << overTwo
            << int(Qt::Key_Delete) << QString() << QStringLiteral("ad")
            << QStringLiteral("aZd") << QString();
        QTest::newRow("a letter over two lines")
            << font << twoLines << overTwo << int(Qt::Key_Q) << QStringLiteral("q")
            << QStringLiteral("aqd <span style=\"font-size: 20pt;\">big</span>")
            << QStringLiteral("aqZd big") << QString();
        QTest::newRow("spacing in points")
            << QStringLiteral("font-size: 10pt; letter-spacing: 2pt;") << twoLines
            << QStringLiteral("sel(textOf('b'),0,textOf('b'),0)") << int(Qt::Key_Backspace) << QString()
            << QStringLiteral("ab <b>x</b>cd <span style=\"font-size: 20pt;\">big</span>")
            << QStringLiteral("ab xZcd big") << QString();
        // The span has the same size as the body but had it before the join, so it belongs to the
        // line. Removing styles merely because they equal the body's would lose it.
        QTest::newRow("a span of the body's size stays")
            << font << QStringLiteral("<div id=\"a\">ab</div><div id=\"b\"><span style=\"font-size: 14pt;\">cd</span></div>")
            << QStringLiteral("sel(textOf('b'),0,textOf('b'),0)") << int(Qt::Key_Backspace) << QString()
            << QStringLiteral("ab<span style=\"font-size: 14pt;\">cd</span>")
            << QStringLiteral("abZcd") << QString();
        // Line b has its size from a class on the line itself, which does not survive the join
        // into line a. The size must live on in a span with an inline style, although it equals
        // the body's.
        QTest::newRow("a class of the body's size stays")
            << font << QStringLiteral("<div id=\"a\">ab</div><div id=\"b\" class=\"v\">cd</div>")
            << QStringLiteral("sel(textOf('b'),0,textOf('b'),0)") << int(Qt::Key_Backspace) << QString()
            << QStringLiteral("ab<span style=\"font-size: 14pt;\">cd</span>") << QStringLiteral("abZcd")
            << QStringLiteral(".v{font-size:14pt}");
    }

    void joiningKeepsTheBodyStyle()
    {
        QFETCH(QString, style);
        QFETCH(QString, lines);
        QFETCH(QString, where);
        QFETCH(int, pressed);
        QFETCH(QString, typed);
        QFETCH(QString, joined);
        QFETCH(QString, typedOn);
        QFETCH(QString, sheet);
        vq::HtmlEdit editor(QString(), false);
        load(editor, lines);
        // Strings go to the page through the bridge object, which the page knows as theobj, so
        // quotes or braces in them need no escaping in the script. The variable holds one string,
        // so the sheet is used before the style is set.
        editor.bridge()->setStringVariable(sheet);
        js(editor, QStringLiteral("var e=document.createElement('style');e.textContent=theobj.getStringVariable();"
                                  "document.head.appendChild(e)"));
        editor.bridge()->setStringVariable(style);
        js(editor, QStringLiteral("document.body.setAttribute('style',theobj.getStringVariable())"));
        select(editor, where);
        key(editor, Qt::Key(pressed), Qt::NoModifier, typed);
        QCOMPARE(js(editor, QStringLiteral("document.body.getAttribute('style')")).toString(), style);
        QCOMPARE(QString(body(editor)).replace(nb, QLatin1Char(' ')),
                 QStringLiteral("<div id=\"a\">") + joined + QStringLiteral("</div>"));
        // The caret stays at the join.
        type(editor, QStringLiteral("Z"));
        QCOMPARE(QString(text(editor)).replace(nb, QLatin1Char(' ')), typedOn);
    }

    // A Backspace at a line's start joins it to the line before: the
    // editor goes on with the page's text it keeps (the joined line taking
    // the place of both), its capture agrees with a walk of the page, and
    // the stored text is the one the page's own join and the normaliser
    // give. Then the join is undone (u) and redone (r) as given, and "x" is
    // typed at the caret.
    void joiningKeepsTheKeptText_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("stored"); // the stored body
        const QString font = QStringLiteral("font-size: 14pt; font-family: Courier;");
        const QString atB = QStringLiteral("sel(textOf('b'),0,textOf('b'),0)");
        const QString plainLines =
            QStringLiteral("<div id=\"a\">první řádek</div><div id=\"b\">druhý řádek</div><div>třetí</div>");
        const QString formats = QStringLiteral("<div>nad</div><div id=\"a\">ab <b>tučně</b></div>"
                                               "<div id=\"b\"><i>kurzíva</i> a <u>dál</u></div><div>pod</div>");
        QTest::newRow("plain lines under the body's style")
            << font << plainLines << atB << QString()
            << QStringLiteral("<div id=\"a\">první řádekxdruhý řádek</div><div>třetí</div>");
        QTest::newRow("plain lines, the body without a style")
            << QString() << plainLines << atB << QString()
            << QStringLiteral("<div id=\"a\">první řádekxdruhý řádek</div><div>třetí</div>");
        // The caret at the join belongs to the end of the upper line, so the "x" goes into its
        // bold text and not into the italic that was moved up.
        QTest::newRow("inline formats on both sides")
            << font << formats << atB << QString()
            << QStringLiteral("<div>nad</div><div id=\"a\">ab <b>tučněx</b><i>kurzíva</i> a <u>dál</u></div>"
                              "<div>pod</div>");
        QTest::newRow("formats inside the moved line")
            << font << QStringLiteral("<div id=\"a\">ab</div><div id=\"b\">cd <b>tučně</b> ef</div><div>gh</div>")
            << atB << QString() << QStringLiteral("<div id=\"a\">abxcd <b>tučně</b> ef</div><div>gh</div>");
        // The two bold elements meet but are not merged; each keeps its own tags.
        QTest::newRow("bold meets bold")
            << font << QStringLiteral("<div id=\"a\">a<b>b</b></div><div id=\"b\"><b>cd</b></div>") << atB
            << QString() << QStringLiteral("<div id=\"a\">a<b>bx</b><b>cd</b></div>");
        // The line is taken into the last list item and not placed beside it. In the stored text
        // the list is then wrapped in a line element.
        QTest::newRow("a line after a list")
            << font
            << QStringLiteral("<ul><li>jedna</li><li id=\"a\">dva</li></ul><div id=\"b\">tři</div><div>dál</div>")
            << atB << QString()
            << QStringLiteral("<div><ul><li>jedna</li><li id=\"a\">dvaxtři</li></ul></div><div>dál</div>");
        // No-break spaces from both lines meet at the join, and the "x" typed between them must
        // leave both as they are.
        QTest::newRow("no-break spaces at the join")
            << font << QStringLiteral("<div id=\"a\">slovo&nbsp;</div><div id=\"b\">&nbsp;dal</div><div>konec</div>")
            << atB << QString() << QStringLiteral("<div id=\"a\">slovo&nbsp;x&nbsp;dal</div><div>konec</div>");
        QTest::newRow("a size in points with a fraction")
            << QStringLiteral("font-size: 10.5pt;") << plainLines << atB << QString()
            << QStringLiteral("<div id=\"a\">první řádekxdruhý řádek</div><div>třetí</div>");
        QTest::newRow("the second line into the first")
            << font << QStringLiteral("<div id=\"a\">ab</div><div id=\"b\">cd</div>") << atB << QString()
            << QStringLiteral("<div id=\"a\">abxcd</div>");
        // There is no line before this one, so the Backspace has nothing to join: the page stays
        // and the "x" goes to the start.
        QTest::newRow("at the start of the text")
            << font << QStringLiteral("<div id=\"b\">ab</div><div>cd</div>") << atB << QString()
            << QStringLiteral("<div id=\"b\">xab</div><div>cd</div>");
        // Undo has to give back the second line with its own id and also the caret at its start,
        // which is where the "x" is expected.
        QTest::newRow("undone under the body's style")
            << font << plainLines << atB << QStringLiteral("u")
            << QStringLiteral("<div id=\"a\">první řádek</div><div id=\"b\">xdruhý řádek</div><div>třetí</div>");
        QTest::newRow("undone and redone")
            << font << plainLines << atB << QStringLiteral("ur")
            << QStringLiteral("<div id=\"a\">první řádekxdruhý řádek</div><div>třetí</div>");
        QTest::newRow("inline formats undone")
            << font << formats << atB << QStringLiteral("u")
            << QStringLiteral("<div>nad</div><div id=\"a\">ab <b>tučně</b></div>"
                              "<div id=\"b\"><i>xkurzíva</i> a <u>dál</u></div><div>pod</div>");
        QTest::newRow("inline formats undone and redone")
            << font << formats << atB << QStringLiteral("ur")
            << QStringLiteral("<div>nad</div><div id=\"a\">ab <b>tučněx</b><i>kurzíva</i> a <u>dál</u></div>"
                              "<div>pod</div>");
        QTest::newRow("the body without a style, undone")
            << QString() << plainLines << atB << QStringLiteral("u")
            << QStringLiteral("<div id=\"a\">první řádek</div><div id=\"b\">xdruhý řádek</div><div>třetí</div>");
    }

    void joiningKeepsTheKeptText()
    {
        QFETCH(QString, style);
        QFETCH(QString, lines);
        QFETCH(QString, where);
        QFETCH(QString, steps);
        QFETCH(QString, stored);
        vq::HtmlEdit editor(QString(), false);
        load(editor, lines);
        editor.bridge()->setStringVariable(style);
        js(editor, QStringLiteral("document.body.setAttribute('style',theobj.getStringVariable())"));
        select(editor, where);
        // Read before the key and compared after it: an unchanged number shows that the join went
        // on with the text already held and did not take a new one from the page.
        const int kept = editor.bridge()->textBaseNumber();
        key(editor, Qt::Key_Backspace);
        QCOMPARE(editor.bridge()->textBaseNumber(), kept);
        vq::HtmlEditSelection walked;
        editor.captureSelectionByWalk(walked, editor.editFrame());
        vq::HtmlEditSelection byLines;
        // Starts as false, so the check passes only if the capture itself reports success. Text,
        // start, start node and offset are then compared with those of the full walk.
        bool captured = false;
        editor.captureCaretBetween(byLines, editor.editFrame(), QStringLiteral("0"), QStringLiteral("0"), captured);
        QVERIFY(captured);
        QCOMPARE(byLines.pageText().toString(), walked.text);
        QCOMPARE(byLines.start, walked.start);
        QCOMPARE(byLines.startNode, walked.startNode);
        QCOMPARE(byLines.startOffset, walked.startOffset);
        // "u" is Ctrl+Z and "r" is Ctrl+Shift+Z, sent in the given order; an empty string goes
        // straight on to typing.
        for (const QChar step : steps)
            key(editor, Qt::Key_Z, step == QLatin1Char('r') ? Qt::ControlModifier | Qt::ShiftModifier
                                                            : Qt::ControlModifier);
        type(editor, QStringLiteral("x"));
        const QString saved = editor.html();
        const int open = saved.indexOf(QLatin1Char('>'), saved.indexOf(QLatin1String("<body")));
        const int close = saved.lastIndexOf(QLatin1String("</body>"));
        QVERIFY2(open > 0 && close > open, qPrintable(saved));
        QCOMPARE(saved.mid(open + 1, close - open - 1), stored);
        // A missing attribute would come back as null, so it is read as an empty string. Rows
        // without a body style then pass whether the attribute is empty or absent.
        QCOMPARE(js(editor, QStringLiteral("document.body.getAttribute('style')||''")).toString(), style);
    }

    // A joining Backspace whose reads of the joined page fail (here the
    // tool row's probe, once) still joins the two lines once: the key does
    // not go on to the web engine, which would take a letter away too.
    void joiningBackspaceWhoseReadsFail()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div><div id=\"b\">cd</div>"));
        select(editor, QStringLiteral("var t=textOf('b');sel(t,0,t,0)"));
        // The page's own probe function is kept and wrapped: the first call throws, later ones are
        // passed on unchanged. The failure thus falls within the handling of the Backspace, and
        // the letter typed afterwards works normally.
        js(editor, QStringLiteral("window.probeKept=folvexProbe;window.probeFailed=false;"
                                  "window.folvexProbe=function(f,w){if(!probeFailed){probeFailed=true;throw new Error('probe');}"
                                  "return probeKept(f,w);};"));
        key(editor, Qt::Key_Backspace);
        // Makes sure that the failing call really took place; without it the test would pass even
        // if the key did not use the probe.
        QCOMPARE(js(editor, QStringLiteral("probeFailed")).toBool(), true);
        QCOMPARE(body(editor), QStringLiteral("<div id=\"a\">abcd</div>"));
        type(editor, QStringLiteral("x"));
        QCOMPARE(text(editor), QStringLiteral("abxcd"));
    }

    void hostilePasteReachesNothing()
    {
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        // The picture can be had, so a request for it would be answered and recorded. That no
        // request is recorded shows that the paste did not load it.
        server.setReply("/p.png", QByteArray("picture"));
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div>"));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<p>x<img src=\"%1\">y<script>theobj.setStringVariable2('ran');"
                                     "document.title='ran'</script></p>")
                          .arg(server.url(QStringLiteral("/p.png")).toString()));
        // A known value set just before the paste. The pasted script would replace it with "ran",
        // and its source would show in the text if the element stayed in the page.
        editor.bridge()->setStringVariable2(QStringLiteral("before"));
        paste(editor, data);
        QCOMPARE(text(editor), QStringLiteral("abxy"));
        QCOMPARE(editor.bridge()->getStringVariable2(), QStringLiteral("before"));
        QVERIFY(server.requests().isEmpty());
    }

    void contextMenuInAFormula()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math> cd</div>"), 1);
        QApplication::clipboard()->setText(QStringLiteral("vloz"));
        // Gives 1 or 0 for the paste entry being enabled or not, and -1 when the menu does not
        // have exactly these entries in this order. Separators would appear as empty texts, so the
        // list rules them out as well.
        const auto pasteEnabled = [&](const QString &where) {
            select(editor, where);
            QStringList seen;
            bool enabled = false;
            // The menu runs modally: it is read and closed as soon as it is up.
            QTimer::singleShot(0, &editor, [&] {
                if (QWidget *popup = QApplication::activePopupWidget()) {
                    for (QAction *action : popup->actions()) {
                        seen << action->text();
                        if (action->text() == QStringLiteral("Vložit"))
                            enabled = action->isEnabled();
                    }
                    popup->close();
                }
            });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
            QApplication::sendEvent(editor.editWebView(), &menu);
            return seen == QStringList{QStringLiteral("Vyjmout"), QStringLiteral("Kopírovat"), QStringLiteral("Vložit"),
                                       QStringLiteral("Označit vše")}
                       ? (enabled ? 1 : 0)
                       : -1;
        };
        QCOMPARE(pasteEnabled(QStringLiteral("var t=textOf('a');sel(t,1,t,1)")), 1);
        QCOMPARE(pasteEnabled(QStringLiteral("var t=inFormula(0);sel(t,0,t,0)")), 0);
        // The same caret that had the entry enabled above must now have it disabled, so the
        // clipboard alone makes the difference.
        QApplication::clipboard()->clear();
        QCOMPARE(pasteEnabled(QStringLiteral("var t=textOf('a');sel(t,1,t,1)")), 0);
    }

    void droppedFilesAreNeverLoaded()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div>"));
        editor.resize(600, 400);
        editor.show();
        // The view needs its real size and place before the drop point in its middle means
        // anything.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        select(editor, QStringLiteral("var t=textOf('a');sel(t,2,t,2)"));
        vqtest::TempTitleDir folder;
        // The content is a phrase that appears nowhere in the file's address, so finding it in the
        // page would mean that the file was read.
        const QString file = folder.writeFile(QStringLiteral("tajne.txt"), "obsah souboru");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QWidget *view = editor.editWebView();
        const QPoint at = view->rect().center();
        // Enter, move and drop are sent in the order of a real drag, each delivered before the
        // next. They go straight to the view and not through the window system.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
        settle();
        // The address arrives as text at most; the file is never opened.
        QVERIFY2(!text(editor).contains(QLatin1String("obsah souboru")), qPrintable(text(editor)));
        // An empty address shows that the frame did not navigate to the dropped file, and the old
        // text still in front that the page was not replaced.
        QCOMPARE(editor.editFrame()->url(), QUrl());
        QVERIFY(text(editor).startsWith(QLatin1String("ab")));
    }

    void droppedTextInsertedPlain()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div id=\"a\">ab</div>"));
        editor.resize(600, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QMimeData data;
        // The data has no plain-text form, so the text must be drawn from the markup. No place is
        // checked, because the drop point lies in the middle of the view and not on a known
        // letter: the word must be there, and no bold element with it.
        data.setHtml(QStringLiteral("<b>tučně</b>"));
        QWidget *view = editor.editWebView();
        const QPoint at = view->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
        settle();
        QVERIFY2(text(editor).contains(QStringLiteral("tučně")), qPrintable(body(editor)));
        QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('b').length")).toInt(), 0);
    }
};

// Makes a QApplication, which the widgets and the clipboard need. The include after it is required
// because a class with Q_OBJECT is defined in a source file and its generated code has to be
// compiled along with it.
QTEST_MAIN(TstHtmlEditTyping)
#include "tst_htmledittyping.moc"
