// The HTML editor benchmarks' shared pieces: the caret put into a line of
// the page, the probe of the caret's format their baselines run, and the
// figures of one size.
#ifndef VQ_BENCHHTMLEDIT_H
#define VQ_BENCHHTMLEDIT_H

#include <QString>

// Puts a caret offset characters into the first text of the body's line
// numbered line (from 0).
inline QString benchHtmlEditCaretScript(int line, int offset)
{
    return QStringLiteral("(function(){var t=document.body.children[%1].firstChild,r=document.createRange();"
                          "r.setStart(t,%2);r.setEnd(t,%2);var s=window.getSelection();s.removeAllRanges();"
                          "s.addRange(r);})()")
        .arg(line)
        .arg(offset);
}

// One script that reads the caret's computed style, the command states and
// the class of its paragraph, the least that fills a tool row; with
// paragraphPass also a pass over the caret's paragraph (its text and sized
// spans read back), the least a normaliser of what was typed reads.
inline QString benchHtmlEditProbeScript(bool paragraphPass)
{
    QString script = QStringLiteral(
        "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return '';"
        "var n=s.getRangeAt(0).startContainer,e=n.nodeType==1?n:n.parentNode,c=window.getComputedStyle(e);"
        "var r=[c.fontSize,c.fontFamily,c.fontWeight,c.fontStyle,c.textDecoration,c.verticalAlign,c.color];"
        "['bold','italic','underline','strikeThrough','superscript','subscript'].forEach(function(k){"
        "r.push(document.queryCommandState(k));});"
        "var p=e;while(p.parentNode&&p.parentNode!==document.body)p=p.parentNode;");
    if (paragraphPass)
        script += QStringLiteral(
            "var t='',k=0;(function w(x){for(var d=x.firstChild;d;d=d.nextSibling){if(d.nodeType==3)t+=d.data;"
            "else if(d.nodeType==1){if(d.tagName=='SPAN'&&d.style.fontSize)k++;w(d);}}})(p);r.push(t,k);");
    return script + QStringLiteral("r.push(p.getAttribute&&p.getAttribute('class'));return r.join('|');})()");
}

// Milliseconds per key or refresh at one size: the program, the baseline
// and, for typing, the plain key alone.
struct BenchHtmlEditSize
{
    int paragraphs = 0;
    double ours = 0;
    double baseline = 0;
    double plain = 0;
};

#endif
