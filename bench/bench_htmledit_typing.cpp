// Typing one key in the HTML editor, on texts of 200, 800 and 3,200
// paragraphs with the caret in the middle one: every key goes to the edit
// view, through the editor's normaliser and the tool-row refresh it queues
// (run before the next key), as a user's key does.
//
// Beside it, in the same run, on the same text and the same keys:
//  - plain key: the key into a plain content-editable page;
//  - baseline: the plain key, then one probe of the caret's format (its
//    computed style and the command states) and one pass over the caret's
//    paragraph (its text and sized spans read back), the least an editor
//    that keeps a tool row in step and normalises what was typed does per
//    key.
// Printed per key at each size, with the program's ratio to both and the
// spread of the program's time per key over the sizes. The plain key itself
// grows with the text (the engine's own editing and style work), so the
// spread is set beside the plain key's. The editor is not shown, as the
// plain page is not: its "Aa" preview is written only when painted.
//
// What the program does beyond the baseline per key: the page's whole text
// is read once after the key (the no-break-space rule compares the text
// before and after it), the caret's node number adds up counts kept per line
// for the lines before it, and the normaliser's look-ups over the lines and
// styled elements. Those look-ups and its caret capture share one call, the
// tool row's capture and probe another; the sample's format is read back
// through a text document only when the sample changed. On a short text
// those fixed round trips are most of the key.

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <algorithm>
#include <functional>

namespace {

const int benchKeys = 40;
const int benchRounds = 3;

QString benchBody(int paragraphs)
{
    QString body;
    for (int i = 0; i < paragraphs; ++i)
        body += QStringLiteral("<div>Odstavec %1 s nějakým textem, <b>tučně</b> a dál.</div>").arg(i);
    return QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
}

QString caretScript(int paragraphs)
{
    return QStringLiteral("(function(){var t=document.body.children[%1].firstChild,r=document.createRange();"
                          "r.setStart(t,5);r.setEnd(t,5);var s=window.getSelection();s.removeAllRanges();"
                          "s.addRange(r);})()")
        .arg(paragraphs / 2);
}

// The caret's format and a pass over its paragraph, as one script.
const char probeScript[] =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return '';"
    "var n=s.getRangeAt(0).startContainer,e=n.nodeType==1?n:n.parentNode,c=window.getComputedStyle(e);"
    "var r=[c.fontSize,c.fontFamily,c.fontWeight,c.fontStyle,c.textDecoration,c.verticalAlign,c.color];"
    "['bold','italic','underline','strikeThrough','superscript','subscript'].forEach(function(k){"
    "r.push(document.queryCommandState(k));});"
    "var p=e;while(p.parentNode&&p.parentNode!==document.body)p=p.parentNode;"
    "var t='',k=0;(function w(x){for(var d=x.firstChild;d;d=d.nextSibling){if(d.nodeType==3)t+=d.data;"
    "else if(d.nodeType==1){if(d.tagName=='SPAN'&&d.style.fontSize)k++;w(d);}}})(p);"
    "return r.join('|')+'|'+t+'|'+k+'|'+(p.getAttribute&&p.getAttribute('class'));})()";

// Median milliseconds per key of rounds of keys into the view; after is run
// after each key.
double perKey(QWidget *view, const std::function<void()> &after)
{
    QList<double> rounds;
    int letter = 0;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < benchKeys; ++i, ++letter) {
            const QChar c = QLatin1Char(char('a' + letter % 26));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + letter % 26, Qt::NoModifier, QString(c));
            QApplication::sendEvent(view, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + letter % 26, Qt::NoModifier, QString(c));
            QApplication::sendEvent(view, &release);
            after();
            QCoreApplication::processEvents();
        }
        rounds << timer.nsecsElapsed() / 1e6 / benchKeys;
    }
    return benchMedian(rounds);
}

struct SizeResult
{
    int paragraphs = 0;
    double ours = 0;
    double plain = 0;
    double baseline = 0;
};

SizeResult measure(int paragraphs)
{
    SizeResult result;
    result.paragraphs = paragraphs;
    const QString text = benchBody(paragraphs);
    {
        vq::HtmlEdit editor(text, false);
        editor.editFrame()->evaluateJavaScript(caretScript(paragraphs));
        QCoreApplication::processEvents();
        result.ours = perKey(editor.editWebView(), [] {});
    }
    {
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(text);
        plain.page()->mainFrame()->evaluateJavaScript(caretScript(paragraphs));
        QCoreApplication::processEvents();
        result.plain = perKey(&plain, [] {});
    }
    {
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(text);
        QWebFrame *frame = plain.page()->mainFrame();
        frame->evaluateJavaScript(caretScript(paragraphs));
        QCoreApplication::processEvents();
        qint64 read = 0;
        result.baseline = perKey(&plain, [frame, &read] {
            read += frame->evaluateJavaScript(QLatin1String(probeScript)).toString().size();
        });
        if (read == 0)
            QTextStream(stderr) << "the probe read nothing\n";
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<SizeResult> results;
    for (int paragraphs : {200, 800, 3200}) {
        const SizeResult r = measure(paragraphs);
        results << r;
        out << "typing one key, " << r.paragraphs << " paragraphs: " << QString::number(r.ours, 'f', 2)
            << " ms per key, baseline " << QString::number(r.baseline, 'f', 2) << " ms, plain key "
            << QString::number(r.plain, 'f', 2) << " ms, ratio " << QString::number(r.ours / r.baseline, 'f', 2)
            << "x baseline, " << QString::number(r.ours / r.plain, 'f', 2) << "x plain key\n";
        out.flush();
    }
    auto spread = [&results](double SizeResult::*field) {
        double low = results.first().*field, high = low;
        for (const SizeResult &r : results) {
            low = std::min(low, r.*field);
            high = std::max(high, r.*field);
        }
        return 100.0 * (high - low) / (high + low);
    };
    out << "typing one key, spread over the sizes: program +-" << QString::number(spread(&SizeResult::ours), 'f', 1)
        << " %, baseline +-" << QString::number(spread(&SizeResult::baseline), 'f', 1) << " %, plain key +-"
        << QString::number(spread(&SizeResult::plain), 'f', 1) << " %\n";
    return 0;
}
