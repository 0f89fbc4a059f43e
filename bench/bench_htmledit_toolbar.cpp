// The HTML editor's tool-row refresh (tool-bar state and the "Aa" format
// preview) on texts of 200, 800 and 3,200 paragraphs, the caret placed in a
// paragraph after another before each refresh.
//
// Baseline, in the same run on the same page: the caret placed the same way
// and one probe of the caret's computed style, the command states and the
// paragraph's class, the least that fills a tool row. Printed per refresh at
// each size with the ratio and the spread of the program's time per refresh
// over the sizes. The editor is not shown: its "Aa" preview is written only
// when painted.
//
// What grows with the text: the caret's node number adds up counts kept per
// line for the lines before it, and the record takes the page's whole text
// (a copy kept until the page changes). The rest is the capture with the
// probe in one call of the page and, when the sample changed, its format
// read back through a text document.

#include "editors/HtmlEdit.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebFrame>

#include <algorithm>
#include <functional>

namespace {

const int benchRefreshes = 40;
const int benchRounds = 3;

QString benchParagraphs(int paragraphs)
{
    QString body;
    for (int i = 0; i < paragraphs; ++i)
        body += QStringLiteral("<div id=\"p%1\">Odstavec %1 s <b>tučným</b>, <i>kurzívou</i> a "
                               "<span style=\"font-size:14pt;color:rgb(0, 0, 255)\">modrým textem</span>.</div>")
                    .arg(i);
    return QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
}

QString caretScript(int paragraph)
{
    return QStringLiteral("(function(){var t=document.getElementById('p%1').firstChild;"
                          "var r=document.createRange();r.setStart(t,3);r.setEnd(t,3);"
                          "var s=window.getSelection();s.removeAllRanges();s.addRange(r);})()")
        .arg(paragraph);
}

const char probeScript[] =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return '';"
    "var n=s.getRangeAt(0).startContainer,e=n.nodeType==1?n:n.parentNode,c=window.getComputedStyle(e);"
    "var r=[c.fontSize,c.fontFamily,c.fontWeight,c.fontStyle,c.textDecoration,c.verticalAlign,c.color];"
    "['bold','italic','underline','strikeThrough','superscript','subscript'].forEach(function(k){"
    "r.push(document.queryCommandState(k));});"
    "var p=e;while(p.parentNode&&p.parentNode!==document.body)p=p.parentNode;"
    "r.push(p.getAttribute&&p.getAttribute('class'));return r.join('|');})()";

// Median milliseconds per refresh; refresh is run after the caret is placed.
double perRefresh(QWebFrame *frame, int paragraphs, const std::function<void()> &refresh)
{
    QList<double> rounds;
    int at = 0;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < benchRefreshes; ++i, ++at) {
            frame->evaluateJavaScript(caretScript((at * 37) % paragraphs));
            refresh();
        }
        rounds << timer.nsecsElapsed() / 1e6 / benchRefreshes;
    }
    return benchMedian(rounds);
}

struct SizeResult
{
    int paragraphs = 0;
    double ours = 0;
    double baseline = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<SizeResult> results;
    for (int paragraphs : {200, 800, 3200}) {
        SizeResult r;
        r.paragraphs = paragraphs;
        vq::HtmlEdit editor(benchParagraphs(paragraphs), false);
        QWebFrame *frame = editor.editFrame();
        r.ours = perRefresh(frame, paragraphs, [&editor] {
            editor.updateToolBarState();
            editor.updateFormatPreview();
        });
        qint64 read = 0;
        r.baseline = perRefresh(frame, paragraphs, [frame, &read] {
            read += frame->evaluateJavaScript(QLatin1String(probeScript)).toString().size();
        });
        if (read == 0)
            QTextStream(stderr) << "the probe read nothing\n";
        results << r;
        out << "tool-bar refresh, " << paragraphs << " paragraphs: " << QString::number(r.ours, 'f', 2)
            << " ms per refresh, baseline " << QString::number(r.baseline, 'f', 3) << " ms, ratio "
            << QString::number(r.ours / r.baseline, 'f', 2) << "x\n";
        out.flush();
    }
    double low = results.first().ours, high = low;
    for (const SizeResult &r : results) {
        low = std::min(low, r.ours);
        high = std::max(high, r.ours);
    }
    out << "tool-bar refresh, spread over the sizes: +-" << QString::number(100.0 * (high - low) / (high + low), 'f', 1)
        << " %\n";
    return 0;
}
