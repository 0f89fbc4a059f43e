/*
 * Decides from a letter's two neighbours whether it counts; equality ignores link, so conditions
 * with equal content can be shared.
 */
#include "extras/wordlist/ShowWordsListCondition.h"

namespace vq {

void ShowWordsListCondition::reset(bool pair)
{
    isPair = pair;
    forbiddenBefore.clear();
    followers.clear();
}

bool ShowWordsListCondition::operator==(const ShowWordsListCondition &other) const
{
    return isPair == other.isPair && forbiddenBefore == other.forbiddenBefore
        && followers == other.followers;
}

int ShowWordsListCondition::takenLetters(ushort next, ushort previous) const
{
    if (forbiddenBefore.contains(previous))
        return 0;
    // A next of 0, the word's end, never completes a group.
    const bool followed = next != 0 && followers.contains(next);
    if (followed != isPair)
        return 0;
    return isPair ? 2 : 1;
}

} // namespace vq
