// Formulas in the HTML editor: inserting a new one at the caret, editing the
// one at or right before the caret in the MathML editor, and waiting for the
// renderer before a selection inside a formula is put back.
#include "editors/HtmlEdit.h"

#include "editors/HtmlEditForm.h"
#include "editors/HtmlEditWV.h"
#include "editors/MathMLEdit.h"
#include "app/Prompts.h"

#include <QTimer>
#include <QWebFrame>

#include <memory>

namespace vq {

namespace {

// The first element of register 1's text as a formula of the edit page:
// parsed in a document without a window (nothing in it runs or loads),
// without scripts, event handlers and "javascript:" addresses, with the
// marker mtext added when it has no mtext. Register 1 gets the markup, or
// stays empty when the first element is no math element.
const char prepareFormulaScript[] =
    "(function(marker){var d=document.implementation.createHTMLDocument('');"
    "d.body.innerHTML=theobj.getStringVariable();theobj.setStringVariable('');"
    "var m=d.body.firstElementChild;if(!m||m.tagName.toUpperCase()!='MATH')return;"
    "var s=m.getElementsByTagName('script');for(var i=s.length-1;i>=0;i--)s[i].parentNode.removeChild(s[i]);"
    "var all=[m].concat(Array.prototype.slice.call(m.getElementsByTagName('*')));"
    "for(var i=0;i<all.length;i++){var a=all[i].attributes;for(var j=a.length-1;j>=0;j--){"
    " var n=a[j].name.toLowerCase(),v=(a[j].value||'').replace(/\\s/g,'').toLowerCase();"
    " if(n.indexOf('on')==0||((n=='href'||n=='src'||n.indexOf(':href')>0)&&v.indexOf('javascript:')==0))"
    "  all[i].removeAttribute(a[j].name);}}"
    "var span=d.createElement('span');d.body.insertBefore(span,m);span.appendChild(m);"
    "if(!m.getElementsByTagName('mtext').length){var t=d.createElement('mtext');t.setAttribute('id',marker);"
    " m.appendChild(t);}"
    "theobj.setStringVariable(span.innerHTML);})(%1)";

} // namespace

QString HtmlEdit::prepareFormula(const QString &text)
{
    setFrameHtml(wfTmp, QStringLiteral("<html><head></head><body></body></html>"));
    jsObject.setStringVariable(text.trimmed());
    run(wfTmp, QString::fromLatin1(prepareFormulaScript).arg(QLatin1Char('\'') + mathMlTextMarker + QLatin1Char('\'')));
    return jsObject.getStringVariable();
}

bool HtmlEdit::isMathJaxBusy(QWebFrame *frame)
{
    return frame
        ->evaluateJavaScript(QStringLiteral(
            "(function(){var s=document.getElementsByTagName('span');"
            "for(var i=s.length-1;i>=0;i--)if(s[i].getAttribute('class')=='MathJax_Preview'&&s[i].firstChild)"
            "return true;return false;})()"))
        .toBool();
}

void HtmlEdit::slot_afterMathJax()
{
    if (mathJaxWait != 2)
        return;
    if (isMathJaxBusy(wf)) {
        QTimer::singleShot(20, this, &HtmlEdit::slot_afterMathJax);
        return;
    }
    mathJaxWait = 0;
    trackChanges = false;
    restoreSelection(wf, styleSelection, true);
    updateToolBarState();
    updateFormatPreview();
    trackChanges = true;
}

// Runs the MathML editor on the text; the prepared markup of its result, or
// empty when it was cancelled or gave no formula.
QString HtmlEdit::askFormula(const QString &text)
{
    std::unique_ptr<MathMLEdit> dialog(new MathMLEdit(text, prompts::dialogParent()));
    if (prompts::runDialog(dialog.get()) != QDialog::Accepted)
        return QString();
    return prepareFormula(dialog->mathML().trimmed());
}

void HtmlEdit::on_insMathML_clicked()
{
    int index = -1;
    if (selection.formula != 0)
        index = selection.formula - 1;
    else if ((selection.formulaFlags & HtmlEditSelection::endBeforeFormula) && selection.length == 0)
        index = selection.nextFormula - 1;
    trackChanges = false;
    const int x = wf->scrollBarValue(Qt::Horizontal);
    const int y = wf->scrollBarValue(Qt::Vertical);
    const bool changed = index >= 0 ? editFormula(index) : insertFormula();
    if (changed) {
        restoreSelection(wf, selection, false);
        updateToolBarState();
        updateFormatPreview();
        wf->setScrollBarValue(Qt::Horizontal, x);
        wf->setScrollBarValue(Qt::Vertical, y);
    }
    trackChanges = true;
    focusEditView();
}

bool HtmlEdit::editFormula(int index)
{
    copyDocumentTo(wfTmp);
    stripMathJax(wfTmp, 1);
    jsObject.setStringVariable(QString());
    run(wfTmp, QStringLiteral("(function(i,marker){var m=document.getElementsByTagName('math')[i];if(!m)return;"
                              "var span=document.createElement('span');m.parentNode.insertBefore(span,m);"
                              "span.appendChild(m);var c=m.lastChild,taken=null;"
                              "if(c&&c.nodeType==1&&c.localName=='mtext'&&!c.firstChild&&c.id==marker){"
                              " taken=c;m.removeChild(c);}"
                              "theobj.setStringVariable(span.innerHTML);if(taken)m.appendChild(taken);})(%1,'%2')")
                   .arg(index)
                   .arg(mathMlTextMarker));
    const QString markup = askFormula(jsObject.getStringVariable());
    if (markup.isEmpty())
        return false;
    stripMathJax(wf, 0);
    jsObject.setStringVariable(markup);
    run(wf, QStringLiteral("(function(i){var m=document.getElementsByTagName('math')[i];if(!m)return;"
                           "var span=document.createElement('span');m.parentNode.insertBefore(span,m);"
                           "m.parentNode.removeChild(m);span.innerHTML=theobj.getStringVariable();"
                           "while(span.firstChild)span.parentNode.insertBefore(span.firstChild,span);"
                           "span.parentNode.removeChild(span);})(%1)")
                .arg(index));
    reloadFromOwnHtml();
    return true;
}

bool HtmlEdit::insertFormula()
{
    const QString markup = askFormula(QString());
    if (markup.isEmpty())
        return false;
    stripMathJax(wf, 1);
    mathJaxSrc.clear();
    const QString style = HtmlEditWV::takeBodyStyle(wf, 0);
    reloadFromOwnHtml();
    restoreSelectionByNodes(wf, selection);
    jsObject.setStringVariable(markup);
    jsObject.setStringVariable2(uniqueMarker(wf->toHtml()));
    run(wf, QStringLiteral("(function(){var p=theobj.getStringVariable2();"
                           "document.execCommand('insertHTML',false,p);"
                           "var b=document.body,h=b.innerHTML,k=h.indexOf(p);"
                           "if(k>=0)b.innerHTML=h.substring(0,k)+theobj.getStringVariable()+h.substring(k+p.length);})()"));
    ensureLineAfterFormula();
    if (!style.isEmpty()) {
        jsObject.setStringVariable(style);
        run(wf, QStringLiteral("document.body.setAttribute('style',theobj.getStringVariable());"));
    }
    reloadFromOwnHtml();
    ensureMathJaxScript();
    return true;
}

} // namespace vq
