#ifndef VQ_SHOWWORDSLISTNODEMASKS_H
#define VQ_SHOWWORDSLISTNODEMASKS_H

#include <QHash>
#include <QVector>

namespace vq {

class ShowWordsListCondition;
class ShowWordsListNode;

// A filter's automaton as bit masks, one bit per node that takes letters, so
// that the nodes alive at a position are one machine word and a letter moves
// them all at once. Only for automata whose taking nodes fit in 63 bits; the
// last bit stands for the end of the word.
class ShowWordsListNodeMasks
{
public:
    // Builds the masks of the automaton at first, whose count nodes are
    // numbered; false, leaving the masks unusable, when they do not fit.
    bool build(const ShowWordsListNode *first, int count);
    bool usable() const { return built; }

    // Whether the word of length letters is accepted; previous as in
    // ShowWordsListNode::match.
    bool matches(ushort previous, const ushort *word, int length) const;

private:
    // The nodes that list one letter: taken alone whatever stands around it,
    // or under a condition (a range of nodeConditions).
    struct LetterNodes {
        quint64 plain = 0;
        quint64 conditioned = 0;
        int firstCondition = 0;
        int conditionCount = 0;
    };
    struct NodeCondition {
        quint64 bit;
        const ShowWordsListCondition *condition;
    };

    bool built = false;
    // Taking nodes whose exceptMode is on, and those whose it is off.
    quint64 excepting = 0;
    quint64 listing = 0;
    // The nodes alive before the first letter.
    quint64 start = 0;
    int chunks = 0;
    // For each 8 bits of nodes and each combination of them: the nodes alive
    // after those nodes have taken their letters.
    QVector<quint64> successorTable;
    // Entry 0 is a letter that no node lists.
    QVector<LetterNodes> letterNodes;
    QVector<NodeCondition> nodeConditions;
    // Letter to its entry: ASCII by table, the rest by hash.
    QVector<int> asciiEntry;
    QHash<ushort, int> otherEntry;
};

} // namespace vq

#endif
