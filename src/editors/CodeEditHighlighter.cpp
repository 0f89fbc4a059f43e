/*
 * Colours a document block by block. highlightBlock runs the word patterns, then the comment and
 * string scan, then the block's extra ranges, and each later setFormat replaces what an earlier
 * one put on the same characters. The request slot stores ranges in the block's user data and has
 * that block highlighted again; the reset slots remove ranges the same way. Bracket ranges are
 * also counted and marked with cursors, so that they can be removed without touching search
 * matches.
 */
#include "editors/CodeEditHighlighter.h"

#include "script/ScriptFunc.h"

#include <QMetaMethod>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace vq {

namespace {

// Block states: outside, inside a block comment, inside a string.
const int codeHighlightOutside = -1;
const int codeHighlightComment = 0;
const int codeHighlightString = 1;

} // namespace

// Modes other than 0 leave the patterns and the colouring formats empty; the bracket and match
// formats serve every mode.
CodeEditHighlighter::CodeEditHighlighter(QTextDocument *document, int mode_)
    : QSyntaxHighlighter(document), mode(mode_)
{
    bracketFormat.setBackground(QBrush(QColor(100, 255, 100), Qt::SolidPattern));
    bracketFormat.setForeground(Qt::red);
    bracketFormat.setFontWeight(99);
    matchFormat.setBackground(Qt::yellow);
    if (mode != 0)
        return;
    keywordFormat.setForeground(QColor(0, 0, 100));
    keywordFormat.setFontWeight(75);
    numberFormat.setForeground(Qt::blue);
    stringFormat.setForeground(Qt::darkMagenta);
    stringFormat.setBackground(QColor(240, 240, 240));
    commentFormat.setForeground(Qt::darkGreen);
    apiFormat.setFontItalic(true);
    keywordPattern.setPattern(QStringLiteral(
        "\\b(?:break|case|catch|continue|debugger|default|delete|do|else|false|finally|for|function|if|in|"
        "instanceof|new|return|switch|this|throw|true|try|typeof|var|void|while|with)\\b"));
    // The decimal form must stand before the plain integer: with \d+ first, "3.14" would match as
    // "3" and "14" and leave the point uncoloured.
    numberPattern.setPattern(QStringLiteral("\\b(?:0x[\\dA-Fa-f]+|\\d*\\.\\d+|\\d+)\\b"));
    // The closing \b makes the match go on to a longer name when a shorter one is only its
    // beginning, so the order of the names does not matter.
    apiPattern.setPattern(QStringLiteral("\\bq\\.(?:") + scriptApiNames().join(QLatin1Char('|'))
                          + QStringLiteral(")\\b"));
}

CodeEditHighlighter::~CodeEditHighlighter() = default;

QStringList CodeEditHighlighter::scriptApiNames()
{
    QStringList names;
    const QMetaObject &meta = ScriptFunc::staticMetaObject;
    const QRegularExpression word(QStringLiteral("^\\w+"));
    // Starting at methodOffset leaves out the inherited methods, such as QObject's deleteLater.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() != QMetaMethod::Public || method.methodType() != QMetaMethod::Slot)
            continue;
        // A signature reads like "name(int)"; the word before the parenthesis is kept. Slots with
        // default arguments are listed once per argument count, so a name may repeat, which the
        // alternation tolerates.
        const QRegularExpressionMatch match = word.match(QString::fromLatin1(method.methodSignature()));
        if (match.hasMatch())
            names.append(match.captured());
    }
    return names;
}

void CodeEditHighlighter::highlightBlock(const QString &text)
{
    if (mode == 0) {
        applyPattern(text, apiPattern, apiFormat);
        applyPattern(text, keywordPattern, keywordFormat);
        applyPattern(text, numberPattern, numberFormat);
    }
    colourCommentsAndStrings(text);
    const auto *data = static_cast<const BlockData *>(currentBlockUserData());
    if (!data)
        return;
    // Stored offsets are not adjusted when the line is edited; setFormat ignores a start beyond
    // the line and cuts a length that runs past its end.
    for (const QPair<int, int> &range : data->ranges) {
        if (range.second > 0)
            setFormat(range.first, range.second, matchFormat);
        else
            setFormat(range.first, 1, bracketFormat);
    }
}

void CodeEditHighlighter::applyPattern(const QString &text, const QRegularExpression &pattern,
                                       const QTextCharFormat &format)
{
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        setFormat(match.capturedStart(), match.capturedLength(), format);
    }
}

void CodeEditHighlighter::colourCommentsAndStrings(const QString &text)
{
    // Qt reports -1 for the first block and for blocks without a state. A comment or string
    // carried over is coloured from column 0, hence start = 0 below.
    int state = previousBlockState();
    if (state != codeHighlightComment && state != codeHighlightString)
        state = codeHighlightOutside;
    int start = 0;
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < length ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && state == codeHighlightOutside) {
            if (next == QLatin1Char('/')) {
                setFormat(i, length - i, commentFormat);
                setCurrentBlockState(codeHighlightOutside);
                return;
            }
            if (next == QLatin1Char('*')) {
                start = i;
                state = codeHighlightComment;
                ++i;
            }
        } else if (c == QLatin1Char('*') && state == codeHighlightComment && next == QLatin1Char('/')) {
            setFormat(start, i + 2 - start, commentFormat);
            state = codeHighlightOutside;
        } else if (c == QLatin1Char('"') && state == codeHighlightOutside) {
            start = i;
            state = codeHighlightString;
        } else if (c == QLatin1Char('"') && state == codeHighlightString) {
            setFormat(start, i + 1 - start, stringFormat);
            state = codeHighlightOutside;
        }
    }
    if (state == codeHighlightString)
        setFormat(start, length - start, stringFormat);
    else if (state == codeHighlightComment)
        setFormat(start, length - start, commentFormat);
    // A changed state makes QSyntaxHighlighter go on to the next block, so opening a comment
    // recolours the lines below.
    setCurrentBlockState(state);
}

void CodeEditHighlighter::rehighlightQuietly(const QTextBlock &block)
{
    // A contentsChange caused by mere colouring would make CodeTextEdit drop its copy of the text.
    const QSignalBlocker quiet(document());
    rehighlightBlock(block);
}

void CodeEditHighlighter::slot_highlightRequest(int pos, int len)
{
    if (!document())
        return;
    const QTextBlock block = document()->findBlock(pos);
    if (!block.isValid())
        return;
    auto *data = static_cast<BlockData *>(block.userData());
    if (!data) {
        data = new BlockData;
        // A QTextBlock is a handle, so the non-const copy sets the data on the same block, which
        // then owns it.
        QTextBlock owner = block;
        owner.setUserData(data);
    }
    // Positions are kept relative to the block: pos 125 in a block starting at 120 is stored as 5,
    // and edits in earlier blocks do not disturb it.
    data->ranges.append(qMakePair(pos - block.position(), len));
    if (len == 0) {
        ++braceRanges;
        QTextCursor mark(document());
        mark.setPosition(pos);
        braceMarks.append(mark);
    }
    rehighlightQuietly(block);
}

bool CodeEditHighlighter::dropBraceRanges(const QTextBlock &block)
{
    auto *data = block.isValid() ? static_cast<BlockData *>(block.userData()) : nullptr;
    if (!data || data->ranges.isEmpty())
        return false;
    const int before = data->ranges.size();
    // Runs backwards because removeAt shifts the entries behind the removed one.
    for (int i = data->ranges.size() - 1; i >= 0; --i) {
        if (data->ranges.at(i).second == 0)
            data->ranges.removeAt(i);
    }
    // When both brackets lie in one block, the first mark removes both ranges and the second ends
    // here without another rehighlight.
    if (data->ranges.size() == before)
        return false;
    braceRanges -= before - data->ranges.size();
    rehighlightQuietly(block);
    return true;
}

void CodeEditHighlighter::slot_resetBraceHighlights()
{
    if (!document())
        return;
    const QList<QTextCursor> marks = braceMarks;
    braceMarks.clear();
    for (const QTextCursor &mark : marks)
        dropBraceRanges(mark.block());
    // Anything still counted was not reached through its mark, so only then is the whole document
    // walked.
    if (braceRanges > 0) {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            dropBraceRanges(block);
    }
    // Highlights of deleted blocks went with their blocks.
    braceRanges = 0;
}

void CodeEditHighlighter::slot_resetAllHighlights()
{
    if (!document())
        return;
    braceMarks.clear();
    braceRanges = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        auto *data = static_cast<BlockData *>(block.userData());
        if (!data || data->ranges.isEmpty())
            continue;
        // The emptied BlockData stays on its block for later requests.
        data->ranges.clear();
        rehighlightQuietly(block);
    }
}

} // namespace vq

#include "moc_CodeEditHighlighter.cpp"
