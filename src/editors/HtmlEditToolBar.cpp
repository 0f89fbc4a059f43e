// The HTML editor's tool row kept in line with the selection: what may be
// used where, the values at the selection start, and the "Aa" preview of
// the format the next typed character gets.
#include "editors/HtmlEdit.h"

#include "app/DebugLog.h"
#include "editors/HtmlEditForm.h"
#include "editors/HtmlEditFormatBits.h"
#include "editors/HtmlEditSpinBox.h"
#include "editors/HtmlEditWV.h"
#include "script/ScriptQuote.h"
#include "util/FontFunctions.h"
#include "util/StyleSheets.h"
#include "util/WebFontFamilies.h"

#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWebFrame>

namespace vq {

namespace {

// Cuts the copy down to "Aa" at the selection start with the chain of
// elements around it.
const char sampleScript[] =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return;"
    "var n=s.getRangeAt(0).startContainer;"
    "if(n.nodeType==3)n.nodeValue='Aa';else n.textContent='Aa';"
    "s.removeAllRanges();"
    "for(var e=n;e&&e!==document.body&&e.parentNode;e=e.parentNode){var p=e.parentNode;"
    "for(var c=p.firstChild;c;){var x=c.nextSibling;if(c!==e)p.removeChild(c);c=x;}}})()";

} // namespace

// The tool row's page functions, put into each page once with those of the
// captures (see runWithPageFunctions).
const char *const HtmlEdit::toolRowFunctions =
    // The number of a "<n>pt" vertical alignment of the nearest SPAN around
    // the selection start; empty when there is none.
    "window.folvexShift=function(){var s=window.getSelection();if(!s||!s.rangeCount)return '';"
    "for(var n=folvexStartNode(s);n&&n!==document.body;n=n.parentNode)"
    "if(n.nodeName=='SPAN'&&n.style&&/^[-]{0,1}\\d+pt$/.test(n.style.verticalAlign))"
    "return n.style.verticalAlign.replace('pt','');"
    "return '';};"
    // The size in CSS pixels and the family list the page renders at the
    // selection start, as "<px>|<computed family list>"; empty without a
    // selection.
    "window.folvexShownFont=function(){var s=window.getSelection();if(!s||!s.rangeCount)return '';"
    "var n=folvexStartNode(s);if(n.nodeType!=1)n=n.parentNode;if(!n||n.nodeType!=1)return '';"
    "var c=window.getComputedStyle(n);if(!c)return '';"
    "return parseFloat(c.fontSize)+'|'+c.fontFamily;};"
    // The cut of sampleScript made on copies of the elements around the
    // selection start, so that only they travel: with whole true the whole
    // document's markup (its doctype, the root's and body's attributes and
    // the head), otherwise the body's inner markup. Null without a
    // selection start in the body.
    "window.folvexSample=function(whole){var s=window.getSelection();if(!s||!s.rangeCount)return null;"
    "var b=document.body,n=folvexStartNode(s);if(!b)return null;"
    "var e=n;while(e&&e!==b&&e.parentNode)e=e.parentNode;if(e!==b)return null;"
    "var body=b.cloneNode(false),top=null;"
    "if(n===b)body.appendChild(document.createTextNode('Aa'));"
    "else{if(n.nodeType==3)top=document.createTextNode('Aa');"
    " else{top=n.cloneNode(false);top.textContent='Aa';}"
    " for(var p=n.parentNode;p!==b;p=p.parentNode){var c=p.cloneNode(false);c.appendChild(top);top=c;}"
    " body.appendChild(top);}"
    "if(!whole)return body.innerHTML;"
    "var root=document.documentElement.cloneNode(false),h=document.head;"
    "if(h)root.appendChild(h.cloneNode(true));root.appendChild(body);"
    "var t=document.doctype,dt='';"
    "if(t){dt='<!DOCTYPE '+t.name;if(t.publicId)dt+=' PUBLIC \"'+t.publicId+'\"';"
    " if(t.systemId)dt+=(t.publicId?'':' SYSTEM')+' \"'+t.systemId+'\"';dt+='>';}"
    "return dt+root.outerHTML;};"
    // 1: inside a STRIKE; 2: the nearest decoration style is wavy, 4: another.
    "window.folvexDecoration=function(){var s=window.getSelection();if(!s||!s.rangeCount)return 0;var r=0,w=false;"
    "for(var n=folvexStartNode(s);n&&n!==document;n=n.parentNode){"
    "if(n.nodeName=='STRIKE')r|=1;"
    "if(!w&&n.nodeName=='SPAN'&&n.style){var v=n.style.getPropertyValue('-webkit-text-decoration-style');"
    "if(v){r+=v=='wavy'?2:4;w=true;}}}"
    "return r;};"
    // The probe of the tool row (see probeScript).
    "window.folvexProbe=function(inFormula,whole){"
    "return [folvexShift(),inFormula?null:folvexSample(whole),folvexShownFont(),folvexDecoration()];};"
    // The class of the top-level paragraph holding the selection ('' for
    // none); false when there is no such paragraph or it is or holds a
    // renderer block.
    "window.folvexParagraphClass=function(){var s=window.getSelection();if(!s||!s.rangeCount)return false;"
    "function mj(d){return d.nodeType==1&&d.tagName=='DIV'&&(d.id||'').indexOf('MathJax_')==0;}"
    "var n=s.isCollapsed?s.anchorNode:s.getRangeAt(0).commonAncestorContainer;"
    "while(n&&n.parentNode&&n.parentNode!==document.body)n=n.parentNode;"
    "if(!n||n.parentNode!==document.body||n.nodeType!=1||n.tagName!='DIV'||mj(n))return false;"
    "for(var c=n.firstChild;c;c=c.nextSibling)if(mj(c))return false;"
    "return n.getAttribute('class')||'';};";

namespace {

// Size and colour of the SPAN right around formula number %1 (from 0).
const char formulaSpanScript[] =
    "(function(){var m=document.getElementsByTagName('math')[%1];if(!m)return;"
    "if(!m.previousSibling&&m.parentNode&&m.parentNode.nodeName=='SPAN'){"
    "theobj.setStringVariable(m.parentNode.style.fontSize);"
    "theobj.setStringVariable2(m.parentNode.style.color);}})()";

// "<n>pt" with a number: the number.
bool formulaPointSize(const QString &text, double &points)
{
    if (text.size() <= 2 || !text.endsWith(QLatin1String("pt")))
        return false;
    bool ok = false;
    points = text.chopped(2).toDouble(&ok);
    return ok;
}

// "rgb(r, g, b)" with three integers: the colour, opaque.
bool formulaColour(const QString &text, QColor &colour)
{
    if (text.size() <= 9 || !text.startsWith(QLatin1String("rgb(")) || !text.endsWith(QLatin1Char(')')))
        return false;
    const QStringList parts = text.mid(4, text.size() - 5).split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    colour = QColor(rgb[0], rgb[1], rgb[2]);
    return colour.isValid();
}

} // namespace

void HtmlEdit::updateToolBarState()
{
    toolRowAhead = false;
    // One probe reads all the page tells the row: the shift, the sample
    // markup, the font shown and the decorations at the selection start. A
    // caret in plain text is captured in the same call; any other selection
    // is walked for and probed after.
    bool captured = false;
    QVariantList probe =
        captureCaretBetween(selection, wf, QStringLiteral("0"), probeScript(false), captured).value(1).toList();
    if (!captured) {
        captureSelectionByWalk(selection, wf);
        probe = runWithPageFunctions(
                    wf, probeScript(selection.formulaFlags
                                    & (HtmlEditSelection::startInFormula | HtmlEditSelection::inRendererBlock)))
                    .toList();
    }
    showProbe(probe);
}

void HtmlEdit::refreshToolRow()
{
    if (!toolRowAhead) {
        updateToolBarState();
        updateFormatPreview();
        return;
    }
    // The normaliser's call captured the caret and read the row's values
    // after the change; nothing has touched the page or the caret since.
    toolRowAhead = false;
    selection = aheadSelection;
    const QVariantList reads = aheadReads;
    showProbe(reads.value(0).toList());
    updateFormatPreview(reads.value(1));
}

QString HtmlEdit::toolRowReads()
{
    // The caret was captured in plain text: the probe of updateToolBarState.
    return QStringLiteral("[folvexProbe(false,true),folvexParagraphClass()]");
}

void HtmlEdit::showProbe(const QVariantList &probe)
{
    const int formula = selection.formula;
    ui->insMathML->setEnabled(formula >= 0);
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->fontFamily, ui->styles, ui->selFont, ui->fontBold, ui->fontItalic, ui->fontUnderline,
             ui->underlineWavy, ui->superscript, ui->subscript, ui->insLink, ui->selSymBut})
        control->setEnabled(formula == 0);
    shiftSpin->setEnabled(selection.length != 0
                          || (selection.formulaFlags
                              & (HtmlEditSelection::startInFormula | HtmlEditSelection::endInFormula)));

    const auto probed = [&probe](int i) { return i < probe.size() ? probe.at(i) : QVariant(); };
    toolBarLive = false;
    shiftSpin->clear();
    shiftSpin->setValue(probed(0).toString().toInt());
    toolBarLive = true;

    sampleHtml = sampleMarkup(probed(1));

    // Keys typed in one run of text give the same sample each time.
    if (!probeCurrent || sampleHtml != probedSample) {
        formatProbe->setHtml(sampleHtml);
        QTextCursor first =
            formatProbe->document()->find(QStringLiteral("A"), 0, QTextDocument::FindCaseSensitively);
        formatProbe->setTextCursor(first);
        probedFormat = formatProbe->currentCharFormat();
        probedSample = sampleHtml;
        probeCurrent = true;
    }
    caretFormat = probedFormat;
    const QString family = caretFormat.fontFamily();
    if (family.size() >= 2 && family.startsWith(QLatin1Char('\'')) && family.endsWith(QLatin1Char('\'')))
        caretFormat.setFontFamily(family.mid(1, family.size() - 2));

    readShownFont(probed(2).toString());

    const int decoration = probed(3).toInt();
    if (decoration & 1)
        caretFormat.setFontStrikeOut(true);
    wavyAtCaret = (decoration & 2) && caretFormat.fontUnderline();

    if (selection.formulaFlags & HtmlEditSelection::startInFormula)
        readFormulaFormat();
}

QString HtmlEdit::probeScript(bool inFormula) const
{
    const bool whole = mathJaxSrc.isEmpty();
    // In a formula the start is in the renderer's output, which the copy
    // drops: the whole copy finds the element the captured start stands for.
    return QStringLiteral("folvexProbe(%1,%2)")
        .arg(inFormula ? QStringLiteral("true") : QStringLiteral("false"),
             whole ? QStringLiteral("true") : QStringLiteral("false"));
}

QString HtmlEdit::sampleMarkup(const QVariant &sample)
{
    const bool whole = mathJaxSrc.isEmpty();
    // Without formulas the cut copies are the sample as they stand.
    if (whole && !sample.isNull())
        return sample.toString();
    if (sample.isNull()) {
        // No selection start to cut around: the whole copy, cut around the
        // last captured selection.
        copyDocumentTo(wfAa);
        stripMathJax(wfAa, 3);
        restoreSelectionByNodes(wfAa, selection);
        run(wfAa, QLatin1String(sampleScript));
        return wfAa->toHtml();
    }
    // With formulas the head and body travel as register values, as in
    // copyDocumentTo, and the renderer's output is taken out.
    copyDocumentShellTo(wfAa);
    jsObject.setStringVariable(sample.toString());
    run(wfAa, QStringLiteral("document.body.innerHTML=theobj.getStringVariable();"));
    stripMathJax(wfAa, 3);
    return wfAa->toHtml();
}

void HtmlEdit::readShownFont(const QString &shown)
{
    caretFamilies.clear();
    // A formula's own size comes from its span below.
    if (selection.formulaFlags & HtmlEditSelection::startInFormula)
        return;
    // The probe knows neither the page's body size (so em, % and the named
    // sizes come out wrong) nor pixel sizes, and keeps the first family of a
    // list even when the page cannot draw it: the fields show what the page
    // shows.
    const int bar = shown.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return;
    bool isNumber = false;
    const double pixels = shown.left(bar).toDouble(&isNumber);
    if (isNumber && pixels > 0) {
        caretFormat.clearProperty(QTextFormat::FontPixelSize);
        caretFormat.setFontPointSize(qRound(pixels * 75.0) / 100.0);   // 96 CSS pixels to the inch
    }
    caretFamilies = webShownFontFamily(shown.mid(bar + 1), editView->page()->settings());
}

void HtmlEdit::readFormulaFormat()
{
    copyDocumentTo(wfTmp);
    stripMathJax(wfTmp, 1);
    // Both registers: a formula outside a SPAN must not show what an
    // earlier script left in the second one.
    jsObject.setStringVariable(QString());
    jsObject.setStringVariable2(QString());
    run(wfTmp, QString::fromLatin1(formulaSpanScript).arg(selection.startFormula - 1));
    double points = 0;
    if (formulaPointSize(jsObject.getStringVariable(), points)) {
        caretFormat.setFontPointSize(points);
        formatFlags |= formulaSizeShown;
    }
    QColor colour;
    if (formulaColour(jsObject.getStringVariable2(), colour)) {
        formatFlags |= colourShown;
        caretFormat.setForeground(colour);
    }
}

QString HtmlEdit::previewMarkup(const QFont &font, QString &unwrap) const
{
    QString markup = QStringLiteral("Aa");
    unwrap.clear();
    if (formatFlags != 0) {
        if (wavyAtCaret)
            markup = QStringLiteral("<span style='-webkit-text-decoration-style:wavy'>") + markup
                     + QStringLiteral("</span>");
        if (formatFlags & (underlineToggled | underlineOnTyping)) {
            if (font.underline())
                markup = QStringLiteral("<u>") + markup + QStringLiteral("</u>");
            else
                unwrap += QStringLiteral("||'U'==n.nodeName");
        }
        if (formatFlags & strikeToggled) {
            if (font.strikeOut())
                markup = QStringLiteral("<strike>") + markup + QStringLiteral("</strike>");
            else
                unwrap += QStringLiteral("||'STRIKE'==n.nodeName");
        }
        if (formatFlags & boldToggled) {
            if (font.weight() < 58)
                unwrap += QStringLiteral("||'B'==n.nodeName");
            else
                markup = QStringLiteral("<b>") + markup + QStringLiteral("</b>");
        }
        if (formatFlags & italicToggled) {
            if (font.italic())
                markup = QStringLiteral("<i>") + markup + QStringLiteral("</i>");
            else
                unwrap += QStringLiteral("||'I'==n.nodeName");
        }
        if (formatFlags & scriptToggled) {
            if (caretFormat.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                markup = QStringLiteral("<sup>") + markup + QStringLiteral("</sup>");
            else if (caretFormat.verticalAlignment() == QTextCharFormat::AlignSubScript)
                markup = QStringLiteral("<sub>") + markup + QStringLiteral("</sub>");
            else
                unwrap += QStringLiteral("||'SUP'==n.nodeName||'SUB'==n.nodeName");
        }
        if (formatFlags & colourShown) {
            const QColor colour = caretFormat.foreground().color();
            markup = QStringLiteral("<span style='color:rgb(%1,%2,%3)'>")
                         .arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue())
                     + markup + QStringLiteral("</span>");
        }
        if (formatFlags & (sizeArmed | formulaSizeShown))
            markup = QStringLiteral("<span style='font-size:%1pt'>").arg(QString::number(font.pointSizeF()))
                     + markup + QStringLiteral("</span>");
    }
    markup = QStringLiteral("<br><br><br>") + markup + QStringLiteral("<br><br><br>&nbsp;");
    if (formatFlags & familyArmed)
        markup = QStringLiteral("<span>") + markup + QStringLiteral("</span>");
    return markup;
}

void HtmlEdit::updateFormatPreview()
{
    updateFormatPreview(runWithPageFunctions(wf, QStringLiteral("folvexParagraphClass()")));
}

void HtmlEdit::updateFormatPreview(const QVariant &paragraphClass)
{
    toolBarLive = false;
    QFont font = caretFormat.font();
    if (formatFlags & sizeArmed)
        font.setPointSize(fontSizeSpin->value());
    else
        fontSizeSpin->setValue(qRound(font.pointSizeF()));
    if (formatFlags & familyArmed)
        font.setFamily(ui->fontFamily->currentText());
    // The format takes the size and family; its decorations stay its own.
    caretFormat.setFontPointSize(font.pointSizeF());
    caretFormat.setFontFamily(font.family());
    if (window()->isActiveWindow())
        lastFontSize = qRound(font.pointSizeF());
    const QColor colour = caretFormat.foreground().color();
    caretFormat.setForeground(QBrush(colour));

    QString unwrap;
    const QString markup = previewMarkup(font, unwrap);
    QString script = QStringLiteral(
                         "(function(){var b=document.body;if(!b)return;b.style.marginLeft='0';b.style.marginRight='0';"
                         "var d=document.getElementsByTagName('div');for(var i=0;i<d.length;i++)d[i].style.textAlign='center';"
                         "var N=b;while(N.firstChild&&N.firstChild.nodeType!=3)N=N.firstChild;"
                         "N.innerHTML=")
                     + jsQuote(markup) + QLatin1Char(';');
    if (formatFlags & familyArmed)
        script += QStringLiteral("if(N.firstChild&&N.firstChild.style)N.firstChild.style.fontFamily=")
                  + jsQuote(cssFontFamily(font.family())) + QLatin1Char(';');
    if (!unwrap.isEmpty())
        script += QStringLiteral("for(var n=N;n&&n!==b;){var p=n.parentNode;if(")
                  + unwrap.mid(2)
                  + QStringLiteral("){while(n.firstChild)p.insertBefore(n.firstChild,n);p.removeChild(n);}n=p;}");
    script += QStringLiteral("b.style.marginTop=((64-b.offsetHeight)/2)+'px';})()");
    // The preview's page is written over in place (a page load of its own
    // would cost more than all the rest of the refresh), and only when the
    // preview is painted: keys typed between two paints write it once.
    previewScripts = QStringList{QStringLiteral("document.open();document.write(") + jsQuote(sampleHtml)
                                     + QStringLiteral(");document.close();"),
                                 script};
    ui->fontPrev->update();

    // Unless a family is armed, the box shows the family the page draws.
    slot_setFontFamilyComboBox((formatFlags & familyArmed) || caretFamilies.isEmpty() ? font.family() : caretFamilies);
    // Keys typed in one colour leave the button alone.
    setStyleSheetIfChanged(ui->fontCol, QStringLiteral("background: ") + colour.name());

    if (paragraphClass.type() == QVariant::String) {
        // Inside a formula the box stays off, as the refresh above left it.
        ui->styles->setEnabled(selection.formula == 0);
        const int found =
            ui->styles->findText(paragraphClass.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->styles->setCurrentIndex(found >= 0 ? found : 0);
    } else {
        ui->styles->setEnabled(false);
        ui->styles->setCurrentIndex(0);
    }
    toolBarLive = true;
}

void HtmlEdit::writePreview()
{
    const QStringList scripts = previewScripts;
    previewScripts.clear();
    for (const QString &script : scripts)
        run(wfPrev, script);
}

bool HtmlEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->fontPrev && event->type() == QEvent::Paint && !previewScripts.isEmpty())
        writePreview();
    return CommonEdit::eventFilter(watched, event);
}

void HtmlEdit::slot_setFontFamilyComboBox(const QString &families)
{
    for (QString part : families.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // CSS lists put a blank after each comma.
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        int found = ui->fontFamily->findText(part, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found < 0)
            found = ui->fontFamily->findText(part, Qt::MatchFixedString);
        if (found >= 0) {
            ui->fontFamily->setCurrentIndex(found);
            return;
        }
    }
    debugLog(QStringLiteral("HtmlEdit::setFontFamilyComboBox() family=\"%1\" cnt=%2 currentIndex=%3")
                 .arg(families, QString::number(ui->fontFamily->count()),
                      QString::number(ui->fontFamily->currentIndex())));
    for (int i = 0; i < ui->fontFamily->count(); ++i)
        debugLogRaw(QLatin1Char('"') + ui->fontFamily->itemText(i) + QLatin1Char('"'));
}

void HtmlEdit::hideLayoutWidgets(QLayout *layout)
{
    for (int i = layout->count() - 1; i >= 0; --i) {
        if (QWidget *widget = layout->itemAt(i)->widget())
            widget->hide();
    }
    for (QObject *child : layout->children()) {
        if (auto *inner = qobject_cast<QLayout *>(child))
            hideLayoutWidgets(inner);
    }
}

} // namespace vq
