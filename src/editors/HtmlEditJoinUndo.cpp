// The join of two lines that the edit view makes itself, and its undo.
#include "editors/HtmlEditJoinUndo.h"

#include <QWebFrame>

namespace vq {

namespace {

const QString missingFunctions = QStringLiteral("folvex-missing");

} // namespace

// A Backspace at the start of a line joins it to the line before here when
// the web engine's own join would give exactly that: both lines plain DIVs
// (an id at most) holding text and bare inline formats only, no spaces at
// the join or at the moved line's edges, no style sheet and a body styled
// only by its font and spacing (the engine's copies of those onto the moved
// text would be taken off again anyway). The moved line's nodes go to the
// end of the line before, its first text joining the text there; the caret
// goes to the end of the line before's text, as the engine puts it. For
// undo the page keeps, per join, the lines, the nodes that moved and where
// the joined text was cut.
const char *const HtmlEditJoinUndo::pageFunctions =
    "window.folvexJoins={};"
    // Each change of the selection costs the view a round of its own (the
    // signals, the input method's look at the caret): the caret is set in
    // one step.
    "window.folvexCaretAt=function(n,o){window.getSelection().collapse(n,o);};"
    "window.folvexJoinable=function(){var b=document.body,s=window.getSelection();"
    "if(!b||!s||s.rangeCount!=1||document.styleSheets.length)return null;"
    "if(!s.isCollapsed||s.anchorOffset)return null;var c=s.anchorNode;if(!c)return null;"
    "for(var i=0;i<b.attributes.length;i++)if(b.attributes[i].name!='style')return null;"
    "for(var k=0;k<b.style.length;k++)if(!/^(font-size|font-family|letter-spacing)$/.test(b.style[k]))return null;"
    "function plain(e){for(var x=e.firstChild;x;x=x.nextSibling){if(x.nodeType==3){if(!x.length)return false;continue;}"
    " if(x.nodeType!=1||x.attributes.length||!/^(B|I|U|S|EM|STRONG|SUB|SUP|STRIKE)$/.test(x.tagName)"
    "  ||!x.textContent||!plain(x))return false;}return true;}"
    "function line(e){if(!e||e.nodeType!=1||e.tagName!='DIV')return false;"
    " for(var i=0;i<e.attributes.length;i++)if(e.attributes[i].name!='id')return false;return plain(e);}"
    "var B=c;while(B&&B.parentNode!==b)B=B.parentNode;if(!B)return null;var A=B.previousSibling;"
    "if(!line(A)||!line(B))return null;"
    "for(var n=B;n!==c;n=n.firstChild)if(!n.firstChild)return null;"
    "var ta=A.textContent,tb=B.textContent;"
    "if(!ta||!tb||/\\s$/.test(ta)||/^\\s|\\s$|\\s\\s|[\\t\\n\\r]/.test(tb))return null;"
    "return {A:A,B:B,c:c};};"
    // The moved line leaves the body first: the page's observer of lines
    // then sees a line joined to the one before. The caret goes to the join
    // before anything moves, so that taking out its line does not move it
    // once more; what is added after it leaves it where it is.
    "window.folvexJoin=function(j){var b=document.body,A=j.A,B=j.B,L=A.lastChild,at=L;"
    "while(at.nodeType!=3)at=at.lastChild;var ao=at.length,M=null;folvexCaretAt(at,ao);b.removeChild(B);"
    "if(L.nodeType==3&&B.firstChild.nodeType==3){M=B.firstChild;B.removeChild(M);L.appendData(M.data);}"
    "j.L=L;j.M=M;j.moved=B.firstChild;j.at=at;j.ao=ao;"
    "while(B.firstChild)A.appendChild(B.firstChild);};"
    "window.folvexSplit=function(j){var b=document.body,A=j.A,B=j.B;"
    "if(!b||B.parentNode||A.parentNode!==b||(j.moved&&j.moved.parentNode!==A)"
    " ||(j.M&&(j.L.parentNode!==A||j.L.length<j.ao)))return false;"
    "if(j.M){j.M.data=j.L.data.substring(j.ao);j.L.deleteData(j.ao,j.L.length-j.ao);B.appendChild(j.M);}"
    "for(var x=j.moved;x;){var n=x.nextSibling;B.appendChild(x);x=n;}"
    "b.insertBefore(B,A.nextSibling);folvexCaretAt(B.contains(j.c)?j.c:B,0);return true;};"
    "window.folvexJoinAtCaret=function(id){var j=folvexJoinable();if(!j)return false;folvexJoin(j);"
    "folvexJoins[id]=j;return true;};"
    "window.folvexUndoJoin=function(id){var j=folvexJoins[id];return !!j&&folvexSplit(j);};"
    "window.folvexRedoJoin=function(id){var j=folvexJoins[id],b=document.body;"
    "if(!j||!b||j.B.parentNode!==b||j.B.previousSibling!==j.A)return false;folvexJoin(j);return true;};";

HtmlEditJoinUndo::HtmlEditJoinUndo(QWebFrame *frame, qint64 join)
    : frame(frame), join(join)
{
}

QVariant HtmlEditJoinUndo::run(QWebFrame *frame, const QString &expression)
{
    // A new page (each load) has none of them yet.
    const QVariant result = frame->evaluateJavaScript(QStringLiteral("window.folvexJoinAtCaret?(") + expression
                                                      + QStringLiteral("):'") + missingFunctions
                                                      + QLatin1Char('\''));
    if (result.type() != QVariant::String || result.toString() != missingFunctions)
        return result;
    frame->evaluateJavaScript(QLatin1String(pageFunctions));
    return frame->evaluateJavaScript(expression);
}

QString HtmlEditJoinUndo::joinExpression(const QString &join)
{
    return QStringLiteral("folvexJoinAtCaret(") + join + QLatin1Char(')');
}

QString HtmlEditJoinUndo::pageFunctionsOnce()
{
    // Given again, they would forget the joins made so far.
    return QStringLiteral("if(!window.folvexJoinAtCaret){") + QLatin1String(pageFunctions) + QLatin1Char('}');
}

void HtmlEditJoinUndo::undo()
{
    run(frame, QStringLiteral("folvexUndoJoin(%1)").arg(join));
}

void HtmlEditJoinUndo::redo()
{
    if (pushed) {
        pushed = false;
        return;
    }
    run(frame, QStringLiteral("folvexRedoJoin(%1)").arg(join));
}

} // namespace vq
