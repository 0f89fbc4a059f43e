// One computation of the word list dialog (letter classes parsed, the filter
// line compiled, the corpus walk, the sort through the balanced sort tree and
// the first page shown) over a table of 300,000 words of which 120,000 pass,
// against the same walk followed by std::sort of the same records with the
// same comparison, in the same run; prints both times and the ratio.

#include "BenchMedian.h"

#include "extras/wordlist/ShowWordsList.h"
#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListData.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListTVH.h"
#include "ui_ShowWordsList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>

#include <algorithm>
#include <random>
#include <vector>

namespace {

const int benchWords = 300000;
const int benchPassing = 120000;
const int benchRounds = 5;

// Word i: four syllables of consonant and vowel coding i; the words past
// the passing ones begin with a vowel, which "XO*" refuses.
std::vector<ushort> benchCorpusTable()
{
    const QString consonants = QStringLiteral("bdklmnprst");
    const QString vowels = QStringLiteral("aeiou");
    std::mt19937 random(161);
    std::vector<ushort> table;
    for (int i = 0; i < benchWords; ++i) {
        for (int corpus = 0; corpus < 3; ++corpus)
            table.push_back(ushort(random() % 30000));
        if (i >= benchPassing)
            table.push_back('a');
        int code = i;
        for (int syllable = 0; syllable < 4; ++syllable) {
            table.push_back(consonants.at(code % 50 / 5).unicode());
            table.push_back(vowels.at(code % 5).unicode());
            code /= 50;
        }
        table.push_back(0);
    }
    table.push_back(0x8000);
    table.push_back(0x8000);
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    std::vector<ushort> table = benchCorpusTable();
    const QString x = QStringLiteral("b d k l m n p r s t");
    const QString o = QStringLiteral("a e i o u");
    const QString filterLine = QStringLiteral("XO*");

    vq::ShowWordsList dialog;
    dialog.corpusTable = table.data();
    dialog.ui->leX->setText(x);
    dialog.ui->leO->setText(o);
    dialog.filterEdit->setText(filterLine);
    QList<double> dialogTimes;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        dialog.applyFilter();
        dialogTimes << timer.nsecsElapsed() / 1e6;
    }
    if (dialog.resultCount() != benchPassing) {
        QTextStream(stderr) << "the dialog listed " << dialog.resultCount() << " words\n";
        return 1;
    }

    // The same walk and a plain sort.
    vq::ShowWordsListLetterClass classX;
    vq::ShowWordsListLetterClass classO;
    vq::ShowWordsListLetterClass::parse(x, classX);
    vq::ShowWordsListLetterClass::parse(o, classO);
    vq::ShowWordsListRecordPool records;
    vq::ShowWordsListNodePool nodes;
    vq::ShowWordsListConditionPool conditions;
    QVector<vq::ShowWordsListPatternElement> elements(filterLine.size() + 1);
    QList<double> plainTimes;
    int plainCount = 0;
    const int order = vq::ShowWordsListTVH::initialSortOrder;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        records.reset();
        nodes.reset();
        conditions.reset();
        vq::ShowWordsListCondition *shared = nullptr;
        vq::ShowWordsListFilter filter;
        vq::ShowWordsListFilter::compile(filter, filterLine, classX, classO, shared, elements, nodes, conditions);
        vq::ShowWordsListWalkInput input;
        input.options = vq::ShowWordsListData::Fiction | vq::ShowWordsListData::Special | vq::ShowWordsListData::Journal;
        input.filters = &filter;
        QVector<vq::ShowWordsListData *> results;
        vq::selectCorpusWords(table.data(), input, records, results);
        std::vector<vq::ShowWordsListData *> sorted(results.cbegin(), results.cend());
        std::sort(sorted.begin(), sorted.end(), [](const vq::ShowWordsListData *a, const vq::ShowWordsListData *b) {
            return a->compare(b, order) < 0;
        });
        plainTimes << timer.nsecsElapsed() / 1e6;
        plainCount = int(sorted.size());
    }
    if (plainCount != benchPassing) {
        QTextStream(stderr) << "the plain walk selected " << plainCount << " words\n";
        return 1;
    }
    const double dialogMs = benchMedian(dialogTimes);
    const double plainMs = benchMedian(plainTimes);
    out << "word list computation, " << benchWords << " words into " << benchPassing << " results: dialog "
        << QString::number(dialogMs, 'f', 1) << " ms, walk and std::sort " << QString::number(plainMs, 'f', 1)
        << " ms, ratio " << QString::number(plainMs > 0 ? dialogMs / plainMs : 0, 'f', 2) << "\n";
    return 0;
}
