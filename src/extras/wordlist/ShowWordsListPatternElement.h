#ifndef VQ_SHOWWORDSLISTPATTERNELEMENT_H
#define VQ_SHOWWORDSLISTPATTERNELEMENT_H

#include <QVector>

namespace vq {

// Scratch record of the filter compiler: one element of an alternative.
class ShowWordsListPatternElement
{
public:
    enum Kind : quint8 { AnySequence, Except, Set, End };

    quint8 kind = End;
    QVector<ushort> letters;
    QVector<quint32> pairs;
    // Letters written literally for this element, not those of X or O.
    QVector<ushort> typedLetters;

    void reset(Kind newKind);
    void addLetters(const QVector<ushort> &list);
    void addPairs(const QVector<quint32> &list);
    bool isTyped(ushort letter) const { return typedLetters.contains(letter); }
};

} // namespace vq

#endif
