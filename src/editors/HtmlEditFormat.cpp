// The formatting commands of the HTML editor's tool row: the web engine's
// editing commands and the editor's own style spans, formula-safe.
#include "editors/HtmlEdit.h"

#include "editors/HtmlEditForm.h"
#include "editors/HtmlEditFormatBits.h"
#include "editors/HtmlEditSpinBox.h"
#include "editors/HtmlEditWV.h"
#include "app/Prompts.h"
#include "script/ScriptQuote.h"
#include "util/FontFunctions.h"
#include "script/WebSelectionStyle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWebFrame>

namespace vq {

namespace {

// The name is placed between quotes without escaping, so this is for fixed command names. Values
// chosen by the user go through jsQuote() or a register instead.
QString execScript(const QString &name)
{
    return QStringLiteral("document.execCommand('") + name + QStringLiteral("',false,null);");
}

// Document order below the body, not into formulas or scripts.
const char walkerFunctions[] =
    "function skipped(n){return n.nodeType==1&&(n.nodeName.toUpperCase()=='MATH'||n.tagName=='SCRIPT'"
    "||n.tagName=='STYLE'||(n.tagName=='SPAN'&&typeof n.className=='string'&&n.className.indexOf('MathJax')==0));}"
    "function nextNode(n,into){if(into&&n.firstChild&&!skipped(n))return n.firstChild;"
    "while(n&&n!==document.body&&!n.nextSibling)n=n.parentNode;"
    "return(!n||n===document.body)?null:n.nextSibling;}";

// Superscript and subscript: pressed again on the same one, the caret's
// text goes back to the line.
QTextCharFormat::VerticalAlignment toggledAlignment(const QTextCharFormat &format,
                                                    QTextCharFormat::VerticalAlignment wanted)
{
    return format.verticalAlignment() == wanted ? QTextCharFormat::AlignNormal : wanted;
}

} // namespace

// The common end of a command on a selection. The record must have been taken before the command
// ran: the reload rebuilds the page, and the selection is put back from the record. The tool bar
// comes last, when the selection stands again.
void HtmlEdit::settle(const HtmlEditSelection &record)
{
    normalizeWavyUnderline();
    reloadPage();
    restoreSelection(wf, record, false);
    updateToolBarState();
}

// With a selection the command runs on the page at once. With a bare caret there is no text to
// change, so onCaret notes the wish in caretFormat and formatFlags and the page is left alone.
// trackChanges stays off for the whole command, including the reload, and must be switched on
// again at the end.
void HtmlEdit::toggleCommand(const QString &command, const std::function<void()> &onCaret)
{
    trackChanges = false;
    HtmlEditSelection record;
    captureSelection(record, wf);
    if (record.length != 0) {
        run(wf, execScript(command));
        settle(record);
    } else {
        onCaret();
        focusEditView();
    }
    updateFormatPreview();
    trackChanges = true;
}

void HtmlEdit::on_fontBold_clicked()
{
    toggleCommand(QStringLiteral("bold"), [this] {
        // Weights of 58 and more count as bold, matching the test in on_selFont_clicked(): 50 goes
        // to 75, while 63 goes back to 50.
        caretFormat.setFontWeight(caretFormat.fontWeight() < 58 ? 75 : 50);
        formatFlags |= boldToggled;
    });
}

void HtmlEdit::on_fontItalic_clicked()
{
    toggleCommand(QStringLiteral("italic"), [this] {
        caretFormat.setFontItalic(!caretFormat.fontItalic());
        formatFlags |= italicToggled;
    });
}

void HtmlEdit::on_superscript_clicked()
{
    // Switching from subscript to superscript takes one press, as toggledAlignment() returns to
    // the line only when the wanted alignment is already set.
    toggleCommand(QStringLiteral("superscript"), [this] {
        caretFormat.setVerticalAlignment(toggledAlignment(caretFormat, QTextCharFormat::AlignSuperScript));
        formatFlags |= scriptToggled;
    });
}

void HtmlEdit::on_subscript_clicked()
{
    toggleCommand(QStringLiteral("subscript"), [this] {
        caretFormat.setVerticalAlignment(toggledAlignment(caretFormat, QTextCharFormat::AlignSubScript));
        formatFlags |= scriptToggled;
    });
}

// Unlike toggleCommand(), this runs the page's command at a bare caret too, before the two cases
// part.
void HtmlEdit::on_fontUnderline_clicked()
{
    trackChanges = false;
    HtmlEditSelection record;
    captureSelection(record, wf);
    run(wf, execScript(QStringLiteral("underline")));
    if (record.length != 0) {
        normalizeWavyUnderline();
        reloadPage();
        restoreSelection(wf, record, false);
        // Wavy text ends plainly underlined.
        if (wavyAtCaret) {
            // On wavy text the first command took the underline off, and normalizeWavyUnderline()
            // then dropped the wavy style that had lost its line. The second command draws the
            // plain line.
            run(wf, execScript(QStringLiteral("underline")));
            reloadPage();
            restoreSelection(wf, record, false);
        }
        updateToolBarState();
    } else {
        if (wavyAtCaret) {
            // Leaving wavy at a caret asks for a plain underline on the text to come. The caret's
            // position is kept in pendingAnchor with the request.
            formatFlags |= underlineOnTyping;
            wavyAtCaret = false;
            pendingAnchor = record.start;
        } else {
            caretFormat.setFontUnderline(!caretFormat.fontUnderline());
            formatFlags |= underlineToggled;
        }
        focusEditView();
    }
    updateFormatPreview();
    trackChanges = true;
}

// A wavy underline is made of two parts, an underline and a decoration style on top of it. Each of
// the four cases, selection or caret, already wavy or not, has to keep both in step.
void HtmlEdit::on_underlineWavy_clicked()
{
    trackChanges = false;
    HtmlEditSelection record;
    captureSelection(record, wf);
    const QString underline = execScript(QStringLiteral("underline"));
    if (record.length != 0) {
        if (wavyAtCaret) {
            // Only the underline is toggled off; normalizeWavyUnderline() clears the style that is
            // left without it.
            run(wf, underline);
            normalizeWavyUnderline();
        } else {
            // The command is a toggle. Text already underlined gets it twice, off and on again,
            // and other text once, so either way the selection ends underlined before the wavy
            // style is set.
            if (caretFormat.fontUnderline())
                run(wf, underline);
            run(wf, underline);
            setWebSelectionStyle(wf, QStringLiteral("-webkit-text-decoration-style"), QStringLiteral("'wavy'"),
                                 false);
        }
        reloadPage();
        restoreSelection(wf, record, false);
        updateToolBarState();
    } else if (wavyAtCaret) {
        wavyAtCaret = false;
        run(wf, underline);
        caretFormat.setFontUnderline(false);
        formatFlags |= underlineToggled;
        focusEditView();
    } else {
        formatFlags |= underlineOnTyping;
        wavyAtCaret = true;
        pendingAnchor = record.start;
        // Running the command when the underline is already on would switch it off.
        if (!caretFormat.fontUnderline()) {
            run(wf, underline);
            caretFormat.setFontUnderline(true);
        }
        focusEditView();
    }
    updateFormatPreview();
    trackChanges = true;
}

void HtmlEdit::on_fontFamily_currentIndexChanged(const QString &family)
{
    // While toolBarLive is off the box is being set by the program, as on_selFont_clicked() does,
    // and the text must not be changed in response.
    if (!toolBarLive)
        return;
    trackChanges = false;
    HtmlEditSelection record;
    captureSelection(record, wf);
    if (record.length != 0) {
        applyFontFamily(family);
        settle(record);
    } else {
        // No text is selected, so the family is only noted for later, together with the place it
        // was asked for.
        formatFlags |= familyArmed;
        pendingAnchor = record.start;
        focusEditView();
    }
    updateFormatPreview();
    trackChanges = true;
}

// Puts the selected text into spans that carry the family. Selecting "ell" in "Hello" first cuts
// off "o", then "H", and wraps what is left. The end is cut before the start because the start
// offset counts from the front of the same node and stays valid. Neighbouring text nodes are
// merged up to the end node, and a span whose only child is the text is reused, so repeated
// changes do not nest spans. nextNode() does not descend into formulas.
void HtmlEdit::applyFontFamily(const QString &family)
{
    jsObject.setStringVariable(cssFontFamily(family));
    run(wf, QString::fromLatin1(walkerFunctions)
                + QStringLiteral(
                    "(function(){var sel=window.getSelection();if(!sel||!sel.rangeCount)return;"
                    "var r=sel.getRangeAt(0),sc=r.startContainer,so=r.startOffset,ec=r.endContainer,eo=r.endOffset;"
                    // Element boundaries are taken to the text nodes beside them.
                    "if(sc.nodeType!=3){var n=sc.childNodes[so]||nextNode(sc,false);"
                    " while(n&&n.nodeType!=3)n=nextNode(n,true);if(!n)return;sc=n;so=0;}"
                    "if(ec.nodeType!=3){var last=null;"
                    " for(var m=sc;m;m=nextNode(m,true))if(m.nodeType==3){if(r.comparePoint(m,0)>0)break;last=m;}"
                    " if(!last)return;ec=last;eo=last.length;}"
                    "if(eo<ec.length){var b=document.createTextNode(ec.data.substr(0,eo));"
                    " ec.data=ec.data.substr(eo);ec.parentNode.insertBefore(b,ec);if(sc===ec)sc=b;ec=b;}"
                    "if(so>0){var p=document.createTextNode(sc.data.substr(0,so));"
                    " sc.data=sc.data.substr(so);sc.parentNode.insertBefore(p,sc);}"
                    "var family=theobj.getStringVariable(),t=sc;"
                    "while(t){"
                    " if(t.nodeType!=3){t=nextNode(t,true);continue;}"
                    " var end=(t===ec);"
                    " while(!end&&t.nextSibling&&t.nextSibling.nodeType==3){var x=t.nextSibling;"
                    "  end=(x===ec);t.data+=x.data;x.parentNode.removeChild(x);}"
                    " var s=t.parentNode;"
                    " if(s.tagName!='SPAN'||s.childNodes.length>1){s=document.createElement('span');"
                    "  t.parentNode.insertBefore(s,t);s.appendChild(t);}"
                    " s.style.fontFamily=family;"
                    " if(end)break;t=nextNode(s,false);}"
                    "})();"));
}

void HtmlEdit::slot_fontSize_valueChanged(int points)
{
    if (!toolBarLive)
        return;
    // The reload and the restored selection can move the view, so both scroll positions are saved
    // here and set again as the last step.
    const int x = wf->scrollBarValue(Qt::Horizontal);
    const int y = wf->scrollBarValue(Qt::Vertical);
    trackChanges = false;
    // The record is kept in a member and not in a local, so it is still there after the method has
    // returned.
    captureSelection(styleSelection, wf);
    if (styleSelection.formula != 0 || styleSelection.length != 0) {
        setWebFontSize(wf, points);
        stripMathJax(wf, 0);
        normalizeWavyUnderline();
        reloadFromOwnHtml();
        // With edited set, the focus is not taken from the size box, and the user can go on typing
        // the number.
        if (!fontSizeSpin->edited)
            focusEditView();
        restoreSelection(wf, styleSelection, false);
        // When the selection starts in a formula, the tool bar and the preview are not updated
        // here; mathJaxWait is set instead.
        if ((styleSelection.formulaFlags & HtmlEditSelection::startInFormula) && styleSelection.startFormula != 0) {
            mathJaxWait = 1;
        } else {
            updateToolBarState();
            updateFormatPreview();
        }
    } else {
        formatFlags |= sizeArmed;
        pendingAnchor = styleSelection.start;
        if (!fontSizeSpin->edited)
            focusEditView();
        updateFormatPreview();
    }
    trackChanges = true;
    wf->setScrollBarValue(Qt::Horizontal, x);
    wf->setScrollBarValue(Qt::Vertical, y);
}

void HtmlEdit::on_fontCol_clicked()
{
    const QColor colour = prompts::getColor(caretFormat.foreground().color(), this, QString());
    // An invalid colour ends the command before the page, the button or trackChanges has been
    // touched.
    if (!colour.isValid())
        return;
    const QString name = colour.name();
    trackChanges = false;
    captureSelection(styleSelection, wf);
    // The script converts only font elements with exactly two attributes, the Apple-style-span
    // class and a colour, so font tags with other attributes stay. The element list is live and
    // shrinks with each replacement, hence the search starts over after every hit. Moving the
    // children can disturb the selection, so its end points are noted first and set again
    // afterwards; if that fails, the selection is left as it is.
    if (styleSelection.formula != 0 || styleSelection.length != 0) {
        // Colour left by an earlier command on a caret becomes a span colour,
        // so that the newest colour wins.
        run(wf, QStringLiteral(
                    "(function(){var sel=window.getSelection(),r=sel.rangeCount?sel.getRangeAt(0):null;"
                    "var a=r?[r.startContainer,r.startOffset,r.endContainer,r.endOffset]:null,again=true;"
                    "while(again){again=false;var fs=document.getElementsByTagName('font');"
                    " for(var i=0;i<fs.length;i++){var f=fs[i];"
                    "  if(f.attributes.length!=2||f.className!='Apple-style-span'||!f.hasAttribute('color'))continue;"
                    "  var s=document.createElement('span');s.style.color=f.getAttribute('color');"
                    "  while(f.firstChild)s.appendChild(f.firstChild);f.parentNode.replaceChild(s,f);again=true;break;}}"
                    "if(a){try{var n=document.createRange();n.setStart(a[0],a[1]);n.setEnd(a[2],a[3]);"
                    "sel.removeAllRanges();sel.addRange(n);}catch(e){}}})();"));
        setWebTextColor(wf, name);
        normalizeWavyUnderline();
        reloadPage();
        restoreSelection(wf, styleSelection, false);
        if ((styleSelection.formulaFlags & HtmlEditSelection::startInFormula) && styleSelection.startFormula != 0) {
            mathJaxWait = 1;
        } else {
            updateToolBarState();
            updateFormatPreview();
        }
    } else {
        // At a bare caret the engine keeps the colour for the text typed next, and caretFormat is
        // brought to the same value for the preview.
        run(wf, QStringLiteral("document.execCommand('foreColor',false,") + jsQuote(name) + QStringLiteral(");"));
        formatFlags |= colourShown;
        caretFormat.setForeground(QBrush(colour, Qt::SolidPattern));
        focusEditView();
        updateFormatPreview();
    }
    ui->fontCol->setStyleSheet(QStringLiteral("background: ") + name);
    trackChanges = true;
}

// Before asking for the address, the script widens the selection to whole links. Inside one link,
// that link is selected and its address proposed. Otherwise the nodes of the selection are walked:
// links that share one address give the proposal, and an end lying inside a link moves to that
// link's edge. Two different addresses give no proposal and leave the selection as it was.
void HtmlEdit::on_insLink_clicked()
{
    trackChanges = false;
    run(wf, QString::fromLatin1(walkerFunctions)
                + QStringLiteral(
                    "(function(){var addr='',sel=window.getSelection();"
                    "function linkOf(n){for(;n&&n!==document.body;n=n.parentNode)"
                    " if(n.nodeType==1&&n.tagName=='A')return n;return null;}"
                    "function firstText(n){for(var m=n;m;m=nextNode(m,true)){if(m.nodeType==3&&n.contains(m))return m;"
                    " if(!n.contains(m))break;}return null;}"
                    "function lastText(n){var last=null;for(var m=n;m&&(m===n||n.contains(m));m=nextNode(m,true))"
                    " if(m.nodeType==3)last=m;return last;}"
                    "if(sel&&sel.rangeCount){var r=sel.getRangeAt(0),a=linkOf(r.commonAncestorContainer);"
                    " if(a){var w=document.createRange();w.selectNode(a);sel.removeAllRanges();sel.addRange(w);"
                    "  addr=a.getAttribute('href')||'';}"
                    " else{var n=r.startContainer,found=null,sl=null,el=null;"
                    "  while(n){var l=linkOf(n);"
                    "   if(l){var h=l.getAttribute('href')||'';if(found===null)found=h;else if(h!=found){found=null;break;}"
                    "    if(n===r.startContainer)sl=l;}"
                    "   if(n===r.endContainer){el=l;break;}n=nextNode(n,true);}"
                    "  if(found!==null){addr=found;"
                    "   if(sl||el){var w=r.cloneRange();"
                    "    if(sl){var f=firstText(sl);if(f)w.setStart(f,0);}"
                    "    if(el){var t=lastText(el);if(t)w.setEnd(t,t.length);}"
                    "    sel.removeAllRanges();sel.addRange(w);}}}}"
                    "theobj.setStringVariable(addr);})();"));
    // The script writes the register in each case, with an empty string when there is no link, so
    // a value from an earlier command cannot turn up here.
    QString proposal = jsObject.getStringVariable();
    if (proposal.isEmpty())
        proposal = QStringLiteral("http://");
    bool ok = false;
    const QString address = prompts::getText(this, tr("Odkaz"), tr("URL:"), QLineEdit::Normal, proposal, &ok);
    // Confirming an empty field removes the link, while cancelling changes no link; the selection
    // stays widened in both cases.
    if (ok) {
        if (!address.isEmpty()) {
            // The address reaches the page as a register value, whatever it holds.
            jsObject.setStringVariable(address);
            run(wf, QStringLiteral("document.execCommand('createLink',false,theobj.getStringVariable());"));
        } else {
            run(wf, execScript(QStringLiteral("unlink")));
        }
        // The page is reloaded only if the wavy spans really had to be changed, which the return
        // value tells.
        if (normalizeWavyUnderline()) {
            HtmlEditSelection record;
            captureSelection(record, wf);
            stripMathJax(wf, 0);
            reloadFromOwnHtml();
            restoreSelection(wf, record, false);
        }
    }
    updateToolBarState();
    updateFormatPreview();
    trackChanges = true;
    focusEditView();
}

void HtmlEdit::on_selFont_clicked()
{
    // chooseFont() writes its result into this font, so the old values are copied out first to
    // find out later what was changed.
    QFont font = caretFormat.font();
    const QString family = font.family();
    const bool strike = font.strikeOut();
    const bool bold = font.weight() > 57;
    const bool italic = font.style() != QFont::StyleNormal;
    const bool underline = font.underline();
    const int size = font.pointSize();
    if (!chooseFont(font, this, true, true, true, true)) {
        focusEditView();
        return;
    }
    trackChanges = false;
    HtmlEditSelection record;
    captureSelection(record, wf);
    const bool weightChanged = (font.weight() > 57) != bold;
    const bool italicChanged = (font.style() != QFont::StyleNormal) != italic;
    if (record.length != 0) {
        // Every step ends with this, so that the next command finds the page rebuilt and the same
        // text selected.
        auto reloadAndRestore = [this, &record] {
            stripMathJax(wf, 0);
            reloadFromOwnHtml();
            restoreSelection(wf, record, false);
        };
        const int x = wf->scrollBarValue(Qt::Horizontal);
        const int y = wf->scrollBarValue(Qt::Vertical);
        applyFontFamily(font.family());
        reloadAndRestore();
        // These commands are toggles, so they run only for a property that differs from before:
        // with bold text and bold still ticked, running the command would take the weight away.
        // Family and size are plain values and are set without such a test.
        const struct {
            bool changed;
            const char *command;
        } toggles[] = {{font.strikeOut() != strike, "strikeThrough"},
                       {weightChanged, "bold"},
                       {italicChanged, "italic"},
                       {font.underline() != underline, "underline"}};
        for (const auto &toggle : toggles) {
            if (!toggle.changed)
                continue;
            run(wf, execScript(QLatin1String(toggle.command)));
            if (qstrcmp(toggle.command, "underline") == 0)
                normalizeWavyUnderline();
            reloadAndRestore();
        }
        setWebFontSize(wf, font.pointSize());
        normalizeWavyUnderline();
        stripMathJax(wf, 0);
        reloadFromOwnHtml();
        // The order differs from reloadAndRestore(): scrolling and focus come first and the
        // selection last.
        wf->setScrollBarValue(Qt::Horizontal, x);
        wf->setScrollBarValue(Qt::Vertical, y);
        focusEditView();
        restoreSelection(wf, record, false);
        updateToolBarState();
    } else {
        // The caret takes over the whole chosen font at once. The toggles then run on the page as
        // well, and their bits note which properties were switched.
        caretFormat.setFont(font);
        const struct {
            bool changed;
            int bit;
            const char *command;
        } toggles[] = {{font.strikeOut() != strike, strikeToggled, "strikeThrough"},
                       {weightChanged, boldToggled, "bold"},
                       {italicChanged, italicToggled, "italic"},
                       {font.underline() != underline, underlineToggled, "underline"}};
        for (const auto &toggle : toggles) {
            if (!toggle.changed)
                continue;
            formatFlags |= toggle.bit;
            run(wf, execScript(QLatin1String(toggle.command)));
        }
        // Setting the two boxes would call slot_fontSize_valueChanged() and
        // on_fontFamily_currentIndexChanged(), which would act as if the user had chosen the
        // values. With toolBarLive off they return at once, so the bits and the anchor are set
        // here by hand.
        toolBarLive = false;
        if (font.pointSize() != size) {
            fontSizeSpin->setValue(font.pointSize());
            formatFlags |= sizeArmed;
            pendingAnchor = record.start;
        }
        if (font.family() != family) {
            slot_setFontFamilyComboBox(font.family());
            formatFlags |= familyArmed;
            pendingAnchor = record.start;
        }
        toolBarLive = true;
        focusEditView();
    }
    updateFormatPreview();
    trackChanges = true;
}

// With the renderer in the page the alignment is written straight into the blocks' styles by
// alignBlocks(), and the formulas need not be stripped; without it the engine's own command does.
// The other three alignments work alike.
void HtmlEdit::on_alignLeft_clicked()
{
    mathJaxSrc.isEmpty() ? runCommand(QStringLiteral("justifyLeft")) : alignBlocks(QStringLiteral("left"));
}

void HtmlEdit::on_alignCenter_clicked()
{
    mathJaxSrc.isEmpty() ? runCommand(QStringLiteral("justifyCenter")) : alignBlocks(QStringLiteral("center"));
}

void HtmlEdit::on_alignRight_clicked()
{
    mathJaxSrc.isEmpty() ? runCommand(QStringLiteral("justifyRight")) : alignBlocks(QStringLiteral("right"));
}

void HtmlEdit::on_alignJustify_clicked()
{
    mathJaxSrc.isEmpty() ? runCommand(QStringLiteral("justifyFull")) : alignBlocks(QStringLiteral("justify"));
}

// Lists change the structure of the page and have no counterpart to alignBlocks(), so both kinds
// go through runCommand() with or without formulas.
void HtmlEdit::on_dotList_clicked()
{
    runCommand(QStringLiteral("insertUnorderedList"));
}

void HtmlEdit::on_numList_clicked()
{
    runCommand(QStringLiteral("insertOrderedList"));
}

// Runs an engine command on a page that may hold rendered formulas. With the renderer present, the
// selection is recorded first, the rendering is stripped so the command does not work on it, and
// the page is rebuilt before selection and scroll position return. Without it, the command alone
// is enough and the engine keeps its selection.
void HtmlEdit::runCommand(const QString &name)
{
    if (!mathJaxSrc.isEmpty()) {
        const int x = wf->scrollBarValue(Qt::Horizontal);
        const int y = wf->scrollBarValue(Qt::Vertical);
        HtmlEditSelection record;
        captureSelection(record, wf);
        stripMathJax(wf, 0);
        run(wf, execScript(name));
        normalizeWavyUnderline();
        reloadFromOwnHtml();
        restoreSelection(wf, record, false);
        wf->setScrollBarValue(Qt::Horizontal, x);
        wf->setScrollBarValue(Qt::Vertical, y);
    } else {
        run(wf, execScript(name));
    }
    focusEditView();
}

// Sets the alignment on the top-level div elements from the one holding the selection's start to
// the one holding its end. It counts on the body structure that normalizeBodyBlocks() sets up,
// since other children are passed over.
void HtmlEdit::alignBlocks(const QString &value)
{
    HtmlEditSelection record;
    captureSelection(record, wf);
    jsObject.setStringVariable(value);
    // A range end on the body itself lies behind the last covered child, so one is subtracted: an
    // end offset of 3 means the child with index 2, and 0 stays 0. Blocks that are or contain a
    // div with an id starting with MathJax_ are skipped, as are blocks already aligned as wanted.
    const bool changed =
        run(wf, QStringLiteral(
                    "(function(){var sel=window.getSelection();if(!sel||!sel.rangeCount)return false;"
                    "var r=sel.getRangeAt(0),b=document.body,v=theobj.getStringVariable(),changed=false;"
                    "function top(n){while(n&&n.parentNode!==b)n=n.parentNode;return n;}"
                    "function mjDiv(d){return d.nodeType==1&&d.tagName=='DIV'&&(d.id||'').indexOf('MathJax_')==0;}"
                    "function holdsBlock(d){if(mjDiv(d))return true;var ds=d.getElementsByTagName('div');"
                    " for(var i=0;i<ds.length;i++)if(mjDiv(ds[i]))return true;return false;}"
                    "var s=r.startContainer===b?b.childNodes[r.startOffset]:top(r.startContainer);"
                    "var e=r.endContainer===b?b.childNodes[Math.max(r.endOffset-1,0)]:top(r.endContainer);"
                    "if(!s)return false;"
                    "for(var n=s;n;n=n.nextSibling){"
                    " if(n.nodeType==1&&n.tagName=='DIV'&&n.style.textAlign!=v&&!holdsBlock(n)){"
                    "  n.style.textAlign=v;changed=true;}"
                    " if(n===e)break;}"
                    "return changed;})()"))
            .toBool();
    // The page is rebuilt only if a block really changed; otherwise the selection was never
    // disturbed and focus is all that is needed.
    if (changed) {
        reloadPage();
        restoreSelectionByNodes(wf, record);
    } else {
        focusEditView();
    }
}

// Brings the wavy style down to spans that directly hold underlined text, and removes it where
// there is no underline. The commands rely on this after toggling an underline, because the engine
// leaves the decoration style behind. Returns whether the page was changed, so that a caller can
// save a reload.
bool HtmlEdit::normalizeWavyUnderline()
{
    // For a wavy span around a, an underlined b and c, nothing above is underlined, so b gets a
    // wavy span inside its u element. The outer span had no other style or attribute and is
    // dissolved, its children taking its place; with more on it, only the property goes. Under an
    // existing underline the element is kept and its text is wrapped. The next sibling is fetched
    // early because the current element may be removed.
    return run(wf, QStringLiteral(
                       "(function(){var b=document.body,changed=false,P='-webkit-text-decoration-style';"
                       "function underlined(e){return e.nodeType==1&&(e.tagName=='U'||(e.style&&e.style.textDecoration=='underline'));}"
                       "function wavy(e){return e.nodeType==1&&e.style&&e.style.getPropertyValue(P)=='wavy';}"
                       // Only an element with a style of its own can be wavy:
                       // without one the walk below has nothing to do.
                       "var st=b.querySelectorAll('[style]'),any=false;"
                       "for(var i=0;i<st.length&&!any;i++)any=wavy(st[i]);if(!any)return false;"
                       "function makeWavy(p){"
                       " for(var c=p.firstChild;c;c=c.nextSibling){"
                       "  if(c.nodeType==3){"
                       "   if(p.tagName!='SPAN'){var s=document.createElement('span');"
                       "    while(c){var n=c.nextSibling;s.appendChild(c);c=n;}p.appendChild(s);changed=true;makeWavy(s);return;}"
                       "   if(!wavy(p)){p.style.setProperty(P,'wavy');changed=true;}"
                       "  }else if(c.nodeType==1)makeWavy(c);}}"
                       "function underlinedUp(e){for(var x=e;x&&x!==b;x=x.parentNode)if(underlined(x))return true;return false;}"
                       "function walk(e){"
                       " for(var c=e.firstChild;c;){var next=c.nextSibling;"
                       "  if(c.nodeType==1){"
                       "   if(wavy(c)){"
                       "    if(underlinedUp(c))makeWavy(c);"
                       "    else{var ds=c.getElementsByTagName('*'),us=[];"
                       "     for(var i=0;i<ds.length;i++)if(underlined(ds[i]))us.push(ds[i]);"
                       "     for(var i=0;i<us.length;i++)makeWavy(us[i]);"
                       "     if(c.tagName=='SPAN'&&c.attributes.length==1&&c.hasAttribute('style')&&c.style.length==1){"
                       "      while(c.firstChild)e.insertBefore(c.firstChild,c);e.removeChild(c);}"
                       "     else c.style.removeProperty(P);"
                       "     changed=true;}"
                       "   }else walk(c);}"
                       "  c=next;}}"
                       "walk(b);return changed;})()"))
        .toBool();
}

} // namespace vq
