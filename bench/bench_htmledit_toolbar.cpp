// The HTML editor's tool-bar refresh (tool-bar state and format preview) on
// a text of 50 paragraphs, 200 times with the caret moving through the text,
// beside 200 serialisations of the same page with QWebFrame::toHtml in the
// same run.

#include "editors/HtmlEdit.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebFrame>

namespace {

const int benchRefreshes = 200;

QString benchParagraphs()
{
    QString body;
    for (int i = 0; i < 50; ++i)
        body += QStringLiteral("<div id=\"p%1\">Odstavec %1 s <b>tučným</b>, <i>kurzívou</i> a "
                               "<span style=\"font-size:14pt;color:rgb(0, 0, 255)\">modrým textem</span>.</div>")
                    .arg(i);
    return QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::HtmlEdit editor(benchParagraphs(), false);
    QWebFrame *frame = editor.editFrame();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < benchRefreshes; ++i) {
        frame->evaluateJavaScript(QStringLiteral("(function(){var t=document.getElementById('p%1').firstChild;"
                                                 "var r=document.createRange();r.setStart(t,3);r.setEnd(t,3);"
                                                 "var s=window.getSelection();s.removeAllRanges();s.addRange(r);})()")
                                      .arg(i % 50));
        editor.updateToolBarState();
        editor.updateFormatPreview();
    }
    const double ours = timer.nsecsElapsed() / 1e6;

    timer.restart();
    qint64 length = 0;
    for (int i = 0; i < benchRefreshes; ++i)
        length += frame->toHtml().size();
    const double raw = timer.nsecsElapsed() / 1e6;

    QTextStream out(stdout);
    out << "tool-bar refresh x" << benchRefreshes << ": " << ours << " ms, toHtml x" << benchRefreshes << ": " << raw
        << " ms, ratio " << (raw > 0 ? ours / raw : 0) << " (" << length << " characters)\n";
    return 0;
}
