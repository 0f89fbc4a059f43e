// Game 3's questions: arithmetic tasks drawn from the configured ranges, or
// one of the typed questions, with the right answer first.
#include "games/game3/Game3ItemW.h"

#include "games/game3/Game3ItemScore.h"

#include <QRandomGenerator>
#include <QSet>

#include <cmath>

namespace vq {

namespace {

// Makes the next task and its answers. nextAnswers takes a typed question or an arithmetic one,
// whose text goes on the question label, and then sends the label to its place.
// generateMathQuestion draws the operands and passes the right answer with a range to
// withWrongAnswers, which fills up with distinct values from pickDistinctValues. All the draws
// come from one generator shared by every widget, so the same seed, settings and order of calls
// repeat the same tasks. An empty list comes back when no mode is on or no task can be formed.
QString game3Number(double value)
{
    return QString::number(value, 'g', 6);
}

// Built on first use with Qt's fixed default seed, so the sequence is the same in each run until
// seedDraws is called.
QRandomGenerator &game3Generator()
{
    static QRandomGenerator generator;
    return generator;
}

} // namespace

void Game3ItemW::seedDraws(quint32 seed)
{
    game3Generator().seed(seed);
}

// Takes the remainder of a 64-bit number, so a bound of 0 would divide by zero; callers check for
// empty lists and ranges first.
qint64 Game3ItemW::draw(qint64 bound)
{
    return qint64(game3Generator().generate64() % quint64(bound));
}

// hi itself is not drawn: 1 and 10 give 1 to 9. An empty or reversed range gives lo and uses up no
// draw. The span is 64-bit because hi - lo can overflow an int.
int Game3ItemW::randomInRange(int lo, int hi)
{
    const qint64 span = qint64(hi) - lo;
    if (span < 1)
        return lo;
    return int(lo + draw(span));
}

// Adds half a hundredth and cuts off the rest: 2 / 3 becomes 66.67, then 67.17, then 67, so 0.67.
double Game3ItemW::roundTo2(double x)
{
    return int(x * 100 + 0.5) / 100.0;
}

QList<double> Game3ItemW::pickDistinctValues(double lo, double hi, double n, double exclude)
{
    QList<double> result;
    const double span = std::floor(hi - lo);
    // Written with negations so that NaN fails too. The upper limit lies below 2^53, up to which a
    // double holds every whole number exactly.
    if (!(span >= 1) || !(n >= 1) || span > 9e15)
        return result;
    const qint64 count = qint64(span);
    const double first = lo;
    // The excluded value's place among lo, lo + 1, ...; the candidates are
    // the others, numbered 0 ... candidates - 1.
    const double offset = exclude - first;
    // Only a value that falls on a step of the range takes up a place. For 0 to 10 without 4, skip
    // is 4 and 9 candidates remain; an excluded 2.33 removes nothing, and skip = count then shifts
    // no index.
    const bool excluded = offset >= 0 && offset < count && std::floor(offset) == offset;
    const qint64 skip = excluded ? qint64(offset) : count;
    const qint64 candidates = excluded ? count - 1 : count;
    const qint64 k = qMin<qint64>(candidates, qint64(n));
    if (k <= 0)
        return result;
    // A random k-subset drawn with k draws (Floyd), then put in random order:
    // no list as long as the range is ever built.
    QSet<qint64> chosen;
    QList<qint64> picked;
    // With 9 candidates and k = 3, j runs 6, 7, 8. Draws of 3, 3, 5 give 3, 7, 5: the repeated 3
    // is replaced by j, which cannot be taken yet because earlier picks are all below it.
    for (qint64 j = candidates - k; j < candidates; ++j) {
        const qint64 t = draw(j + 1);
        const qint64 take = chosen.contains(t) ? j : t;
        chosen.insert(take);
        picked.append(take);
    }
    // Needed because the loop above favours places: its highest candidate can only come last.
    for (int i = picked.size() - 1; i > 0; --i)
        picked.swapItemsAt(i, int(draw(i + 1)));
    // Closes the gap of the excluded value: with skip 4, index 3 stays 3 while 5 becomes 6 and 7
    // becomes 8.
    for (qint64 index : picked)
        result.append(first + (index >= skip ? index + 1 : index));
    return result;
}

QList<Game3Answer> Game3ItemW::withWrongAnswers(const QString &rightText, double lo, double hi, double right,
                                                bool hundredths) const
{
    QList<Game3Answer> answers;
    Game3Answer correct;
    correct.text = rightText;
    correct.correct = true;
    answers.append(correct);
    // One answer for each lane: 3 lanes ask for 2 wrong ones. A small range may give fewer.
    const int wanted = qMax(lanes, 1) - 1;
    // Texts are compared, not values, since six digits can make different numbers read alike:
    // 1234561 and 1234562 both show as 1.23456e+06.
    QSet<QString> shown{rightText};
    for (double value : pickDistinctValues(lo, hi, wanted, right)) {
        QString text = game3Number(value);
        if (hundredths) {
            // Hundredths are drawn until the value reads unlike every answer
            // before it; a value that cannot is left out.
            const int start = int(draw(100));
            text.clear();
            // Tries each hundredth once, wrapping round: a start of 98 goes .98, .99, .00, .01.
            // This check also keeps out the right answer, as a drawn 2 could become 2.33.
            for (int h = 0; h < 100; ++h) {
                const QString candidate = game3Number(value + ((start + h) % 100) / 100.0);
                if (!shown.contains(candidate)) {
                    text = candidate;
                    break;
                }
            }
        } else if (shown.contains(text)) {
            text.clear();
        }
        if (text.isEmpty())
            continue;
        shown.insert(text);
        Game3Answer wrong;
        wrong.text = text;
        answers.append(wrong);
    }
    return answers;
}

void Game3ItemW::flyQuestionLabel()
{
    // Centred across, a fifth of the way down: a label 200 wide in a widget of 800 by 600 goes to
    // 300, 120.
    questionW->moveTo(int(width() * 0.5 - questionW->width() * 0.5), int(height() * 0.2));
}

QList<Game3Answer> Game3ItemW::nextAnswers()
{
    QList<Game3Answer> answers;
    // With both modes on, each has an even chance. With one mode on the coin is not drawn at all,
    // and a mode that yields nothing is not replaced by the other.
    if (settings.questionsMode && !(settings.mathMode && draw(2) == 1))
        answers = pickQuestion();
    else if (settings.mathMode)
        answers = generateMathQuestion();
    // Nothing asked: the label stays where it is.
    if (!answers.isEmpty())
        flyQuestionLabel();
    return answers;
}

QList<Game3Answer> Game3ItemW::pickQuestion()
{
    if (questions.isEmpty())
        return QList<Game3Answer>();
    const Game3Question &question = questions.at(int(draw(questions.size())));
    questionW->setText(question.text);
    // Typed answers keep their file order and their own correct marks.
    return question.answers;
}

QList<Game3Answer> Game3ItemW::generateMathQuestion()
{
    if (settings.operations.isEmpty())
        return QList<Game3Answer>();
    // Each character stands for one operation, so a repeated one comes up more often: "++-" gives
    // addition two times in three.
    const QChar operation = settings.operations.at(int(draw(settings.operations.size())));
    const Game3Config &c = settings;
    QString question;
    QList<Game3Answer> answers;
    if (operation == QLatin1Char('+')) {
        const int a = randomInRange(c.addMin, c.addMax);
        int b;
        // Keeps the sum under ten: with a range of 1 to 9 and a = 4, b is drawn from 1 to 5. If
        // addMax is already below 10 - a, the full range cannot reach ten.
        if (!c.addOverTen && c.addMax >= 10 - a)
            b = randomInRange(c.addMin, 10 - a);
        else
            b = randomInRange(c.addMin, c.addMax);
        question = draw(2) == 0 ? QStringLiteral("%1 + %2 =").arg(a).arg(b)
                                      : QStringLiteral("%1 + %2 =").arg(b).arg(a);
        const qint64 sum = qint64(a) + b;
        const double hi = c.addOverTen ? 2.0 * c.addMax : 10.0;
        answers = withWrongAnswers(QString::number(sum), c.addMin, hi, double(sum), false);
    } else if (operation == QLatin1Char('-')) {
        const int a = randomInRange(c.subFirstMin, c.subFirstMax);
        // Without negative results b is drawn below a, as long as subSecondMin is below a: a = 8
        // and a minimum of 1 give b from 1 to 7.
        const int b = c.subNegative ? randomInRange(c.subSecondMin, c.subSecondMax) : randomInRange(c.subSecondMin, a);
        question = QStringLiteral("%1 - %2 =").arg(a).arg(b);
        const qint64 difference = qint64(a) - b;
        answers = withWrongAnswers(QString::number(difference), double(c.subFirstMin) - c.subSecondMax,
                                   double(c.subFirstMax) - c.subSecondMin, double(difference), false);
    } else if (operation == QLatin1Char('x')) {
        const int a = randomInRange(c.mulMin, c.mulMax);
        const int b = randomInRange(c.mulMin, c.mulMax);
        question = QStringLiteral("%1 x %2 =").arg(a).arg(b);
        // Multiplied in 64 bits, as two int factors can overflow an int.
        const qint64 product = qint64(a) * b;
        answers = withWrongAnswers(QString::number(product), c.mulMin, double(c.mulMax) * c.mulMax,
                                   double(product), false);
    } else if (operation == QLatin1Char('/')) {
        // Changes the stored setting, so it lasts for later tasks, and c sees it at once because
        // it refers to settings.
        if (settings.divSecondMin == 0)
            settings.divSecondMin = 1;
        // A divisor range through 0 can give no task with that divisor, and
        // the wrong answers' range divides by both ends.
        if (c.divSecondMax == 0)
            return QList<Game3Answer>();
        const int d = randomInRange(c.divSecondMin, c.divSecondMax);
        if (d == 0)
            return QList<Game3Answer>();
        // Whole division before the conversion: 10 to 100 divided by 2 to 5 gives wrong answers
        // from 10 / 5 = 2 up to, but without, 100 / 2 = 50.
        const double lo = double(qint64(c.divFirstMin) / c.divSecondMax);
        const double hi = double(qint64(c.divFirstMax) / c.divSecondMin);
        if (c.divDecimal) {
            const int n = randomInRange(c.divFirstMin, c.divFirstMax);
            const double q = roundTo2(double(n) / d);
            question = QStringLiteral("%1 / %2 =").arg(n).arg(d);
            answers = withWrongAnswers(game3Number(q), lo, hi, q, true);
        } else {
            // The quotient is drawn first and the dividend built from it, so the division leaves
            // no remainder: d = 4 and q = 24 ask 96 / 4.
            qint64 q = randomInRange(int(qint64(c.divFirstMin) / d), int(qint64(c.divFirstMax) / d));
            // A dividend minimum smaller than the divisor gives 0, as 3 / 5 does; with a positive
            // minimum the task 0 / 5 is avoided by using 1.
            if (q == 0 && c.divFirstMin > 0)
                q = 1;
            const qint64 n = q * d;
            question = QStringLiteral("%1 / %2 =").arg(n).arg(d);
            answers = withWrongAnswers(QString::number(q), lo, hi, double(q), false);
        }
    } else {
        return QList<Game3Answer>();
    }
    // Reached only with a finished task, so the early returns above leave the label's old text
    // alone.
    questionW->setText(question);
    return answers;
}

} // namespace vq
