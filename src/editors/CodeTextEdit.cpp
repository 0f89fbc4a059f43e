#include "editors/CodeTextEdit.h"

#include <QFont>
#include <QTextDocument>

#include <limits>

namespace vq {

CodeTextEdit::CodeTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    QFont mono(QStringLiteral("Monospace"), 11);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setWeight(QFont::Normal);
    setFont(mono);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCursorWidth(2);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeTextEdit::slot_cursorPositionChanged);
}

const QString &CodeTextEdit::plainText()
{
    if (copiedDocument != document()) {
        plainTextCopy = toPlainText();
        copiedDocument = document();
        // Every change of the text, also one made with the cursor at rest,
        // drops the copy; the document reports it before the cursor moves.
        connect(document(), &QTextDocument::contentsChange, this, &CodeTextEdit::slot_documentChanged,
                Qt::UniqueConnection);
    }
    return plainTextCopy;
}

void CodeTextEdit::slot_documentChanged()
{
    copiedDocument = nullptr;
    plainTextCopy.clear();
}

CodeTextEdit::~CodeTextEdit() = default;

void CodeTextEdit::setBrackets(const QString &open, const QString &close)
{
    openBrackets = open;
    closeBrackets = close;
}

int CodeTextEdit::findFrom(const CodeSearch &search)
{
    if (search.needle.isEmpty())
        return -1;
    if (!search.backward)
        return search.text.indexOf(search.needle, qMax(0, search.from), search.caseSensitivity);
    // A negative start would count from the end of the text.
    if (search.from < 0)
        return -1;
    return search.text.lastIndexOf(search.needle, search.from, search.caseSensitivity);
}

void CodeTextEdit::findAll(CodeSearch &search)
{
    search.positions.clear();
    if (search.needle.isEmpty())
        return;
    int at = search.text.indexOf(search.needle, 0, search.caseSensitivity);
    while (at >= 0) {
        search.positions.append(at);
        at = search.text.indexOf(search.needle, at + 1, search.caseSensitivity);
    }
}

void CodeTextEdit::highlightFound(const CodeSearch &search)
{
    emit resetAllHighlights();
    const int length = search.needle.length();
    for (int at : search.positions)
        emit highlightRequest(at, length);
}

int CodeTextEdit::matchBracket(int pos, QChar partner, bool forward) const
{
    return matchBracketIn(toPlainText(), pos, partner, forward);
}

int CodeTextEdit::matchBracketIn(const QString &text, int pos, QChar partner, bool forward)
{
    if (!partner.hasMirrored())
        return -1;
    const QChar own = partner.mirroredChar();
    int depth = 1;
    int at = pos;
    // Each search goes on from where the last one of its kind stopped: a
    // character found ahead of the one taken is kept for the next step, so
    // the text is read about once, however far the brackets lie apart.
    int nextPartner = -2;
    int nextOwn = -2;
    if (forward) {
        for (int step = 0; step < maxBracketSteps; ++step) {
            if (nextPartner != -1 && nextPartner <= at)
                nextPartner = text.indexOf(partner, at + 1);
            if (nextOwn != -1 && nextOwn <= at)
                nextOwn = text.indexOf(own, at + 1);
            if (nextPartner < 0 && nextOwn < 0)
                return -1;
            if (nextPartner >= 0 && (nextOwn < 0 || nextPartner < nextOwn)) {
                at = nextPartner;
                if (--depth == 0)
                    return at;
            } else {
                at = nextOwn;
                ++depth;
            }
        }
        return -1;
    }
    // Backward the search never starts before the text: a negative start
    // would count from its end.
    at = pos - 1;
    const int unsearched = std::numeric_limits<int>::max();
    nextPartner = unsearched;
    nextOwn = unsearched;
    for (int step = 0; step < maxBracketSteps; ++step) {
        if (nextPartner != -1 && nextPartner > at)
            nextPartner = at < 0 ? -1 : text.lastIndexOf(partner, at);
        if (nextOwn != -1 && nextOwn > at)
            nextOwn = at < 0 ? -1 : text.lastIndexOf(own, at);
        if (nextPartner < 0 && nextOwn < 0)
            return -1;
        if (nextPartner > nextOwn) {
            if (--depth == 0)
                return nextPartner;
            at = nextPartner - 1;
        } else {
            ++depth;
            at = nextOwn - 1;
        }
    }
    return -1;
}

void CodeTextEdit::slot_cursorPositionChanged()
{
    QTextDocument *text = document();
    // characterCount counts the paragraph separator after the last block.
    const int length = text->characterCount() - 1;
    if (length <= 0)
        return;
    const int p = textCursor().position();
    // The whole text is taken only when there is a bracket to match.
    if (p < length && openBrackets.contains(text->characterAt(p)))
        highlightPartnerOf(QString(plainText()), p, true);
    else if (p > 0 && p <= length && closeBrackets.contains(text->characterAt(p - 1)))
        highlightPartnerOf(QString(plainText()), p - 1, false);
    else
        emit resetBraceHighlights();
}

void CodeTextEdit::highlightPartnerOf(const QString &text, int pos, bool forward)
{
    emit resetBraceHighlights();
    if (pos < 0 || pos >= text.length())
        return;
    const int partner = matchBracketIn(text, pos, text.at(pos).mirroredChar(), forward);
    if (partner == -1)
        return;
    emit highlightRequest(pos, 0);
    emit highlightRequest(partner, 0);
}

} // namespace vq

#include "moc_CodeTextEdit.cpp"
