/*
 * Builds a JavaScript program that gives the selected part of a web page one inline style
 * property, and runs it in a frame. webSelectionStyleScript joins the string pieces into a single
 * function: two variables, the helpers, one of two versions of setStyleSiblings, then setStyle,
 * whose body is opened in webStyleBegin and closed in webStyleEnd. The pieces share the variables
 * bgn and end, the first and last node to style, and fit together only in that order. Font size
 * and text colour are both set without merging.
 */
#include "script/WebSelectionStyle.h"

#include "script/ScriptQuote.h"

#include <QRegularExpression>
#include <QWebFrame>

namespace vq {

namespace {

// The property and the value, filled in one pass so that neither can bring a
// placeholder into the other.
const char webStylePrelude[] = R"JS(
var styleProperty = '%1';
var styleValue = %2
;
)JS";

// Helpers for both modes. A MathJax formula is handled as one unit: getMathJaxAncestor climbs from
// a node inside it to the formula's element, and getMathJaxBegin and getMathJaxEnd widen the range
// to a neighbouring MathJax span or source script. propertyOf gives '' for anything that is not an
// element, so callers may pass text nodes or null. moveSiblingsInto reads nextSibling before it
// moves a node, because appendChild changes it. After unwrap the node is out of the document, so
// callers must have saved what they need from it.
const char webStyleFormulas[] = R"JS(
function classOf(n) {
    return (n && n.nodeType == 1 && n.getAttribute('class')) || '';
}
function idOf(n) {
    return (n && n.nodeType == 1 && n.id) || '';
}
function isMathJaxSpan(n) {
    return n && n.nodeName == 'SPAN' && classOf(n).indexOf('MathJax') == 0;
}
function isMathJaxScript(n) {
    return n && n.nodeName == 'SCRIPT' && n.getAttribute('type') == 'math/mml'
        && idOf(n).indexOf('MathJax-Element-') == 0;
}
function isMathJax(n) {
    if (!n || n.nodeType != 1)
        return false;
    if (n.nodeName.toUpperCase() == 'MATH')
        return true;
    if (n.nodeName == 'DIV') {
        if (idOf(n).indexOf('MathJax_') == 0)
            return !(n.parentNode && n.parentNode.nodeName == 'DIV');
        for (var c = n.firstChild; c; c = c.nextSibling) {
            if (c.nodeName == 'DIV' && idOf(c).indexOf('MathJax_') == 0)
                return true;
        }
        return false;
    }
    return isMathJaxSpan(n) || isMathJaxScript(n);
}
function getMathJaxAncestor(n) {
    for (; n; n = n.parentNode) {
        if (isMathJax(n))
            return n;
    }
    return null;
}
function getMathJaxBegin(n) {
    if (isMathJaxSpan(n) && isMathJaxSpan(n.previousSibling))
        return n.previousSibling;
    return n;
}
function getMathJaxEnd(n) {
    if (isMathJaxSpan(n) && isMathJaxScript(n.nextSibling))
        return n.nextSibling;
    return n;
}
function propertyOf(n) {
    return (n && n.nodeType == 1 && n.style && n.style[styleProperty]) || '';
}
function isSpanWithProperty(n) {
    return n && n.nodeName == 'SPAN' && propertyOf(n) != '';
}
function styleIsEmpty(n) {
    return !n.style || n.style.cssText == '';
}
function onlyStyleAttribute(n) {
    return n.attributes.length == 0 || (n.attributes.length == 1 && n.attributes[0].name == 'style');
}
function newStyledSpan(value) {
    var span = document.createElement('span');
    span.style[styleProperty] = value;
    return span;
}
function moveSiblingsInto(bgn, end, span) {
    for (var n = bgn; n;) {
        var next = n.nextSibling;
        span.appendChild(n);
        if (n == end)
            break;
        n = next;
    }
}
function unwrap(n) {
    var parent = n.parentNode;
    while (n.firstChild)
        parent.insertBefore(n.firstChild, n);
    parent.removeChild(n);
}
)JS";

// The merging version of setStyleSiblings. It reuses a single span, or the parent span when bgn to
// end are all its children, and otherwise puts a new span around the run. The value is set on that
// target, and removeFromSubtree then clears the property below it, since an inner value would
// override the outer one; formulas are skipped. Spans left without style or other attributes are
// dissolved. canInclude accepts a neighbour only if it has the same value and no span with the
// property deeper inside, so taking it into the range changes no other value.
const char webStyleMerge[] = R"JS(
function isUnder(p) {
    for (var n = p.firstChild; n; n = n.nextSibling) {
        if (isMathJax(n))
            continue;
        if (isSpanWithProperty(n) || isUnder(n))
            return true;
    }
    return false;
}
function canInclude(n) {
    return n && n.nodeName == 'SPAN' && propertyOf(n) == styleValue && !isMathJax(n) && !isUnder(n);
}
function removeFromSubtree(p) {
    for (var n = p.firstChild; n;) {
        var next = n.nextSibling;
        if (!isMathJax(n)) {
            removeFromSubtree(n);
            if (isSpanWithProperty(n)) {
                n.style[styleProperty] = '';
                if (styleIsEmpty(n) && onlyStyleAttribute(n))
                    unwrap(n);
            }
        }
        n = next;
    }
}
function setStyleSiblings(bgn, end) {
    var target;
    if (bgn == end && bgn.nodeName == 'SPAN') {
        target = bgn;
    } else {
        target = bgn.parentNode;
        if (bgn.previousSibling || end.nextSibling || target.nodeName != 'SPAN') {
            target = document.createElement('span');
            bgn.parentNode.insertBefore(target, bgn);
            moveSiblingsInto(bgn, end, target);
        }
    }
    target.style[styleProperty] = styleValue;
    removeFromSubtree(target);
}
)JS";

// The version without merging. Plain styled spans are dissolved first, pass after pass, while ends
// follows the run as its first or last node is replaced by children. If the run then holds text or
// a formula directly, the value goes on the parent span when nothing outside the run would be
// affected, else on a new span. Elements inside are then handled the same way, so "a", followed by
// a b element with "c", becomes a span around both and another span inside the b element. The
// inner one keeps a nested element's own value from winning.
const char webStyleWrap[] = R"JS(
function spanNeeded(n) {
    return n.nodeType == 3 || n.nodeName.toUpperCase() == 'MATH' || isMathJaxSpan(n);
}
function affectedByStyle(bgn, end) {
    for (var n = bgn; n; n = n.nextSibling) {
        if (spanNeeded(n))
            return true;
        if (!isSpanWithProperty(n) && n.firstChild && affectedByStyle(n.firstChild, n.lastChild))
            return true;
        if (n == end)
            break;
    }
    return false;
}
// One pass of step one over ends.bgn to ends.end: a span whose only
// attribute carries the property loses it and, left without style, is
// dissolved. 1: a span went (pass again), 0: the pass ended, 2: nothing is
// left to style.
function dissolveStyledSpans(ends) {
    for (var n = ends.bgn; n; n = n.nextSibling) {
        var isLast = n == ends.end;
        if (n.nodeName == 'SPAN' && n.attributes.length == 1 && !n.hasAttribute('class')
                && propertyOf(n) != '') {
            n.style[styleProperty] = '';
            if (styleIsEmpty(n)) {
                if (n.firstChild) {
                    if (n == ends.bgn)
                        ends.bgn = n.firstChild;
                    if (n == ends.end)
                        ends.end = n.lastChild;
                } else {
                    if (n == ends.bgn && n == ends.end) {
                        n.parentNode.removeChild(n);
                        return 2;
                    }
                    if (n == ends.bgn)
                        ends.bgn = n.nextSibling;
                    if (n == ends.end)
                        ends.end = n.previousSibling;
                }
                unwrap(n);
                return 1;
            }
        }
        if (isLast)
            break;
    }
    return 0;
}
function setStyleSiblings(bgn, end) {
    var p = bgn.parentNode;
    var ends = { bgn: bgn, end: end };
    var state;
    while ((state = dissolveStyledSpans(ends)) == 1) {
    }
    if (state == 2)
        return;
    bgn = ends.bgn;
    end = ends.end;
    for (var n = bgn; n; n = n.nextSibling) {
        if (spanNeeded(n)) {
            if (p.nodeName == 'SPAN'
                    && (!bgn.previousSibling || !affectedByStyle(p.firstChild, bgn.previousSibling))
                    && (!end.nextSibling || !affectedByStyle(end.nextSibling, p.lastChild))) {
                p.style[styleProperty] = styleValue;
            } else {
                var span = newStyledSpan(styleValue);
                p.insertBefore(span, bgn);
                moveSiblingsInto(bgn, end, span);
            }
            break;
        }
        if (n == end)
            break;
    }
    for (var m = bgn; m;) {
        var next = m == end ? null : m.nextSibling;
        if (m.firstChild && !isMathJax(m))
            setStyleSiblings(m.firstChild, m.lastChild);
        m = next;
    }
}
)JS";

// Opens setStyle and cuts the selection to whole nodes. For offsets 2 to 5 in "abcdefg" the end is
// cut first, leaving "abcde" and a new node "fg"; then "ab" is split off before it and bgn holds
// "cde". The order matters: cutting the start first would make the end offset count from the wrong
// place when both lie in one node. An end at offset 0 moves back to the preceding node, a start at
// the end of its text moves on to the following one, and if the two meet nothing is selected and
// the script stops.
const char webStyleBegin[] = R"JS(
function depthOf(n) {
    var depth = 0;
    for (var p = n.parentNode.parentNode; p; p = p.parentNode)
        ++depth;
    return depth;
}
function setStyle() {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount == 0)
        return;
    var range = selection.getRangeAt(0);
    var bgn = getMathJaxAncestor(range.startContainer) || range.startContainer;
    var end = getMathJaxAncestor(range.endContainer) || range.endContainer;
    var startOffset = range.startOffset;
    var endOffset = range.endOffset;
    if (end.nodeType == 3 && endOffset < end.data.length) {
        if (endOffset == 0) {
            for (;;) {
                if (end == bgn)
                    return;
                if (end.previousSibling) {
                    end = end.previousSibling;
                    break;
                }
                end = end.parentNode;
                if (!end)
                    return;
            }
        } else {
            var rest = end.cloneNode(false);
            rest.data = end.data.substring(endOffset);
            end.data = end.data.substring(0, endOffset);
            end.parentNode.insertBefore(rest, end.nextSibling);
        }
    }
    if (bgn.nodeType == 3 && startOffset > 0) {
        if (startOffset >= bgn.data.length) {
            for (;;) {
                if (bgn == end)
                    return;
                if (bgn.nextSibling) {
                    bgn = bgn.nextSibling;
                    break;
                }
                bgn = bgn.parentNode;
                if (!bgn)
                    return;
            }
        } else {
            var head = bgn.cloneNode(false);
            head.data = bgn.data.substring(0, startOffset);
            bgn.data = bgn.data.substring(startOffset);
            bgn.parentNode.insertBefore(head, bgn);
        }
    }
    end = getMathJaxEnd(end);
    bgn = getMathJaxBegin(bgn);
)JS";

// Runs inside setStyle when merging. Each ancestor span with the property loses it, after
// splitAround has moved the content on both sides of the path into new spans with the old value.
// With "b" selected in a red span of nodes "a", "b", "c", this leaves red "a", bare "b" and red
// "c". The end node may land in such a new span, so its ancestors are walked after those of bgn.
// The parent is read before unwrap detaches the span. The last two loops widen the range over
// adjoining spans of the same value, climbing where a parent has no more siblings.
const char webStyleMergeMiddle[] = R"JS(
    function splitAround(from, z) {
        var value = propertyOf(z);
        for (var n = from; n && n != z; n = n.parentNode) {
            var parent = n.parentNode;
            if (n.previousSibling) {
                var head = newStyledSpan(value);
                parent.insertBefore(head, n);
                while (parent.firstChild != head)
                    head.appendChild(parent.firstChild);
            }
            if (n.nextSibling) {
                var tail = newStyledSpan(value);
                parent.appendChild(tail);
                while (n.nextSibling != tail)
                    tail.appendChild(n.nextSibling);
            }
        }
    }
    for (var z = bgn.parentNode; z;) {
        var above = z.parentNode;
        if (isSpanWithProperty(z)) {
            splitAround(bgn, z);
            z.style[styleProperty] = '';
            if (styleIsEmpty(z) && onlyStyleAttribute(z)) {
                if (end == z)
                    end = z.lastChild;
                unwrap(z);
            }
        }
        z = above;
    }
    for (var y = end.parentNode; y;) {
        var over = y.parentNode;
        if (isSpanWithProperty(y)) {
            splitAround(end, y);
            y.style[styleProperty] = '';
            if (styleIsEmpty(y) && onlyStyleAttribute(y)) {
                if (bgn == y)
                    bgn = y.firstChild;
                unwrap(y);
            }
        }
        y = over;
    }
    for (;;) {
        while (bgn.previousSibling && canInclude(bgn.previousSibling))
            bgn = bgn.previousSibling;
        if (bgn.previousSibling)
            break;
        var a = bgn.parentNode;
        while (a && !a.previousSibling)
            a = a.parentNode;
        if (!a || !canInclude(a.previousSibling))
            break;
        bgn = a.previousSibling;
    }
    for (;;) {
        while (end.nextSibling && canInclude(end.nextSibling))
            end = end.nextSibling;
        if (end.nextSibling)
            break;
        var b = end.parentNode;
        while (b && !b.nextSibling)
            b = b.parentNode;
        if (!b || !canInclude(b.nextSibling))
            break;
        end = b.nextSibling;
    }
)JS";

// Closes setStyle and applies the value. While bgn and end have different parents, the deeper
// side, or the end side at equal depth, is styled up to the edge of its parent and then climbs
// until there is a sibling towards the other side. If climbing reaches the other node, everything
// is covered and the script stops. Once the parents agree, one call styles the remaining run.
// Directly under the body the children are entered one by one instead. depthOf needs a parent
// node, hence the test at the top.
const char webStyleEnd[] = R"JS(
    if (!bgn.parentNode || !end.parentNode)
        return;
    var bgnDepth = depthOf(bgn);
    var endDepth = depthOf(end);
    while (bgn.parentNode != end.parentNode) {
        if (bgnDepth > endDepth) {
            setStyleSiblings(bgn, bgn.parentNode.lastChild);
            for (;;) {
                bgn = bgn.parentNode;
                --bgnDepth;
                if (bgn == end || !bgn.parentNode)
                    return;
                if (bgn.nextSibling) {
                    bgn = bgn.nextSibling;
                    break;
                }
            }
        } else {
            setStyleSiblings(end.parentNode.firstChild, end);
            for (;;) {
                end = end.parentNode;
                --endDepth;
                if (end == bgn || !end.parentNode)
                    return;
                if (end.previousSibling) {
                    end = end.previousSibling;
                    break;
                }
            }
        }
    }
    if (bgn.parentNode.nodeName != 'BODY') {
        setStyleSiblings(bgn, end);
        return;
    }
    // Never a span directly under the body around block elements.
    for (var n = bgn; n;) {
        var next = n == end ? null : n.nextSibling;
        if (n.firstChild && !isMathJax(n))
            setStyleSiblings(n.firstChild, n.lastChild);
        n = next;
    }
}
setStyle();
)JS";

// The name is put between single quotes unescaped, so only letters, digits and hyphens pass;
// "fontSize" does, an empty name does not. \z is used because "$" would also accept a line break
// at the end.
bool isStyleName(const QString &property)
{
    static const QRegularExpression name(QStringLiteral("\\A[A-Za-z0-9-]+\\z"));
    return name.match(property).hasMatch();
}

} // namespace

// The value goes in as a JavaScript expression, so a text must arrive already quoted, as both
// callers below do. A refused property name gives an empty script.
QString webSelectionStyleScript(const QString &property, const QString &value, bool merge)
{
    if (!isStyleName(property))
        return QString();
    // The enclosing function keeps the helper names out of the page's own global scope.
    QString script = QStringLiteral("(function() {\n");
    script += QString::fromLatin1(webStylePrelude).arg(property, value);
    script += QLatin1String(webStyleFormulas);
    // Both pieces define setStyleSiblings, which webStyleEnd calls by name, so exactly one of them
    // may go in.
    script += QLatin1String(merge ? webStyleMerge : webStyleWrap);
    script += QLatin1String(webStyleBegin);
    // This piece calls canInclude, which only webStyleMerge defines.
    if (merge)
        script += QLatin1String(webStyleMergeMiddle);
    script += QLatin1String(webStyleEnd);
    script += QStringLiteral("})();\n");
    return script;
}

void setWebSelectionStyle(QWebFrame *frame, const QString &property, const QString &value, bool merge)
{
    const QString script = webSelectionStyleScript(property, value, merge);
    // A null frame or a refused property name leaves the page unchanged.
    if (frame && !script.isEmpty())
        frame->evaluateJavaScript(script);
}

void setWebFontSize(QWebFrame *frame, int points)
{
    // 12 becomes the JavaScript literal '12pt', quotes included.
    setWebSelectionStyle(frame, QStringLiteral("fontSize"), QStringLiteral("'%1pt'").arg(points), false);
}

void setWebTextColor(QWebFrame *frame, const QString &color)
{
    // jsQuote adds the quotes and escapes, so the colour text stays one string literal whatever it
    // contains.
    setWebSelectionStyle(frame, QStringLiteral("color"), jsQuote(color), false);
}

} // namespace vq
