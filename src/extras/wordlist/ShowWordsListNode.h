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

    // Whether the rest of the zero-terminated word at word is accepted from
    // node or one of its alternatives; previous is the lower-case letter
    // before word (0 at the start). Reads the word in place; allocates only
    // for a pattern whose "*" terms make it try a word many ways, and then
    // tries each node at each letter once, so that the time grows with the
    // word's length times the pattern's size, never exponentially.
    static bool match(const ShowWordsListNode *node, ushort previous, const ushort *word);

private:
    struct FailedStates;
    static bool matchFrom(const ShowWordsListNode *node, ushort previous, const ushort *word,
                          FailedStates &failed);
    int takenLetters(ushort c, ushort c2, ushort previous) const;
};

} // namespace vq

#endif
