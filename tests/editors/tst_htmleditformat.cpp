// The formatting commands of the HTML editor's tool row, pressed on pages
// set by the test: the page is read back after each command, formulas are
// rendered by the MathJax copy the build lays out.

#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "editors/HtmlEdit.h"
#include "script/ScriptQuote.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSpinBox>
#include <QWebFrame>
#include <QWebSettings>
#include <QtTest>

namespace {

// Formulas the renderer has finished: its source scripts with their ids,
// and no preview still holding a formula.
const char renderedFormulas[] =
    "(function(){var s=document.getElementsByTagName('script'),n=0;"
    "for(var i=0;i<s.length;i++)if((s[i].type||'').indexOf('math/mml')==0&&s[i].id.indexOf('MathJax-Element-')==0)n++;"
    "var p=document.getElementsByClassName('MathJax_Preview');"
    "for(var i=0;i<p.length;i++)if(p[i].firstChild)return -1;"
    "return document.getElementsByClassName('MathJax').length?n:-1;})()";

const char helpers[] =
    "window.tn=function(id,i){var e=document.getElementById(id);return i<0?e:e.childNodes[i];};"
    "window.sel=function(a,ao,b,bo){var r=document.createRange();r.setStart(a,ao);r.setEnd(b,bo);"
    "var s=window.getSelection();s.removeAllRanges();s.addRange(r);};"
    "window.selText=function(id){var e=document.getElementById(id),w=document.createTreeWalker(e,"
    "NodeFilter.SHOW_TEXT,null,false),f=w.nextNode(),l=f,n;while((n=w.nextNode()))l=n;sel(f,0,l,l.length);};"
    "window.selWord=function(w){var t=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT,null,false),n;"
    "while((n=t.nextNode())){var i=n.data.indexOf(w);if(i>=0){sel(n,i,n,i+w.length);return;}}};";

} // namespace

class TstHtmlEditFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onSelection_data();
    void onSelection();
    void onCaret_data();
    void onCaret();
    void link_data();
    void link();
    void fontFamilyOnSelection();
    void familyBoxOffersWhatThePageDraws();
    void fieldsOnOpening_data();
    void fieldsOnOpening();
    void fieldsShowTheSelection_data();
    void fieldsShowTheSelection();
    void colour_data();
    void colour();
    void fontDialogUnchanged_data();
    void fontDialogUnchanged();
    void fontSizeOnAFormula();
    void listsKeepFormulas();
    void alignmentWithFormulas();

private:
    // In a table: the family the web engine draws when it has none of a list.
    static constexpr const char *standardFamily = "(standard)";
    QString keptFolder;   // the program's folder before the case set it
    static QVariant js(vq::HtmlEdit &editor, const QString &script)
    {
        return editor.editFrame()->evaluateJavaScript(script);
    }
    // Loads the body, selects by the script and refreshes the tool row as a
    // selection change does.
    static void prepare(vq::HtmlEdit &editor, const QString &body, const QString &select)
    {
        editor.loadText(QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>"), false);
        js(editor, QLatin1String(helpers));
        js(editor, select);
        editor.updateToolBarState();
    }
    static QString bodyOf(vq::HtmlEdit &editor)
    {
        return js(editor, QStringLiteral("document.body.innerHTML")).toString();
    }
    static QString selected(vq::HtmlEdit &editor)
    {
        return js(editor, QStringLiteral("window.getSelection().toString()")).toString();
    }
    static void press(vq::HtmlEdit &editor, const char *button)
    {
        auto *found = editor.findChild<QPushButton *>(QLatin1String(button));
        QVERIFY2(found, button);
        found->click();
    }
};

void TstHtmlEditFormat::initTestCase()
{
    vq::MainWindow::instance();
    keptFolder = vq::titlecontext::appFolder;
    vq::titlecontext::appFolder = QDir(qEnvironmentVariable("FOLVEX_BUILD_DIR")).filePath(QStringLiteral("bin"));
}

void TstHtmlEditFormat::cleanupTestCase()
{
    vq::titlecontext::appFolder = keptFolder;
}

void TstHtmlEditFormat::onSelection_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("result"); // the body afterwards
    const QString plain = QStringLiteral("<div>ab cd ef</div>");
    QTest::newRow("bold") << plain << "cd" << QStringList{"fontBold"} << "<div>ab <b>cd</b> ef</div>";
    QTest::newRow("italic") << plain << "cd" << QStringList{"fontItalic"} << "<div>ab <i>cd</i> ef</div>";
    QTest::newRow("superscript") << plain << "cd" << QStringList{"superscript"}
                                 << "<div>ab <sup>cd</sup> ef</div>";
    QTest::newRow("subscript") << plain << "cd" << QStringList{"subscript"} << "<div>ab <sub>cd</sub> ef</div>";
    QTest::newRow("bold twice") << plain << "cd" << QStringList{"fontBold", "fontBold"} << plain;
    QTest::newRow("underline") << plain << "cd" << QStringList{"fontUnderline"} << "<div>ab <u>cd</u> ef</div>";
    QTest::newRow("wavy underline") << plain << "cd" << QStringList{"underlineWavy"}
                                    << "<div>ab <u><span style=\"-webkit-text-decoration-style: wavy;\">cd</span></u> ef</div>";
    QTest::newRow("underline on wavy text ends plain")
        << "<div>ab <u><span style=\"-webkit-text-decoration-style: wavy;\">cd</span></u> ef</div>" << "cd"
        << QStringList{"fontUnderline"} << "<div>ab <u>cd</u> ef</div>";
    QTest::newRow("wavy on underlined text")
        << "<div>ab <u>cd</u> ef</div>" << "cd" << QStringList{"underlineWavy"}
        << "<div>ab <u><span style=\"-webkit-text-decoration-style: wavy;\">cd</span></u> ef</div>";
    QTest::newRow("wavy on wavy text removes both")
        << "<div>ab <u><span style=\"-webkit-text-decoration-style: wavy;\">cd</span></u> ef</div>" << "cd"
        << QStringList{"underlineWavy"} << plain;
    QTest::newRow("centred") << plain << "cd" << QStringList{"alignCenter"}
                             << "<div style=\"text-align: center;\">ab cd ef</div>";
}

void TstHtmlEditFormat::onSelection()
{
    QFETCH(QString, page);
    QFETCH(QString, word);
    QFETCH(QStringList, buttons);
    QFETCH(QString, result);
    vq::HtmlEdit editor(QString(), false);
    prepare(editor, page, QStringLiteral("selWord('%1')").arg(word));
    QCOMPARE(selected(editor), word);
    for (const QString &button : buttons) {
        press(editor, button.toLatin1().constData());
        editor.updateToolBarState();
    }
    QCOMPARE(bodyOf(editor), result);
    // The same characters stay selected after the page was rewritten.
    QCOMPARE(selected(editor), word);
    QCOMPARE(editor.pendingFormatFlags(), 0);
}

void TstHtmlEditFormat::onCaret_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("format"); // weight|italic|underline|vertical alignment afterwards
    QTest::newRow("bold") << "fontBold" << 0x020 << "75|0|0|0";
    QTest::newRow("italic") << "fontItalic" << 0x040 << "50|1|0|0";
    QTest::newRow("underline") << "fontUnderline" << 0x100 << "50|0|1|0";
    QTest::newRow("superscript") << "superscript" << 0x080 << "50|0|0|1";
    QTest::newRow("subscript") << "subscript" << 0x080 << "50|0|0|2";
    QTest::newRow("wavy underline") << "underlineWavy" << 0x200 << "50|0|1|0";
}

void TstHtmlEditFormat::onCaret()
{
    QFETCH(QString, button);
    QFETCH(int, flag);
    QFETCH(QString, format);
    vq::HtmlEdit editor(QString(), false);
    prepare(editor, QStringLiteral("<div id=\"a\">ab cd</div>"), QStringLiteral("sel(tn('a',0),2,tn('a',0),2)"));
    const QString before = bodyOf(editor);
    press(editor, button.toLatin1().constData());
    // A caret changes no text; the format waits for what is typed next.
    QCOMPARE(bodyOf(editor), before);
    QCOMPARE(editor.pendingFormatFlags() & flag, flag);
    const QTextCharFormat &f = editor.caretCharFormat();
    QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                 .arg(f.fontWeight())
                 .arg(f.fontItalic() ? 1 : 0)
                 .arg(f.fontUnderline() ? 1 : 0)
                 .arg(int(f.verticalAlignment())),
             format);
    // Bold on a caret inside bold text shows normal weight.
    if (button == QLatin1String("fontBold")) {
        prepare(editor, QStringLiteral("<div><b id=\"b\">ab</b></div>"), QStringLiteral("sel(tn('b',0),1,tn('b',0),1)"));
        press(editor, "fontBold");
        QCOMPARE(editor.caretCharFormat().fontWeight(), 50);
    }
}

void TstHtmlEditFormat::link_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("links"); // href of every link afterwards, "|"-joined
    QTest::addColumn<QString>("selection");
    const QString odd = QStringLiteral("http://x.cz/a\"b\\c'd");
    QTest::newRow("new link") << "<div>ab cd ef</div>" << "selWord('cd')" << "http://" << "http://a.cz"
                              << "http://a.cz" << "cd";
    QTest::newRow("address with quotes and a backslash") << "<div>ab cd ef</div>" << "selWord('cd')" << "http://"
                                                         << odd << odd << "cd";
    QTest::newRow("inside a link: its address, whole link selected")
        << "<div>ab <a href=\"http://b.cz\">cd ef</a> gh</div>" << "selWord('d')" << "http://b.cz" << "http://c.cz"
        << "http://c.cz" << "cd ef";
    QTest::newRow("reaching into a link widens to it")
        << "<div>ab <a href=\"http://b.cz\">cd ef</a> gh</div>"
        << "var t=document.body.firstChild.firstChild;sel(t,0,t.nextSibling.firstChild,1)" << "http://b.cz"
        << "http://b.cz" << "http://b.cz" << "ab cd ef";
    QTest::newRow("two different links")
        << "<div><a href=\"http://1.cz\">ab</a> <a href=\"http://2.cz\">cd</a></div>"
        << "var d=document.body.firstChild;sel(d.firstChild.firstChild,0,d.lastChild.firstChild,2)" << "http://"
        << "http://3.cz" << "http://3.cz" << "ab cd";
    QTest::newRow("empty address unlinks")
        << "<div>ab <a href=\"http://b.cz\">cd</a> ef</div>" << "selWord('cd')" << "http://b.cz" << "" << ""
        << "cd";
}

void TstHtmlEditFormat::link()
{
    QFETCH(QString, page);
    QFETCH(QString, select);
    QFETCH(QString, proposal);
    QFETCH(QString, answer);
    QFETCH(QString, links);
    QFETCH(QString, selection);
    vq::HtmlEdit editor(QString(), false);
    prepare(editor, page, select);
    vqtest::ModalAnswerer answers;
    answers.pushValue(answer);
    press(editor, "insLink");
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("getText"));
    QCOMPARE(answers.last().title, QStringLiteral("Odkaz"));
    QCOMPARE(answers.last().value.toString(), proposal);
    QCOMPARE(js(editor, QStringLiteral("var a=document.getElementsByTagName('a'),r=[];"
                                       "for(var i=0;i<a.length;i++)r.push(a[i].getAttribute('href'));r.join('|')"))
                 .toString(),
             links);
    QCOMPARE(selected(editor), selection);
}

void TstHtmlEditFormat::fontFamilyOnSelection()
{
    vq::HtmlEdit editor(QString(), false);
    prepare(editor, QStringLiteral("<div>ab <b>cd</b> ef gh</div>"), QStringLiteral("selWord('d')"));
    js(editor, QStringLiteral("var t=document.getElementsByTagName('b')[0].firstChild;"
                              "var e=t.parentNode.nextSibling;sel(t,1,e,2)"));
    QCOMPARE(selected(editor), QStringLiteral("d e"));
    auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
    QVERIFY(box && box->count() > 1);
    const int index = box->currentIndex() == 1 ? 0 : 1;
    const QString family = box->itemText(index);
    box->setCurrentIndex(index);
    // Every selected run sits in a span of the family; nothing else changed.
    QCOMPARE(js(editor, QStringLiteral("var s=document.body.getElementsByTagName('span'),r=[];"
                                       "for(var i=0;i<s.length;i++)r.push(s[i].textContent+':'"
                                       "+(s[i].style.fontFamily.replace(/['\\\\]/g,'')==%1));"
                                       "r.join('|')")
                            .arg(vq::jsQuote(family)))
                 .toString(),
             QStringLiteral("d:true| e:true"));
    QCOMPARE(js(editor, QStringLiteral("document.body.textContent")).toString(), QStringLiteral("ab cd ef gh"));
    QCOMPARE(selected(editor), QStringLiteral("d e"));
}

// The box offers each family once by its family name, and only families
// the page draws: for each the sample differs from the generic family the
// page would fall back to.
void TstHtmlEditFormat::familyBoxOffersWhatThePageDraws()
{
    vq::HtmlEdit editor(QString(), false);
    auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
    QVERIFY(box && box->count() > 0);
    QStringList seen;
    const QString measure = QStringLiteral(
        "(function(f){function w(x){var s=document.createElement('span');s.style.fontFamily=x;"
        "s.style.fontSize='40px';s.style.whiteSpace='nowrap';s.textContent='mmmmmmmmmmlli WWQ@#';"
        "document.body.appendChild(s);var r=s.offsetWidth+'x'+s.offsetHeight;document.body.removeChild(s);return r;}"
        "return w(f+',monospace')!=w('monospace')||w(f+',serif')!=w('serif');})(%1)");
    for (int i = 0; i < box->count(); ++i) {
        const QString family = box->itemText(i);
        QVERIFY2(!family.contains(QRegularExpression(QStringLiteral("\\[.*\\]$"))), qPrintable(family));
        QVERIFY2(!seen.contains(family, Qt::CaseInsensitive), qPrintable(family));
        seen << family;
        const QString css = QLatin1Char('\'') + QString(family).replace(QLatin1Char('\''), QStringLiteral("\\'"))
                            + QLatin1Char('\'');
        QVERIFY2(js(editor, measure.arg(vq::jsQuote(css))).toBool(), qPrintable(family));
    }
    // The families every machine here has are offered.
    for (const QString &family : QFontDatabase().families()) {
        if (family.startsWith(QLatin1String("DejaVu Sans")))
            QVERIFY2(box->findText(family) >= 0, qPrintable(family));
    }
}

void TstHtmlEditFormat::fieldsOnOpening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("family"); // empty: not compared
    QTest::newRow("20 points, second family drawn")
        << "<html><head></head><body><p style=\"font-size: 20pt; font-family: 'Nonexistent Family', "
           "'DejaVu Sans Mono'\">Text umí</p></body></html>"
        << 20 << "DejaVu Sans Mono";
    QTest::newRow("no family the page draws")
        << "<html><head></head><body><p style=\"font-size: 12pt; font-family: 'Nonexistent Family'\">Text</p>"
           "</body></html>"
        << 12 << standardFamily;
    QTest::newRow("blank lines before the text")
        << "<html><head></head><body style=\"font-size: 14pt\"><div><br></div><div>  <span style=\"font-size: "
           "30pt\">Nadpis</span></div></body></html>"
        << 30 << QString();
}

// Before any click the fields show the text at its start.
void TstHtmlEditFormat::fieldsOnOpening()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, family);
    if (family == standardFamily)
        family = QWebSettings::globalSettings()->fontFamily(QWebSettings::StandardFont);
    vq::HtmlEdit editor(text, false);
    auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
    auto *spin = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
    QVERIFY(box && spin);
    if (!family.isEmpty() && box->findText(family) < 0)
        QSKIP("the family is not installed here");
    QCOMPARE(spin->value(), size);
    if (!family.isEmpty())
        QCOMPARE(box->currentText(), family);
}

void TstHtmlEditFormat::fieldsShowTheSelection_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("family");
    const QString tenPoints = QStringLiteral("<div style=\"font-size:10pt\">ab <span style=\"%1\">cd</span> ef</div>");
    QTest::newRow("em") << tenPoints.arg(QStringLiteral("font-size:1.5em")) << "cd" << 15 << QString();
    QTest::newRow("percent") << tenPoints.arg(QStringLiteral("font-size:200%")) << "cd" << 20 << QString();
    QTest::newRow("pixels") << tenPoints.arg(QStringLiteral("font-size:24px")) << "cd" << 18 << QString();
    QTest::newRow("points in bold")
        << QStringLiteral("<p style=\"font-size: 20pt;\">Text umí <b>tučné</b>.</p><p style=\"font-size: 14pt;\">Další</p>")
        << QString::fromUtf8("tučné") << 20 << QString();
    QTest::newRow("first family missing")
        << tenPoints.arg(QStringLiteral("font-family:Nonexistent Family, DejaVu Sans Mono")) << "cd" << 10
        << QStringLiteral("DejaVu Sans Mono");
    QTest::newRow("no family the page draws")
        << tenPoints.arg(QStringLiteral("font-family:'Nonexistent Family'")) << "cd" << 10 << standardFamily;
}

// The size and family fields show what the page renders at the selection:
// relative and pixel sizes resolved, the family the page falls back to.
void TstHtmlEditFormat::fieldsShowTheSelection()
{
    QFETCH(QString, body);
    QFETCH(QString, word);
    QFETCH(int, size);
    QFETCH(QString, family);
    vq::HtmlEdit editor(QString(), false);
    auto *box = editor.findChild<QComboBox *>(QStringLiteral("fontFamily"));
    auto *spin = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
    QVERIFY(box && spin);
    if (family == standardFamily)
        family = QWebSettings::globalSettings()->fontFamily(QWebSettings::StandardFont);
    if (!family.isEmpty() && box->findText(family) < 0)
        QSKIP("the family is not installed here");
    prepare(editor, body, QStringLiteral("selWord(%1)").arg(vq::jsQuote(word)));
    QCOMPARE(selected(editor), word);
    editor.updateFormatPreview();
    QCOMPARE(spin->value(), size);
    QCOMPARE(qRound(editor.caretCharFormat().font().pointSizeF()), size);
    if (!family.isEmpty())
        QCOMPARE(box->currentText(), family);
}

void TstHtmlEditFormat::colour_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("colours"); // text:colour of every coloured element afterwards
    QTest::addColumn<int>("flags");
    QTest::newRow("selection") << "<div id=\"a\">ab cd</div>" << "selWord('cd')" << "cd:rgb(255, 0, 0)" << 0;
    QTest::newRow("newest colour wins over an older one")
        << "<div><font class=\"Apple-style-span\" color=\"#00ff00\">ab cd</font></div>" << "selWord('cd')"
        << "ab cd:rgb(0, 255, 0)|cd:rgb(255, 0, 0)" << 0;
    QTest::newRow("caret") << "<div id=\"a\">ab cd</div>" << "sel(tn('a',0),1,tn('a',0),1)" << "" << 0x008;
}

void TstHtmlEditFormat::colour()
{
    QFETCH(QString, page);
    QFETCH(QString, select);
    QFETCH(QString, colours);
    QFETCH(int, flags);
    vq::HtmlEdit editor(QString(), false);
    prepare(editor, page, select);
    const QString before = bodyOf(editor);
    vqtest::ModalAnswerer answers;
    answers.pushValue(QColor(QStringLiteral("#ff0000")));
    press(editor, "fontCol");
    QCOMPARE(answers.last().kind, QStringLiteral("getColor"));
    QCOMPARE(js(editor, QStringLiteral("var s=document.body.querySelectorAll('span,font'),r=[];"
                                       "for(var i=0;i<s.length;i++){var c=s[i].style.color||s[i].getAttribute('color');"
                                       "if(c)r.push(s[i].textContent+':'+c);}r.join('|')"))
                 .toString(),
             colours);
    QCOMPARE(editor.pendingFormatFlags(), flags);
    if (flags)
        QCOMPARE(bodyOf(editor), before);
    QCOMPARE(editor.findChild<QPushButton *>(QStringLiteral("fontCol"))->styleSheet(),
             QStringLiteral("background: #ff0000"));
    // A cancelled colour changes nothing.
    const QString after = bodyOf(editor);
    press(editor, "fontCol");
    QCOMPARE(bodyOf(editor), after);
}

void TstHtmlEditFormat::fontDialogUnchanged_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("spans");
    QTest::newRow("selection") << "selWord('cd')" << true;
    QTest::newRow("caret") << "sel(tn('a',0),1,tn('a',0),1)" << false;
}

void TstHtmlEditFormat::fontDialogUnchanged()
{
    QFETCH(QString, select);
    QFETCH(bool, spans);
    vq::HtmlEdit editor(QString(), false);
    prepare(editor, QStringLiteral("<div id=\"a\">ab cd</div>"), select);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    press(editor, "selFont");
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Zvol font"));
    const QString styled = js(editor, QStringLiteral(
                                          "var s=document.body.getElementsByTagName('span'),r=[];"
                                          "for(var i=0;i<s.length;i++)r.push(s[i].textContent+':'+(s[i].style.fontFamily?1:0)"
                                          "+(s[i].style.fontSize?1:0));r.join('|')"))
                               .toString();
    if (spans)
        QVERIFY2(styled.contains(QStringLiteral("cd:1")) && styled.contains(QStringLiteral("1")), qPrintable(styled));
    else
        QCOMPARE(styled, QString());
    QCOMPARE(editor.pendingFormatFlags(), 0);
    QCOMPARE(js(editor, QStringLiteral("document.body.textContent")).toString(), QStringLiteral("ab cd"));
}

void TstHtmlEditFormat::fontSizeOnAFormula()
{
    vqtest::ModalAnswerer answers;
    vq::HtmlEdit editor(QStringLiteral("<html><body><div id=\"a\">ab <math><mi>x</mi></math> cd</div></body></html>"),
                        false);
    const QString rendered = QLatin1String(renderedFormulas);
    VQ_WAIT_VERIFY(js(editor, rendered).toInt() == 1, bodyOf(editor));
    js(editor, QLatin1String(helpers));
    // The selection is the rendered formula alone.
    js(editor, QStringLiteral("var sp=document.querySelector('span.MathJax'),t=sp;"
                              "while(t.firstChild)t=t.firstChild;sel(t,0,t,t.length);"));
    editor.updateToolBarState();
    auto *spin = editor.findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
    QVERIFY(spin);
    spin->setValue(spin->value() == 20 ? 21 : 20);
    const int size = spin->value();
    // Drawn again, the formula sits in a span of that size and the text beside it is as it was.
    VQ_WAIT_VERIFY(js(editor, rendered).toInt() == 1, bodyOf(editor));
    editor.stripMathJax(editor.editFrame(), 0);
    QCOMPARE(js(editor, QStringLiteral("var m=document.getElementsByTagName('math')[0];"
                                       "m.parentNode.tagName+'|'+m.parentNode.style.fontSize+'|'"
                                       "+m.parentNode.textContent.replace(/\\s/g,'')"))
                 .toString(),
             QStringLiteral("SPAN|%1pt|x").arg(size));
    QCOMPARE(js(editor, QStringLiteral("document.getElementById('a').textContent.replace(/\\s+/g,' ')")).toString(),
             QStringLiteral("ab x cd"));
}

void TstHtmlEditFormat::listsKeepFormulas()
{
    vqtest::ModalAnswerer answers;
    vq::HtmlEdit editor(QStringLiteral("<html><body><div>ab <math><mi>x</mi></math></div><div>cd</div></body></html>"),
                        false);
    const QString rendered = QLatin1String(renderedFormulas)
                             + QStringLiteral("+'|'+document.getElementsByTagName('ul').length");
    VQ_WAIT_VERIFY(js(editor, rendered).toString() == QLatin1String("1|0"), bodyOf(editor));
    js(editor, QLatin1String(helpers));
    js(editor, QStringLiteral("selWord('cd')"));
    press(editor, "dotList");
    VQ_WAIT_VERIFY(js(editor, rendered).toString() == QLatin1String("1|1"), bodyOf(editor));
    QCOMPARE(selected(editor), QStringLiteral("cd"));
    QCOMPARE(js(editor, QStringLiteral("document.getElementsByTagName('li')[0].textContent")).toString(),
             QStringLiteral("cd"));
}

void TstHtmlEditFormat::alignmentWithFormulas()
{
    vqtest::ModalAnswerer answers;
    vq::HtmlEdit editor(QStringLiteral("<html><body><div id=\"p\">ab <math><mi>x</mi></math></div>"
                                       "<div id=\"q\" style=\"text-align: right;\">cd</div><div id=\"r\">ef</div>"
                                       "</body></html>"),
                        false);
    VQ_WAIT_VERIFY(js(editor, QLatin1String(renderedFormulas)).toInt() == 1, bodyOf(editor));
    js(editor, QLatin1String(helpers));
    js(editor, QStringLiteral("sel(tn('p',0),0,tn('q',0),1)"));
    const QString aligns = QStringLiteral("['p','q','r'].map(function(i){"
                                          "return document.getElementById(i).style.textAlign||'-';}).join('|')");
    press(editor, "alignRight");
    QCOMPARE(js(editor, aligns).toString(), QStringLiteral("right|right|-"));
    QCOMPARE(selected(editor).left(2), QStringLiteral("ab"));
    // Blocks already aligned so: the page is not reloaded.
    VQ_WAIT_VERIFY(js(editor, QLatin1String(renderedFormulas)).toInt() == 1, bodyOf(editor));
    js(editor, QLatin1String(helpers));
    js(editor, QStringLiteral("window.sameDocument=1;sel(tn('q',0),0,tn('q',0),1)"));
    press(editor, "alignRight");
    QCOMPARE(js(editor, QStringLiteral("window.sameDocument")).toInt(), 1);
    QCOMPARE(js(editor, aligns).toString(), QStringLiteral("right|right|-"));
}

QTEST_MAIN(TstHtmlEditFormat)
#include "tst_htmleditformat.moc"
