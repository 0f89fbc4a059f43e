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
// Printed per key at each size, with the program's ratio to both, the
// spread of the program's time per key over the sizes and that of its time
// beyond the plain key. The plain key itself grows with the text (the
// engine's own editing and style work), so the program's whole time cannot
// be flatter than it; what the program adds is. The editor is not shown, as
// the plain page is not: its "Aa" preview is written only when painted.
//
// What the program does beyond the baseline per key, none of it over the
// whole text: a look whether the key merges lines (for the body's style),
// the normaliser's checks of the caret's line and its caret capture in one
// call, which sends only the caret's line (the page's whole text goes to
// the program only after a change beyond one line), the no-break-space rule
// comparing that line, the tool row's capture and probe in another call and
// the paragraph's class in a third. On a short text those fixed round trips
// are most of the key.

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"

#include "BenchHtmlEdit.h"
#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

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

BenchHtmlEditSize measure(int paragraphs)
{
    BenchHtmlEditSize result;
    result.paragraphs = paragraphs;
    const QString text = benchBody(paragraphs);
    {
        vq::HtmlEdit editor(text, false);
        editor.editFrame()->evaluateJavaScript(benchHtmlEditCaretScript(paragraphs / 2, 5));
        QCoreApplication::processEvents();
        result.ours = perKey(editor.editWebView(), [] {});
    }
    {
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(text);
        plain.page()->mainFrame()->evaluateJavaScript(benchHtmlEditCaretScript(paragraphs / 2, 5));
        QCoreApplication::processEvents();
        result.plain = perKey(&plain, [] {});
    }
    {
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(text);
        QWebFrame *frame = plain.page()->mainFrame();
        frame->evaluateJavaScript(benchHtmlEditCaretScript(paragraphs / 2, 5));
        QCoreApplication::processEvents();
        const QString probe = benchHtmlEditProbeScript(true);
        qint64 read = 0;
        result.baseline = perKey(&plain, [frame, &probe, &read] {
            read += frame->evaluateJavaScript(probe).toString().size();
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
    QList<double> ours, baseline, plain, added;
    for (int paragraphs : {200, 800, 3200}) {
        const BenchHtmlEditSize r = measure(paragraphs);
        ours << r.ours;
        baseline << r.baseline;
        plain << r.plain;
        added << r.ours - r.plain;
        out << "typing one key, " << r.paragraphs << " paragraphs: " << QString::number(r.ours, 'f', 2)
            << " ms per key, baseline " << QString::number(r.baseline, 'f', 2) << " ms, plain key "
            << QString::number(r.plain, 'f', 2) << " ms, ratio " << QString::number(r.ours / r.baseline, 'f', 2)
            << "x baseline, " << QString::number(r.ours / r.plain, 'f', 2) << "x plain key; beyond the plain key "
            << QString::number(r.ours - r.plain, 'f', 2) << " ms\n";
        out.flush();
    }
    out << "typing one key, spread over the sizes: program +-" << QString::number(benchSpread(ours).percent, 'f', 1)
        << " %, beyond the plain key +-" << QString::number(benchSpread(added).percent, 'f', 1) << " %, baseline +-"
        << QString::number(benchSpread(baseline).percent, 'f', 1) << " %, plain key +-"
        << QString::number(benchSpread(plain).percent, 'f', 1) << " %\n";
    return 0;
}
