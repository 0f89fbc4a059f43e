#ifndef VQ_SHOWWORDSLISTNODE_H
#define VQ_SHOWWORDSLISTNODE_H

#include <QHash>

namespace vq {

class ShowWordsListCondition;

// One state of a compiled word filter. A transition to a null condition is
// the plain marker: the letter counts alone, whatever stands around it.
class ShowWordsListNode
{
public:
    QHash<ushort, const ShowWordsListCondition *> transitions;
    // On: the node takes one letter that is not listed.
    bool exceptMode = false;
    // Null: the word must end after this node.
    ShowWordsListNode *next = nullptr;
    // The next node tried at the same position.
    ShowWordsListNode *alternative = nullptr;
    // The node's number within its filter, from 0 (see numberNodes).
    int index = -1;

    // Whether the zero-terminated word is accepted from node or one of its
    // alternatives; previous is the lower-case letter before word (0 at the
    // start). The nodes reachable from node are numbered 0 to count - 1. The
    // word is read once, from its first letter to its last, keeping the
    // nodes alive at the next positions (a group takes two letters), so that
    // the time grows with the word's length times the pattern's size.
    static bool match(const ShowWordsListNode *node, int count, ushort previous, const ushort *word);

    // The lower case that matching compares.
    static ushort lowerLetter(ushort c);

    // Numbers the nodes reachable from first; returns how many there are.
    static int numberNodes(ShowWordsListNode *first);

    // 0 when c is no member of the node, 1 when it is taken alone, 2 when it
    // is taken together with c2 as one group.
    int takenLetters(ushort c, ushort c2, ushort previous) const;
    // Whether the node takes no letter and passes on to next.
    bool passesOn() const { return transitions.isEmpty() && !exceptMode; }
};

} // namespace vq

#endif
