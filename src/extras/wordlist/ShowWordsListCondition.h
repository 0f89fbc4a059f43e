#ifndef VQ_SHOWWORDSLISTCONDITION_H
#define VQ_SHOWWORDSLISTCONDITION_H

#include <QSet>

namespace vq {

// When one letter of an automaton node counts: not after a letter with which
// it would form a group, and either alone (not followed by a letter that
// completes a group) or, for a pair, only together with such a follower.
// Equal conditions are shared by all filters of one computation.
class ShowWordsListCondition
{
public:
    QSet<ushort> forbiddenBefore;
    QSet<ushort> followers;
    bool isPair = false;
    ShowWordsListCondition *link = nullptr;

    void reset(bool pair);
    bool isPlain() const { return !isPair && forbiddenBefore.isEmpty() && followers.isEmpty(); }
    bool operator==(const ShowWordsListCondition &other) const;
    // 0 when the letter does not count here, 1 when it counts alone, 2 when
    // it counts together with next as one group.
    int takenLetters(ushort next, ushort previous) const;
};

} // namespace vq

#endif
