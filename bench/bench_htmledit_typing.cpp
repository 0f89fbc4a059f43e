// Typing one key in the HTML editor, on texts of 200, 800 and 3,200
// paragraphs under a body with a style of its own (as stored texts carry
// their default font), with the caret in the middle one: every key goes to
// the edit view, through the editor's normaliser and the tool-row refresh
// it queues (run before the next key), as a user's key does. Two keys: a
// letter, and a Backspace at the start of a line that joins it to the one
// before (each such key joins a fresh pair of lines; the text starts with
// as many lines more as it loses, so it passes through the named size).
//
// Beside it, in the same run, on the same text and the same keys:
//  - plain key: the key into a plain content-editable page;
//  - past the step: the same key sent to the editor's own page, past the
//    edit view's handling of keys (the formula guard and the care for the
//    body's style when lines join); the normaliser and the tool row still
//    run, so this is the program without that step and no more;
//  - baseline (letters): the plain key, then one probe of the caret's
//    format (its computed style and the command states) and one pass over
//    the caret's paragraph (its text and sized spans read back), the least
//    an editor that keeps a tool row in step and normalises what was typed
//    does per key.
// Printed per key at each size, with the program's ratio to each, the
// spread of the program's time per key over the sizes and that of its time
// beyond the plain key. The joining keys go to the three pages round by
// round. The plain key itself grows with the text (the
// engine's own editing and style work), so the program's whole time cannot
// be flatter than it; what the program adds is. The editor is not shown, as
// the plain page is not: its "Aa" preview is written only when painted.
//
// What the program does beyond the baseline per key, none of it over the
// whole text: a look whether the key joins lines (for the body's style),
// the normaliser's checks of the caret's line and its caret capture in one
// call, which sends only the caret's line (the page's whole text goes to
// the program only after a change beyond one line other than a Backspace
// joining the caret's line to the one before), the no-break-space rule
// comparing that line, the tool row's capture and probe in another call and
// the paragraph's class in a third. On a short text those fixed round trips
// are most of the key. A joining key adds a tidy-up of the joined line: the
// web engine copies the body's style onto the moved text, which would then
// no longer follow the body.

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
// Joining keys per round: each takes two lines of the text away from the
// next ones.
const int joinKeys = 20;

QString benchBody(int paragraphs)
{
    QString body;
    for (int i = 0; i < paragraphs; ++i)
        body += QStringLiteral("<div>Odstavec %1 s nějakým textem, <b>tučně</b> a dál.</div>").arg(i);
    return QStringLiteral("<html><head></head><body style=\"font-size: 14pt; font-family: Courier;\">") + body
        + QStringLiteral("</body></html>");
}

// Puts the caret at the start of the body's line numbered line (from 0).
QString lineStartScript(int line)
{
    return QStringLiteral("(function(){var d=document.body.children[%1],r=document.createRange();"
                          "r.setStart(d,0);r.setEnd(d,0);var s=window.getSelection();s.removeAllRanges();"
                          "s.addRange(r);})()")
        .arg(line);
}

void sendKey(QObject *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Median milliseconds per key of rounds of letters into the target (a view,
// or a page past its view); after is run after each key.
double perKey(QObject *target, const std::function<void()> &after)
{
    QList<double> rounds;
    int letter = 0;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < benchKeys; ++i, ++letter) {
            const QChar c = QLatin1Char(char('a' + letter % 26));
            sendKey(target, Qt::Key_A + letter % 26, QString(c));
            after();
            QCoreApplication::processEvents();
        }
        rounds << timer.nsecsElapsed() / 1e6 / benchKeys;
    }
    return benchMedian(rounds);
}

// The joining Backspaces into one view or page: the next unjoined line and
// the milliseconds per key of each round.
struct JoinRun
{
    QObject *target = nullptr;
    QWebFrame *frame = nullptr;
    int line = 0;
    int lines = 0;
    QList<double> rounds;
};

const QString lineCount = QStringLiteral("document.body.children.length");

JoinRun startJoins(QObject *target, QWebFrame *frame, int first)
{
    JoinRun run;
    run.target = target;
    run.frame = frame;
    run.line = first;
    run.lines = frame->evaluateJavaScript(lineCount).toInt();
    return run;
}

// One round of joining keys: before each key (not timed) the caret goes to
// the start of the next unjoined line.
void joinRound(JoinRun &run)
{
    qint64 spent = 0;
    for (int i = 0; i < joinKeys; ++i, ++run.line) {
        run.frame->evaluateJavaScript(lineStartScript(run.line));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        sendKey(run.target, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
        spent += timer.nsecsElapsed();
    }
    run.rounds << spent / 1e6 / joinKeys;
}

// Median milliseconds per joining Backspace.
double joinTime(const JoinRun &run)
{
    if (run.lines - run.frame->evaluateJavaScript(lineCount).toInt() != joinKeys * benchRounds)
        QTextStream(stderr) << "a Backspace joined no lines\n";
    return benchMedian(run.rounds);
}

struct TypingSize
{
    BenchHtmlEditSize letter;
    double letterPast = 0;
    BenchHtmlEditSize join;
    double joinPast = 0;
};

void settleCaret(QWebFrame *frame, int paragraphs)
{
    frame->evaluateJavaScript(benchHtmlEditCaretScript(paragraphs / 2, 5));
    QCoreApplication::processEvents();
}

TypingSize measure(int paragraphs)
{
    TypingSize result;
    result.letter.paragraphs = result.join.paragraphs = paragraphs;
    const QString text = benchBody(paragraphs);
    const int joins = joinKeys * benchRounds;
    const QString joinText = benchBody(paragraphs + joins / 2);
    const int firstJoin = paragraphs / 2 - joins / 2;
    {
        vq::HtmlEdit editor(text, false);
        settleCaret(editor.editFrame(), paragraphs);
        result.letter.ours = perKey(editor.editWebView(), [] {});
    }
    {
        vq::HtmlEdit editor(text, false);
        settleCaret(editor.editFrame(), paragraphs);
        result.letterPast = perKey(editor.editWebView()->page(), [] {});
    }
    {
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(text);
        settleCaret(plain.page()->mainFrame(), paragraphs);
        result.letter.plain = perKey(&plain, [] {});
    }
    {
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(text);
        QWebFrame *frame = plain.page()->mainFrame();
        settleCaret(frame, paragraphs);
        const QString probe = benchHtmlEditProbeScript(true);
        qint64 read = 0;
        result.letter.baseline = perKey(&plain, [frame, &probe, &read] {
            read += frame->evaluateJavaScript(probe).toString().size();
        });
        if (read == 0)
            QTextStream(stderr) << "the probe read nothing\n";
    }
    {
        // Round by round into the three pages, so that a change of the
        // machine's load falls on all of them alike.
        vq::HtmlEdit editor(joinText, false);
        vq::HtmlEdit pastEditor(joinText, false);
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(joinText);
        JoinRun ours = startJoins(editor.editWebView(), editor.editFrame(), firstJoin);
        JoinRun past = startJoins(pastEditor.editWebView()->page(), pastEditor.editFrame(), firstJoin);
        JoinRun bare = startJoins(&plain, plain.page()->mainFrame(), firstJoin);
        for (int round = 0; round < benchRounds; ++round) {
            for (JoinRun *run : {&ours, &past, &bare})
                joinRound(*run);
        }
        result.join.ours = joinTime(ours);
        result.joinPast = joinTime(past);
        result.join.plain = joinTime(bare);
    }
    return result;
}

QString ms(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<double> ours, baseline, plain, added, joinOurs, joinPlain, joinAdded, joinStep;
    for (int paragraphs : {200, 800, 3200}) {
        const TypingSize t = measure(paragraphs);
        const BenchHtmlEditSize &r = t.letter;
        ours << r.ours;
        baseline << r.baseline;
        plain << r.plain;
        added << r.ours - r.plain;
        out << "typing one key, " << r.paragraphs << " paragraphs: " << ms(r.ours) << " ms per key, past the step "
            << ms(t.letterPast) << " ms, baseline " << ms(r.baseline) << " ms, plain key " << ms(r.plain)
            << " ms, ratio " << ms(r.ours / t.letterPast) << "x past the step, " << ms(r.ours / r.baseline)
            << "x baseline, " << ms(r.ours / r.plain) << "x plain key; beyond the plain key " << ms(r.ours - r.plain)
            << " ms\n";
        const BenchHtmlEditSize &j = t.join;
        joinOurs << j.ours;
        joinPlain << j.plain;
        joinAdded << j.ours - j.plain;
        joinStep << j.ours - t.joinPast;
        out << "joining Backspace, " << j.paragraphs << " paragraphs: " << ms(j.ours) << " ms per key, past the step "
            << ms(t.joinPast) << " ms, plain key " << ms(j.plain) << " ms, ratio " << ms(j.ours / t.joinPast)
            << "x past the step, " << ms(j.ours / j.plain) << "x plain key; beyond the plain key "
            << ms(j.ours - j.plain) << " ms, beyond past the step " << ms(j.ours - t.joinPast) << " ms\n";
        out.flush();
    }
    out << "typing one key, spread over the sizes: program +-" << QString::number(benchSpread(ours).percent, 'f', 1)
        << " %, beyond the plain key +-" << QString::number(benchSpread(added).percent, 'f', 1) << " %, baseline +-"
        << QString::number(benchSpread(baseline).percent, 'f', 1) << " %, plain key +-"
        << QString::number(benchSpread(plain).percent, 'f', 1) << " %\n";
    out << "joining Backspace, spread over the sizes: program +-"
        << QString::number(benchSpread(joinOurs).percent, 'f', 1) << " %, beyond the plain key +-"
        << QString::number(benchSpread(joinAdded).percent, 'f', 1) << " %, beyond past the step "
        << ms(benchSpread(joinStep).low) << " to " << ms(benchSpread(joinStep).high) << " ms, plain key +-"
        << QString::number(benchSpread(joinPlain).percent, 'f', 1) << " %\n";
    return 0;
}
