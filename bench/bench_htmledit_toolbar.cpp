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
// Nothing of it grows with the text: the caret's node number and text
// offset come from sums the page keeps per line (added up once for the
// lines not summed yet), and the capture sends only the caret's line. The
// rest is the capture with the probe in one call of the page, the
// paragraph's class in another and, when the sample changed, its format
// read back through a text document.

#include "editors/HtmlEdit.h"

#include "BenchHtmlEdit.h"
#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebFrame>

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

// Median milliseconds per refresh; refresh is run after the caret is placed.
double perRefresh(QWebFrame *frame, int paragraphs, const std::function<void()> &refresh)
{
    QList<double> rounds;
    int at = 0;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < benchRefreshes; ++i, ++at) {
            frame->evaluateJavaScript(benchHtmlEditCaretScript((at * 37) % paragraphs, 3));
            refresh();
        }
        rounds << timer.nsecsElapsed() / 1e6 / benchRefreshes;
    }
    return benchMedian(rounds);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<double> ours;
    for (int paragraphs : {200, 800, 3200}) {
        BenchHtmlEditSize r;
        r.paragraphs = paragraphs;
        vq::HtmlEdit editor(benchParagraphs(paragraphs), false);
        QWebFrame *frame = editor.editFrame();
        r.ours = perRefresh(frame, paragraphs, [&editor] {
            editor.updateToolBarState();
            editor.updateFormatPreview();
        });
        const QString probe = benchHtmlEditProbeScript(false);
        qint64 read = 0;
        r.baseline = perRefresh(frame, paragraphs, [frame, &probe, &read] {
            read += frame->evaluateJavaScript(probe).toString().size();
        });
        if (read == 0)
            QTextStream(stderr) << "the probe read nothing\n";
        ours << r.ours;
        out << "tool-bar refresh, " << paragraphs << " paragraphs: " << QString::number(r.ours, 'f', 2)
            << " ms per refresh, baseline " << QString::number(r.baseline, 'f', 3) << " ms, ratio "
            << QString::number(r.ours / r.baseline, 'f', 2) << "x\n";
        out.flush();
    }
    out << "tool-bar refresh, spread over the sizes: +-" << QString::number(benchSpread(ours).percent, 'f', 1)
        << " %\n";
    return 0;
}
