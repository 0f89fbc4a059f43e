/*
 * Lets text be edited in place in a web page while keeping the body's style and the rendered
 * formulas intact through edits that the engine would otherwise spread or damage. Key presses,
 * context menus and drops are caught in event() before the engine sees them, and pasted or dropped
 * content is reduced to plain text on a second page before it goes in line by line. Scripts run in
 * the edited page do the fine work on nodes, and longer strings reach them through the owner's
 * one-string register, which must be filled just before the script that reads it. Edits that may
 * merge lines follow a fixed order: take the body's style or note a pending join, let the engine
 * act, then tidy the line or put the style back. Paste, drop and formula removal switch the
 * owner's trackChanges off for their whole length and refresh the tool bar and preview before
 * switching it on again.
 */
#include "editors/HtmlEditWV.h"

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditJoinUndo.h"
#include "net/IsolatedWebPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>
#include <QWebFrame>

namespace vq {

namespace {

// The no-break space keeps runs of spaces and spaces at a line's edge visible, since HTML
// collapses ordinary ones there.
const QChar editNbsp(0x00A0);

// Whether the coming edit merges two lines (see takeBodyStyle): sets merge,
// the lines' ends and the body's style text st; the tails below go on.
const char mergeTestScript[] =
    "(function(key){var s=window.getSelection();if(!s||!s.rangeCount)return NOTHING;"
    "var r=s.getRangeAt(0),sc=r.startContainer,ec=r.endContainer,so=r.startOffset,eo=r.endOffset;"
    "function line(n){while(n&&!(n.nodeType==1&&n.tagName=='DIV'))n=n.parentNode;return n;}"
    "function textBeside(n,back){var L=line(n);for(var e=n;e&&e!==L;e=e.parentNode)"
    " for(var p=back?e.previousSibling:e.nextSibling;p;p=back?p.previousSibling:p.nextSibling)"
    "  if(p.nodeType==3&&p.length>0)return true;return false;}"
    "var merge=false;"
    "if(key==%1){merge=sc!==ec?line(sc)!==line(ec):(so==0&&eo==0&&!textBeside(sc,true));}"
    "else if(key==%2){merge=sc!==ec?line(sc)!==line(ec)"
    " :(so==eo&&(sc.nodeType!=3||so>=sc.length)&&!textBeside(sc,false));}"
    "else merge=sc!==ec&&line(sc)!==line(ec);"
    "var b=document.body,st=b?b.getAttribute('style')||'':'';";

// Removes the style only when the edit merges lines and there is a style to save; otherwise the
// result is an empty string and the body stays untouched. With the caret at offset 3 of "abc" and
// no text behind it in the line, Delete counts as a merge; at offset 2 it does not.
const char takeStyleTail[] =
    "if(merge&&st){theobj.setStringVariable(st);b.setAttribute('style','');return st;}"
    "return '';})(%3)";

// For a key: [0] nothing to do; [1] the line that moves carries none of
// the body's declarations nor a class, so the engine's copies of the body's
// style on the moved text can be told apart and taken off afterwards (see
// tidyJoinedLine); [2, style] the style was taken off the body. Typing over
// lines also rewrites the body's own style, so only Backspace and Delete
// take the first way.
const char joinTail[] =
    "if(!merge||!st)return [0,''];"
    "var L=sc!==ec?line(ec):line(sc);"
    "if(L&&sc===ec&&key==%2){L=L.nextSibling;if(L&&!(L.nodeType==1&&L.tagName=='DIV'))L=null;}"
    "function own(e){if(e.className)return true;var bs=b.style;"
    " for(var k=0;k<bs.length;k++){var v=bs.getPropertyValue(bs[k]);"
    "  if(v&&e.style&&e.style.getPropertyValue(bs[k])===v)return true;}"
    " for(var c=e.firstElementChild;c;c=c.nextElementSibling)if(own(c))return true;return false;}"
    "if((key==%1||key==%2)&&L&&!own(L))return [1,''];"
    "theobj.setStringVariable(st);b.setAttribute('style','');return [2,st];})(%3)";

// After a join: the engine has written the body's declarations onto the
// text that moved in behind the caret; they come off again, and spans left
// without any attribute give their content back to the line, the caret
// staying where it is.
const char tidyJoinScript[] =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return;"
    "var b=document.body,bs=b.style,c=s.getRangeAt(0).startContainer,o=s.getRangeAt(0).startOffset;"
    "var M=c;while(M&&!(M.nodeType==1&&M.tagName=='DIV'))M=M.parentNode;if(!M)return;"
    "var rest=document.createRange();rest.setStart(c,o);rest.setEnd(M,M.childNodes.length);"
    "function moved(e){if(!rest.intersectsNode(e))return false;if(!e.contains(c))return true;"
    " var h=document.createRange();h.setStart(e,0);h.setEnd(c,o);return h.toString()==='';}"
    "var all=M.getElementsByTagName('*'),spans=[];"
    "for(var i=0;i<all.length;i++){var e=all[i];if(!moved(e))continue;var cut=false;"
    " for(var k=0;k<bs.length;k++){var p=bs[k],v=bs.getPropertyValue(p);"
    "  if(v&&e.style.getPropertyValue(p)===v){e.style.removeProperty(p);cut=true;}}"
    " if(cut&&!e.style.length){e.removeAttribute('style');"
    "  if(e.tagName=='SPAN'&&!e.attributes.length)spans.push(e);}}"
    "if(!spans.length)return;"
    "function join(a){var n=a&&a.nextSibling;if(!a||!n||a.nodeType!=3||n.nodeType!=3)return;"
    " if(n===c){o+=a.length;c=a;}a.appendData(n.data);n.parentNode.removeChild(n);}"
    "for(var j=spans.length-1;j>=0;j--){var e=spans[j],p=e.parentNode,l=e.lastChild,before=e.previousSibling;"
    " while(e.firstChild)p.insertBefore(e.firstChild,e);p.removeChild(e);"
    " if(l)join(l);if(before)join(before);}"
    "s.collapse(c,o);})()";

// Completes the shared test with one of the tails and fills in the key codes. Each arg() call
// replaces every occurrence of the lowest numbered marker left, so the order Backspace, Delete,
// pressed key must match %1, %2, %3, also where a tail repeats the first two. A key of 0 matches
// neither, which leaves the test for a selection reaching over two lines.
QString mergeScript(const char *tail, const char *nothing, int key)
{
    // The early exit must have the same type as the tail's normal result, a string or a two-item
    // list, because the callers convert the value without checking it.
    QString script = QString::fromLatin1(mergeTestScript).replace(QLatin1String("NOTHING"), QLatin1String(nothing));
    script += QLatin1String(tail);
    return script.arg(int(Qt::Key_Backspace))
        .arg(int(Qt::Key_Delete))
        .arg(key);
}

// Inserts the register's text at the caret (see insertPlainText); the
// value is the caret's text offset behind it.
const char insertTextScript[] =
    "(function(){var t=theobj.getStringVariable(),s=window.getSelection();if(!s||!s.rangeCount)return -1;"
    "var rg=s.getRangeAt(0),sc=rg.startContainer,r=rg.startOffset,NB='\\u00a0',a=0,J=[],node=null;"
    "function line(n){while(n&&!(n.nodeType==1&&n.tagName=='DIV'))n=n.parentNode;return n;}"
    "function hasText(n){if(n.nodeType==3)return n.length>0;"
    " for(var c=n.firstChild;c;c=c.nextSibling)if(hasText(c))return true;return false;}"
    "function beside(n,back){var L=line(n);for(var e=n;e&&e!==L&&e!==document.body;e=e.parentNode)"
    " for(var p=back?e.previousSibling:e.nextSibling;p;p=back?p.previousSibling:p.nextSibling)"
    "  if(hasText(p))return true;return false;}"
    "var L=line(sc);"
    "if(L&&!hasText(L)){while(L.firstChild)L.removeChild(L.firstChild);node=document.createTextNode(t);"
    " L.appendChild(node);}"
    "else if(sc.nodeType==3){var h=sc.data,u=h.length;a=u-r;"
    " if(r==0&&u>0&&h.charAt(0)==NB&&(u==1||h.charAt(1)!=' ')&&!beside(sc,true))h=' '+h.substring(1);"
    " if(a==0&&u>0&&h.charAt(u-1)==NB&&(u==1||h.charAt(u-2)!=' ')&&!beside(sc,false))h=h.substring(0,u-1)+' ';"
    " if(r>0)J.push(r-1);J.push(r+t.length-1);"
    " sc.data=h.substring(0,r)+t+h.substring(r);node=sc;}"
    "else if(sc.nodeType==1){node=document.createTextNode(t);sc.appendChild(node);}"
    "else{node=document.createTextNode(t);"
    " if(sc.nextSibling)sc.parentNode.insertBefore(node,sc.nextSibling);else sc.parentNode.appendChild(node);}"
    "var d=node.data;"
    "if(d.charAt(0)==' '&&!beside(node,true))d=NB+d.substring(1);"
    "if(d.length&&d.charAt(d.length-1)==' '&&!beside(node,false))d=d.substring(0,d.length-1)+NB;"
    "for(var k=J.length-1;k>=0;k--){var j=J[k];"
    " if(j>=0&&j+1<d.length&&d.charAt(j)==' '&&d.charAt(j+1)==' '){"
    "  var first=d.charAt(j+2)==NB||(j>0&&d.charAt(j-1)==' ');var at=first?j:j+1;"
    "  d=d.substring(0,at)+NB+d.substring(at+1);}}"
    "node.data=d;"
    "function mjd(x){return x.nodeType==1&&x.tagName=='DIV'&&(x.id||'').indexOf('MathJax_')==0;}"
    "function skip(x){if(x.nodeType!=1)return false;if(x.nodeName.toUpperCase()=='MATH'||x.tagName=='SCRIPT')return true;"
    " if(x.tagName=='SPAN'&&typeof x.className=='string'&&x.className.indexOf('MathJax')==0)return true;"
    " if(x.tagName=='DIV'){if(mjd(x))return true;for(var c=x.firstChild;c;c=c.nextSibling)if(mjd(c))return true;}"
    " return false;}"
    "var count=0,done=false;"
    "(function w(n){for(var c=n.firstChild;c&&!done;c=c.nextSibling){"
    " if(c.nodeType==3){count+=c.length;if(c===node)done=true;}else if(!skip(c))w(c);}})(document.body);"
    "return count-a;})()";

// Finds the placeholder of a drop, takes it out and puts the caret there.
const char dropMarkerScript[] =
    "(function(){var m=theobj.getStringVariable(),w=document.createTreeWalker(document.body,"
    "NodeFilter.SHOW_TEXT,null,false),n;"
    "while((n=w.nextNode())){var i=n.data.indexOf(m);if(i>=0){n.deleteData(i,m.length);"
    " var r=document.createRange();r.setStart(n,i);r.setEnd(n,i);var s=window.getSelection();"
    " s.removeAllRanges();s.addRange(r);return true;}}return false;})()";

// These keys go straight to the engine ahead of the formula handling in keyPress, so the caret can
// still be moved while it is inside a formula.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

HtmlEditWV::HtmlEditWV(HtmlEdit *editor)
    : QWebView(nullptr), owner(editor)
{
    setObjectName(QStringLiteral("editView"));
    // Link clicks are reported by signal instead of being followed, so a click cannot replace the
    // document being edited.
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    // Both actions belong to the page; triggering them runs the engine's own edit command at the
    // current selection.
    cutAction = page()->action(QWebPage::Cut);
    paragraphAction = page()->action(QWebPage::InsertParagraphSeparator);
    page()->setContentEditable(true);
    // The conversion page is set up here, before mimeToPlainText loads any foreign HTML into it.
    isolateWebPage(&plainPage);
    switchOffPageScripts(&plainPage);
}

QWebFrame *HtmlEditWV::editFrame() const
{
    return page()->mainFrame();
}

// Returns the style it took off, or an empty string if nothing was taken. The caller has to hand
// the result to setBodyStyle after the edit, or the body stays without its style.
QString HtmlEditWV::takeBodyStyle(QWebFrame *frame, int key)
{
    return frame->evaluateJavaScript(mergeScript(takeStyleTail, "''", key)).toString();
}

// Turns the script's answer into two exclusive follow-ups: a pending join for tidyJoinedLine, or a
// style text for setBodyStyle. With a body style of "color: red", Backspace at the start of an
// unstyled line gives step 1; if that line holds its own red span it gives step 2, as the engine's
// copies could not be told from it.
QString HtmlEditWV::prepareJoin(int key)
{
    const QVariantList step = editFrame()->evaluateJavaScript(mergeScript(joinTail, "[0,'']", key)).toList();
    // An empty list from a failed script yields 0 and an empty string here, so both follow-ups
    // then do nothing.
    joinPending = step.value(0).toInt() == 1;
    return step.value(1).toString();
}

// True means the join is done and the key must not reach the engine as well; false leaves the
// whole edit to the ordinary path in keyPress.
bool HtmlEditWV::joinAtCaret()
{
    // The engine's own join lays the whole text out more than once and
    // leaves copies of the body's style to be taken off again (one more
    // layout); the page's join changes the two lines only.
    if (!page()->isContentEditable())
        return false;
    // The number goes up even when the owner then declines, so numbers may be skipped but are not
    // reused. The owner and the undo command get the same one, which ties the two together.
    const qint64 join = ++joins;
    HtmlEdit::ChangeReads reads;
    if (!owner->joinAtCaret(join, reads))
        return false;
    // The stack takes ownership of the command and calls its redo() at once, at a point where the
    // owner's join has already returned.
    page()->undoStack()->push(new HtmlEditJoinUndo(editFrame(), join));
    // The reads are passed on only if they were really taken; they live on this stack frame, so
    // the pointer is good for the length of the call only.
    owner->contentsChangedWith(reads.taken ? &reads : nullptr);
    return true;
}

// Must run after the engine has handled the key, as the copies to be removed do not exist before
// that. The flag is cleared first, so one prepared join is tidied once.
void HtmlEditWV::tidyJoinedLine()
{
    if (!joinPending)
        return;
    joinPending = false;
    owner->dropToolRowAhead();
    // With a body style of "font-size: 12pt", a moved span carrying just that declaration loses
    // it, then its empty style attribute, and is finally dissolved into the line. A span that also
    // has a colour keeps the colour and stays.
    editFrame()->evaluateJavaScript(QLatin1String(tidyJoinScript));
}

// An empty style means nothing was taken off, so callers can pass on the result of takeBodyStyle
// or prepareJoin without testing it.
void HtmlEditWV::setBodyStyle(const QString &style)
{
    if (style.isEmpty())
        return;
    // The body's style sets the caret's shown font.
    owner->dropToolRowAhead();
    // Going through the register spares escaping the quotes that a style text may contain.
    owner->jsObject.setStringVariable(style);
    editFrame()->evaluateJavaScript(
        QStringLiteral("if(document.body)document.body.setAttribute('style',theobj.getStringVariable());"));
}

// Key 0 makes only a selection over several lines count as a merge. A cut within one line leaves
// the body's style in place, and the last call then does nothing.
void HtmlEditWV::slot_cut()
{
    const QString style = takeBodyStyle(editFrame(), 0);
    cutAction->trigger();
    setBodyStyle(style);
}

// Gives text with plain newlines and with spaces arranged to survive in HTML. HTML is preferred
// over text when both are offered, and null data gives an empty string. The context menu calls
// this too, so it must have no effect on the edited page.
QString HtmlEditWV::mimeToPlainText(const QMimeData *data)
{
    QString text;
    if (!data)
        return text;
    if (data->hasHtml()) {
        // The page works as a converter: load the markup, read back its text, then empty it so
        // that the foreign content does not stay loaded.
        HtmlEdit::setFrameHtml(plainPage.mainFrame(), data->html());
        text = plainPage.mainFrame()->toPlainText();
        HtmlEdit::setFrameHtml(plainPage.mainFrame(), QString());
    } else if (data->hasText()) {
        text = data->text();
    }
    // Pairs go first; otherwise "\r\n" would become two newlines and each line break would add an
    // empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // A text without any ordinary space gives up one no-break space at its start or, failing that,
    // at its end. In the middle of a line it then acts as a normal space, and insertTextScript
    // makes it a no-break space again if it lands at the line's edge.
    if (!text.isEmpty() && !text.contains(QLatin1Char(' '))) {
        if (text.startsWith(editNbsp))
            text[0] = QLatin1Char(' ');
        else if (text.endsWith(editNbsp))
            text[text.size() - 1] = QLatin1Char(' ');
    }
    if (text.contains(QLatin1Char(' '))) {
        // The three-character case must come first: two spaces before a no-break space become
        // no-break, space, no-break, whereas the next rule alone would leave two no-break spaces
        // in a row. That rule then handles the rest, so four spaces end up as space, no-break,
        // space, no-break.
        text.replace(QStringLiteral("  ") + editNbsp, editNbsp + QStringLiteral(" ") + editNbsp);
        text.replace(QStringLiteral("  "), QStringLiteral(" ") + editNbsp);
    }
    return text;
}

// Expects a plain caret, not a selection; slot_paste cuts first and drop sets the caret itself.
// For "a\n\nb" it inserts "a", starts two paragraphs, and inserts "b", the empty middle part
// adding no text.
void HtmlEditWV::insertPlainText(const QString &text)
{
    QWebFrame *frame = editFrame();
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            paragraphAction->trigger();
        if (parts.at(i).isEmpty())
            continue;
        const int x = frame->scrollBarValue(Qt::Horizontal);
        const int y = frame->scrollBarValue(Qt::Vertical);
        owner->jsObject.setStringVariable(parts.at(i));
        // The script counts the text up to the end of the changed node and subtracts what lies
        // behind the caret. Inserting "x y" between the letters of a leading "ab" gives 5 - 1 = 4.
        // Where two ordinary spaces meet at a seam, one becomes no-break: "a " plus " b" is stored
        // with a space and then a no-break space.
        const int offset = frame->evaluateJavaScript(QLatin1String(insertTextScript)).toInt();
        // Offsets from the script leave out MathJax's rendering, so the number still fits once the
        // rendering is stripped and the document reloaded. A negative offset means there was no
        // selection, and no caret is placed.
        owner->stripMathJax(frame, 0);
        owner->reloadFromOwnHtml();
        if (offset >= 0)
            owner->placeCaret(frame, offset);
        // Scrolling comes last because the reload and the placing of the caret can both move the
        // view.
        frame->setScrollBarValue(Qt::Horizontal, x);
        frame->setScrollBarValue(Qt::Vertical, y);
    }
    // When the text ends in a newline, the loop's last round only starts a paragraph and skips the
    // strip and reload, so they are made up for here if MathJax is in use. There is no insertion
    // offset in this case, so the caret is recorded before the strip and restored by nodes.
    // split() returns at least one part, which makes last() valid even for an empty text.
    if (parts.last().isEmpty() && !owner->mathJaxSrc.isEmpty()) {
        const int x = frame->scrollBarValue(Qt::Horizontal);
        const int y = frame->scrollBarValue(Qt::Vertical);
        HtmlEditSelection record;
        owner->captureSelection(record, frame);
        owner->stripMathJax(frame, 0);
        owner->reloadFromOwnHtml();
        owner->restoreSelectionByNodes(frame, record);
        frame->setScrollBarValue(Qt::Horizontal, x);
        frame->setScrollBarValue(Qt::Vertical, y);
    }
}

void HtmlEditWV::slot_paste()
{
    // The text is fetched before anything is cut, because the cut below overwrites the clipboard.
    const QString text = mimeToPlainText(QApplication::clipboard()->mimeData(QClipboard::Clipboard));
    if (text.isEmpty())
        return;
    QWebFrame *frame = editFrame();
    HtmlEditSelection record;
    owner->captureSelection(record, frame);
    // Pasting into a rendered formula is refused. This and the empty text are the only early
    // exits, and both lie before trackChanges goes off, so it cannot stay off.
    if (record.formulaFlags
        & (HtmlEditSelection::startInFormula | HtmlEditSelection::endInFormula | HtmlEditSelection::inRendererBlock))
        return;
    owner->trackChanges = false;
    const int x = frame->scrollBarValue(Qt::Horizontal);
    const int y = frame->scrollBarValue(Qt::Vertical);
    owner->stripMathJax(frame, 0);
    owner->reloadFromOwnHtml();
    owner->restoreSelectionByNodes(frame, record);
    frame->setScrollBarValue(Qt::Horizontal, x);
    frame->setScrollBarValue(Qt::Vertical, y);
    // A selection of length 0 whose ends lie in different nodes is cut as well.
    if (record.length != 0 || record.startNode != record.endNode) {
        const QString style = takeBodyStyle(frame, 0);
        // Cutting the selection must not cost the user what he pastes.
        auto *kept = new QMimeData;
        // The formats are copied one by one because the clipboard owns its data object and the cut
        // replaces it.
        if (const QMimeData *current = QApplication::clipboard()->mimeData(QClipboard::Clipboard)) {
            for (const QString &format : current->formats())
                kept->setData(format, current->data(format));
        }
        cutAction->trigger();
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        // The clipboard takes ownership of the copy, so it is not deleted here.
        QApplication::clipboard()->setMimeData(kept, QClipboard::Clipboard);
        owner->normalizeBodyBlocks();
        setBodyStyle(style);
    }
    insertPlainText(text);
    owner->normalizeAfterChange();
    owner->updateToolBarState();
    owner->updateFormatPreview();
    owner->trackChanges = true;
}

// Returning the handlers' results directly keeps the engine's own paste, menu and drop handling
// out of the way. The handlers reach the engine by calling QWebView::event, not this method, which
// avoids recursion.
bool HtmlEditWV::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent *>(event));
    case QEvent::Drop:
        return drop(static_cast<QDropEvent *>(event));
    default:
        return QWebView::event(event);
    }
}

bool HtmlEditWV::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (isNavigationKey(key))
        return QWebView::event(event);
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
        const bool control = modifiers & Qt::ControlModifier;
        const bool shift = modifiers & Qt::ShiftModifier;
        // Both paste shortcuts are diverted, so the engine does not insert the clipboard's markup
        // itself.
        if ((control && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
            slot_paste();
            event->accept();
            return true;
        }
        if (control && shift && key == Qt::Key_Space) {
            owner->insertNoBreakSpace();
            event->accept();
            return true;
        }
    }
    bool handled = false;
    // Formula keys are sorted out before any join or style work, since those steps assume an
    // ordinary text edit.
    if (formulaKey(event, &handled))
        return handled;
    // A modifier pressed alone changes no text, so the merge scripts are not run for it.
    if (key == Qt::Key_Shift || key == Qt::Key_Control)
        return QWebView::event(event);
    // Only a bare Backspace tries the page's own join. Delete, and Backspace with a modifier, go
    // through the engine below.
    if (key == Qt::Key_Backspace && modifiers == Qt::NoModifier && joinAtCaret()) {
        event->accept();
        return true;
    }
    // Taking the style off the body and back restyles the whole text twice;
    // a join mends only its own line where it can.
    const QString style = prepareJoin(key);
    const bool result = QWebView::event(event);
    tidyJoinedLine();
    setBodyStyle(style);
    return result;
}

// The keys in and next to formulas. True when the key was dealt with here;
// handled then tells the event's result.
bool HtmlEditWV::formulaKey(QKeyEvent *event, bool *handled)
{
    // This is the selection the owner already holds; it is not captured afresh for the key.
    const HtmlEditSelection &record = owner->selection;
    const int flags = record.formulaFlags;
    if (flags == 0)
        return false;
    const int key = event->key();
    // Select all and copy change nothing in the document, so they work even inside a formula.
    if ((event->modifiers() & Qt::ControlModifier) && (key == Qt::Key_A || key == Qt::Key_C)) {
        *handled = QWebView::event(event);
        return true;
    }
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (flags & HtmlEditSelection::inRendererBlock) {
        // swallowed
    } else if (flags & (HtmlEditSelection::startInFormula | HtmlEditSelection::endInFormula)) {
        // Backspace or Delete takes the whole formula away; other keys in it are swallowed, so
        // typing cannot break up its rendering. Formula numbers in the record start at 1 with 0
        // for none, so the first formula has index 0 and a missing one gives -1, which
        // removeFormulaByKey ignores.
        if (erase)
            removeFormulaByKey(record.formula - 1);
    } else if (record.length != 0) {
        // The selection has both ends outside formulas, so it is edited like ordinary text.
        return false;
    } else if (key == Qt::Key_Backspace && (flags & HtmlEditSelection::startAfterFormula)) {
        // With a bare caret next to a formula, only the key that erases towards it removes it:
        // Backspace from behind, Delete from in front.
        removeFormulaByKey(record.startFormula - 1);
    } else if (key == Qt::Key_Delete && (flags & HtmlEditSelection::endBeforeFormula)) {
        removeFormulaByKey(record.nextFormula - 1);
    } else {
        return false;
    }
    event->accept();
    *handled = true;
    return true;
}

void HtmlEditWV::removeFormulaByKey(int index)
{
    if (index < 0)
        return;
    QWebFrame *frame = editFrame();
    owner->trackChanges = false;
    const int x = frame->scrollBarValue(Qt::Horizontal);
    const int y = frame->scrollBarValue(Qt::Vertical);
    // Copied beforehand, as the caret has to return to where it was before the removal.
    const int start = owner->selection.start;
    owner->removeFormula(index);
    owner->placeCaret(frame, start);
    frame->setScrollBarValue(Qt::Horizontal, x);
    frame->setScrollBarValue(Qt::Vertical, y);
    owner->updateToolBarState();
    owner->updateFormatPreview();
    owner->trackChanges = true;
}

bool HtmlEditWV::contextMenu(QContextMenuEvent *event)
{
    // Built on first use and owned by the view; later calls only refresh which entries are
    // enabled.
    if (!menu) {
        menu = new QMenu(this);
        menuCut = menu->addAction(tr("Vyjmout"), this, &HtmlEditWV::slot_cut);
        menuCopy = menu->addAction(tr("Kopírovat"), page()->action(QWebPage::Copy), &QAction::trigger);
        menuPaste = menu->addAction(tr("Vložit"), this, &HtmlEditWV::slot_paste);
        menuSelectAll = menu->addAction(tr("Označit vše"), page()->action(QWebPage::SelectAll), &QAction::trigger);
    }
    const HtmlEditSelection &record = owner->selection;
    menuCut->setEnabled(record.length != 0);
    menuCopy->setEnabled(record.length != 0);
    // Uses the same formula test as slot_paste, so the entry is not offered where a paste would be
    // refused. The clipboard is converted each time the menu opens, just to see whether any text
    // comes out.
    menuPaste->setEnabled(
        !(record.formulaFlags
          & (HtmlEditSelection::startInFormula | HtmlEditSelection::endInFormula | HtmlEditSelection::inRendererBlock))
        && !mimeToPlainText(QApplication::clipboard()->mimeData(QClipboard::Clipboard)).isEmpty());
    menu->exec(event->globalPos());
    event->accept();
    return true;
}

// Lets the engine drop a marker in place of the real data, finds out where it landed, and inserts
// the plain text there. If the marker cannot be found afterwards, the document is rebuilt from the
// copy made beforehand.
bool HtmlEditWV::drop(QDropEvent *event)
{
    const QString text = mimeToPlainText(event->mimeData());
    // Accepted though nothing is inserted, so the event does not travel on to a parent widget.
    if (text.isEmpty()) {
        event->accept();
        return true;
    }
    QWebFrame *frame = editFrame();
    owner->trackChanges = false;
    // Unlike the key path, the style is taken off without a merge test, because the drop point is
    // not known yet.
    const QString style =
        frame->evaluateJavaScript(QStringLiteral("document.body?document.body.getAttribute('style')||'':''")).toString();
    if (!style.isEmpty())
        frame->evaluateJavaScript(QStringLiteral("document.body.setAttribute('style','');"));
    const int x = frame->scrollBarValue(Qt::Horizontal);
    const int y = frame->scrollBarValue(Qt::Vertical);
    // Selection, HTML and, with MathJax, a full copy are saved before the engine touches the page;
    // the fallback below relies on all of them.
    owner->captureSelection(owner->styleSelection, frame);
    const QString html = frame->toHtml();
    const bool hadMathJax = !owner->mathJaxSrc.isEmpty();
    if (hadMathJax)
        owner->copyDocumentTo(owner->wfTmp);

    // The view itself only ever sees the placeholder: dropped files or
    // addresses are never loaded.
    const QString marker = HtmlEdit::uniqueMarker(html);
    auto *placeholder = new QMimeData;
    placeholder->setText(marker);
    QDropEvent inner(event->posF(), Qt::MoveAction, placeholder, event->mouseButtons(), event->keyboardModifiers());
    // Calls the base class directly; going through this class's event() would end up in drop()
    // again.
    const bool result = QWebView::event(&inner);
    event->setAccepted(inner.isAccepted());
    // A drop event does not own its data, so the placeholder is freed here, once the engine is
    // done with it.
    delete placeholder;

    if (result && inner.isAccepted()) {
        owner->stripMathJax(frame, 0);
        owner->jsObject.setStringVariable(marker);
        // On success the marker is gone and a bare caret stands in its place: a marker dropped
        // inside "abcd" after "ab" leaves "abcd" with the caret at offset 2. The caret is then
        // recorded, because the reload comes before the insertion.
        if (frame->evaluateJavaScript(QLatin1String(dropMarkerScript)).toBool()) {
            HtmlEditSelection record;
            owner->captureSelection(record, frame);
            owner->reloadFromOwnHtml();
            owner->restoreSelectionByNodes(frame, record);
            insertPlainText(text);
        } else {
            // Without MathJax the saved HTML is enough. With it, the copy is stripped of the
            // rendering first, and the script is then put back into the restored page.
            if (!hadMathJax) {
                HtmlEdit::setFrameHtml(frame, html);
            } else {
                owner->stripMathJax(owner->wfTmp, 0);
                HtmlEdit::setFrameHtml(frame, owner->wfTmp->toHtml());
                owner->ensureMathJaxScriptAgain();
            }
            owner->restoreSelectionByNodes(frame, owner->styleSelection);
            if ((owner->styleSelection.formulaFlags & HtmlEditSelection::startInFormula)
                && owner->styleSelection.startFormula != 0)
                owner->mathJaxWait = 1;
            frame->setScrollBarValue(Qt::Horizontal, x);
            frame->setScrollBarValue(Qt::Vertical, y);
        }
    }
    // Reached whether the drop succeeded, was undone or was refused, so the style taken off above
    // comes back in each case.
    setBodyStyle(style);
    owner->normalizeAfterChange();
    owner->updateToolBarState();
    owner->updateFormatPreview();
    owner->trackChanges = true;
    return result;
}

} // namespace vq

#include "moc_HtmlEditWV.cpp"
