/*
 * Empties and refills one scratch element, keeping letters and pairs free of duplicates in order
 * of first appearance.
 */
#include "extras/wordlist/ShowWordsListPatternElement.h"

namespace vq {

// typedLetters is cleared too, or isTyped would still answer for the previous element.
void ShowWordsListPatternElement::reset(Kind newKind)
{
    kind = newKind;
    letters.clear();
    pairs.clear();
    typedLetters.clear();
}

void ShowWordsListPatternElement::addLetters(const QVector<ushort> &list)
{
    for (const ushort letter : list) {
        if (!letters.contains(letter))
            letters.append(letter);
    }
}

void ShowWordsListPatternElement::addPairs(const QVector<quint32> &list)
{
    for (const quint32 pair : list) {
        if (!pairs.contains(pair))
            pairs.append(pair);
    }
}

} // namespace vq
