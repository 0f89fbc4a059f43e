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

} // namespace vq
