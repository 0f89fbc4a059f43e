/*
 * Turns the rules of a reading course into two letter strings and one filter line. Letters and
 * filters accumulate from rule 0 to the end of the range, wherever the range begins; its first
 * rule decides what goes into the leading group of the filter line. In that line bars join the
 * terms of a group and spaces separate groups, so the order of the steps fixes its layout.
 */
#include "extras/wordlist/ShowWordsListPageRule.h"

#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListPagesFile.h"

namespace vq {

namespace {

QString pageRulePairText(quint32 pair)
{
    return QString(QChar(ShowWordsListLetterClass::pairFirst(pair)))
           + QChar(ShowWordsListLetterClass::pairSecond(pair));
}

void pageRuleAddLetters(QString &text, const QVector<ushort> &letters, const QVector<quint32> &pairs)
{
    for (ushort letter : letters) {
        const QChar upper = QChar(letter).toUpper();
        if (!text.contains(upper))
            text += upper;
    }
    for (quint32 pair : pairs) {
        // The search includes the parentheses, so C and H already listed singly do not hide the
        // group (CH).
        const QString group = QLatin1Char('(') + pageRulePairText(pair).toUpper() + QLatin1Char(')');
        if (!text.contains(group))
            text += group;
    }
}

// A leading minus is taken off instead of doubled: "-ou*" gives "ou*", and "ou*" gives "-ou*".
QString pageRuleNegated(const QString &term)
{
    if (term.size() >= 2 && term.startsWith(QLatin1Char('-')))
        return term.mid(1);
    return QLatin1Char('-') + term;
}

} // namespace

ShowWordsListPageRule::Range ShowWordsListPageRule::derive(const QVector<ShowWordsListPageRule> &rules, int first,
                                                           int last, bool fromChosen)
{
    Range range;
    // Without a valid range the whole alphabet is returned and filterLine stays empty.
    if (last < first || last >= rules.size() || last < 0) {
        range.x = czechConsonants();
        range.o = czechVowels();
        return range;
    }
    for (int i = 0; i <= last; ++i) {
        pageRuleAddLetters(range.x, rules.at(i).consonants, rules.at(i).consonantPairs);
        pageRuleAddLetters(range.o, rules.at(i).vowels, rules.at(i).vowelPairs);
    }
    QString line;
    if (fromChosen) {
        // A rule with consonant m, pair ch and filter "a*" adds "*m*|*ch*|a*|".
        for (int i = std::max(first, 0); i <= last; ++i) {
            const ShowWordsListPageRule &rule = rules.at(i);
            for (const QVector<ushort> *letters : {&rule.consonants, &rule.vowels}) {
                for (ushort letter : *letters)
                    line += QLatin1Char('*') + QChar(letter) + QLatin1String("*|");
            }
            for (const QVector<quint32> *pairs : {&rule.consonantPairs, &rule.vowelPairs}) {
                for (quint32 pair : *pairs)
                    line += QLatin1Char('*') + pageRulePairText(pair) + QLatin1String("*|");
            }
            for (const QString &term : rule.filters)
                line += term + QLatin1Char('|');
        }
        // A chosen range with no letters and no filters leaves filterLine empty whatever the other
        // rules hold; otherwise line ends in a bar, which chop removes.
        if (line.isEmpty())
            return range;
        line.chop(1);
    }
    bool firstTerm = true;
    for (int i = 0; i <= last; ++i) {
        for (const QString &term : rules.at(i).filters) {
            if (firstTerm) {
                if (!line.isEmpty())
                    line += QLatin1Char(' ');
                firstTerm = false;
            } else {
                line += QLatin1Char('|');
            }
            line += term;
        }
    }
    for (int i = last + 1; i < rules.size(); ++i) {
        for (const QString &term : rules.at(i).laterFilters)
            line += QLatin1Char(' ') + pageRuleNegated(term);
    }
    range.filterLine = line;
    return range;
}

} // namespace vq
