/*
 * Keeps a string in step with a line edit, either verbatim or as a capital word whose '+' marks
 * are hidden. Each change reaches slot_textChanged; in word mode the slot cleans the visible text,
 * then tmpl12MergeMarkedWord puts the marks back around the edited stretch. The string is changed
 * through a pointer, so it must outlive the editing.
 */
#include "templates/tmpl12/Tmpl12LineEditVal.h"

namespace vq {

QString tmpl12MergeMarkedWord(const QString &marked, const QString &shown)
{
    const QChar plus = QLatin1Char('+');
    int b = 0;
    int l = 0;
    for (int k = 0; k < marked.size(); ++k) {
        if (marked.at(k) == plus)
            continue;
        if (l >= shown.size() || marked.at(k) != shown.at(l))
            break;
        ++l;
        // b stops right after the last matched letter, so marks before the next letter are left to
        // the tail scan: "+A+BC" with "AXBC" gives "+AX+BC".
        b = k + 1;
    }
    int j = marked.size() - 1;
    int i = shown.size() - 1;
    while (j >= b) {
        if (marked.at(j) == plus) {
            --j;
            continue;
        }
        // The test i < l keeps the tail off letters the head has already used: "AA" with "A" gives
        // "A", not "AA".
        if (i < l || marked.at(j) != shown.at(i))
            break;
        --j;
        --i;
    }
    // Marks directly before the kept end stay with it.
    return marked.left(b) + shown.mid(l, i - l + 1) + marked.mid(j + 1);
}

Tmpl12LineEditVal::Tmpl12LineEditVal(QString *value, QWidget *parent, bool wordMode)
    : QLineEdit(parent), value(value), wordMode(wordMode)
{
    if (wordMode) {
        *value = value->trimmed().toUpper();
        setText(QString(*value).remove(QLatin1Char('+')));
    } else {
        setText(*value);
    }
    connect(this, &QLineEdit::textChanged, this, &Tmpl12LineEditVal::slot_textChanged);
}

void Tmpl12LineEditVal::slot_textChanged(const QString &text)
{
    if (!wordMode) {
        *value = text;
        return;
    }
    int p = cursorPosition();
    if (text.left(p).isEmpty())
        p = 0;
    while (p > 0 && text.at(p - 1) == QLatin1Char('+'))
        --p;
    // The cursor keeps its place among the letters once the marks are gone.
    const int placed = text.left(p).count(QLatin1Char('+'));
    const QString shown = text.toUpper().remove(QLatin1Char('+'));
    if (shown != text) {
        // setText emits textChanged again, and that nested call does the merge; this one only
        // restores the cursor, which setText moved to the end.
        setText(shown);
        setCursorPosition(p - placed);
        return;
    }
    *value = tmpl12MergeMarkedWord(*value, shown);
}

} // namespace vq

#include "moc_Tmpl12LineEditVal.cpp"
