/*
 * Turns one filter expression into a graph of nodes and tests corpus words against it. compile
 * simplifies the expression, strips a leading minus and splits it at bars; each alternative is
 * parsed into scratch elements, then built into nodes that hang on the earlier ones through
 * freeLink. Nodes and conditions come from pools handed in by the caller. The finished graph is
 * numbered before the possible last letters and the masks are derived from it. passes needs a
 * compiled filter and does not change it.
 */
#include "extras/wordlist/ShowWordsListFilter.h"

#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"

#include <QString>

namespace vq {

namespace {

using WordFilterElement = ShowWordsListPatternElement;
using WordFilterClass = ShowWordsListLetterClass;

ShowWordsListNode *takeFilterNode(ShowWordsListNodePool &pool)
{
    ShowWordsListNode *node = pool.take();
    node->transitions.clear();
    node->exceptMode = false;
    node->next = nullptr;
    node->alternative = nullptr;
    node->index = -1;
    return node;
}

// The stored form of a complete condition: the plain marker (null), an equal
// shared one, or the peeked record itself, taken and put at the list's head.
const ShowWordsListCondition *shareFilterCondition(ShowWordsListCondition *condition,
                                                   const ShowWordsListFilter::Context &context)
{
    if (condition->isPlain())
        return nullptr;
    for (ShowWordsListCondition *shared = context.sharedConditions; shared; shared = shared->link) {
        if (*shared == *condition)
            return shared;
    }
    // The condition was filled in place after peek, so take must hand out that same record. When
    // an equal one is found above, the peeked record stays untaken for the next use.
    ShowWordsListCondition *taken = context.conditions.take();
    Q_ASSERT(taken == condition);
    taken->link = context.sharedConditions;
    context.sharedConditions = taken;
    return taken;
}

// The X groups, then the O groups not among them.
QVector<quint32> filterGroupSet(const ShowWordsListFilter::Context &context)
{
    QVector<quint32> groups = context.x.pairs;
    for (const quint32 pair : context.o.pairs) {
        if (!groups.contains(pair))
            groups.append(pair);
    }
    return groups;
}

void addFilterClass(WordFilterElement &element, const WordFilterClass &letterClass)
{
    element.addLetters(letterClass.letters);
    element.addPairs(letterClass.pairs);
}

// A bracket's inner text (not empty): a set, an except element after "^",
// or the letter "^" alone.
void parseFilterBracket(WordFilterElement &element, QString inner,
                        const ShowWordsListFilter::Context &context)
{
    // "[^ab]" excludes a and b, "[^]" means the letter ^ itself, and a ^ further in is an ordinary
    // letter.
    if (inner.startsWith(QLatin1Char('^'))) {
        inner.remove(0, 1);
        if (inner.isEmpty()) {
            element.reset(WordFilterElement::Set);
            element.letters.append(ushort('^'));
            element.typedLetters.append(ushort('^'));
            return;
        }
        element.reset(WordFilterElement::Except);
    } else {
        element.reset(WordFilterElement::Set);
    }
    QVector<ushort> typed;
    // Only capital X and O name classes. Other characters also go into typedLetters, which later
    // lets letters typed side by side stand apart though they could form a group.
    for (const QChar c : qAsConst(inner)) {
        if (c == QLatin1Char('X')) {
            addFilterClass(element, context.x);
        } else if (c == QLatin1Char('O')) {
            addFilterClass(element, context.o);
        } else {
            const ushort letter = WordFilterClass::lower(c.unicode());
            element.typedLetters.append(letter);
            typed.append(letter);
        }
    }
    element.addLetters(typed);
}

// Lets a letter count alone only where it is not part of a group, unless the neighbouring element
// spells the group out. If c and h form a group, "c?" refuses a c followed by h, but in "ch" both
// are typed and that group restricts neither. The end element keeps index + 1 valid.
void addFilterSetCondition(ShowWordsListNode *node, ushort letter, int index,
                           const QVector<quint32> &groups, const ShowWordsListFilter::Context &context)
{
    const WordFilterElement &element = context.elements.at(index);
    const WordFilterElement *before = index > 0 ? &context.elements.at(index - 1) : nullptr;
    const WordFilterElement &after = context.elements.at(index + 1);
    const bool typed = element.isTyped(letter);
    ShowWordsListCondition *condition = context.conditions.peek();
    condition->reset(false);
    for (const quint32 group : groups) {
        const ushort head = WordFilterClass::pairFirst(group);
        const ushort tail = WordFilterClass::pairSecond(group);
        if (tail == letter && before
            && !(typed && before->kind == WordFilterElement::Set && before->isTyped(head)))
            condition->forbiddenBefore.insert(head);
        if (head == letter
            && !(typed && after.kind == WordFilterElement::Set && after.isTyped(tail)))
            condition->followers.insert(tail);
    }
    node->transitions.insert(letter, shareFilterCondition(condition, context));
}

void addFilterPairConditions(ShowWordsListNode *node, const QVector<quint32> &groups,
                             const ShowWordsListFilter::Context &context)
{
    QVector<ushort> heads;
    // Transitions are keyed by the first letter, so groups sharing one are merged: c+h and c+z
    // give a single entry c with followers h and z.
    for (const quint32 group : groups) {
        const ushort head = WordFilterClass::pairFirst(group);
        if (heads.contains(head))
            continue;
        heads.append(head);
        ShowWordsListCondition *condition = context.conditions.peek();
        condition->reset(true);
        for (const quint32 other : groups) {
            if (WordFilterClass::pairFirst(other) == head)
                condition->followers.insert(WordFilterClass::pairSecond(other));
        }
        node->transitions.insert(head, shareFilterCondition(condition, context));
    }
}

} // namespace

void ShowWordsListFilter::compile(ShowWordsListFilter &filter, QString expression,
                                  const ShowWordsListLetterClass &x, const ShowWordsListLetterClass &o,
                                  ShowWordsListCondition *&sharedConditions,
                                  QVector<ShowWordsListPatternElement> &elements,
                                  ShowWordsListNodePool &nodes, ShowWordsListConditionPool &conditions)
{
    const Context context{x, o, sharedConditions, elements, nodes, conditions};
    for (;;) {
        if (expression.contains(QLatin1String("**")))
            expression.replace(QLatin1String("**"), QLatin1String("*"));
        else if (expression.contains(QLatin1String("*?")))
            expression.replace(QLatin1String("*?"), QLatin1String("?*"));
        else
            break;
    }
    filter.negated = false;
    // The minus negates the whole expression: "-a|b" rejects both a and b. A lone minus is the
    // letter instead.
    if (expression.startsWith(QLatin1Char('-'))) {
        expression.remove(0, 1);
        if (expression.isEmpty())
            expression = QStringLiteral("[-]");
        else
            filter.negated = true;
    }

    filter.first = nullptr;
    ShowWordsListNode **freeLink = &filter.first;
    const int length = expression.size();
    int from = 1;
    for (;;) {
        const int bar = expression.indexOf(QLatin1Char('|'), from);
        if (bar < 0 || bar == length - 1)
            break;
        // A bar between brackets belongs to the set: in "[a|b]c" the bracket opened before it
        // closes after it, so the search goes on. Without a closing bracket the bar separates.
        const int open = expression.lastIndexOf(QLatin1Char('['), bar);
        if (open >= 0 && expression.indexOf(QLatin1Char(']'), open + 1) > bar) {
            from = bar + 1;
            continue;
        }
        compileAlternative(freeLink, expression.left(bar), context);
        expression.remove(0, bar + 1);
        from = 1;
    }
    compileAlternative(freeLink, expression, context);
    *freeLink = nullptr;
    // Numbering comes first, as collectLastLetters uses node numbers as indexes. If no alternative
    // could be built, first is null here.
    filter.nodeCount = ShowWordsListNode::numberNodes(filter.first);
    filter.collectLastLetters();
    filter.masks.build(filter.first, filter.nodeCount);
}

namespace {

// Whether the node list at node accepts the end of the word without taking
// another letter.
bool filterEndsAt(const ShowWordsListNode *node, QVector<signed char> &known)
{
    if (!node)
        return true;
    // An entry is -1 until asked for. It becomes 0 before the recursion, so a cycle of nodes meets
    // an answer instead of recursing forever.
    signed char &answer = known[node->index];
    if (answer < 0) {
        answer = 0;
        for (const ShowWordsListNode *n = node; n && !answer; n = n->alternative)
            answer = n->passesOn() && filterEndsAt(n->next, known) ? 1 : 0;
    }
    return answer == 1;
}

} // namespace

// Gathers the letters that can end an accepted word, for the quick test at the start of passes.
// "ab|c" gives b and c; "a*" allows any letter.
void ShowWordsListFilter::collectLastLetters()
{
    anyLastLetter = false;
    lastLetters.clear();
    QVector<signed char> known(nodeCount, -1);
    QVector<const ShowWordsListNode *> nodes(nodeCount, nullptr);
    QVector<ShowWordsListNode *> pending;
    if (first)
        pending.append(first);
    while (!pending.isEmpty()) {
        ShowWordsListNode *node = pending.takeLast();
        // Links join and stars loop back, so a node can come up again; its filled slot stops the
        // walk there.
        if (nodes[node->index])
            continue;
        nodes[node->index] = node;
        if (node->next)
            pending.append(node->next);
        if (node->alternative)
            pending.append(node->alternative);
    }
    for (const ShowWordsListNode *node : qAsConst(nodes)) {
        if (node->passesOn() || !filterEndsAt(node->next, known))
            continue;
        if (node->exceptMode) {
            anyLastLetter = true;
            return;
        }
        for (auto it = node->transitions.constBegin(); it != node->transitions.constEnd(); ++it) {
            const ShowWordsListCondition *condition = it.value();
            // A pair takes two letters, so the word ends in the follower: for c+h that is h, not
            // the key c.
            if (condition && condition->isPair) {
                for (const ushort follower : condition->followers)
                    lastLetters.append(follower);
            } else {
                lastLetters.append(it.key());
            }
        }
    }
}

// An alternative that can match nothing adds no nodes and leaves freeLink alone, so the next one
// takes its place.
void ShowWordsListFilter::compileAlternative(ShowWordsListNode **&freeLink, const QString &text,
                                             const Context &context)
{
    const int count = parseElements(text, context);
    if (count >= 0)
        buildAutomaton(freeLink, count, context);
}

// Fills the scratch elements and the end element behind them; -1 when a set
// turns out empty, so that the alternative can match no word.
int ShowWordsListFilter::parseElements(const QString &text, const Context &context)
{
    // Each character makes at most one element, and the end needs one more. Growing comes before
    // the loop, which holds references into the vector.
    if (context.elements.size() < text.size() + 1)
        context.elements.resize(text.size() + 1);
    int count = 0;
    int i = 0;
    while (i < text.size()) {
        WordFilterElement &element = context.elements[count];
        const QChar c = text.at(i);
        // A bracket counts only when closed and not empty: in "[]" or "[ab" the opening bracket is
        // read as a plain letter.
        const int close = c == QLatin1Char('[') ? text.indexOf(QLatin1Char(']'), i + 1) : -1;
        if (c == QLatin1Char('*')) {
            element.reset(WordFilterElement::AnySequence);
        } else if (c == QLatin1Char('?')) {
            element.reset(WordFilterElement::Except);
        } else if (c == QLatin1Char('X') || c == QLatin1Char('O')) {
            element.reset(WordFilterElement::Set);
            addFilterClass(element, c == QLatin1Char('X') ? context.x : context.o);
        } else if (close > i + 1) {
            parseFilterBracket(element, text.mid(i + 1, close - i - 1), context);
            i = close;
        } else {
            const ushort letter = WordFilterClass::lower(c.unicode());
            element.reset(WordFilterElement::Set);
            element.letters.append(letter);
            element.typedLetters.append(letter);
        }
        if (element.kind == WordFilterElement::Set && element.letters.isEmpty()
            && element.pairs.isEmpty())
            return -1;
        ++i;
        ++count;
    }
    context.elements[count].reset(WordFilterElement::End);
    return count;
}

// Builds the nodes of one alternative. next leads on from a node, alternative to another way from
// the same spot. openLinks collects the links leaving the current element; all are joined to the
// following element's node, or set to null where the word may end. freeLink moves to where the
// next alternative will hang.
void ShowWordsListFilter::buildAutomaton(ShowWordsListNode **&freeLink, int count,
                                         const Context &context)
{
    const QVector<quint32> groupSet = filterGroupSet(context);
    ShowWordsListNode *current = takeFilterNode(context.nodes);
    *freeLink = current;
    if (count == 0) {
        // An empty alternative: the node accepts only the empty word.
        freeLink = &current->alternative;
        return;
    }
    QVector<ShowWordsListNode **> openLinks;
    for (int index = 0; index < count; ++index) {
        const WordFilterElement &element = context.elements.at(index);
        openLinks = {&current->next};
        ShowWordsListNode *last = current;
        QVector<quint32> groups;
        if (element.kind == WordFilterElement::AnySequence) {
            // The first node's alternative is needed for the expression's next alternative, so a
            // leading star loops on a node of its own; otherwise each round would try the other
            // alternatives again.
            if (index == 0) {
                ShowWordsListNode *loop = takeFilterNode(context.nodes);
                current->next = loop;
                freeLink = &current->alternative;
                openLinks = {&loop->next};
                current = loop;
            }
            // The star is a loop: current passes on through next without a letter, or goes to
            // anyLetter, which takes one and returns.
            current->exceptMode = false;
            ShowWordsListNode *anyLetter = takeFilterNode(context.nodes);
            current->alternative = anyLetter;
            anyLetter->next = current;
            anyLetter->exceptMode = true;
            last = anyLetter;
        } else if (element.kind == WordFilterElement::Except) {
            current->exceptMode = true;
            for (const ushort letter : element.letters)
                current->transitions.insert(letter, nullptr);
            // Besides single letters, an except element takes each group it does not exclude as
            // one unit: with the group c+h, "?" can take ch whole.
            for (const quint32 group : groupSet) {
                if (!element.pairs.contains(group))
                    groups.append(group);
            }
        } else {
            current->exceptMode = false;
            for (const ushort letter : element.letters)
                addFilterSetCondition(current, letter, index, groupSet, context);
            groups = element.pairs;
        }
        if (!groups.isEmpty()) {
            // A node has one entry per letter, so a set with both c and c+h keeps c alone in the
            // first node and c with h in the second.
            if (!current->transitions.isEmpty() || current->exceptMode) {
                ShowWordsListNode *pairNode = takeFilterNode(context.nodes);
                current->alternative = pairNode;
                openLinks.append(&pairNode->next);
                current = pairNode;
            }
            addFilterPairConditions(current, groups, context);
            last = current;
        }
        // Alternatives start where the word starts, so only the first element offers its link; a
        // leading star has set freeLink already.
        if (index == 0 && element.kind != WordFilterElement::AnySequence)
            freeLink = &last->alternative;
        else
            last->alternative = nullptr;
        if (index + 1 == count) {
            for (ShowWordsListNode **link : qAsConst(openLinks))
                *link = nullptr;
        } else {
            ShowWordsListNode *following = takeFilterNode(context.nodes);
            for (ShowWordsListNode **link : qAsConst(openLinks))
                *link = following;
            current = following;
        }
    }
}

bool ShowWordsListFilter::passes(const ushort *word) const
{
    bool matched = false;
    if (first) {
        // A word whose last letter no accepting path takes fails here, as
        // regular expression engines turn away a text without a required
        // letter.
        int length = 0;
        while (word[length])
            ++length;
        const bool endsWell = anyLastLetter || length == 0
                              || lastLetters.contains(ShowWordsListNode::lowerLetter(word[length - 1]));
        if (!endsWell)
            matched = false;
        else if (masks.usable())
            matched = masks.matches(0, word, length);
        else
            matched = ShowWordsListNode::match(first, nodeCount, 0, word);
    }
    // Negation comes last, so it also turns the early refusal and a filter without nodes into a
    // pass.
    return matched != negated;
}

} // namespace vq
