// The word list's corpus walk over a table of 300,000 words (converted from a
// generated export by the program's converter) with the filter line
// "XO* -*ou" and letter classes of the whole Czech alphabet, against the
// least work that finds the same words in the same run: a loop over the
// words already in memory that looks up the first two or three letters in a
// table of consonants and vowels and compares the last two, and keeps a row
// of each word found with its total, as the walk does. Both must find the
// same number of words. Prints the median milliseconds per walk and their
// ratio.

#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListData.h"
#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListSrc.h"

#include "BenchMedian.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

const int benchWords = 300000;
const int benchRounds = 7;

QString benchWord(std::mt19937 &random)
{
    static const QString consonants = QString::fromUtf8("bcčdďfghjklmnňprřsštťvzž");
    static const QString vowels = QString::fromUtf8("aáeéěiíoóuúůyý");
    static const QStringList endings = {"ou", "a", "e", "y", "ch", "", "", ""};
    QString word;
    const int syllables = 1 + int(random() % 4);
    for (int i = 0; i < syllables; ++i) {
        if (random() % 7 == 0)
            word += QStringLiteral("ch");
        else
            word += consonants.at(int(random() % consonants.size()));
        word += vowels.at(int(random() % vowels.size()));
    }
    return word + endings.at(int(random() % endings.size()));
}

// One word of the export with its three counts, as the walk's rows carry them.
struct FloorWord
{
    QString word;
    int counts[3];
};

QByteArray benchExport(QVector<FloorWord> &words)
{
    std::mt19937 random(160);
    QSet<QString> seen;
    QByteArray text;
    while (words.size() < benchWords) {
        const QString word = benchWord(random);
        if (seen.contains(word))
            continue;
        seen.insert(word);
        const int f[3] = {int(random() % 50000), int(random() % 500), 1 + int(random() % 3000)};
        words.append({word, {f[0], f[1], f[2]}});
        text += "1\t" + word.toUtf8() + "\t1\t" + QByteArray::number(f[0] + f[1] + f[2]) + '\t'
            + QByteArray::number(f[0]) + '\t' + QByteArray::number(f[1]) + '\t'
            + QByteArray::number(f[2]) + '\n';
    }
    return text;
}

QVector<ushort> benchTableUnits(const QByteArray &source)
{
    QVector<ushort> units;
    bool inTable = false;
    for (QByteArray line : source.split('\n')) {
        if (line.contains("data16[] = {")) {
            inTable = true;
            continue;
        }
        if (!inTable || line.startsWith('#'))
            continue;
        const int comment = line.indexOf("//");
        if (comment >= 0)
            line.truncate(comment);
        const bool last = line.contains("};");
        line.replace("};", "");
        for (const QByteArray &token : line.split(',')) {
            if (!token.trimmed().isEmpty())
                units.append(token.trimmed().toUShort(nullptr, 0));
        }
        if (last)
            break;
    }
    return units;
}

// What a letter is to the filter "XO* -*ou", in either case: a consonant
// (X), a vowel (O) or neither.
enum FloorLetter : unsigned char { FloorOther, FloorConsonant, FloorVowel };

struct FloorLetters
{
    // Czech letters all lie below U+0180.
    unsigned char kind[0x180] = {};

    FloorLetters()
    {
        mark(QString::fromUtf8("bcčdďfghjklmnňpqrřsštťvwxzž"), FloorConsonant);
        mark(QString::fromUtf8("aáeéěiíoóuúůyý"), FloorVowel);
    }
    void mark(const QString &letters, FloorLetter as)
    {
        for (const QChar letter : letters) {
            kind[letter.unicode()] = as;
            kind[letter.toUpper().unicode()] = as;
        }
    }
    FloorLetter of(QChar letter) const
    {
        return letter.unicode() < 0x180 ? FloorLetter(kind[letter.unicode()]) : FloorOther;
    }
};

bool floorIs(QChar letter, char lower)
{
    return (letter.unicode() | 0x20) == ushort(lower);
}

// "XO*": a consonant or "ch", then a vowel or "ou" ("o" is a vowel of its
// own, so a vowel is enough); "-*ou": not ending in "ou".
bool floorPasses(const FloorLetters &letters, const QString &word)
{
    const int size = word.size();
    if (size < 2 || letters.of(word.at(0)) != FloorConsonant)
        return false;
    const bool startsXO = letters.of(word.at(1)) == FloorVowel
        || (size > 2 && floorIs(word.at(0), 'c') && floorIs(word.at(1), 'h') && letters.of(word.at(2)) == FloorVowel);
    return startsXO && !(floorIs(word.at(size - 2), 'o') && floorIs(word.at(size - 1), 'u'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QVector<FloorWord> words;
    {
        QFile file(dir.filePath("export.tsv"));
        if (!file.open(QIODevice::WriteOnly) || file.write(benchExport(words)) < 0)
            return 1;
    }
    const int code = vq::ShowWordsListSrc::convert(dir.filePath("export.tsv"), QDir(dir.path()));
    if (code != 0) {
        std::printf("converter failed with code %d\n", code);
        return 1;
    }
    QFile source(dir.filePath("showwordslistsrc.cpp"));
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    const QVector<ushort> table = benchTableUnits(source.readAll());

    vq::ShowWordsListLetterClass x;
    vq::ShowWordsListLetterClass o;
    vq::ShowWordsListLetterClass::parse(
        QString::fromUtf8("b c č d ď f g h (ch) j k l m n ň p q r ř s š t ť v w x z ž"), x);
    vq::ShowWordsListLetterClass::parse(QString::fromUtf8("a á e é ě i í o ó u ú ů y ý (ou)"), o);
    vq::ShowWordsListCondition *shared = nullptr;
    QVector<vq::ShowWordsListPatternElement> elements;
    vq::ShowWordsListNodePool nodes;
    vq::ShowWordsListConditionPool conditions;
    vq::ShowWordsListFilter filters[2];
    vq::ShowWordsListFilter::compile(filters[0], QStringLiteral("XO*"), x, o, shared, elements,
                                     nodes, conditions);
    vq::ShowWordsListFilter::compile(filters[1], QStringLiteral("-*ou"), x, o, shared, elements,
                                     nodes, conditions);
    filters[0].next = &filters[1];

    vq::ShowWordsListWalkInput input;
    input.options = vq::ShowWordsListData::Fiction | vq::ShowWordsListData::Special
        | vq::ShowWordsListData::Journal;
    input.filters = &filters[0];
    vq::ShowWordsListRecordPool pool;
    QVector<vq::ShowWordsListData *> results;

    const FloorLetters letters;

    QList<double> walkTimes;
    QList<double> floorTimes;
    int walkCount = 0;
    int floorCount = 0;
    struct FloorRow
    {
        const FloorWord *entry;
        int total;
    };
    QVector<FloorRow> floorRows;
    floorRows.reserve(words.size());
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        pool.reset();
        results.clear();
        vq::selectCorpusWords(table.constData(), input, pool, results);
        walkTimes << timer.nsecsElapsed() / 1e6;
        walkCount = results.size();

        // The floor's rows: each word found with its total, as the walk
        // hands its rows on.
        timer.restart();
        floorRows.clear();
        for (const FloorWord &entry : qAsConst(words)) {
            if (floorPasses(letters, entry.word))
                floorRows.append({&entry, entry.counts[0] + entry.counts[1] + entry.counts[2]});
        }
        floorTimes << timer.nsecsElapsed() / 1e6;
        floorCount = floorRows.size();
    }
    const double walk = benchMedian(walkTimes);
    const double floorMs = benchMedian(floorTimes);
    std::printf("corpus walk of %d words, filters \"XO* -*ou\": %.2f ms per walk (%d words)\n",
                benchWords, walk, walkCount);
    std::printf("floor, a table look-up loop over the same words: %.2f ms (%d words)\n", floorMs,
                floorCount);
    std::printf("ratio walk / floor: %.2f\n", floorMs > 0 ? walk / floorMs : 0.0);
    if (walkCount != floorCount) {
        std::printf("the walk and the floor found different words\n");
        return 1;
    }
    return 0;
}
