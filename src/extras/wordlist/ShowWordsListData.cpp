/*
 * Picks words out of a corpus table and defines how the picked records sort. selectCorpusWords
 * decodes the entries one by one, adds up the ticked corpora's counts, drops entries that fail the
 * options, the eliminated words or the filters, and fills a pooled record for each of the rest.
 * Records point into the table instead of copying the word, so the table must outlive them.
 */
#include "extras/wordlist/ShowWordsListData.h"

#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListSrc.h"
#include "util/TextFunctions.h"

#include <QChar>

#include <climits>
#include <cmath>

namespace vq {

namespace {

template <class T>
int threeWayWordList(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The frequency must not be 0; the caller has already skipped such entries. With counts 30, 10 and
// 0 and only Fiction ticked, the frequency is 30 and the second share is 333333333.
qint64 corpusShare(int count, int frequency)
{
    return qint64(std::llround(double(count) * 1e9 / double(frequency)));
}

// Only the first character is tested for case, so a capital further in does not reject the word;
// dashes and dots are looked for throughout.
bool passesCorpusOptions(const ushort *word, int options)
{
    if (!(options & ShowWordsListData::BigLetter) && QChar(*word).toLower().unicode() != *word)
        return false;
    const bool dash = options & ShowWordsListData::Dash;
    const bool dot = options & ShowWordsListData::Dot;
    if (dash && dot)
        return true;
    for (const ushort *c = word; *c; ++c) {
        if ((*c == '-' && !dash) || (*c == '.' && !dot))
            return false;
    }
    return true;
}

bool passesCorpusFilters(const ushort *word, const ShowWordsListFilter *filters)
{
    for (const ShowWordsListFilter *filter = filters; filter; filter = filter->next) {
        if (!filter->passes(word))
            return false;
    }
    return true;
}

} // namespace

ShowWordsListData::~ShowWordsListData() = default;

QString ShowWordsListData::word() const
{
    int length = 0;
    while (wordData[length])
        ++length;
    return QString::fromRawData(reinterpret_cast<const QChar *>(wordData), length);
}

int ShowWordsListData::compareKey(const ShowWordsListData &other, int key) const
{
    switch (key) {
    case 1:
        return threeWayWordList(frequency, other.frequency);
    case 2:
        return threeWayWordList(fictionShare, other.fictionShare);
    case 3:
        return threeWayWordList(specialShare, other.specialShare);
    case 4:
        return threeWayWordList(journalShare, other.journalShare);
    default:
        return compareNoCase(wordData, other.wordData);
    }
}

// The order holds one sort key per four bits, the first key lowest: three bits of key, then 8 for
// descending. 0x09 sorts by frequency downwards and breaks ties by word, as the remaining zero
// digits mean key 0 ascending.
int ShowWordsListData::compare(const BalancedSortTreeData *other, int order) const
{
    const auto &record = *static_cast<const ShowWordsListData *>(other);
    for (int i = 0; i < 5; ++i) {
        const int result = compareKey(record, order & 7);
        const bool descending = order & 8;
        if (result < 0)
            return descending ? 1 : -1;
        if (result > 0)
            return descending ? -1 : 1;
        order >>= 4;
    }
    return 0;
}

void selectCorpusWords(const ushort *table, const ShowWordsListWalkInput &input,
                       ShowWordsListRecordPool &pool, QVector<ShowWordsListData *> &results)
{
    const int options = input.options;
    const ushort *position = table;
    int counts[3];
    const ushort *word = nullptr;
    while (ShowWordsListSrc::decodeEntry(position, counts, word)) {
        // 64 bits wide, so that three int counts cannot overflow before the range test.
        qint64 sum = 0;
        if (options & ShowWordsListData::Fiction)
            sum += counts[0];
        if (options & ShowWordsListData::Special)
            sum += counts[1];
        if (options & ShowWordsListData::Journal)
            sum += counts[2];
        // The converter keeps every entry's sum within an int.
        if (sum == 0 || sum > INT_MAX)
            continue;
        if (!passesCorpusOptions(word, options))
            continue;
        if (!input.eliminatedWords.isEmpty()) {
            int length = 0;
            while (word[length])
                ++length;
            if (input.eliminatedWords.contains(
                    QString::fromRawData(reinterpret_cast<const QChar *>(word), length)))
                continue;
        }
        // With allOtherCheck off a word must pass the whole chain; with it on, only words failing
        // at least one filter stay. Without filters the flag has no effect.
        if (input.filters && passesCorpusFilters(word, input.filters) == input.allOtherCheck)
            continue;
        ShowWordsListData *record = pool.take();
        const int frequency = int(sum);
        record->wordData = word;
        record->frequency = frequency;
        record->fictionShare = corpusShare(counts[0], frequency);
        record->specialShare = corpusShare(counts[1], frequency);
        record->journalShare = corpusShare(counts[2], frequency);
        results.append(record);
    }
}

} // namespace vq
