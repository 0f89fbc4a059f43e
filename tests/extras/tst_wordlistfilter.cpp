/*
 * Checks letter class parsing, filter compilation and matching, and the pool used for list nodes,
 * mostly through data tables that Qt Test feeds to the tests row by row. The filter tests first
 * parse two letter classes into a workspace, then compile an expression against it and ask the
 * result about a word given as UTF-16. The workspace holds the condition chain, elements and pools
 * that compilation works on, so it stays in scope for as long as its filters are used. Expected
 * answers come from hand-written rows or from an equivalent regular expression.
 */
#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListPool.h"

#include <QtTest>

namespace {

// Class text in the form the parser takes: single letters separated by spaces, and two-letter
// groups in brackets. The literal has non-ASCII letters, so callers decode it with
// QString::fromUtf8. Having "c", "h" and "(ch)" together lets the rows tell a group from its two
// halves.
const char *const czechConsonants = "b c č d ď f g h (ch) j k l m n ň p q r ř s š t ť v w x z ž";
const char *const czechVowels = "a á e é ě i í o ó u ú ů y ý (ou)";

// What one computation of the word list keeps for its filters.
struct FilterWorkspace {
    vq::ShowWordsListLetterClass x;
    vq::ShowWordsListLetterClass o;
    // Head of a chain linked through "link", null until something is compiled. It lives in the
    // workspace rather than in a filter, so a later compilation can find conditions an earlier one
    // made.
    vq::ShowWordsListCondition *shared = nullptr;
    QVector<vq::ShowWordsListPatternElement> elements;
    vq::ShowWordsListNodePool nodes;
    vq::ShowWordsListConditionPool conditions;

    // An empty string from parse means success; any other value is the error text. Both classes
    // must be filled before compile is called, since it takes them as arguments.
    FilterWorkspace(const QString &xText, const QString &oText)
    {
        QVERIFY(vq::ShowWordsListLetterClass::parse(xText, x).isEmpty());
        QVERIFY(vq::ShowWordsListLetterClass::parse(oText, o).isEmpty());
    }
    // The filter is filled through the first argument. The other arguments are the workspace's own
    // members, so calls on one workspace build on what earlier calls left there;
    // equalConditionsAreShared depends on this.
    vq::ShowWordsListFilter compile(const QString &expression)
    {
        vq::ShowWordsListFilter filter;
        vq::ShowWordsListFilter::compile(filter, expression, x, o, shared, elements, nodes,
                                         conditions);
        return filter;
    }
    // Walks the chain to its null end, so a workspace that has compiled nothing gives 0.
    int sharedCount() const
    {
        int count = 0;
        for (const vq::ShowWordsListCondition *c = shared; c; c = c->link)
            ++count;
        return count;
    }
};

// Smallest possible pool element; the one field gives the test something to write into each item
// it takes.
struct PoolItem {
    int value = 0;
};

} // namespace

// There are no data members: each test builds its own workspace or pool, so none depends on what
// another left behind. A slot ending in "_data" supplies the rows for the slot of the same name
// without that ending.
class TestWordListFilter : public QObject
{
    Q_OBJECT

private slots:
    void letterClass_data();
    void letterClass();
    void filter_data();
    void filter();
    void manyStarsMatchLikeAPattern_data();
    void manyStarsMatchLikeAPattern();
    void longPatternsMatchLikeAPattern_data();
    void longPatternsMatchLikeAPattern();
    void equalConditionsAreShared();
    void poolRecyclesBlocks();
};

void TestWordListFilter::letterClass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("error");

    // Expected messages, with %1 standing for the class text as the parser quotes it, which is
    // without its blanks: "b (ch y)" is reported as "b(chy)".
    const QString unclosed = QString::fromUtf8("V \"%1\" je neuzavřená závorka.");
    const QString notTwo = QString::fromUtf8("V \"%1\" je závorka obsahující jiný počet znaků než dva.");
    QTest::newRow("consonants") << QString::fromUtf8("b c č (ch) d") << QString::fromUtf8("bcčd")
                                << QStringList{"ch"} << QString();
    QTest::newRow("empty") << QString(" \t ") << QString() << QStringList() << QString();
    QTest::newRow("case folded once") << QString("A a (CH) (ch) (Ch)") << QString("a")
                                      << QStringList{"ch"} << QString();
    // Only an opening bracket starts a group, so a closing one without it is kept as an ordinary
    // letter.
    QTest::newRow("lone closing bracket") << QString("a b ) c") << QString("ab)c") << QStringList()
                                          << QString();
    // In the failing rows the letters read before the bad bracket are still expected in the
    // result: "a (ch" gives an error and the letter "a".
    QTest::newRow("unclosed") << QString("a (ch") << QString("a") << QStringList()
                              << unclosed.arg("a(ch");
    QTest::newRow("one in bracket") << QString("(c)") << QString() << QStringList()
                                    << notTwo.arg("(c)");
    QTest::newRow("three in bracket") << QString("b (ch y)") << QString("b") << QStringList()
                                      << notTwo.arg("b(chy)");
}

void TestWordListFilter::letterClass()
{
    QFETCH(QString, text);
    QFETCH(QString, letters);
    QFETCH(QStringList, pairs);
    QFETCH(QString, error);

    vq::ShowWordsListLetterClass letterClass;
    // Starts with a stale letter, so the rows also prove that parse replaces old contents. The row
    // of blanks would otherwise get "q" where it expects nothing.
    letterClass.letters = {'q'};
    QCOMPARE(vq::ShowWordsListLetterClass::parse(text, letterClass), error);
    QString gotLetters;
    for (const ushort c : letterClass.letters)
        gotLetters.append(QChar(c));
    QCOMPARE(gotLetters, letters);
    QStringList gotPairs;
    // A pair is packed in 32 bits, first letter in the high half and second in the low half: "ch"
    // is 0x00630068, unpacked here to 0x63 and 0x68.
    for (const quint32 p : letterClass.pairs)
        gotPairs << QString(QChar(ushort(p >> 16))) + QChar(ushort(p & 0xFFFF));
    QCOMPARE(gotPairs, pairs);
}

void TestWordListFilter::filter_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("o");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("passes");

    const QString cx = QString::fromUtf8(czechConsonants);
    const QString co = QString::fromUtf8(czechVowels);
    const QString chClass = QStringLiteral("c h (ch)");

    // A lone hyphen is a literal, while a hyphen with something after it negates the rest: "--"
    // passes every word but "-".
    QTest::newRow("hyphen matches hyphen") << "-" << cx << co << "-" << true;
    QTest::newRow("hyphen only hyphen") << "-" << cx << co << "a" << false;
    QTest::newRow("two hyphens negate") << "--" << cx << co << "-" << false;
    QTest::newRow("two hyphens pass others") << "--" << cx << co << "a" << true;
    // A bar splits only where there is text before it. In "a||b" the first bar splits and the
    // second belongs to the next alternative, giving "a" or "|b".
    QTest::newRow("a||b first") << "a||b" << cx << co << "a" << true;
    QTest::newRow("a||b literal bar") << "a||b" << cx << co << "|b" << true;
    QTest::newRow("a||b not b") << "a||b" << cx << co << "b" << false;
    // A final bar is literal when it is the only one, but "a|b|" means just "a" or "b".
    QTest::newRow("a| one word") << "a|" << cx << co << "a|" << true;
    QTest::newRow("a| not a") << "a|" << cx << co << "a" << false;
    QTest::newRow("a|b| a") << "a|b|" << cx << co << "a" << true;
    QTest::newRow("a|b| b") << "a|b|" << cx << co << "b" << true;
    QTest::newRow("a|b| not literal") << "a|b|" << cx << co << "a|b|" << false;
    // An empty class excludes nothing, so its negation takes any one letter, yet still exactly
    // one: "ab" fails.
    QTest::newRow("[^X] empty X one letter") << "[^X]" << "" << co << "a" << true;
    QTest::newRow("[^X] empty X not two") << "[^X]" << "" << co << "ab" << false;
    QTest::newRow("[X] is X group") << "[X]" << "b (ch)" << co << "ch" << true;
    QTest::newRow("[X] is X letter") << "[X]" << "b (ch)" << co << "b" << true;
    QTest::newRow("[X] not outside") << "[X]" << "b (ch)" << co << "c" << false;
    QTest::newRow("[] literal") << "[]" << cx << co << "[]" << true;
    QTest::newRow("[^] caret") << "[^]" << cx << co << "^" << true;
    QTest::newRow("[a|b] bar inside") << "[a|b]" << cx << co << "|" << true;
    QTest::newRow("[a|b] b") << "[a|b]" << cx << co << "b" << true;
    QTest::newRow("[a|b] not split") << "[a|b]" << cx << co << "a|b" << false;
    QTest::newRow("[^ab] other") << "[^ab]" << cx << co << "c" << true;
    QTest::newRow("[^ab] listed") << "[^ab]" << cx << co << "a" << false;
    QTest::newRow("empty X nothing") << "X" << "" << co << "a" << false;
    QTest::newRow("negated empty X") << "-X" << "" << co << "a" << true;
    QTest::newRow("typed ch") << "ch*" << chClass << co << "chata" << true;
    QTest::newRow("typed chata") << "chata" << chClass << co << "chata" << true;
    // "ch" in a word counts as one unit for a class. X takes it whole, and XX fails although "c"
    // and "h" are both in the class by themselves.
    QTest::newRow("X takes the group") << "X" << chClass << co << "ch" << true;
    QTest::newRow("XX not two halves") << "XX" << chClass << co << "ch" << false;
    QTest::newRow("?ata") << "?ata" << cx << co << "chata" << true;
    QTest::newRow("??ata") << "??ata" << cx << co << "chata" << true;
    QTest::newRow("?hata") << "?hata" << cx << co << "chata" << false;
    QTest::newRow("Xata") << "Xata" << cx << co << "chata" << true;
    QTest::newRow("Xhata") << "Xhata" << cx << co << "chata" << false;
    QTest::newRow("XOXO mama") << "XOXO" << cx << co << "mama" << true;
    QTest::newRow("XOXO chata") << "XOXO" << cx << co << "chata" << true;
    QTest::newRow("XOXO too short") << "XOXO" << cx << co << "mam" << false;
    // The "u" of a final "ou" is half a group and does not count as a "u" ending, while in "mu" it
    // stands alone and does.
    QTest::newRow("*u not ou") << "*u" << cx << co << "dobrou" << false;
    QTest::newRow("*ou") << "*ou" << cx << co << "dobrou" << true;
    QTest::newRow("*u") << "*u" << cx << co << "mu" << true;
    QTest::newRow("-*ou") << "-*ou" << cx << co << "dobrou" << false;
    QTest::newRow("PRAHA folds") << "PRAHA" << cx << co << "praha" << true;
    QTest::newRow("praha folds word") << "praha" << cx << co << "PRAHA" << true;
    // In "chx" the X of the first alternative takes "ch" but then needs "a" and meets "x". The
    // second alternative must still be tried from the start of the word.
    QTest::newRow("Xa|chx second tried") << "Xa|chx" << chClass << co << "chx" << true;
    QTest::newRow("Xa|chx first") << "Xa|chx" << chClass << co << "cha" << true;
    QTest::newRow("stars collapse") << "a**b" << cx << co << "axyb" << true;
    // The star may take nothing but "?" needs a letter, so "a" fails. In "abc" the star takes "b"
    // and "?" takes "c".
    QTest::newRow("star before ?") << "a*?" << cx << co << "a" << false;
    QTest::newRow("star before ? long") << "a*?" << cx << co << "abc" << true;
    QTest::newRow("star alone empty tail") << "ma*" << cx << co << "ma" << true;
    // Only the capital X names the class; the small letter stands for itself, even when the class
    // is filled.
    QTest::newRow("lower x is a letter") << "x" << "b" << co << "x" << true;
    QTest::newRow("lower x not class") << "x" << "b" << co << "b" << false;
    QTest::newRow("[ without ]") << "[a" << cx << co << "[a" << true;
    QTest::newRow("O with group") << "mO" << cx << co << "mou" << true;
    QTest::newRow("O not half group") << "mOu" << cx << co << "mou" << false;
    QTest::newRow("bracket class and letter") << "[Xa]" << "b" << co << "a" << true;
}

void TestWordListFilter::filter()
{
    QFETCH(QString, expression);
    QFETCH(QString, x);
    QFETCH(QString, o);
    QFETCH(QString, word);
    QFETCH(bool, passes);

    FilterWorkspace workspace(x, o);
    const vq::ShowWordsListFilter compiled = workspace.compile(expression);
    // utf16() gives a zero-terminated string, which is how the matcher can find the end of the
    // word without being given a length.
    QCOMPARE(compiled.passes(word.utf16()), passes);
}

// Patterns of many "*" terms against long words, where trying every way
// of splitting the word took seconds; the answer must be the one a regular
// expression of the same pattern gives.
void TestWordListFilter::manyStarsMatchLikeAPattern_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("word");

    const QString forty = QStringLiteral("ab").repeated(20);
    const QString tenStars = QStringLiteral("*a*b*a*b*a*b*a*b*a*b");
    // The word has no "c", so no way of sharing its 40 letters among the ten stars can succeed,
    // and a matcher that tries them all does the most work.
    QTest::newRow("ten stars, no final c") << tenStars + QStringLiteral("c") << forty;
    QTest::newRow("ten stars, final c") << tenStars + QStringLiteral("c") << forty + QStringLiteral("c");
    QTest::newRow("ten stars, word ends in b") << tenStars << forty;
    QTest::newRow("ten stars, letters missing") << QStringLiteral("*a*x*a*b*a*b*a*b*a*b*") << forty;
    QTest::newRow("stars between every letter")
        << QStringLiteral("*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*b*a*")
        << forty;
    QTest::newRow("questions and stars") << QStringLiteral("?*?*?*?*?*?*?*?*?*?*z") << forty;
    QTest::newRow("negated") << QStringLiteral("-*a*a*a*a*a*a*a*a*a*a*c") << forty;
    // Runs of one letter, where the same nodes take the same letter again.
    const QString fortyB = QStringLiteral("b").repeated(40);
    QTest::newRow("a run of one letter, final c") << tenStars + QStringLiteral("c") << fortyB + QStringLiteral("c");
    QTest::newRow("runs of one letter that match")
        << QStringLiteral("*a*b*a*bc") << QStringLiteral("aaaabbbbaaaabbbbc");
    QTest::newRow("a run before a group") << QStringLiteral("*b*ch") << fortyB + QStringLiteral("ch");
    QTest::newRow("a run of a group's first letter") << QStringLiteral("*c*ch") << QStringLiteral("cccccch");
    QTest::newRow("a run the pattern needs twice at its end") << QStringLiteral("b*bb") << fortyB;
    // The pattern needs at least 4 + 5 = 9 letters and the word has 8, so the two runs must not be
    // allowed to share one.
    QTest::newRow("a run one letter short") << QStringLiteral("bbbb*bbbbb") << QStringLiteral("bbbbbbbb");
}

void TestWordListFilter::manyStarsMatchLikeAPattern()
{
    QFETCH(QString, expression);
    QFETCH(QString, word);

    const bool negated = expression.startsWith(QLatin1Char('-'));
    QString pattern = negated ? expression.mid(1) : expression;
    // This translation holds only for plain letters, "*" and "?". Rows with classes, brackets or
    // bars would need another reference.
    pattern.replace(QLatin1Char('*'), QLatin1String(".*")).replace(QLatin1Char('?'), QLatin1String("."));
    const QRegularExpression reference(QRegularExpression::anchoredPattern(pattern));
    QVERIFY(reference.isValid());
    // The anchored pattern must cover the whole word, as a filter does. Comparing with "negated"
    // flips the answer: for "-*a*a...c" no match gives false, and false != true expects a pass.
    const bool expected = reference.match(word).hasMatch() != negated;

    FilterWorkspace workspace(QString::fromUtf8(czechConsonants), QString::fromUtf8(czechVowels));
    const vq::ShowWordsListFilter compiled = workspace.compile(expression);
    QCOMPARE(compiled.passes(word.utf16()), expected);
}

// A star and a run of letters, one node per letter that takes it, around the
// size where a filter's nodes stop fitting in one machine word; the answer
// must be the one a regular expression of the same pattern gives.
void TestWordListFilter::longPatternsMatchLikeAPattern_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<bool>("changed");

    for (const int letters : {60, 61, 62, 63, 64}) {
        QTest::addRow("%d letters, word with them", letters) << letters << false;
        QTest::addRow("%d letters, one changed", letters) << letters << true;
    }
}

void TestWordListFilter::longPatternsMatchLikeAPattern()
{
    QFETCH(int, letters);
    QFETCH(bool, changed);

    QString tail;
    for (int i = 0; i < letters; ++i)
        tail += QLatin1Char("abcd"[i % 4]);
    const QString expression = QLatin1Char('*') + tail;
    // Four letters in front give the star something to take, so the run must be found away from
    // the start of the word.
    QString word = QStringLiteral("dcba") + tail;
    // The middle always falls inside the run: with 60 letters the word has 64, and index 32 is
    // letter 28 of the run. The run has to fill the end of the word exactly, so one changed letter
    // rules out a match.
    if (changed)
        word[word.size() / 2] = QLatin1Char('z');
    const QRegularExpression reference(QRegularExpression::anchoredPattern(QStringLiteral(".*") + tail));
    const bool expected = reference.match(word).hasMatch();
    // Checks the reference itself, so that a mistake in building the word cannot pass unnoticed.
    QCOMPARE(expected, !changed);

    FilterWorkspace workspace(QString::fromUtf8(czechConsonants), QString::fromUtf8(czechVowels));
    const vq::ShowWordsListFilter compiled = workspace.compile(expression);
    QCOMPARE(compiled.passes(word.utf16()), expected);
    // The capital form must get the same answer, so case folding is covered at these lengths too.
    // The temporary string lives until the whole comparison is done.
    QCOMPARE(compiled.passes(QString(word).toUpper().utf16()), expected);
}

void TestWordListFilter::equalConditionsAreShared()
{
    FilterWorkspace workspace(QString::fromUtf8(czechConsonants), QString::fromUtf8(czechVowels));
    workspace.compile(QStringLiteral("XOXO"));
    const int afterFirst = workspace.sharedCount();
    QVERIFY(afterFirst > 0);
    // Uses the same two classes in another order, with an alternative and a star. The chain must
    // not grow, so everything this expression needs there has to come from the first compilation.
    const vq::ShowWordsListFilter again = workspace.compile(QStringLiteral("OXOX|XO*"));
    QCOMPARE(workspace.sharedCount(), afterFirst);
    // "ocet" fits OXOX letter by letter. "chou" is the groups "ch" and "ou", so it fits XO with an
    // empty star. "ach" is a vowel and then a consonant, too short for the one and wrong at the
    // start for the other.
    QVERIFY(again.passes(QStringLiteral("ocet").utf16()));
    QVERIFY(again.passes(QStringLiteral("chou").utf16()));
    QVERIFY(!again.passes(QStringLiteral("ach").utf16()));
}

void TestWordListFilter::poolRecyclesBlocks()
{
    vq::ShowWordsListPool<PoolItem, 10000> pool;
    // The first block exists before anything is taken.
    QCOMPARE(pool.allocatedBlocks(), 1);
    QSet<PoolItem *> handed;
    for (int i = 0; i < 25000; ++i) {
        PoolItem *item = pool.take();
        item->value = i;
        handed.insert(item);
    }
    // A set of addresses drops duplicates, so the full size proves that no item was handed out
    // twice. 25000 items at 10000 a block need three blocks.
    QCOMPARE(handed.size(), 25000);
    QCOMPARE(pool.allocatedBlocks(), 3);
    // Looking at the next item must not use it up: the following take returns the same address.
    PoolItem *peeked = pool.peek();
    QCOMPARE(pool.take(), peeked);

    // After a reset the items can be handed out again from the blocks already there. A second
    // round of 25000 distinct items must leave the count at three.
    pool.reset();
    QSet<PoolItem *> again;
    for (int i = 0; i < 25000; ++i)
        again.insert(pool.take());
    QCOMPARE(again.size(), 25000);
    QCOMPARE(pool.allocatedBlocks(), 3);
}

// The .moc file is included at the end because the Q_OBJECT class is defined in this source file,
// and its generated code needs the full class definition before it.
QTEST_MAIN(TestWordListFilter)
#include "tst_wordlistfilter.moc"
