// The code editor's bracket matching on every cursor move: 2,000 moves onto
// brackets of a 1 MB script with the highlighter on, beside QString::indexOf
// of the partner of each of the same brackets in the same run.

#include "editors/CodeEdit.h"
#include "editors/CodeTextEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

const int benchBracketMoves = 2000;

QString benchScript()
{
    QString script;
    // About 1 MB once indented in the editor.
    for (int i = 0; script.size() < 850000; ++i)
        script += QStringLiteral("function f%1(a) {\nif (a[%1] > 0) {\nq.show(\"item %1\", [a, %1]);\n}\n}\n").arg(i);
    return script;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vq::CodeEdit editor(nullptr, benchScript(), 0, -1, false, 0, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    const QString text = edit->toPlainText();

    // Brackets spread over the whole text.
    QList<int> brackets;
    const int stride = text.size() / benchBracketMoves;
    for (int at = 0; brackets.size() < benchBracketMoves && at < text.size(); at += stride) {
        int found = at;
        while (found < text.size() && !QStringLiteral("{([").contains(text.at(found)))
            ++found;
        if (found < text.size())
            brackets.append(found);
    }

    QElapsedTimer timer;
    timer.start();
    QTextCursor cursor = edit->textCursor();
    for (int at : qAsConst(brackets)) {
        cursor.setPosition(at);
        edit->setTextCursor(cursor);
    }
    const double ours = timer.nsecsElapsed() / 1e6;

    timer.restart();
    qint64 sum = 0;
    for (int at : qAsConst(brackets))
        sum += text.indexOf(text.at(at).mirroredChar(), at + 1);
    const double raw = timer.nsecsElapsed() / 1e6;

    QTextStream out(stdout);
    out << "bracket matching x" << brackets.size() << " on " << text.size() << " characters: " << ours
        << " ms, indexOf x" << brackets.size() << ": " << raw << " ms, ratio " << (raw > 0 ? ours / raw : 0) << " ("
        << sum << ")\n";
    return 0;
}
