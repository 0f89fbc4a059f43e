// The word list's filter with many "*" terms on long words that it cannot
// match (the case where trying every split of the word grew exponentially),
// against the least work that gives the same answer, in the same run, at
// three word lengths: a matcher written for this one pattern, which checks
// the fixed end "bc" and then looks for the letters between the stars in
// order, taking each at its first place (for a pattern of single letters
// between stars the first place is always as good as any). Prints the
// microseconds per word, their ratio, and the time per letter, which should
// stay flat as the word grows. The first words end in a letter the pattern
// cannot end with (both turn them away on that letter); the second end as
// the pattern does, so that both read the whole word: nothing less can tell
// that they do not match.

#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListPool.h"

#include "BenchMedian.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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

// "*a*b*a*b*a*b*a*b*a*bc" for this one pattern: the word ends in "bc" and
// the letters of "ababababa" stand in order in what comes before it.
bool floorPasses(const QString &word)
{
    static const char16_t between[] = u"ababababa";
    const int size = word.size();
    if (size < 2 || word.at(size - 2) != QLatin1Char('b') || word.at(size - 1) != QLatin1Char('c'))
        return false;
    const QChar *letter = word.constData();
    const QChar *end = letter + size - 2;
    const char16_t *wanted = between;
    for (; letter != end && *wanted; ++letter) {
        if (letter->unicode() == *wanted)
            ++wanted;
    }
    return *wanted == 0;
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
    // The floor must give the filter's answer on the words timed and on
    // words the pattern does match.
    for (const QString &word : QStringList{QStringLiteral("ab").repeated(20), QStringLiteral("b").repeated(38) + QStringLiteral("bc"),
                                QStringLiteral("ab").repeated(5) + QStringLiteral("bc"),
                                QStringLiteral("xaxbxaxbxaxbxaxbxaxbc"), QStringLiteral("ababababbc")}) {
        if (floorPasses(word) != filter.passes(word.utf16())) {
            std::printf("the floor and the filter disagree on \"%s\"\n", qPrintable(word));
            return 1;
        }
    }

    std::printf("filter \"%s\" on words of \"ab\" repeated (no match):\n", qPrintable(pattern));
    for (const int letters : {40, 160, 640}) {
        const QString word = QStringLiteral("ab").repeated(letters / 2);
        const double program = timePerWord([&] { return filter.passes(word.utf16()); });
        const double baseline = timePerWord([&] { return floorPasses(word); });
        std::printf("  %3d letters: filter %.2f us, floor %.3f us, ratio %.2f, "
                    "filter per letter %.4f us\n",
                    letters, program, baseline, baseline > 0 ? program / baseline : 0.0, program / letters);
    }
    std::printf("the same filter on words of \"b\" repeated, ending in \"bc\" (no match):\n");
    for (const int letters : {40, 160, 640}) {
        const QString word = QStringLiteral("b").repeated(letters - 2) + QStringLiteral("bc");
        const double program = timePerWord([&] { return filter.passes(word.utf16()); });
        const double baseline = timePerWord([&] { return floorPasses(word); });
        std::printf("  %3d letters: filter %.2f us, floor %.3f us, ratio %.2f, "
                    "filter per letter %.4f us\n",
                    letters, program, baseline, baseline > 0 ? program / baseline : 0.0, program / letters);
    }
    return 0;
}
