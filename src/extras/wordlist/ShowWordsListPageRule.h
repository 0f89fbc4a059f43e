#ifndef VQ_SHOWWORDSLISTPAGERULE_H
#define VQ_SHOWWORDSLISTPAGERULE_H

#include <QString>
#include <QStringList>
#include <QVector>

namespace vq {

// One position of a reading course in a pages file: a title and page with
// the letters and groups introduced there (lower case; groups packed as the
// letter classes pack them) and its filter terms.
class ShowWordsListPageRule
{
public:
    int titleIndex = -1;
    int page = 0;
    QVector<ushort> consonants;
    QVector<quint32> consonantPairs;
    QVector<ushort> vowels;
    QVector<quint32> vowelPairs;
    QStringList filters;
    QStringList laterFilters;

    // What a chosen range makes of the rules.
    struct Range {
        QString x;
        QString o;
        QString filterLine;
    };
    // first, last: indexes in rules (last < first: no range); fromChosen:
    // an "Od:" page is chosen.
    static Range derive(const QVector<ShowWordsListPageRule> &rules, int first, int last, bool fromChosen);
};

} // namespace vq

#endif
