/*
 * Turns a filter's node graph into 64-bit masks and runs words through them, so that one step
 * handles all live nodes together. build gives a bit to each node that takes letters, dissolves
 * the nodes that only pass on into sets of successors, and tabulates those sets by groups of 8
 * nodes. matches then holds the live nodes in one mask and, letter by letter, finds which of them
 * take the letter and looks up what they enter. It needs a successful build, and the conditions
 * the masks point to must stay alive as long as the masks are used.
 */
#include "extras/wordlist/ShowWordsListNodeMasks.h"

#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListNode.h"

namespace vq {

namespace {

// Bit 63 is kept for the end of the word, which leaves bits 0 to 62 for nodes.
constexpr int maskBits = 63;
constexpr quint64 endOfWord = quint64(1) << maskBits;

bool takesLetters(const ShowWordsListNode *node)
{
    return !node->passesOn();
}

// Every corpus word passes here letter by letter: ASCII is folded inline.
ushort maskLower(ushort c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? ushort(c + 32) : c;
    return ShowWordsListNode::lowerLetter(c);
}

} // namespace

// Refuses a null first, a node numbered outside 0 to count - 1, and more than 63 nodes that take
// letters. On false the masks are as freshly constructed, because every refusal comes before the
// first member is filled.
bool ShowWordsListNodeMasks::build(const ShowWordsListNode *first, int count)
{
    *this = ShowWordsListNodeMasks();
    if (!first)
        return false;
    QVector<const ShowWordsListNode *> nodes(count, nullptr);
    QVector<const ShowWordsListNode *> pending;
    pending.append(first);
    while (!pending.isEmpty()) {
        const ShowWordsListNode *node = pending.takeLast();
        if (node->index < 0 || node->index >= count)
            return false;
        if (nodes[node->index])
            continue;
        nodes[node->index] = node;
        if (node->next)
            pending.append(node->next);
        if (node->alternative)
            pending.append(node->alternative);
    }
    QVector<int> bitOf(count, -1);
    int taking = 0;
    for (const ShowWordsListNode *node : qAsConst(nodes)) {
        // Nodes that pass on get no bit, so they do not count towards the limit.
        if (!node || !takesLetters(node))
            continue;
        if (taking == maskBits)
            return false;
        bitOf[node->index] = taking++;
    }

    // The nodes tried when node is entered: its alternatives, and behind each
    // one that passes on, what its next enters (or the end of the word).
    auto entered = [&](const ShowWordsListNode *node) {
        // A null next is no dead end: the word has to end there, which the end bit stands for.
        if (!node)
            return endOfWord;
        quint64 alive = 0;
        QVector<bool> seen(count, false);
        QVector<const ShowWordsListNode *> heads;
        heads.append(node);
        seen[node->index] = true;
        while (!heads.isEmpty()) {
            const ShowWordsListNode *head = heads.takeLast();
            for (const ShowWordsListNode *n = head; n; n = n->alternative) {
                if (takesLetters(n)) {
                    alive |= quint64(1) << bitOf[n->index];
                } else if (!n->next) {
                    alive |= endOfWord;
                } else if (!seen[n->next->index]) {
                    // Marking the heads keeps a circle of nodes that pass on from being followed
                    // for ever.
                    seen[n->next->index] = true;
                    heads.append(n->next);
                }
            }
        }
        return alive;
    };

    start = entered(first);
    QVector<quint64> after(taking, 0);
    QHash<ushort, int> entryOf;
    // Entry 0 stays blank and serves the letters that no node lists, which only excepting nodes
    // can take. It also lets 0 mean "no entry yet" below.
    letterNodes.append(LetterNodes());
    QVector<QVector<NodeCondition>> conditionsOf(1);
    for (const ShowWordsListNode *node : qAsConst(nodes)) {
        if (!node || bitOf[node->index] < 0)
            continue;
        const quint64 bit = quint64(1) << bitOf[node->index];
        after[bitOf[node->index]] = entered(node->next);
        (node->exceptMode ? excepting : listing) |= bit;
        for (auto it = node->transitions.constBegin(); it != node->transitions.constEnd(); ++it) {
            int entry = entryOf.value(it.key(), 0);
            if (!entry) {
                entry = letterNodes.size();
                entryOf.insert(it.key(), entry);
                letterNodes.append(LetterNodes());
                conditionsOf.append(QVector<NodeCondition>());
            }
            if (it.value()) {
                letterNodes[entry].conditioned |= bit;
                conditionsOf[entry].append({bit, it.value()});
            } else {
                letterNodes[entry].plain |= bit;
            }
        }
    }
    // The conditions of all letters go into one array, each letter keeping its start and count, so
    // that matches walks one contiguous stretch.
    for (int entry = 0; entry < letterNodes.size(); ++entry) {
        letterNodes[entry].firstCondition = nodeConditions.size();
        letterNodes[entry].conditionCount = conditionsOf[entry].size();
        nodeConditions += conditionsOf[entry];
    }
    asciiEntry.fill(0, 128);
    for (auto it = entryOf.constBegin(); it != entryOf.constEnd(); ++it) {
        if (it.key() < 128)
            asciiEntry[it.key()] = it.value();
        else
            otherEntry.insert(it.key(), it.value());
    }

    // Rounded up to whole groups of 8: 9 nodes give 2 chunks and 512 table entries.
    chunks = (taking + 7) / 8;
    successorTable.fill(0, chunks * 256);
    for (int chunk = 0; chunk < chunks; ++chunk) {
        quint64 *row = successorTable.data() + chunk * 256;
        for (int combination = 1; combination < 256; ++combination) {
            const int lowest = __builtin_ctz(combination);
            const int node = chunk * 8 + lowest;
            // Clearing the lowest bit gives a smaller combination, which is already filled in. In
            // chunk 0, row[6] is row[4] | after[1], and row[4] is row[0] | after[2]. Bits past the
            // last node add nothing.
            row[combination] = row[combination & (combination - 1)]
                               | (node < taking ? after[node] : 0);
        }
    }
    built = true;
    return true;
}

namespace {

// The nodes entered after the taking nodes have taken their letters: one
// lookup per 8 nodes.
inline quint64 maskSuccessors(const quint64 *table, int chunks, quint64 taking)
{
    quint64 alive = 0;
    // Nodes 1 and 9, mask 0x202, give entry 2 of chunk 0 joined with entry 2 of chunk 1.
    for (int chunk = 0; chunk < chunks; ++chunk, table += 256, taking >>= 8)
        alive |= table[taking & 0xff];
    return alive;
}

} // namespace

// length counts the letters of word, and previous has to be in lower case already. With length 0
// the result rests on start alone.
bool ShowWordsListNodeMasks::matches(ushort previous, const ushort *word, int length) const
{
    // The loop reads the tables through local pointers, so that nothing is
    // loaded again per letter.
    const int *ascii = asciiEntry.constData();
    const LetterNodes *letters = letterNodes.constData();
    const quint64 *table = successorTable.constData();
    const int tableChunks = chunks;
    const quint64 listed = listing;
    const quint64 excepted = excepting;
    quint64 alive = start;
    // Nodes entered behind a group, two letters on.
    quint64 afterNext = 0;
    ushort before = previous;
    ushort c = length > 0 ? maskLower(word[0]) : 0;
    // The last step taken without a condition: the same nodes taking the
    // same letter again (a run of one letter, where a "*" keeps the same
    // nodes alive) reach the same nodes.
    quint64 lastTried = 0;
    const LetterNodes *lastLetter = nullptr;
    quint64 lastAlive = 0;
    for (int at = 0; at < length; ++at) {
        const ushort c2 = at + 1 < length ? maskLower(word[at + 1]) : 0;
        // The end bit counts only after the last letter; while a letter is still to be read it
        // must not take part.
        const quint64 tried = alive & ~endOfWord;
        // Nodes entered behind a group may still be to come, so having no live node is not enough
        // to refuse the word.
        if (!tried && !afterNext)
            return false;
        const LetterNodes &letter = letters[c < 128 ? ascii[c] : otherEntry.value(c, 0)];
        // Letters that no node lists share entry 0, so a run of different ones takes this way too.
        // A pending group rules it out, since its nodes have to join alive.
        if (&letter == lastLetter && tried == lastTried && !afterNext) {
            alive = lastAlive;
            before = c;
            c = c2;
            continue;
        }
        quint64 alone = letter.plain;
        quint64 grouped = 0;
        // The neighbouring letters matter only where a live node lists this letter under a
        // condition; otherwise the masks decide alone.
        if (letter.conditioned & tried) {
            const NodeCondition *condition = nodeConditions.constData() + letter.firstCondition;
            for (int i = 0; i < letter.conditionCount; ++i, ++condition) {
                if (!(condition->bit & tried))
                    continue;
                const int taken = condition->condition->takenLetters(c2, before);
                if (taken == 1)
                    alone |= condition->bit;
                else if (taken == 2)
                    grouped |= condition->bit;
            }
        }
        const quint64 member = alone | grouped;
        // A listed group stops an excepting node just as a single letter does, and such a node
        // never takes two letters.
        const quint64 takeOne = tried & ((listed & alone) | (excepted & ~member));
        const quint64 takeTwo = tried & listed & grouped;
        // Only a step without conditions and pending groups depends on nothing but the letter and
        // the live nodes, so only such a step may be reused.
        const bool unconditioned = !(letter.conditioned & tried) && !afterNext;
        // Nodes behind a group begun at the previous letter come alive now. If "ch" is taken as a
        // group by the only live node, c fills afterNext and leaves alive empty, and at h those
        // nodes move into alive.
        alive = afterNext | maskSuccessors(table, tableChunks, takeOne);
        afterNext = takeTwo ? maskSuccessors(table, tableChunks, takeTwo) : 0;
        if (unconditioned) {
            lastLetter = &letter;
            lastTried = tried;
            lastAlive = alive;
        }
        before = c;
        c = c2;
    }
    return alive & endOfWord;
}

} // namespace vq
