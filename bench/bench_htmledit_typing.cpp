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
//    edit view's handling of keys (the formula guard, the care for the
//    body's style when lines join and the join of its own); the normaliser
//    and the tool row still run, so this is the program without that step
//    and no more;
//  - baseline (letters): the plain key, then one probe of the caret's
//    format (its computed style and the command states) and one pass over
//    the caret's paragraph (its text and sized spans read back), the least
//    an editor that keeps a tool row in step and normalises what was typed
//    does per key;
//  - floor (joins): the join that gives the program's result, done by a
//    script in a plain content-editable page: the second line's nodes moved
//    to the end of the first, its first text joined to the text there, the
//    caret put at the join and a step that splits the lines again pushed
//    onto the page's undo stack. The plain key is no floor for a join: the
//    web engine's join copies the body's font size onto the moved text
//    (spans the program does not leave), so its page differs; the run
//    prints whether each page's text ends up the same as the program's.
// Every joining key is timed until the page is laid out again (what a
// paint waits for), in each page alike.
// Printed per key at each size, with the program's ratio to each, the
// spread of the program's time per key over the sizes and that of its time
// beyond the plain key (letters) and beyond the floor (joins). The joining
// keys go to the pages round by round. The plain key itself grows with the
// text (the engine's own editing and style work), so the program's whole
// time cannot be flatter than it; what the program adds is. The editor is
// not shown, as the plain page is not: its "Aa" preview is written only
// when painted.
//
// What the program does beyond the baseline per key, none of it over the
// whole text: a look whether the key joins lines (for the body's style),
// the normaliser's checks of the caret's line and its caret capture in one
// call, which sends only the caret's line (the page's whole text goes to
// the program only after a change beyond one line other than a Backspace
// joining the caret's line to the one before) and, in the same call, the
// tool row's probe and the paragraph's class, which the row's refresh then
// takes as they are when nothing moved the caret or changed the page since;
// and the no-break-space rule comparing that line. On a short text those
// fixed round trips are most of the key. A joining Backspace of plain lines
// is the page's own join (as the floor's, with the look whether it applies
// and the step for undo, the caret set once), with the normaliser's reads
// of the joined page taken in the join's own call; then the rest of the
// same normaliser and the tool row.

#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"

#include "BenchHtmlEdit.h"
#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <QUndoCommand>
#include <QUndoStack>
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

// The joining Backspaces into one view or page: the key, the next unjoined
// line and the milliseconds per key of each round.
struct JoinRun
{
    std::function<void()> press;
    QWebFrame *frame = nullptr;
    int line = 0;
    int lines = 0;
    QList<double> rounds;
};

const QString lineCount = QStringLiteral("document.body.children.length");

JoinRun startJoins(QObject *target, QWebFrame *frame, int first)
{
    JoinRun run;
    run.press = [target] { sendKey(target, Qt::Key_Backspace, QString()); };
    run.frame = frame;
    run.line = first;
    run.lines = frame->evaluateJavaScript(lineCount).toInt();
    return run;
}

// The floor's join of the caret's line to the one before (the caret at its
// start), kept in the page for its undo.
const QString floorJoinScript = QStringLiteral(
    "(function(){var b=document.body,s=window.getSelection(),B=s.anchorNode;"
    "while(B.parentNode!==b)B=B.parentNode;var A=B.previousSibling,L=A.lastChild,at=L,M=null;"
    "while(at.nodeType!=3)at=at.lastChild;var o=at.length;b.removeChild(B);"
    "if(L.nodeType==3&&B.firstChild.nodeType==3){M=B.firstChild;B.removeChild(M);L.appendData(M.data);}"
    "var moved=B.firstChild;while(B.firstChild)A.appendChild(B.firstChild);"
    "s.collapse(at,o);"
    "var J=window.floorJoins||(window.floorJoins=[]);J.push([A,B,L,M,moved,o]);return J.length-1;})()");

// Splits the floor's join again.
class FloorJoinUndo : public QUndoCommand
{
public:
    FloorJoinUndo(QWebFrame *frame, int join) : frame(frame), join(join) {}
    void undo() override
    {
        frame->evaluateJavaScript(
            QStringLiteral("(function(j){var A=j[0],B=j[1],L=j[2],M=j[3];if(M){M.data=L.data.substring(j[5]);"
                           "L.deleteData(j[5],M.length);B.appendChild(M);}"
                           "for(var x=j[4];x;){var n=x.nextSibling;B.appendChild(x);x=n;}"
                           "A.parentNode.insertBefore(B,A.nextSibling);})(window.floorJoins[%1])")
                .arg(join));
    }
    void redo() override {}

private:
    QWebFrame *frame;
    int join;
};

JoinRun startFloorJoins(QWebPage *page, int first)
{
    JoinRun run = startJoins(page, page->mainFrame(), first);
    run.press = [page] {
        const int join = page->mainFrame()->evaluateJavaScript(floorJoinScript).toInt();
        page->undoStack()->push(new FloorJoinUndo(page->mainFrame(), join));
    };
    return run;
}

// One round of joining keys: before each key (not timed) the caret goes to
// the start of the next unjoined line; each key is timed until the page is
// laid out again.
void joinRound(JoinRun &run)
{
    qint64 spent = 0;
    const QString layout = QStringLiteral("document.body.offsetHeight");
    for (int i = 0; i < joinKeys; ++i, ++run.line) {
        run.frame->evaluateJavaScript(lineStartScript(run.line));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        run.press();
        QCoreApplication::processEvents();
        run.frame->evaluateJavaScript(layout);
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
    double joinFloor = 0;
    bool floorSame = false;
    bool plainSame = false;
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
        // Round by round into the four pages, so that a change of the
        // machine's load falls on all of them alike.
        vq::HtmlEdit editor(joinText, false);
        vq::HtmlEdit pastEditor(joinText, false);
        QWebView plain;
        plain.page()->setContentEditable(true);
        plain.setHtml(joinText);
        QWebView floor;
        floor.page()->setContentEditable(true);
        floor.setHtml(joinText);
        JoinRun ours = startJoins(editor.editWebView(), editor.editFrame(), firstJoin);
        JoinRun past = startJoins(pastEditor.editWebView()->page(), pastEditor.editFrame(), firstJoin);
        JoinRun bare = startJoins(&plain, plain.page()->mainFrame(), firstJoin);
        JoinRun least = startFloorJoins(floor.page(), firstJoin);
        for (int round = 0; round < benchRounds; ++round) {
            for (JoinRun *run : {&ours, &past, &bare, &least})
                joinRound(*run);
        }
        result.join.ours = joinTime(ours);
        result.joinPast = joinTime(past);
        result.join.plain = joinTime(bare);
        result.joinFloor = joinTime(least);
        const QString bodyHtml = QStringLiteral("document.body.innerHTML");
        const QString joined = editor.editFrame()->evaluateJavaScript(bodyHtml).toString();
        result.floorSame = floor.page()->mainFrame()->evaluateJavaScript(bodyHtml).toString() == joined;
        result.plainSame = plain.page()->mainFrame()->evaluateJavaScript(bodyHtml).toString() == joined;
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
    QList<double> ours, baseline, plain, added, joinOurs, joinFloor, joinAdded, joinStep;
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
        joinFloor << t.joinFloor;
        joinAdded << j.ours - t.joinFloor;
        joinStep << j.ours - t.joinPast;
        out << "joining Backspace, " << j.paragraphs << " paragraphs: " << ms(j.ours) << " ms per key, floor "
            << ms(t.joinFloor) << " ms (same text: " << (t.floorSame ? "yes" : "NO") << "), past the step "
            << ms(t.joinPast) << " ms, plain key " << ms(j.plain) << " ms (same text: "
            << (t.plainSame ? "yes" : "no") << "), ratio " << ms(j.ours / t.joinFloor) << "x floor, "
            << ms(j.ours / t.joinPast) << "x past the step, " << ms(j.ours / j.plain)
            << "x plain key; beyond the floor " << ms(j.ours - t.joinFloor) << " ms, beyond past the step "
            << ms(j.ours - t.joinPast) << " ms\n";
        out.flush();
    }
    out << "typing one key, spread over the sizes: program +-" << QString::number(benchSpread(ours).percent, 'f', 1)
        << " %, beyond the plain key +-" << QString::number(benchSpread(added).percent, 'f', 1) << " %, baseline +-"
        << QString::number(benchSpread(baseline).percent, 'f', 1) << " %, plain key +-"
        << QString::number(benchSpread(plain).percent, 'f', 1) << " %\n";
    out << "joining Backspace, spread over the sizes: program +-"
        << QString::number(benchSpread(joinOurs).percent, 'f', 1) << " %, beyond the floor +-"
        << QString::number(benchSpread(joinAdded).percent, 'f', 1) << " % (at 3,200 "
        << ms(joinAdded.last() / joinAdded.first()) << "x its share at 200), beyond past the step "
        << ms(benchSpread(joinStep).low) << " to " << ms(benchSpread(joinStep).high) << " ms, floor +-"
        << QString::number(benchSpread(joinFloor).percent, 'f', 1) << " %\n";
    return 0;
}
