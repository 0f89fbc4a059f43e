#include "extras/wordlist/ShowWordsListNode.h"

#include "extras/wordlist/ShowWordsListCondition.h"

#include <QChar>
#include <QPair>
#include <QSet>

namespace vq {

namespace {
// Every corpus word passes here letter by letter: ASCII is folded inline.
ushort wordListNodeLower(ushort c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? ushort(c + 32) : c;
    return QChar(c).toLower().unicode();
}
} // namespace

// The states (node, letter) already known to fail. The letter before a
// position is fixed by the word (or by the caller at its start), so a state
// fails again whatever way led to it. Kept only after a word has taken more
// tries than a plain pattern needs, so that most words allocate nothing.
struct ShowWordsListNode::FailedStates
{
    static constexpr int triesBeforeMemo = 256;
    int tries = 0;
    QSet<QPair<const ShowWordsListNode *, const ushort *>> states;

    bool known(const ShowWordsListNode *node, const ushort *word)
    {
        return ++tries > triesBeforeMemo && states.contains(qMakePair(node, word));
    }
    bool fail(const ShowWordsListNode *node, const ushort *word)
    {
        if (tries > triesBeforeMemo)
            states.insert(qMakePair(node, word));
        return false;
    }
};

// 0 when c is no member of the node, 1 when it is taken alone, 2 when it is
// taken together with c2 as one group.
int ShowWordsListNode::takenLetters(ushort c, ushort c2, ushort previous) const
{
    const auto it = transitions.constFind(c);
    if (it == transitions.constEnd())
        return 0;
    const ShowWordsListCondition *condition = it.value();
    if (!condition)
        return 1;
    if (condition->forbiddenBefore.contains(previous))
        return 0;
    const bool followed = c2 != 0 && condition->followers.contains(c2);
    if (followed != condition->isPair)
        return 0;
    return condition->isPair ? 2 : 1;
}

bool ShowWordsListNode::match(const ShowWordsListNode *node, ushort previous, const ushort *word)
{
    FailedStates failed;
    return matchFrom(node, previous, word, failed);
}

bool ShowWordsListNode::matchFrom(const ShowWordsListNode *node, ushort previous, const ushort *word,
                                  FailedStates &failed)
{
    if (failed.known(node, word))
        return false;
    const ushort c = wordListNodeLower(*word);
    if (c == 0) {
        for (const ShowWordsListNode *n = node; n; n = n->alternative) {
            if (!n->transitions.isEmpty() || n->exceptMode)
                continue;
            if (!n->next || matchFrom(n->next, previous, word, failed))
                return true;
        }
        return failed.fail(node, word);
    }
    const ushort c2 = wordListNodeLower(word[1]);
    for (const ShowWordsListNode *n = node; n; n = n->alternative) {
        int taken = 0;
        if (n->exceptMode) {
            taken = n->takenLetters(c, c2, previous) ? 0 : 1;
        } else if (n->transitions.isEmpty()) {
            if (n->next && matchFrom(n->next, previous, word, failed))
                return true;
            continue;
        } else {
            taken = n->takenLetters(c, c2, previous);
        }
        if (taken == 0)
            continue;
        const ushort *after = word + taken;
        if (!n->next) {
            if (*after == 0)
                return true;
        } else if (matchFrom(n->next, taken == 2 ? c2 : c, after, failed)) {
            return true;
        }
    }
    return failed.fail(node, word);
}

} // namespace vq
