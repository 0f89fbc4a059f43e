#ifndef VQ_SHOWWORDSLISTFILTER_H
#define VQ_SHOWWORDSLISTFILTER_H

#include "extras/wordlist/ShowWordsListNodeMasks.h"
#include "extras/wordlist/ShowWordsListPool.h"

#include <QVector>

class QString;

namespace vq {

class ShowWordsListCondition;
class ShowWordsListLetterClass;
class ShowWordsListNode;
class ShowWordsListPatternElement;

using ShowWordsListNodePool = ShowWordsListPool<ShowWordsListNode, 100>;
using ShowWordsListConditionPool = ShowWordsListPool<ShowWordsListCondition, 10>;

// One compiled filter expression such as "XOXO", "-*ou" or "[^X]a|ch*": an
// automaton of nodes from the node pool whose letter conditions are shared
// through the caller's list. Everything lives until the pools are reset.
class ShowWordsListFilter
{
public:
    ShowWordsListFilter *next = nullptr;
    // Null when the filter can match no word.
    ShowWordsListNode *first = nullptr;
    bool negated = false;
    // How many nodes the automaton has.
    int nodeCount = 0;
    // The letters a word can end with to be accepted, unless any can: a word
    // that ends otherwise is turned away without being read.
    bool anyLastLetter = true;
    QVector<ushort> lastLetters;
    // The automaton as bit masks where it fits; otherwise words go through
    // the nodes' table of positions.
    ShowWordsListNodeMasks masks;

    struct Context {
        const ShowWordsListLetterClass &x;
        const ShowWordsListLetterClass &o;
        ShowWordsListCondition *&sharedConditions;
        QVector<ShowWordsListPatternElement> &elements;
        ShowWordsListNodePool &nodes;
        ShowWordsListConditionPool &conditions;
    };

    // expression: not empty, no whitespace.
    static void compile(ShowWordsListFilter &filter, QString expression,
                        const ShowWordsListLetterClass &x, const ShowWordsListLetterClass &o,
                        ShowWordsListCondition *&sharedConditions,
                        QVector<ShowWordsListPatternElement> &elements,
                        ShowWordsListNodePool &nodes, ShowWordsListConditionPool &conditions);

    // Builds one alternative into *freeLink and moves freeLink on to the link
    // that receives the next alternative; leaves it untouched when the
    // alternative can match no word.
    static void compileAlternative(ShowWordsListNode **&freeLink, const QString &text,
                                   const Context &context);

    // Whether the word passes the filter, negation applied.
    bool passes(const ushort *word) const;

private:
    static int parseElements(const QString &text, const Context &context);
    static void buildAutomaton(ShowWordsListNode **&freeLink, int count, const Context &context);
    void collectLastLetters();
};

} // namespace vq

#endif
