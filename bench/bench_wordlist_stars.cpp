// The word list's filter with many "*" terms on long words that it cannot
// match (the case where trying every split of the word grew exponentially),
// against QRegularExpression with the same pattern in the same run, at three
// word lengths. Prints the microseconds per word, their ratio, and the time
// per letter, which should stay flat as the word grows. The first words end
// in a letter the pattern cannot end with (both turn them away on that
// letter); the second end as the pattern does, so that the filter reads the
// whole word, moving its set of live nodes one letter at a time, and the
// expression engine does its full search: nothing less can tell that they do
// not match.

#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListPool.h"

#include "BenchMedian.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>

namespace {

const int benchRounds = 9;
const int wordsPerRound = 200;
// Keeps the answers alive, so that no round is optimised away.
volatile int answerSink = 0;

// Microseconds for one word: the median over the rounds.
template <class Match>
double timePerWord(const Match &match)
{
    QList<double> times;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        int hits = 0;
        for (int i = 0; i < wordsPerRound; ++i)
            hits += match() ? 1 : 0;
        times << timer.nsecsElapsed() / 1e3 / wordsPerRound;
        answerSink = answerSink + hits;
    }
    return benchMedian(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vq::ShowWordsListLetterClass x;
    vq::ShowWordsListLetterClass o;
    vq::ShowWordsListLetterClass::parse(
        QString::fromUtf8("b c č d ď f g h (ch) j k l m n ň p q r ř s š t ť v w x z ž"), x);
    vq::ShowWordsListLetterClass::parse(QString::fromUtf8("a á e é ě i í o ó u ú ů y ý (ou)"), o);
    vq::ShowWordsListCondition *shared = nullptr;
    QVector<vq::ShowWordsListPatternElement> elements;
    vq::ShowWordsListNodePool nodes;
    vq::ShowWordsListConditionPool conditions;

    const QString pattern = QStringLiteral("*a*b*a*b*a*b*a*b*a*bc");
    vq::ShowWordsListFilter filter;
    vq::ShowWordsListFilter::compile(filter, pattern, x, o, shared, elements, nodes, conditions);
    const QRegularExpression reference(QRegularExpression::anchoredPattern(
        QStringLiteral(".*a.*b.*a.*b.*a.*b.*a.*b.*a.*bc")));

    std::printf("filter \"%s\" on words of \"ab\" repeated (no match):\n", qPrintable(pattern));
    for (const int letters : {40, 160, 640}) {
        const QString word = QStringLiteral("ab").repeated(letters / 2);
        const double program = timePerWord([&] { return filter.passes(word.utf16()); });
        const double baseline = timePerWord([&] { return reference.match(word).hasMatch(); });
        std::printf("  %3d letters: filter %.2f us, QRegularExpression %.2f us, ratio %.2f, "
                    "filter per letter %.4f us\n",
                    letters, program, baseline, baseline > 0 ? program / baseline : 0.0, program / letters);
    }
    std::printf("the same filter on words of \"b\" repeated, ending in \"bc\" (no match):\n");
    for (const int letters : {40, 160, 640}) {
        const QString word = QStringLiteral("b").repeated(letters - 2) + QStringLiteral("bc");
        const double program = timePerWord([&] { return filter.passes(word.utf16()); });
        const double baseline = timePerWord([&] { return reference.match(word).hasMatch(); });
        std::printf("  %3d letters: filter %.2f us, QRegularExpression %.2f us, ratio %.2f, "
                    "filter per letter %.4f us\n",
                    letters, program, baseline, baseline > 0 ? program / baseline : 0.0, program / letters);
    }
    return 0;
}
