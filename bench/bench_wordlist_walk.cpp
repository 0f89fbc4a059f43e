// The word list's corpus walk over a table of 300,000 words (converted from a
// generated export by the program's converter) with the filter line
// "XO* -*ou" and letter classes of the whole Czech alphabet, against a raw
// loop over the same words with QRegularExpression equivalents in the same
// run. Prints the median milliseconds per walk and their ratio.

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
#include <QRegularExpression>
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

QByteArray benchExport(QStringList &words)
{
    std::mt19937 random(160);
    QSet<QString> seen;
    QByteArray text;
    while (words.size() < benchWords) {
        const QString word = benchWord(random);
        if (seen.contains(word))
            continue;
        seen.insert(word);
        words << word;
        const int f[3] = {int(random() % 50000), int(random() % 500), 1 + int(random() % 3000)};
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QStringList words;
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

    const QRegularExpression startsXO(
        QString::fromUtf8("^(?:ch|[bcčdďfghjklmnňpqrřsštťvwxzž])(?:ou|[aáeéěiíoóuúůyý])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression endsOu(QStringLiteral("ou$"), QRegularExpression::CaseInsensitiveOption);

    QList<double> walkTimes;
    QList<double> regexTimes;
    int walkCount = 0;
    int regexCount = 0;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        pool.reset();
        results.clear();
        vq::selectCorpusWords(table.constData(), input, pool, results);
        walkTimes << timer.nsecsElapsed() / 1e6;
        walkCount = results.size();

        timer.restart();
        int count = 0;
        for (const QString &word : qAsConst(words)) {
            if (startsXO.match(word).hasMatch() && !endsOu.match(word).hasMatch())
                ++count;
        }
        regexTimes << timer.nsecsElapsed() / 1e6;
        regexCount = count;
    }
    const double walk = benchMedian(walkTimes);
    const double regex = benchMedian(regexTimes);
    std::printf("corpus walk of %d words, filters \"XO* -*ou\": %.2f ms per walk (%d words)\n",
                benchWords, walk, walkCount);
    std::printf("QRegularExpression loop over the same words: %.2f ms (%d words)\n", regex,
                regexCount);
    std::printf("ratio walk / regular expressions: %.2f\n", regex > 0 ? walk / regex : 0.0);
    return 0;
}
