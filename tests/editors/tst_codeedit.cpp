// The code editor's text widget, highlighter and editing keys, without a
// title: what the user sees in the text and its colours.

#include "editors/CodeEdit.h"
#include "editors/CodeEditHighlighter.h"
#include "editors/CodeTextEdit.h"
#include "script/ScriptFunc.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

// The format the highlighter gave the character at pos.
QTextCharFormat formatAt(QTextDocument *document, int pos)
{
    // Positions count through the whole document, but formats are stored per block and relative to
    // its start.
    const QTextBlock block = document->findBlock(pos);
    const int inBlock = pos - block.position();
    QTextCharFormat found;
    // A syntax highlighter puts its colours into the block's layout and not into the document's
    // own character formats, so a cursor's charFormat() would not show them.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        // The loop runs on after a hit, so of overlapping ranges the last one counts. A character
        // in no range gets an empty format.
        if (range.start <= inBlock && inBlock < range.start + range.length)
            found = range.format;
    }
    return found;
}

// Builds depth opening brackets followed by as many closing ones. The partner of the bracket at 0
// stands at 2 * depth - 1, so nested(50) ends at 99 and nested(51) at 101.
QString nested(int depth)
{
    return QString(depth, QLatin1Char('(')) + QString(depth, QLatin1Char(')'));
}

} // namespace

class TstCodeEdit : public QObject
{
    Q_OBJECT

private slots:
    void storedForm_data();
    void storedForm();
    void findAllCountsOverlaps();
    void matchBracket_data();
    void matchBracket();
    void cursorHighlightsPair_data();
    void cursorHighlightsPair();
    void braceResetKeepsMatches();
    void matchingFollowsTyping();
    void bracketColoursGoWithTheirLine();
    void bracketsByMode_data();
    void bracketsByMode();
    void formats_data();
    void formats();
    void scriptApiItalic_data();
    void scriptApiItalic();
    void keys_data();
    void keys();
    void returnIndents_data();
    void returnIndents();
    void search_data();
    void search();
    void markupKeptAsTyped();
};

// Each row follows a text on its way from storage to the screen and back. For script code the
// indentation exists only on the screen and is dropped again in the stored form.
void TstCodeEdit::storedForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAgain");
    // Indentation is four blanks per open brace, and a line starting with a closing brace already
    // stands one level further out.
    const QString five = QStringLiteral("function f(a) {\nif (a) {\nq.show(a);\n}\n}");
    QTest::newRow("five lines") << five
                                << QStringLiteral("function f(a) {\n    if (a) {\n        q.show(a);\n    }\n}")
                                << five;
    QTest::newRow("blank runs, also in a string")
        << QStringLiteral("var  s =   \"a   b\" ;")
        << QStringLiteral("var s = \"a b\" ;") << QStringLiteral("var s = \"a b\" ;");
    // A line of blanks and tabs becomes empty but is not removed, so line numbers stay the same.
    QTest::newRow("blank-only line") << QStringLiteral("a();\n    \t \nb();")
                                     << QStringLiteral("a();\n\nb();") << QStringLiteral("a();\n\nb();");
    QTest::newRow("CR LF") << QStringLiteral("if (x) {\r\ny();\r\n}")
                           << QStringLiteral("if (x) {\n    y();\n}") << QStringLiteral("if (x) {\ny();\n}");
    // The first brace would take the depth to -1. It is held at 0, so the next opening brace leads
    // to depth 1 and "a" gets four blanks.
    QTest::newRow("closing first never below 0") << QStringLiteral("}\n{\na\n}")
                                                 << QStringLiteral("}\n{\n    a\n}")
                                                 << QStringLiteral("}\n{\na\n}");
}

void TstCodeEdit::storedForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedAgain);
    // Simplifying goes first: it strips old indentation, which would otherwise add to the new one.
    QCOMPARE(vq::CodeEdit::indentByBraces(vq::CodeEdit::simplifyLines(stored)), shown);
    // The sixth argument is the mode that many tests below vary; 0 is script code.
    vq::CodeEdit editor(nullptr, stored, 0, -1, false, 0, false);
    QCOMPARE(editor.codeWidget()->toPlainText(), shown);
    QCOMPARE(editor.code(), storedAgain);
}

void TstCodeEdit::findAllCountsOverlaps()
{
    vq::CodeSearch search;
    search.text = QStringLiteral("aaaa");
    search.needle = QStringLiteral("aa");
    vq::CodeTextEdit::findAll(search);
    // Searching on behind each match would find only 0 and 2; the match at 1 overlaps both and has
    // to be counted.
    QCOMPARE(search.positions, QList<int>({0, 1, 2}));
    search.from = 1;
    // A match starting exactly at from is accepted, in this direction and also backward from 0.
    QCOMPARE(vq::CodeTextEdit::findFrom(search), 1);
    search.backward = true;
    search.from = 0;
    QCOMPARE(vq::CodeTextEdit::findFrom(search), 0);
    // Before the start of the text there is nothing to find backward.
    search.from = -1;
    QCOMPARE(vq::CodeTextEdit::findFrom(search), -1);
}

void TstCodeEdit::matchBracket_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");
    QTest::newRow("outer pair forward") << "f(a(b)c)" << 1 << true << 7;
    QTest::newRow("outer pair backward") << "f(a(b)c)" << 7 << false << 1;
    QTest::newRow("inner pair") << "f(a(b)c)" << 3 << true << 5;
    QTest::newRow("no partner") << "f(a(b c" << 1 << true << -1;
    QTest::newRow("closing first has no partner") << ")ab" << 0 << false << -1;
    // The search gives up after 99 brackets. In nested(50) the partner of the first one is exactly
    // the 99th that follows it.
    QTest::newRow("partner in the 99th step") << nested(50) << 0 << true << 99;
    // One level deeper the partner at 101 is out of reach, and the answer is the same -1 as for a
    // bracket without a partner.
    QTest::newRow("partner only past the 99th step") << nested(51) << 0 << true << -1;
    QTest::newRow("backward partner past the 99th step") << nested(51) << 101 << false << -1;
    // The limit counts brackets and not characters, so 100000 letters in between do not use it up.
    QTest::newRow("far apart") << QStringLiteral("{") + QString(100000, QLatin1Char('x')) + QStringLiteral("}")
                               << 0 << true << 100001;
    QTest::newRow("angle brackets") << "<a><b/></a>" << 2 << false << 0;
}

void TstCodeEdit::matchBracket()
{
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(bool, forward);
    QFETCH(int, expected);
    vq::CodeTextEdit edit;
    edit.setPlainText(text);
    // mirroredChar() turns the bracket at pos into the partner to look for, such as ")" for "(",
    // and forward says on which side to look.
    QCOMPARE(edit.matchBracket(pos, text.at(pos).mirroredChar(), forward), expected);
}

void TstCodeEdit::cursorHighlightsPair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QList<int>>("highlighted");
    QTest::newRow("before the first bracket") << "f(a(b)c)" << 1 << QList<int>({1, 7});
    // The cursor stands behind the last character, so the bracket on its left is taken. The
    // bracket at the cursor is reported first and its partner second, hence 7 before 1.
    QTest::newRow("after the last bracket") << "f(a(b)c)" << 8 << QList<int>({7, 1});
    // At 3 the cursor has ")" on its left and "(" on its right; the right one is used and gives
    // the pair 3 and 5.
    QTest::newRow("opening after the cursor wins") << "(a)(b)" << 3 << QList<int>({3, 5});
    QTest::newRow("no partner") << "f(a(b c" << 1 << QList<int>();
    QTest::newRow("closing first character") << ")ab" << 1 << QList<int>();
}

void TstCodeEdit::cursorHighlightsPair()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QList<int>, highlighted);
    vq::CodeTextEdit edit;
    edit.setPlainText(text);
    // The text widget is used here without the editor dialog, so its signals have to be connected
    // to a highlighter by hand.
    vq::CodeEditHighlighter highlighter(edit.document(), 0);
    connect(&edit, &vq::CodeTextEdit::highlightRequest, &highlighter,
            &vq::CodeEditHighlighter::slot_highlightRequest);
    connect(&edit, &vq::CodeTextEdit::resetBraceHighlights, &highlighter,
            &vq::CodeEditHighlighter::slot_resetBraceHighlights);
    QTextCursor at = edit.textCursor();
    // Puts the cursor somewhere other than the tested position, so that the move further down is a
    // real change and triggers matching.
    at.setPosition(text.length() > 3 ? 2 : 0);
    edit.setTextCursor(at);
    // Created after the preparing move, so it records only what the tested move asks for.
    QSignalSpy requests(&edit, &vq::CodeTextEdit::highlightRequest);
    at.setPosition(cursor);
    edit.setTextCursor(at);
    QList<int> seen;
    for (const QList<QVariant> &request : requests) {
        seen.append(request.at(0).toInt());
        // Length 0 marks a request for a bracket; a search match comes with its length in
        // characters.
        QCOMPARE(request.at(1).toInt(), 0);
    }
    QCOMPARE(seen, highlighted);
    // Only those characters carry the bracket colours.
    for (int i = 0; i < text.length(); ++i) {
        // Checks every character, so a leftover colour from the preparing move would also fail.
        const bool bracket = formatAt(edit.document(), i).background().color() == QColor(100, 255, 100);
        QVERIFY2(bracket == highlighted.contains(i), qPrintable(QString::number(i)));
    }
}

// Typed text is matched at once: the cursor move after a key press sees
// the new text, not the one before it.
void TstCodeEdit::matchingFollowsTyping()
{
    vq::CodeEdit editor(nullptr, QStringLiteral("ab"), 0, -1, false, 0, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    edit->moveCursor(QTextCursor::End);
    QSignalSpy requests(edit, &vq::CodeTextEdit::highlightRequest);
    QTest::keyClick(edit, Qt::Key_ParenLeft);
    QCOMPARE(edit->toPlainText(), QStringLiteral("ab("));
    // The new bracket has no partner yet, so nothing is highlighted.
    QVERIFY(requests.isEmpty());
    QTest::keyClick(edit, Qt::Key_ParenRight);
    QCOMPARE(edit->toPlainText(), QStringLiteral("ab()"));
    QCOMPARE(requests.size(), 2);
    // After typing, the cursor is at 4. The bracket just before it, at 3, comes first, and its
    // partner at 2 follows. Matching against the old text "ab(" could not have found this pair.
    QCOMPARE(requests.at(0).at(0).toInt(), 3);
    QCOMPARE(requests.at(1).at(0).toInt(), 2);
    QCOMPARE(formatAt(edit->document(), 2).background().color(), QColor(100, 255, 100));
    QCOMPARE(formatAt(edit->document(), 3).background().color(), QColor(100, 255, 100));
    QVERIFY(formatAt(edit->document(), 1).background().color() != QColor(100, 255, 100));
}

// A line broken before a highlighted bracket keeps no bracket colours of
// its own: what is typed into it later is plain.
void TstCodeEdit::bracketColoursGoWithTheirLine()
{
    vq::CodeEdit editor(nullptr, QStringLiteral("f(a)"), 0, -1, false, 0, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    QTextCursor at = edit->textCursor();
    at.setPosition(1);
    edit->setTextCursor(at);
    // Makes sure that the bracket is coloured before the line is broken; without that the test
    // would prove nothing.
    QCOMPARE(formatAt(edit->document(), 1).background().color(), QColor(100, 255, 100));
    QTest::keyClick(edit, Qt::Key_Return);
    // Return adds its indentation by a queued call, which has to be done before the text is
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(edit->toPlainText(), QStringLiteral("f\n(a)"));
    at = edit->textCursor();
    // Position 1 is now the end of the first line, right where the coloured bracket used to be.
    at.setPosition(1);
    edit->setTextCursor(at);
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("fxyz\n(a)"));
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(formatAt(edit->document(), i).background().color() != QColor(100, 255, 100),
                 qPrintable(QString::number(i)));
    }
    // The brackets themselves still match where they are now.
    at.setPosition(5);
    // In "fxyz\n(a)" the line break is at 4, so the brackets are at 5 and 7.
    edit->setTextCursor(at);
    QCOMPARE(formatAt(edit->document(), 5).background().color(), QColor(100, 255, 100));
    QCOMPARE(formatAt(edit->document(), 7).background().color(), QColor(100, 255, 100));
}

// The mode decides which brackets are matched: braces but no parentheses in 1, angle brackets but
// no braces in 2, and none in 3.
void TstCodeEdit::bracketsByMode_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QList<int>>("green");
    QTest::newRow("styles: braces past a comment") << 1u << "/* c */ a { b }" << 10 << QList<int>({10, 14});
    QTest::newRow("styles: no parentheses") << 1u << "a ( b )" << 2 << QList<int>();
    QTest::newRow("markup: angle brackets") << 2u << "<mi>x</mi>" << 0 << QList<int>({0, 3});
    QTest::newRow("markup: no braces") << 2u << "{ x }" << 0 << QList<int>();
    QTest::newRow("plain text: nothing") << 3u << "f(a)" << 1 << QList<int>();
    // The outer pair encloses an inner one at 3 and 5, so the partner has to be found by nesting
    // depth and not as the next closing bracket.
    QTest::newRow("script: square brackets") << 0u << "a[b[1]]" << 1 << QList<int>({1, 6});
}

void TstCodeEdit::bracketsByMode()
{
    QFETCH(uint, mode);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QList<int>, green);
    vq::CodeEdit editor(nullptr, text, 0, -1, false, mode, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    // The expected positions hold only if loading has not changed the text by indenting or
    // simplifying it.
    QCOMPARE(edit->toPlainText(), text);
    QTextCursor at = edit->textCursor();
    at.setPosition(cursor);
    edit->setTextCursor(at);
    // A new editor's cursor is already at 0, so setting it there is no move and highlights
    // nothing. Going away and coming back makes sure that the cursor really arrives.
    at.setPosition(cursor == 0 ? 1 : 0);
    edit->setTextCursor(at);
    at.setPosition(cursor);
    edit->setTextCursor(at);
    QList<int> seen;
    for (int i = 0; i < text.length(); ++i)
        if (formatAt(edit->document(), i).background().color() == QColor(100, 255, 100))
            seen.append(i);
    QCOMPARE(seen, green);
    // In the first row the character at 3 lies inside the comment, which gets no comment colour in
    // this mode.
    if (mode == 1)
        QVERIFY(formatAt(edit->document(), 3).foreground().color() != QColor(Qt::darkGreen));
}

// Bracket and search highlights share one highlighter. Leaving a bracket must clear the green pair
// and keep the yellow matches.
void TstCodeEdit::braceResetKeepsMatches()
{
    vq::CodeEdit editor(nullptr, QStringLiteral("if (a) { b(); }"), 0, -1, false, 0, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    vq::CodeSearch search;
    search.text = edit->toPlainText();
    search.needle = QStringLiteral("b");
    vq::CodeTextEdit::findAll(search);
    edit->highlightFound(search);
    QTextCursor at = edit->textCursor();
    // Position 3 is the opening parenthesis and its partner is at 5.
    at.setPosition(3);
    edit->setTextCursor(at);
    QCOMPARE(formatAt(edit->document(), 5).background().color(), QColor(100, 255, 100));
    // Between "i" and "f" there is no bracket on either side, so the pair is reset.
    at.setPosition(1);
    edit->setTextCursor(at);
    QVERIFY(formatAt(edit->document(), 5).background().color() != QColor(100, 255, 100));
    // The "b" at 9 is a search match and must have come through the reset.
    QCOMPARE(formatAt(edit->document(), 9).background().color(), QColor(Qt::yellow));
}

void TstCodeEdit::formats_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("matchAt");   // a search highlight of 3 characters, -1 none
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expected");
    // The number is at 4 and the two slashes at 7 and 8; the comment runs to the last character at
    // 10.
    const QString lineComment = QStringLiteral("a = 1; // x");
    QTest::newRow("code before //") << 0 << lineComment << -1 << 0 << "plain";
    QTest::newRow("number") << 0 << lineComment << -1 << 4 << "number";
    QTest::newRow("// first slash") << 0 << lineComment << -1 << 7 << "comment";
    QTest::newRow("// end of line") << 0 << lineComment << -1 << 10 << "comment";
    // The star of the opening mark must not serve as the star of a closing one. The comment
    // therefore stays open over the line break and ends at 9, leaving the "c" at 11 plain.
    const QString openComment = QStringLiteral("/*/ a\nb */ c");
    QTest::newRow("/*/ still open") << 0 << openComment << -1 << 4 << "comment";
    QTest::newRow("/*/ next line") << 0 << openComment << -1 << 6 << "comment";
    QTest::newRow("after the comment") << 0 << openComment << -1 << 11 << "plain";
    // The string opens at 4 and closes at 8 on the second line, so its state has to be carried
    // from one block to the next.
    const QString openString = QStringLiteral("s = \"a\nb\" + c");
    QTest::newRow("string open at line end") << 0 << openString << -1 << 5 << "string";
    QTest::newRow("string on the next line") << 0 << openString << -1 << 7 << "string";
    QTest::newRow("after the string") << 0 << openString << -1 << 12 << "plain";
    QTest::newRow("keyword") << 0 << QStringLiteral("return x;") << -1 << 1 << "keyword";
    // The match covers characters 1 to 3 of the keyword, and the tested one at 2 lies in its
    // middle.
    QTest::newRow("match inside a keyword") << 0 << QStringLiteral("return x;") << 1 << 2 << "match";
    QTest::newRow("no comment colour in mode 1") << 1 << QStringLiteral("/* c */ a { }") << -1 << 3 << "plain";
    QTest::newRow("no keyword colour in mode 1") << 1 << QStringLiteral("return x;") << -1 << 1 << "plain";
}

void TstCodeEdit::formats()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, matchAt);
    QFETCH(int, pos);
    QFETCH(QString, expected);
    QTextDocument document(text);
    vq::CodeEditHighlighter highlighter(&document, mode);
    // A new highlighter does its first pass later, from the event loop. This call colours the
    // document at once, so the test can read the formats without waiting.
    highlighter.rehighlight();
    if (matchAt >= 0)
        highlighter.slot_highlightRequest(matchAt, 3);
    const QTextCharFormat format = formatAt(&document, pos);
    QString seen = QStringLiteral("plain");
    // Yellow is asked first because a search match takes precedence over the colour of the token
    // beneath it.
    if (format.background().color() == QColor(Qt::yellow))
        seen = QStringLiteral("match");
    else if (format.foreground().color() == QColor(Qt::darkGreen))
        seen = QStringLiteral("comment");
    else if (format.foreground().color() == QColor(Qt::darkMagenta))
        seen = QStringLiteral("string");
    else if (format.foreground().color() == QColor(0, 0, 100))
        seen = QStringLiteral("keyword");
    else if (format.foreground().color() == QColor(Qt::blue))
        seen = QStringLiteral("number");
    QCOMPARE(seen, expected);
    if (expected == QLatin1String("match")) {
        // Yellow only: nothing of the keyword is left.
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!format.hasProperty(QTextFormat::FontWeight));
    }
}

// The rows come from the script object's meta-object, so a newly added public slot is tested
// without touching this table.
void TstCodeEdit::scriptApiItalic_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("italic");
    const QMetaObject &meta = vq::ScriptFunc::staticMetaObject;
    // A set, because overloads and default arguments list one name several times and each name
    // should give one row.
    QSet<QString> slotNames;
    // Starting at methodOffset() leaves out the methods inherited from base classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() == QMetaMethod::Public && method.methodType() == QMetaMethod::Slot)
            slotNames.insert(QString::fromLatin1(method.name()));
    }
    // With no slots found the table would shrink to the negative cases and the test would say very
    // little.
    QVERIFY(!slotNames.isEmpty());
    for (const QString &name : slotNames)
        QTest::newRow(qPrintable(name)) << name << true;
    QTest::newRow("not a slot") << QStringLiteral("noSuchOperation") << false;
    // A method of the base class is no operation of the script object.
    QTest::newRow("deleteLater") << QStringLiteral("deleteLater") << slotNames.contains(QStringLiteral("deleteLater"));
}

void TstCodeEdit::scriptApiItalic()
{
    QFETCH(QString, name);
    QFETCH(bool, italic);
    // The "q" stands at 4 and the name begins at 6, behind the dot, so its last letter is at 6 +
    // length - 1.
    QTextDocument document(QStringLiteral("x = q.") + name + QStringLiteral("(1);"));
    vq::CodeEditHighlighter highlighter(&document, 0);
    highlighter.rehighlight();
    // The object's name is italic only together with a known operation; an unknown one leaves both
    // upright.
    QCOMPARE(formatAt(&document, 4).fontItalic(), italic);
    QCOMPARE(formatAt(&document, 6 + name.length() - 1).fontItalic(), italic);
    // In the other modes nothing is italic.
    QTextDocument css(document.toPlainText());
    vq::CodeEditHighlighter cssHighlighter(&css, 1);
    cssHighlighter.rehighlight();
    QVERIFY(!formatAt(&css, 4).fontItalic());
}

// Tab stops are four columns apart, and blanks are inserted instead of a tab character.
void TstCodeEdit::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    // From column 5 the next stop is 8, so three blanks go in. From column 4, itself a stop, a
    // full four are needed.
    QTest::newRow("Tab at column 5") << "abcde" << 5 << int(Qt::Key_Tab) << "abcde   " << 8;
    QTest::newRow("Tab at column 4") << "abcd" << 4 << int(Qt::Key_Tab) << "abcd    " << 8;
    // Going back from column 6 leads to the stop at 4 and removes two blanks.
    QTest::newRow("Shift+Tab at column 6 after 6 blanks") << "      x" << 6 << int(Qt::Key_Backtab) << "    x" << 4;
    QTest::newRow("Shift+Tab at column 4") << "    x" << 4 << int(Qt::Key_Backtab) << "x" << 0;
    // Only blanks are removed. The letter before the single blank ends the step at column 2,
    // although the stop would be at 0.
    QTest::newRow("Shift+Tab after one blank") << "ab x" << 3 << int(Qt::Key_Backtab) << "abx" << 2;
    QTest::newRow("Shift+Tab at column 0") << "    x" << 0 << int(Qt::Key_Backtab) << "    x" << 0;
    // Home switches between two places: the first character that is not blank and the start of the
    // line.
    QTest::newRow("Home after the letter") << "    x" << 5 << int(Qt::Key_Home) << "    x" << 4;
    QTest::newRow("Home at the indentation") << "    x" << 4 << int(Qt::Key_Home) << "    x" << 0;
    QTest::newRow("Home at the line start") << "    x" << 0 << int(Qt::Key_Home) << "    x" << 4;
    // The second line starts at 2 and its text at 4. From inside the indentation Home goes forward
    // to the text.
    QTest::newRow("Home on the second line") << "a\n  b" << 3 << int(Qt::Key_Home) << "a\n  b" << 4;
}

void TstCodeEdit::keys()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    // Plain text: stored as typed, the blanks stay.
    vq::CodeEdit editor(nullptr, text, 0, -1, false, 3, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    QTextCursor at = edit->textCursor();
    at.setPosition(cursor);
    edit->setTextCursor(at);
    // Shift+Tab arrives from a keyboard as Backtab with the Shift modifier, so the test sends the
    // same pair.
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(edit->toPlainText(), after);
    QCOMPARE(edit->textCursor().position(), cursorAfter);
}

void TstCodeEdit::returnIndents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    // The new line begins at 7 and takes over four blanks, which puts the cursor at 11.
    QTest::newRow("after a line indented by 4") << "    ab" << 6 << int(Qt::Key_Return) << "    ab\n    " << 11;
    // The four blanks behind the cursor move down with the break and already indent the new line,
    // so none are added and the cursor stays at its start.
    QTest::newRow("before a run of four blanks") << "x    y" << 1 << int(Qt::Key_Return) << "x\n    y" << 2;
    QTest::newRow("keypad Enter does not indent") << "    ab" << 6 << int(Qt::Key_Enter) << "    ab\n" << 7;
}

void TstCodeEdit::returnIndents()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    vq::CodeEdit editor(nullptr, text, 0, -1, false, 3, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    QTextCursor at = edit->textCursor();
    at.setPosition(cursor);
    edit->setTextCursor(at);
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // The indentation follows the line break by a queued call.
    VQ_WAIT_COMPARE(edit->toPlainText(), after);
    // Where no blanks are expected the text is right even before a queued call has run. Running
    // the events and comparing again catches indentation that arrives late.
    QCoreApplication::processEvents();
    QCOMPARE(edit->toPlainText(), after);
    QCOMPARE(edit->textCursor().position(), cursorAfter);
    // Return belongs to the text and must not press the dialog's OK button.
    QVERIFY(editor.result() != QDialog::Accepted);
}

void TstCodeEdit::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("needle");
    // The start of the match that ends up selected, or -1 if there is none.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("status");
    QTest::newRow("case-insensitive") << "x abc y" << 0 << "ABC" << 2 << "Text \"ABC\" nalezen 1 krát.";
    QTest::newRow("overlapping") << "aaaa" << 0 << "aa" << 0 << "Text \"aa\" nalezen 3 krát.";
    // The count covers the whole text, while the selection starts from the cursor: from 1 the next
    // match is at 3.
    QTest::newRow("from the cursor") << "abcabc" << 1 << "abc" << 3 << "Text \"abc\" nalezen 2 krát.";
    // Behind the last match the search wraps round to the first one at 0.
    QTest::newRow("after the last match") << "abcabc" << 5 << "abc" << 0 << "Text \"abc\" nalezen 2 krát.";
    QTest::newRow("no match") << "abcabc" << 0 << "xyz" << -1 << "Text \"xyz\" nenalezen.";
    // If the count were filled in after the searched text, the "%2" in it would be taken for a
    // placeholder. The status line has to show it unchanged.
    QTest::newRow("a placeholder in the text") << "sleva 50%2" << 0 << "50%2" << 6
                                               << "Text \"50%2\" nalezen 1 krát.";
    QTest::newRow("nothing asked") << "abcabc" << 0 << "" << -1 << "Nezadáno nic k vyhledání.";
}

void TstCodeEdit::search()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, needle);
    QFETCH(int, selected);
    QFETCH(QString, status);
    vqtest::ModalAnswerer answers;
    // The queued value becomes the answer to the search prompt. With an empty needle nothing is
    // queued, which stands for a user who enters nothing.
    if (!needle.isEmpty())
        answers.pushValue(needle);
    vq::CodeEdit editor(nullptr, text, 0, -1, false, 3, false);
    vq::CodeTextEdit *edit = editor.codeWidget();
    QTextCursor at = edit->textCursor();
    at.setPosition(cursor);
    edit->setTextCursor(at);
    editor.slot_findTriggered();
    QCOMPARE(answers.last().title, QStringLiteral("Najít"));
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("statusLabel"))->text(), status);
    auto *cancelFound = editor.findChild<QPushButton *>(QStringLiteral("butCancelFound"));
    // The editor's state and the button that cancels the search have to agree with whether
    // something was found.
    QCOMPARE(editor.editorState() == vq::CodeEdit::Found, selected >= 0);
    // The editor is never shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the button itself was hidden.
    QCOMPARE(!cancelFound->isHidden(), selected >= 0);
    if (selected < 0)
        return;
    QCOMPARE(edit->textCursor().selectionStart(), selected);
    // The whole match is selected and the cursor stands at its end, from where the next search
    // goes on.
    QCOMPARE(edit->textCursor().position(), selected + needle.length());
    if (needle == QLatin1String("aa")) {
        // F3 from the first match takes the one at 2.
        QTest::keyClick(edit, Qt::Key_F3);
        // F3 continues behind the selected match, which ends at 2, so the overlapping one at 1 is
        // passed over. It still counts in the numbering, which makes this the third of three.
        QCOMPARE(edit->textCursor().selectionStart(), 2);
        QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("statusLabel"))->text(), QStringLiteral("3. výskyt z 3"));
    }
}

void TstCodeEdit::markupKeptAsTyped()
{
    // Contains leading blanks, a run of blanks, a tab and trailing blanks; the script mode would
    // change them, while markup has to keep them.
    const QString typed = QStringLiteral("<math>\n    <mi>a</mi>   <mo>+</mo>\n\t<mn>1</mn>\n</math>  ");
    vq::CodeEdit editor(nullptr, typed, 0, -1, false, 2, false);
    QCOMPARE(editor.codeWidget()->toPlainText(), typed);
    QCOMPARE(editor.codeWidget()->openingBrackets(), QStringLiteral("<"));
    editor.codeWidget()->setPlainText(QStringLiteral("  <mi>b</mi>   x  "));
    // The handler is called directly, since the editor is not on the screen.
    editor.on_butOK_clicked();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // Without an id OK only accepts; the caller takes the text.
    QVERIFY(!editor.isSaved());
    QCOMPARE(editor.code(), QStringLiteral("  <mi>b</mi>   x  "));
}

// Provides main() with the application object that widgets need. The class is declared in a source
// file, so its generated moc code has to be included here as well.
QTEST_MAIN(TstCodeEdit)
#include "tst_codeedit.moc"
