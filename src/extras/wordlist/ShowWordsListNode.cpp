/*
 * Accepts or refuses a word by following all paths through the node graph at once, letter by
 * letter and without backtracking. numberNodes has to run first, because match uses each node's
 * index as its column in a table of positions. That table lets a node be entered only once per
 * position, so loops of nodes that take no letter come to an end.
 */
#include "extras/wordlist/ShowWordsListNode.h"

#include "extras/wordlist/ShowWordsListCondition.h"

#include <QChar>
#include <QVarLengthArray>

#include <algorithm>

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

// 0 when c is no member of the node, 1 when it is taken alone, 2 when it is
// taken together with c2 as one group.
int ShowWordsListNode::takenLetters(ushort c, ushort c2, ushort previous) const
{
    const auto it = transitions.constFind(c);
    if (it == transitions.constEnd())
        return 0;
    const ShowWordsListCondition *condition = it.value();
    return condition ? condition->takenLetters(c2, previous) : 1;
}

ushort ShowWordsListNode::lowerLetter(ushort c)
{
    return wordListNodeLower(c);
}

int ShowWordsListNode::numberNodes(ShowWordsListNode *first)
{
    int count = 0;
    QVarLengthArray<ShowWordsListNode *, 64> pending;
    if (first)
        pending.append(first);
    while (!pending.isEmpty()) {
        ShowWordsListNode *node = pending.last();
        pending.removeLast();
        // A node can be pushed several times before it is numbered, or be reached again through a
        // loop. The test relies on indexes starting at -1: an older number below count would pass
        // for visited.
        if (node->index >= 0 && node->index < count)
            continue;
        node->index = count++;
        if (node->next)
            pending.append(node->next);
        if (node->alternative)
            pending.append(node->alternative);
    }
    return count;
}

namespace {

// The nodes alive at three positions, the one being read and the two after
// it; a node is listed once per position.
class WordListPositions
{
public:
    explicit WordListPositions(int count) : count(count), marks(3 * count)
    {
        std::fill(marks.begin(), marks.end(), -1);
    }
    void add(const ShowWordsListNode *node, int position)
    {
        // Three rows are enough because a step reaches at most two positions ahead; position 4
        // reuses the row of position 1.
        const int row = position % 3;
        int &mark = marks[row * count + node->index];
        // The mark holds the position itself, so a reused row needs no wiping: a 1 left from
        // position 1 does not equal 4.
        if (mark == position)
            return;
        mark = position;
        alive[row].append(node);
    }
    QVarLengthArray<const ShowWordsListNode *, 32> &at(int position) { return alive[position % 3]; }
    bool noneAfter(int position) const
    {
        return alive[(position + 1) % 3].isEmpty() && alive[(position + 2) % 3].isEmpty();
    }

private:
    int count;
    QVarLengthArray<int, 96> marks;
    QVarLengthArray<const ShowWordsListNode *, 32> alive[3];
};

} // namespace

bool ShowWordsListNode::match(const ShowWordsListNode *node, int count, ushort previous, const ushort *word)
{
    if (!node)
        return false;
    int length = 0;
    while (word[length])
        ++length;
    WordListPositions positions(count);
    positions.add(node, 0);
    // The turn with at == length reads no letter; it lets nodes that pass on reach the end, also
    // for an empty word.
    for (int at = 0; at <= length; ++at) {
        auto &alive = positions.at(at);
        const ushort c = at < length ? wordListNodeLower(word[at]) : 0;
        const ushort c2 = at + 1 < length ? wordListNodeLower(word[at + 1]) : 0;
        const ushort before = at == 0 ? previous : wordListNodeLower(word[at - 1]);
        // Nodes that pass on add to this same list while it is read.
        for (int i = 0; i < alive.size(); ++i) {
            for (const ShowWordsListNode *n = alive[i]; n; n = n->alternative) {
                if (n->passesOn()) {
                    if (!n->next) {
                        if (c == 0)
                            return true;
                    } else {
                        // This appends to the list being read, hence the loop by index: append may
                        // move the elements.
                        positions.add(n->next, at);
                    }
                    continue;
                }
                if (c == 0)
                    continue;
                const int member = n->takenLetters(c, c2, before);
                // An excepting node takes exactly one letter, and a group it lists blocks it just
                // as a single letter does.
                const int taken = n->exceptMode ? (member ? 0 : 1) : member;
                if (taken == 0)
                    continue;
                if (!n->next) {
                    if (at + taken == length)
                        return true;
                } else {
                    positions.add(n->next, at + taken);
                }
            }
        }
        // This row serves position at + 3 next, so it must be empty by then.
        alive.clear();
        // With no node waiting at either later position, the rest of the word need not be read.
        if (positions.noneAfter(at))
            return false;
    }
    return false;
}

} // namespace vq
