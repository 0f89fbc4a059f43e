// The HTML editor's document: what goes into the edit page when a text is
// opened, and the stored document that comes out.
#include "editors/HtmlEdit.h"

#include "editors/HtmlEditForm.h"
#include "mainwindow/MainWindow.h"
#include "util/FileCompare.h"
#include "util/FontFunctions.h"
#include "util/WebFontFamilies.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

namespace {

const char blankDocument[] = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                             "</head><body>%1</body></html>";

// Renames -webkit-user-select in style elements and style attributes: with
// forward on the marker of the first register is appended, otherwise it is
// taken off again.
QString userSelectRenameScript(bool forward)
{
    // The script takes the marker from the first register, so the caller must set it just before
    // the run. With XED0, forward turns -webkit-user-select into -webkit-user-selectXED0, a
    // property the engine does not know, and backward cuts those four characters off again. Style
    // attributes are rewritten as plain text, because the style object would not show an unknown
    // property.
    return QStringLiteral(
               "(function(){var m=theobj.getStringVariable();"
               "var re=%1;"
               "function fix(t){return t.replace(re,%2);}"
               "var st=document.getElementsByTagName('style');"
               "for(var i=0;i<st.length;i++){var t=st[i].textContent,n=fix(t);if(n!=t)st[i].textContent=n;}"
               "var all=document.getElementsByTagName('*');"
               "for(var i=0;i<all.length;i++){var e=all[i];if(!e.hasAttribute('style'))continue;"
               "var a=e.getAttribute('style'),b=fix(a);if(b!=a)e.setAttribute('style',b);}})();")
        .arg(forward ? QStringLiteral("/-webkit-user-select/gi")
                     : QStringLiteral("new RegExp('-webkit-user-select'+m,'gi')"),
             forward ? QStringLiteral("function(s){return s+m;}")
                     : QStringLiteral("function(s){return s.substr(0,s.length-m.length);}"));
}

// loadText() compares the result of defaultFontFamily() with this value to tell the generic family
// from the name of a font.
QString genericSansSerif()
{
    return QStringLiteral("sans-serif");
}

} // namespace

const char *const HtmlEdit::arrowsBlock =
    "<!--arrows-begin--><div id=\"arrows\"><span id=\"left\" onclick=\"javascript:leftArrow();\">&#x25C0;</span>"
    "<span id=\"right\" onclick=\"javascript:rightArrow();\">&#x25B6;</span></div><!--arrows-end-->";

QString HtmlEdit::includeBlock()
{
    return readFileToString(QStringLiteral(":/web/resources/web/pageabletext/include.html")).trimmed();
}

QString HtmlEdit::defaultFontFamily() const
{
    // The prefixes form the outer loop, so a family starting with Arial wins over one starting
    // with Sans wherever they stand in the box. Within a prefix the first entry counts.
    for (const char *prefix : {"Arial", "Sans"}) {
        for (int i = 0; i < ui->fontFamily->count(); ++i) {
            const QString family = ui->fontFamily->itemText(i);
            if (family.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
                return family;
        }
    }
    // Neither: the family the page itself draws for sans-serif text, when
    // the box offers it, else the generic family, so that the body never
    // names a family this machine does not have.
    const QString sans = webShownFontFamily(genericSansSerif(), wf ? wf->page()->settings() : nullptr);
    for (int i = 0; i < ui->fontFamily->count(); ++i) {
        if (ui->fontFamily->itemText(i).compare(sans, Qt::CaseInsensitive) == 0)
            return ui->fontFamily->itemText(i);
    }
    return genericSansSerif();
}

// Fills the edit page in one of three ways, then gives the body a font size and family where it
// has none. Stored HTML is first freed of what html() adds, so that opening and saving do not pile
// up include blocks, arrows and articles.
void HtmlEdit::loadText(const QString &text, bool plainText)
{
    // Both belong to the text opened before. A leftover mathJaxSrc would keep
    // ensureMathJaxScript() from adding the script to the new page, and a leftover marker would
    // send html() looking for names that were not changed here.
    mathJaxSrc.clear();
    userSelectMarker.clear();
    if (text.isEmpty()) {
        setFrameHtml(wf, QString::fromLatin1(blankDocument).arg(QLatin1String("<div><br></div>")));
    } else if (plainText) {
        // Plain text goes in through innerText, so that angle brackets and ampersands stay
        // characters instead of being parsed.
        setFrameHtml(wf, QString::fromLatin1(blankDocument).arg(QLatin1String("<div></div>")));
        jsObject.setStringVariable(text);
        run(wf, QStringLiteral("document.body.firstChild.innerText=theobj.getStringVariable();"));
    } else {
        setFrameHtml(wf, text);
        QString head = run(wf, QStringLiteral("document.head?document.head.innerHTML:''")).toString();
        head.remove(QRegularExpression(QStringLiteral("<!--include-begin-->[\\s\\S]*<!--include-end-->")));
        jsObject.setStringVariable(head);
        run(wf, QStringLiteral("if(document.head)document.head.innerHTML=theobj.getStringVariable();"));
        QString body = run(wf, QStringLiteral("document.body.innerHTML")).toString();
        body.remove(QRegularExpression(QStringLiteral("<!--arrows-begin-->[\\s\\S]*<!--arrows-end-->")));
        body = articlesToPageBreaks(body, nullptr);
        jsObject.setStringVariable(body);
        run(wf, QStringLiteral("document.body.innerHTML=theobj.getStringVariable();"));
        // Finds the lowest number whose marked name does not occur in the body: if the text
        // already holds -webkit-user-selectXED0, the marker becomes XED1.
        int n = 0;
        while (body.contains(QStringLiteral("-webkit-user-selectXED%1").arg(n), Qt::CaseInsensitive))
            ++n;
        userSelectMarker = QStringLiteral("XED%1").arg(n);
        jsObject.setStringVariable(userSelectMarker);
        run(wf, userSelectRenameScript(true));
        normalizeBodyBlocks();
        if (hasMath(wf)) {
            addMtextMarkers(wf);
            ensureMathJaxScript();
        }
    }
    const QString family = defaultFontFamily();
    // The generic family is passed as it is, since CSS reads a quoted sans-serif as the name of a
    // font. The register keeps quotes in the value from ending the script's string.
    jsObject.setStringVariable(family == genericSansSerif() ? family : cssFontFamily(family));
    run(wf, QStringLiteral("if(!document.body.style.fontSize) document.body.style.fontSize='%1pt';"
                           "if(!document.body.style.fontFamily) document.body.style.fontFamily="
                           "theobj.getStringVariable();")
                .arg(lastFontSize));
}

// Joins stored pages into one body: two articles holding A and B become A[PAGEBREAK]B. Only a
// closing tag directly followed by an opening one is a seam; without a seam the markup goes back
// untouched, so a single article keeps its tags.
QString HtmlEdit::articlesToPageBreaks(const QString &markup, bool *changed)
{
    const QRegularExpression between(QStringLiteral("</article><article.*?>"),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::DotMatchesEverythingOption);
    QString result = markup;
    result.replace(between, QStringLiteral("[PAGEBREAK]"));
    if (result == markup && !markup.contains(between)) {
        if (changed)
            *changed = false;
        return markup;
    }
    result.remove(QRegularExpression(QStringLiteral("</?article.*?>"),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::DotMatchesEverythingOption));
    if (changed)
        *changed = true;
    return result;
}

QString HtmlEdit::pageBreaksToArticles(const QString &markup, bool *split)
{
    // The first alternative takes in a div that holds nothing but the marker. Splitting at the
    // bare marker there would leave the opening tag in one article and the closing tag in the
    // next.
    const QRegularExpression pageBreak(QStringLiteral("<div[^<>]*?>\\[PAGEBREAK\\]</div>|\\[PAGEBREAK\\]"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (!markup.contains(pageBreak)) {
        if (split)
            *split = false;
        return markup;
    }
    if (split)
        *split = true;
    // Skipping empty parts means that a break at the start or end, or two in a row, makes no empty
    // article.
    const QStringList parts = markup.split(pageBreak, Qt::SkipEmptyParts);
    QString result;
    // The page's text is joined on after the arg calls, so a %1 in the text is not filled in.
    for (int i = 0; i < parts.size(); ++i)
        result += QStringLiteral("<article id=\"idPar%1\" style=\"display: %2;\">")
                      .arg(i + 1)
                      .arg(i == 0 ? QStringLiteral("block") : QStringLiteral("none"))
                  + parts.at(i) + QStringLiteral("</article>");
    return result;
}

QString HtmlEdit::uniqueMarker(const QString &text)
{
    int n = 0;
    while (text.contains(QStringLiteral("#%1_").arg(n)))
        ++n;
    return QStringLiteral("#%1_").arg(n);
}

// Keeps the rule that the body's direct children are div elements, which alignBlocks() builds on.
// The script answers -1 for an empty body, 1 when some child is not a div and 0 when nothing needs
// doing; only then is there no reload.
bool HtmlEdit::normalizeBodyBlocks()
{
    const int state = run(wf, QStringLiteral(
                                  "(function(){var b=document.body;if(!b.firstChild)return -1;"
                                  "for(var c=b.firstChild;c;c=c.nextSibling)"
                                  "if(c.nodeType!=1||c.tagName!='DIV')return 1;return 0;})()"))
                          .toInt();
    if (state == 0)
        return false;
    if (state < 0) {
        run(wf, QStringLiteral("var d=document.createElement('div');d.appendChild(document.createElement('br'));"
                               "document.body.appendChild(d);"));
        reloadPage();
        placeCaret(wf, 0);
        return true;
    }
    HtmlEditSelection record;
    captureSelection(record, wf);
    // Neighbouring loose nodes share one new div, and an existing div ends the run. The next
    // sibling is read first, because appendChild() moves the node and with it its siblings.
    run(wf, QStringLiteral("(function(){var b=document.body,c=b.firstChild,d=null;"
                           "while(c){var n=c.nextSibling;"
                           "if(c.nodeType==1&&c.tagName=='DIV'){d=null;}"
                           "else{if(!d){d=document.createElement('div');b.insertBefore(d,c);}d.appendChild(c);}"
                           "c=n;}})();"));
    reloadPage();
    restoreSelection(wf, record, false);
    return true;
}

bool HtmlEdit::hasMath(QWebFrame *frame)
{
    return frame->evaluateJavaScript(QStringLiteral("document.getElementsByTagName('math').length")).toInt() > 0;
}

// A formula that already has an mtext at some depth is left alone. The namespace matters: plain
// createElement() would make an HTML element, not a MathML one.
void HtmlEdit::addMtextMarkers(QWebFrame *frame)
{
    frame->evaluateJavaScript(
        QStringLiteral("(function(){var m=document.getElementsByTagName('math');"
                       "for(var i=m.length-1;i>=0;i--){if(m[i].getElementsByTagName('mtext').length)continue;"
                       "var t=document.createElementNS('http://www.w3.org/1998/Math/MathML','mtext');"
                       "t.id='%1';m[i].appendChild(t);}})();")
            .arg(mathMlTextMarker));
}

// The bridge's first register goes both ways: it brings the script's address in and carries the
// address as resolved by the page back out. The frame must know the bridge under the name theobj.
void HtmlEdit::injectMathJax(QWebFrame *frame, HtmlEditJavaScriptObject *bridge)
{
    bridge->setStringVariable(MainWindow::exists() ? MainWindow::instance()->ensureMathJax() : QString());
    frame->evaluateJavaScript(QStringLiteral(
        "var s=document.createElement('script');s.type='text/javascript';s.src=theobj.getStringVariable();"
        "theobj.setStringVariable(s.src);document.head.appendChild(s);"));
}

// A filled mathJaxSrc also serves as the sign that this page has the renderer; copyDocumentTo()
// and the alignment commands choose their way by it.
void HtmlEdit::ensureMathJaxScript()
{
    if (!mathJaxSrc.isEmpty())
        return;
    // Without the program's window there is no renderer to name.
    if (!MainWindow::exists())
        return;
    injectMathJax(wf, &jsObject);
    mathJaxSrc = jsObject.getStringVariable();
}

// A page with the renderer is not copied as a whole, because loading its HTML would start the
// script in the target too. Script elements set through innerHTML do not run, so head and body go
// over that way. Both frames share the registers: each write must be read before the next one.
void HtmlEdit::copyDocumentTo(QWebFrame *target)
{
    if (mathJaxSrc.isEmpty()) {
        setFrameHtml(target, wf->toHtml());
        return;
    }
    copyDocumentShellTo(target);
    run(wf, QStringLiteral("theobj.setStringVariable(document.body.innerHTML);"));
    run(target, QStringLiteral("document.body.innerHTML=theobj.getStringVariable();"));
}

void HtmlEdit::copyDocumentShellTo(QWebFrame *target)
{
    run(wf, QStringLiteral("theobj.setStringVariable(document.body.style.cssText);"
                           "theobj.setStringVariable2(document.body.bgColor);"));
    // The body's style and colour go over as register values: no quote in a
    // family name can end an attribute early.
    setFrameHtml(target, QStringLiteral("<html><head></head><body></body></html>"));
    run(target, QStringLiteral("document.body.style.cssText=theobj.getStringVariable();"
                               "if(theobj.getStringVariable2())document.body.bgColor=theobj.getStringVariable2();"));
    run(wf, QStringLiteral("theobj.setStringVariable(document.head.innerHTML);"));
    run(target, QStringLiteral("document.head.innerHTML=theobj.getStringVariable();"));
    stripMathJax(target, 1);
}

// The page breaks become articles in the edit page itself, whose body nodes are thereby replaced.
// The remaining clean-up works on the copy in wfTmp, so the renderer's output, the renamed
// properties and the arrows are dealt with without touching the page being edited.
QString HtmlEdit::html()
{
    bool split = false;
    const QString body = pageBreaksToArticles(run(wf, QStringLiteral("document.body.innerHTML")).toString(), &split);
    jsObject.setStringVariable(body);
    run(wf, QStringLiteral("document.body.innerHTML=theobj.getStringVariable();"));
    copyDocumentTo(wfTmp);
    stripMathJax(wfTmp, 1);
    // Only an mtext that is still empty, last in its formula and marked with the id goes; one that
    // has received content stays.
    run(wfTmp, QStringLiteral("(function(){var m=document.getElementsByTagName('math');"
                              "for(var i=m.length-1;i>=0;i--){var t=m[i].lastChild;"
                              "if(t&&t.nodeType==1&&t.localName=='mtext'&&!t.firstChild&&t.id=='%1')"
                              "m[i].removeChild(t);}})();")
                     .arg(mathMlTextMarker));
    const QString serialised = wfTmp->toHtml();
    const QString m1 = uniqueMarker(serialised);
    // The first marker is appended to the searched text so that the second must differ: with
    // neither in the text they are #0_ and #1_.
    const QString m2 = uniqueMarker(serialised + m1);
    jsObject.setStringVariable(m1);
    jsObject.setStringVariable2(m2);
    // The white space after a one-letter word becomes a no-break space; the
    // text's own at signs and no-break spaces are kept out of the patterns.
    run(wfTmp, QStringLiteral(
                   "(function(){var m1=theobj.getStringVariable(),m2=theobj.getStringVariable2();"
                   "function fix(t){"
                   "t=t.split('@').join(m1);"
                   "t=t.replace(/\\u00a0/g,'@');"
                   "t=t.replace(/^(\\w)(\\s[^@])/,function(a,w,r){return w+m2+r;});"
                   "for(var k=0;k<2;k++)t=t.replace(/(\\s\\w)(\\s[^@])/g,function(a,w,r){return w+m2+r;});"
                   "t=t.replace(/@(\\w)(\\s[^@])/g,function(a,w,r){return '@'+w+m2+r;});"
                   "t=t.split(m2).map(function(p,i){return i?p.replace(/^\\s/,'\\u00a0'):p;}).join('');"
                   "t=t.replace(/@/g,'\\u00a0');"
                   "return t.split(m1).join('@');}"
                   "function walk(n){for(var c=n.lastChild;c;c=c.previousSibling)walk(c);"
                   "if(n.nodeType==3){var t=fix(n.data);if(t!=n.data)n.data=t;}}"
                   "walk(document.body);})();"));
    if (!userSelectMarker.isEmpty()) {
        jsObject.setStringVariable(userSelectMarker);
        run(wfTmp, userSelectRenameScript(false));
    }
    // These blocks go in last, after the white space pass, so that pass does not alter them.
    if (split) {
        const QString head = run(wfTmp, QStringLiteral("document.head.innerHTML")).toString();
        if (!head.contains(QLatin1String("<!--include-begin-->")) || !head.contains(QLatin1String("<!--include-end-->"))) {
            jsObject.setStringVariable(includeBlock());
            run(wfTmp, QStringLiteral("document.head.insertAdjacentHTML('beforeend',theobj.getStringVariable());"));
        }
        jsObject.setStringVariable(QLatin1String(arrowsBlock));
        run(wfTmp, QStringLiteral("document.body.insertAdjacentHTML('afterbegin',theobj.getStringVariable());"));
    }
    return wfTmp->toHtml();
}

} // namespace vq
