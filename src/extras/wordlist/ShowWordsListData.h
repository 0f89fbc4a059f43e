#ifndef VQ_SHOWWORDSLISTDATA_H
#define VQ_SHOWWORDSLISTDATA_H

#include "extras/wordlist/ShowWordsListPool.h"
#include "util/SortTreeData.h"

#include <QSet>
#include <QString>
#include <QVector>

namespace vq {

class ShowWordsListFilter;

// One word of the corpus table that passed the word list's options: the word
// in place in the table, its frequency over the chosen corpora and each
// corpus's share of it in billionths. A share of a corpus whose box is off
// can be many times 10^9, so shares are 64-bit.
class ShowWordsListData : public BalancedSortTreeData
{
public:
    enum Option {
        Fiction = 0x01,
        Special = 0x02,
        Journal = 0x04,
        Dot = 0x10,
        Dash = 0x20,
        BigLetter = 0x40
    };

    const ushort *wordData = nullptr;
    int frequency = 0;
    qint64 fictionShare = 0;
    qint64 specialShare = 0;
    qint64 journalShare = 0;

    ~ShowWordsListData() override;
    int compare(const BalancedSortTreeData *other, int order) const override;

    // The word as a string sharing the table's storage.
    QString word() const;
    // Negative, 0 or positive; key 1 frequency, 2 to 4 the shares, any other
    // the word without regard to case.
    int compareKey(const ShowWordsListData &other, int key) const;
};

using ShowWordsListRecordPool = ShowWordsListPool<ShowWordsListData, 10000>;

// What the word list hands to the corpus walk.
struct ShowWordsListWalkInput {
    int options = 0;
    QSet<QString> eliminatedWords;
    const ShowWordsListFilter *filters = nullptr;
    bool allOtherCheck = false;
};

// Walks a corpus table (ShowWordsListSrc::data16 or one of its form) and
// appends a record from the pool for every entry that passes, in table order.
void selectCorpusWords(const ushort *table, const ShowWordsListWalkInput &input,
                       ShowWordsListRecordPool &pool, QVector<ShowWordsListData *> &results);

} // namespace vq

#endif
