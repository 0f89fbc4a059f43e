// The HTML editor's tool row following the selection (enabling by formulas,
// the shift and size values, the "Aa" preview), its spin boxes and family
// box, the style preview window and the symbol picker. Pages are set by the
// test; formulas are rendered by the MathJax copy the build lays out.

#include "ContextTranslator.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/IniFile.h"
#include "editors/HtmlEdit.h"
#include "editors/HtmlEditSpinBox.h"
#include "editors/SelSymb.h"
#include "editors/ShowStyles.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// Yields the number of MathML script elements whose id starts with MathJax-Element-, or -1 while
// some MathJax_Preview element still holds content or no element of class MathJax exists. load()
// polls it until it equals the expected count, so a page that is typeset only in part does not
// pass for finished.
const char renderedFormulas[] =
    "(function(){var s=document.getElementsByTagName('script'),n=0;"
    "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0&&s[i].id.indexOf('MathJax-Element-')==0)n++;"
    "var p=document.getElementsByClassName('MathJax_Preview');"
    "for(var i=0;i<p.length;i++)if(p[i].firstChild)return -1;"
    "return document.getElementsByClassName('MathJax').length?n:-1;})()";

// Functions put on the page's window object for the scripts handed to refresh(). sel replaces the
// selection with a single range, collapsed when both ends are equal. inFormula(i) walks first
// children down from the i-th rendered formula span to its deepest node, and textOf does the same
// from an element id, so the offsets given to sel normally count characters in a text node.
const char selectionHelpers[] =
    "window.sel=function(a,ao,b,bo){var r=document.createRange();r.setStart(a,ao);r.setEnd(b,bo);"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);};"
    "window.inFormula=function(i){var sp=document.querySelectorAll('span.MathJax')[i],t=sp;"
    "while(t.firstChild)t=t.firstChild;return t;};"
    "window.textOf=function(id){var e=document.getElementById(id);while(e.firstChild)e=e.firstChild;return e;};";

QVariant js(QWebFrame *frame, const QString &script)
{
    return frame->evaluateJavaScript(script);
}

// The pixels of the preview that are mostly one colour.
int countPixels(const QImage &picture, const std::function<bool(QRgb)> &wanted, QRect *area = nullptr)
{
    // The union of a null QRect with a pixel is that pixel, so found grows into the bounding box
    // of the matches. With no match it stays null, which is why callers check the count before
    // they use the area.
    int count = 0;
    QRect found;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (wanted(picture.pixel(x, y))) {
                ++count;
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    if (area)
        *area = found;
    return count;
}

bool isRed(QRgb p)
{
    // The limits keep the core of red strokes and drop their blended edges: (255, 0, 0) counts,
    // while red mixed half with white, about (255, 128, 128), fails on green and blue.
    return qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110;
}

bool isDark(QRgb p)
{
    // Black strokes count and their lighter edges do not, a half grey of 128 for instance. The
    // total therefore grows with stroke thickness, which the bold test relies on.
    return qGray(p) < 110;
}

// Receives the class names a style preview hands to its parent.
class StyleParent : public QWidget
{
    Q_OBJECT

public:
    QStringList received;

public slots:
    // No test connects this slot, so the preview has to find it through the parent's meta-object.
    // Renaming it, changing its argument or dropping Q_OBJECT would leave received empty.
    void cssStyleSelected(const QString &name) { received << name; }
};

} // namespace

// The editor tests share one pattern: load() sets a page, refresh() sets a selection by script and
// updates the tool row, then the controls or a rendering of the preview are read. Each test builds
// its own editor, picker or preview, but some state outlives them: the main window instance, the
// application folder, the debug log, the symbol file and the static HtmlEdit::lastFontSize. A test
// that changes such state has to put it back or leave that to init().
class TstHtmlEditToolBar : public QObject
{
    Q_OBJECT

    QString logPath;

    // An editor on a body of the test's, its formulas rendered and the
    // selection set by the script.
    static void load(vq::HtmlEdit &editor, const QString &body, int formulas)
    {
        editor.loadText(QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>"), false);
        // Without formulas the wait has to be skipped: the script answers -1 on a page with no
        // MathJax element, so waiting for 0 could not succeed.
        if (formulas > 0)
            VQ_WAIT_VERIFY(js(editor.editFrame(), QLatin1String(renderedFormulas)).toInt() == formulas,
                           js(editor.editFrame(), QStringLiteral("document.body.innerHTML")).toString());
        // The helpers belong to the loaded page, so they are installed after loadText and before
        // the first refresh().
        js(editor.editFrame(), QLatin1String(selectionHelpers));
    }
    static void refresh(vq::HtmlEdit &editor, const QString &select)
    {
        // The selection must be in place first, because both updates read it. They are called
        // directly so that a test can check the controls as soon as refresh() returns.
        js(editor.editFrame(), select);
        editor.updateToolBarState();
        editor.updateFormatPreview();
    }
    template <typename T>
    static T *child(vq::HtmlEdit &editor, const char *name)
    {
        // Both the type and the object name have to match. A control that was renamed or given
        // another class ends in a warning with its name and a null result.
        T *found = editor.findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }
    static QImage preview(vq::HtmlEdit &editor)
    {
        auto *view = child<QWebView>(editor, "fontPrev");
        QImage picture(view->size(), QImage::Format_ARGB32);
        // A new QImage has undefined content. White is neither red nor dark for the pixel tests,
        // so parts the view leaves unpainted add nothing to the counts.
        picture.fill(Qt::white);
        view->render(&picture);
        return picture;
    }

private slots:
    void initTestCase()
    {
        // The debug log of this process goes to a file of the test's.
        logPath = QDir::current().absoluteFilePath(QStringLiteral("toolbar-debug.log"));
        // The settings are written and closed before the first call of MainWindow::instance(), so
        // the debug log is already configured when the window comes up. familyBox() later reads
        // the log through the same logPath.
        QFile ini(vq::iniFilePath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[vqcfg]\ndebug=1\ndebugFile=" + logPath.toUtf8() + "\n");
        ini.close();
        vq::MainWindow::instance();
        // Formula rendering depends on this folder. With FOLVEX_BUILD_DIR unset the path would
        // become relative to the working directory.
        vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
    }

    // Qt Test calls this before each test function and again before each data row. symbolRows()
    // needs the file to be absent, and the table written by editedSymbolTable() must not reach
    // another test.
    void init() { QFile::remove(vq::SelSymb::symbolsFilePath()); }

    void formulaDisablesTheTextControls()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor,
             QStringLiteral("<div id=\"a\">ab <math><mi>x</mi></math> cd <math><mi>y</mi></math> ef</div>"), 2);
        const QStringList textControls{"fontFamily", "styles",    "selFont",     "fontBold",
                                       "fontItalic", "fontUnderline", "underlineWavy", "superscript",
                                       "subscript",  "insLink",   "selSymBut"};
        const auto enabled = [&](const QString &name) {
            QWidget *w = editor.findChild<QWidget *>(name);
            return w && w->isEnabled();
        };

        // A bare caret inside one formula: the text controls go off, while the formula button and
        // the shift box stay usable.
        refresh(editor, QStringLiteral("var t=inFormula(0);sel(t,0,t,0)"));
        for (const QString &name : textControls)
            QVERIFY2(!enabled(name), qPrintable(name));
        QVERIFY(enabled(QStringLiteral("insMathML")));
        QVERIFY(enabled(QStringLiteral("shiftSpin")));

        // From the plain text at the start into the second formula, so the selection mixes text
        // with formulas. Now the formula button has to go off as well.
        refresh(editor, QStringLiteral("var a=textOf('a');sel(a,0,inFormula(1),1)"));
        QVERIFY(!enabled(QStringLiteral("insMathML")));
        for (const QString &name : textControls)
            QVERIFY2(!enabled(name), qPrintable(name));

        // Plain text again: everything back.
        refresh(editor, QStringLiteral("var a=textOf('a');sel(a,1,a,1)"));
        // The styles box is let through in either state, since this page defines no style classes;
        // the other controls must be enabled again.
        for (const QString &name : textControls + QStringList{QStringLiteral("insMathML")})
            QVERIFY2(enabled(name) || name == QLatin1String("styles"), qPrintable(name));
        QVERIFY(!enabled(QStringLiteral("shiftSpin")));
    }

    void formulaSizeAndColourInThePreview()
    {
        vqtest::ModalAnswerer answers;
        vq::HtmlEdit editor(QString(), false);
        load(editor,
             QStringLiteral("<div>ab <span style=\"font-size:18pt;color:rgb(255, 0, 0)\"><math><mi>x</mi></math></span>"
                            " cd</div>"),
             1);
        // The caret sits in the markup MathJax generated, while size and colour are set on the
        // span around the formula. The values 18 and red therefore have to be found through the
        // ancestors of the caret.
        refresh(editor, QStringLiteral("var t=inFormula(0);sel(t,0,t,0)"));
        QCOMPARE(child<QSpinBox>(editor, "fontSizeSpin")->value(), 18);
        QCOMPARE(editor.caretCharFormat().foreground().color(), QColor(255, 0, 0));
        QRect area;
        const QImage picture = preview(editor);
        // The band check below depends on this height: of rows 0 to 63, red within 8 to 56 leaves
        // at least eight rows free at the top and seven at the bottom.
        QCOMPARE(picture.size(), QSize(64, 64));
        QVERIFY2(countPixels(picture, isRed, &area) > 20, "no red sample");
        // The sample sits in the band around the middle of the view.
        QVERIFY2(area.top() >= 8 && area.bottom() <= 56, qPrintable(QStringLiteral("red in %1..%2")
                                                                        .arg(area.top())
                                                                        .arg(area.bottom())));
    }

    void shiftOfTheNearestSpan_data()
    {
        // Lengths in points keep their sign, so -3pt shows -3 and 12pt shows 12. A keyword such as
        // sub carries no number and shows 0.
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("shown");
        QTest::newRow("points") << QStringLiteral("-3pt") << -3;
        QTest::newRow("keyword") << QStringLiteral("sub") << 0;
        QTest::newRow("raised") << QStringLiteral("12pt") << 12;
    }

    void shiftOfTheNearestSpan()
    {
        QFETCH(QString, align);
        QFETCH(int, shown);
        vq::HtmlEdit editor(QString(), false);
        // The caret goes into the b element, which has no vertical-align of its own, so the value
        // must come from the span outside it.
        load(editor,
             QStringLiteral("<div>ab <span style=\"vertical-align:%1\"><b id=\"s\">cd</b></span></div>").arg(align), 0);
        refresh(editor, QStringLiteral("var t=textOf('s');sel(t,1,t,1)"));
        QCOMPARE(child<QSpinBox>(editor, "shiftSpin")->value(), shown);
    }

    void boldArmedOnBoldTextPreviewsNormal()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div>ab <b id=\"b\">cdef</b> gh</div>"), 0);
        refresh(editor, QStringLiteral("var t=textOf('b');sel(t,2,t,2)"));
        // Reference measurement with the caret inside bold text and nothing armed yet. The weight
        // check after it confirms that the caret format really is bold.
        const int boldInk = countPixels(preview(editor), isDark);
        QVERIFY(editor.caretCharFormat().fontWeight() >= 58);
        child<QPushButton>(editor, "fontBold")->click();
        // Only this bit is compared, so other pending flags would not disturb the check.
        QCOMPARE(editor.pendingFormatFlags() & 0x020, 0x020);
        const int armedInk = countPixels(preview(editor), isDark);
        // There is no refresh() between the click and the second picture, so the click itself has
        // to update the preview. Requiring some ink keeps an empty preview from passing as a
        // lighter one.
        QVERIFY2(armedInk > 0 && armedInk < boldInk,
                 qPrintable(QStringLiteral("bold %1, armed %2").arg(boldInk).arg(armedInk)));
    }

    void familyBox_data()
    {
        QTest::addColumn<QString>("families");
        QTest::addColumn<bool>("found");
        // Names are tried in list order with blanks around them ignored: Nonexistent is passed
        // over and DejaVu Sans is chosen. The next row shows that letter case does not matter.
        QTest::newRow("second of two") << QStringLiteral("Nonexistent, DejaVu Sans") << true;
        QTest::newRow("letter case") << QStringLiteral("dejavu sans") << true;
        QTest::newRow("none known") << QStringLiteral("Nonexistent,Nowhere Sans") << false;
        QTest::newRow("empty list") << QString() << false;
    }

    void familyBox()
    {
        QFETCH(QString, families);
        QFETCH(bool, found);
        vq::HtmlEdit editor(QString(), false);
        auto *box = child<QComboBox>(editor, "fontFamily");
        QVERIFY(box->findText(QStringLiteral("DejaVu Sans")) >= 0);
        // Starts from an entry other than DejaVu Sans: index 1 if that family is at 0, otherwise
        // index 0. A found row then needs a real change, and a row without a match can show that
        // the selection stayed put.
        box->setCurrentIndex(box->findText(QStringLiteral("DejaVu Sans")) == 0 ? 1 : 0);
        const QString before = box->currentText();
        // The log stays open for appending: only what this row adds is read.
        const qint64 logged = QFileInfo(logPath).size();
        editor.slot_setFontFamilyComboBox(families);
        if (found) {
            QCOMPARE(box->currentText(), QStringLiteral("DejaVu Sans"));
            return;
        }
        QCOMPARE(box->currentText(), before);
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.seek(logged));
        const QString text = QString::fromUtf8(log.readAll());
        // A list without a known family leaves a line in the log with the wanted names, the number
        // of entries and the unchanged index.
        QVERIFY2(text.contains(QStringLiteral("HtmlEdit::setFontFamilyComboBox() family=\"%1\" cnt=%2 currentIndex=%3")
                                   .arg(families)
                                   .arg(box->count())
                                   .arg(box->currentIndex())),
                 qPrintable(text.left(400)));
        // After that line the log also has to list the families on offer, each in quotes at the
        // end of a line.
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(text.contains(QLatin1Char('"') + box->itemText(i) + QStringLiteral("\"\n")),
                     qPrintable(box->itemText(i)));
    }

    void spinBoxStepsAndTyping()
    {
        vq::HtmlEdit editor(QString(), false);
        auto *spin = child<QSpinBox>(editor, "fontSizeSpin");
        // The lookup asks for the QSpinBox base, and the cast gives access to the edited flag. It
        // is valid only as long as the editor creates this control as an HtmlEditSpinBox.
        auto *box = static_cast<vq::HtmlEditSpinBox *>(spin);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The option is filled by hand because a spin box's own initStyleOption() is protected.
        // Asking the style for the arrow's rectangle keeps the click on target whatever style is
        // in use.
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.rect = spin->rect();
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QPoint up =
            spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();
        // Set before the connection is made, so this change is not recorded in editedAtChange.
        spin->setValue(20);
        QList<bool> editedAtChange;
        // The flag is sampled inside the signal, because what matters is its state at the moment a
        // listener hears of the new value.
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), spin,
                [&] { editedAtChange << box->edited; });
        // With Shift held a click steps by ten, 20 to 30; the plain click after it steps by one,
        // 30 to 31. Both must arrive with edited false.
        QTest::mouseClick(spin, Qt::LeftButton, Qt::ShiftModifier, up);
        QCOMPARE(spin->value(), 30);
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up);
        QCOMPARE(spin->value(), 31);
        QCOMPARE(editedAtChange, (QList<bool>{false, false}));
        // A typed value arrives marked as typed.
        spin->findChild<QLineEdit *>()->selectAll();
        editedAtChange.clear();
        QTest::keyClicks(spin, QStringLiteral("24"));
        QCOMPARE(spin->value(), 24);
        QVERIFY(!editedAtChange.isEmpty());
        // Typing 24 may report a value after the first key too, so the number of signals is left
        // open and just the last one is checked.
        QVERIFY(editedAtChange.last());
    }

    void lastFontSizeOnlyFromTheActiveWindow()
    {
        vq::HtmlEdit editor(QString(), false);
        load(editor, QStringLiteral("<div><span id=\"s\" style=\"font-size:23pt\">abc</span></div>"), 0);
        // A marker that differs from the page's 23, so an unwanted write from the hidden editor
        // would show.
        vq::HtmlEdit::lastFontSize = 99;
        refresh(editor, QStringLiteral("var t=textOf('s');sel(t,1,t,1)"));
        QCOMPARE(child<QSpinBox>(editor, "fontSizeSpin")->value(), 23);
        QCOMPARE(vq::HtmlEdit::lastFontSize, 99);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // The same selection is applied again, now with the window active, so activation is the
        // one difference that lets 23 reach lastFontSize.
        refresh(editor, QStringLiteral("var t=textOf('s');sel(t,1,t,1)"));
        QCOMPARE(vq::HtmlEdit::lastFontSize, 23);
        // The value is static and outlives this editor, so it is not left at 23 for the tests that
        // follow.
        vq::HtmlEdit::lastFontSize = 8;
    }

    void styleClasses_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QStringList>("classes");
        // A class counts when a blank, a brace or a line end follows its name, so .c:hover is left
        // out because of the colon. The rows below add that a repeated class is listed twice, in
        // source order, and that element selectors give nothing.
        QTest::newRow("blank, brace, colon") << QStringLiteral(".a { }\n.b{ }\n.c:hover { }")
                                             << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("twice") << QStringLiteral(".a {x:1}\n.a {y:2}")
                               << QStringList{QStringLiteral("a"), QStringLiteral("a")};
        QTest::newRow("line end") << QStringLiteral(".nadpis\n{ }") << QStringList{QStringLiteral("nadpis")};
        QTest::newRow("none") << QStringLiteral("body { margin: 0 }") << QStringList();
    }

    void styleClasses()
    {
        QFETCH(QString, css);
        QFETCH(QStringList, classes);
        QCOMPARE(vq::ShowStyles::cssClasses(css), classes);
    }

    void stylePreviewPage()
    {
        const QString page = vq::ShowStyles::previewHtml(QStringLiteral(".a { color: red }"));
        // The whole page is compared because its script depends on exact markup. The sample cell
        // reads the name from previousSibling, which works only while no white space stands
        // between the two cells; a blank there would make the sibling a text node without
        // innerHTML.
        QCOMPARE(page, QStringLiteral("<!DOCTYPE html><html><head><style>td {margin: 5px;padding: 5px;height: 50px;}\n"
                                      "td:first-child {font-family: monospace;font-size: 12pt;border-bottom: 1px "
                                      "solid black;}\n.a { color: red }</style></head><body><table><tr><td "
                                      "onclick=\"o.f(this.innerHTML);\">a</td><td "
                                      "onclick=\"o.f(previousSibling.innerHTML);\" class=\"a\">Ukázka textu "
                                      "definovaného stylem.</td></tr></table></body></html>"));
        // A style text cannot end the style element early.
        const QString cut = vq::ShowStyles::previewHtml(QStringLiteral(".a { }\n</style><script>o.f('x')</script>"));
        QVERIFY(!cut.contains(QLatin1String("<script>")));
        // The one closing tag left is the page's own.
        QCOMPARE(cut.count(QLatin1String("</style>")), 1);
    }

    // The window's title and its sample sentence are texts of its form.
    void stylePreviewTextsOfItsForm()
    {
        // Has to exist before the window and the page are built, since their texts are looked up
        // then. It puts the context in front of the text, so the prefix ShowStyles/ proves which
        // form the text was looked up in, for the static previewHtml() too.
        const vqtest::ContextTranslator translator;
        vq::ShowStyles preview(QStringLiteral(".a { }"));
        QCOMPARE(preview.windowTitle(), QStringLiteral("ShowStyles/Náhled css stylů"));
        QVERIFY2(vq::ShowStyles::previewHtml(QStringLiteral(".a { }"))
                     .contains(QStringLiteral("class=\"a\">ShowStyles/Ukázka textu definovaného stylem.</td>")),
                 qPrintable(vq::ShowStyles::previewHtml(QStringLiteral(".a { }"))));
    }

    void stylePreviewClicks_data()
    {
        QTest::addColumn<int>("cell");
        QTest::newRow("name cell") << 0;
        QTest::newRow("sample cell") << 1;
    }

    void stylePreviewClicks()
    {
        QFETCH(int, cell);
        StyleParent parent;
        auto *preview = new vq::ShowStyles(QStringLiteral(".a { }\n.b { }"), &parent);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Náhled css stylů"));
        QCOMPARE(preview->size(), QSize(800, 600));
        QWebFrame *frame = preview->findChild<QWebView *>(QStringLiteral("webView"))->page()->mainFrame();
        // Two classes with a name cell and a sample cell each make four cells. The click must wait
        // for them, as there would be nothing to dispatch it to before.
        VQ_WAIT_VERIFY(js(frame, QStringLiteral("document.getElementsByTagName('td').length")).toInt() == 4,
                       frame->toHtml());
        // The page cannot take its window object away.
        js(frame, QStringLiteral("o.deleteLater()"));
        // Deferred deletions normally wait for the event loop. Sending them now means that, had
        // the script managed to schedule one for o, the object would be gone before the click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cells 0 and 1 form the row of class a. The first passes its own text and the second that
        // of its neighbour, so both data rows expect a single a.
        js(frame, QStringLiteral("var e=document.createEvent('MouseEvents');e.initEvent('click',true,true);"
                                 "document.getElementsByTagName('td')[%1].dispatchEvent(e)")
                      .arg(cell));
        VQ_WAIT_VERIFY(!parent.received.isEmpty(), QStringLiteral("nothing received"));
        QCOMPARE(parent.received, QStringList{QStringLiteral("a")});
    }

    void stylePreviewFetchesNothing()
    {
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setReply("/x.png", QByteArray("not a picture"));
        // The picture is the background of class a, which the sample cell uses, so showing the
        // page gives a real reason to request it.
        const QString css = QStringLiteral(".a { background: url(%1) }").arg(server.url(QStringLiteral("/x.png")).toString());
        vq::ShowStyles preview(css);
        QWebView *view = preview.findChild<QWebView *>(QStringLiteral("webView"));
        QSignalSpy loaded(view->page()->mainFrame(), &QWebFrame::loadFinished);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The spy is attached after the constructor, which may already have finished the load, so
        // a complete document is accepted in place of the signal.
        VQ_WAIT_VERIFY(loaded.count() > 0 || js(view->page()->mainFrame(), QStringLiteral("document.readyState"))
                                                     .toString() == QLatin1String("complete"),
                       QStringLiteral("page not loaded"));
        // One class makes two cells. Without this check an empty page would also pass the test for
        // no requests.
        QVERIFY(js(view->page()->mainFrame(), QStringLiteral("document.getElementsByTagName('td').length")).toInt() == 2);
        QVERIFY(server.requests().isEmpty());
    }

    void symbolRows()
    {
        QVERIFY(!QFileInfo::exists(vq::SelSymb::symbolsFilePath()));
        vq::SelSymb picker;
        QStringList labels;
        QList<int> counts;
        auto *rows = picker.layout();
        // Each item of the outer layout is a row of its own whose first item is the label, so the
        // number of buttons is the row's count less one.
        for (int r = 0; r < rows->count(); ++r) {
            QLayout *row = rows->itemAt(r)->layout();
            QVERIFY(row);
            labels << qobject_cast<QLabel *>(row->itemAt(0)->widget())->text();
            counts << row->count() - 1;
        }
        QCOMPARE(labels, (QStringList{"Recka mala", "Recka velka", "Ruzne", "Symboly 1", "Symboly 2"}));
        QCOMPARE(counts, (QList<int>{25, 25, 16, 23, 25}));
        // The five rows add up to this: 25 + 25 + 16 + 23 + 25 = 114, so no button lies outside
        // them.
        QCOMPARE(picker.findChildren<QToolButton *>().size(), 114);
        // The table is left beside the working folder for the user.
        QVERIFY(QFileInfo(vq::SelSymb::symbolsFilePath()).isWritable());
    }

    void symbolButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("value");
        // The value is a font name, a colon and a code. The font may be empty, as in :&#945;, and
        // the signal passes on the code as written, not the character shown.
        QTest::newRow("at sign") << QStringLiteral("Zavináč") << QStringLiteral("@") << QStringLiteral("Arial:0x40");
        QTest::newRow("alpha") << QStringLiteral("GREEK_SMALL_LETTER_ALPHA") << QStringLiteral("α")
                               << QStringLiteral(":&#945;");
        QTest::newRow("no-break space") << QStringLiteral("Pevná mezera") << QString(QChar(0xA0))
                                        << QStringLiteral(":&nbsp;");
        // 930 is 0x3A2, a code point without a character; its button must still be there and
        // report its entry.
        QTest::newRow("unassigned") << QStringLiteral("GREEK_UNASSIGNED") << QString(QChar(0x3A2))
                                    << QStringLiteral(":&#930;");
    }

    void symbolButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        vq::SelSymb picker;
        QToolButton *button = nullptr;
        // Buttons are told apart by the tool tip of their default action, which holds the symbol's
        // name. If names repeat, the last match is used.
        for (QToolButton *candidate : picker.findChildren<QToolButton *>()) {
            if (candidate->defaultAction() && candidate->defaultAction()->toolTip() == name)
                button = candidate;
        }
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->size(), QSize(30, 30));
        QCOMPARE(button->defaultAction()->text(), shown);
        QCOMPARE(button->defaultAction()->font().pointSize(), 16);
        QSignalSpy chosen(&picker, &vq::SelSymb::symbolChosen);
        button->click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), value);
    }

    void editedSymbolTable()
    {
        { vq::SelSymb first; }
        // The picker built just above has already created the file with the built-in table. It is
        // overwritten here, and the next picker must show this content instead.
        QFile file(vq::SelSymb::symbolsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[A]\nHvezda=:&#9733;\n\n[B]\nHvezda=Sans:0x2606\nKrizek=:0x2020\n");
        file.close();
        vq::SelSymb picker;
        // Three symbols in two sections: the repeated name still gets two buttons, and there is
        // one label for each section.
        QCOMPARE(picker.findChildren<QToolButton *>().size(), 3);
        QCOMPARE(picker.findChildren<QLabel *>().size(), 2);
        // Two symbols of one name: both give the later one's entry.
        QSignalSpy chosen(&picker, &vq::SelSymb::symbolChosen);
        for (QToolButton *button : picker.findChildren<QToolButton *>()) {
            if (button->defaultAction()->toolTip() == QLatin1String("Hvezda"))
                button->click();
        }
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("Sans:0x2606"));
        QCOMPARE(chosen.at(1).at(0).toString(), QStringLiteral("Sans:0x2606"));
    }

    void symbolText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("hex with 0x") << QStringLiteral("Arial:0x40") << QStringLiteral("@");
        // Digits without a prefix are read as hexadecimal as well: 41 is 0x41, the letter A, and
        // not decimal 41.
        QTest::newRow("hex without") << QStringLiteral(":41") << QStringLiteral("A");
        QTest::newRow("decimal reference") << QStringLiteral(":&#945;") << QStringLiteral("α");
        QTest::newRow("named reference") << QStringLiteral(":&copy;") << QStringLiteral("©");
        // The code follows the last colon: a:b:0x42 is taken as font a:b and code 0x42, which is
        // B.
        QTest::newRow("font with a colon") << QStringLiteral("a:b:0x42") << QStringLiteral("B");
        // The colon is required, so 0x40 alone gives an empty text although the code itself is
        // valid. A missing or unreadable code gives the same result in the next two rows.
        QTest::newRow("no colon") << QStringLiteral("0x40") << QString();
        QTest::newRow("nothing after the colon") << QStringLiteral("Arial:") << QString();
        QTest::newRow("not hexadecimal") << QStringLiteral(":zz") << QString();
    }

    void symbolText()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(vq::SelSymb::symbolText(value), text);
    }
};

// Supplies main() with the QApplication that widgets and web views need. The moc file included
// after it is required because classes with Q_OBJECT are defined in this source file itself.
QTEST_MAIN(TstHtmlEditToolBar)
#include "tst_htmledittoolbar.moc"
