// The text functions the whole program calls: SQL quoting, accent folding,
// the database's date-time text, e-mail addresses, the Czech preposition
// before page counts, the case-blind comparison of word lists, debug previews
// and rich text made plain.
#include "util/TextFunctions.h"

#include <QtTest>

// Qt Test runs a slot that has a partner named with _data once per row of that table, and the
// others once. The tables hold the cases, so a new case is usually a new row and no new code.
class TestTextFunctions : public QObject
{
    Q_OBJECT

private slots:
    void escapeSqlQuotes_data();
    void escapeSqlQuotes();
    void removeDiacritics_data();
    void removeDiacritics();
    void everyFoldedLetterIsAsciiOfTheSameCase();
    void dateTimeFromIso();
    void isValidEmail_data();
    void isValidEmail();
    void czechZeBeforeNumber_data();
    void czechZeBeforeNumber();
    void compareNoCase_data();
    void compareNoCase();
    void debugPreview();
    void toPlainText_data();
    void toPlainText();
};

void TestTextFunctions::escapeSqlQuotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("apostrophe") << "it's" << "it''s";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("double quotes pass") << "a\"b\"" << "a\"b\"";
    // Each apostrophe is doubled by itself, with no look at its neighbour, so text that is already
    // quoted grows again: two become four.
    QTest::newRow("two in a row") << "''" << "''''";
}

void TestTextFunctions::escapeSqlQuotes()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(vq::escapeSqlQuotes(text), quoted);
}

void TestTextFunctions::removeDiacritics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("Czech sentence") << QStringLiteral("Příliš žluťoučký kůň") << "Prilis zlutoucky kun";
    // One code unit in gives one out, so the sharp s can't become two letters, and the ligatures
    // below are cut to their first letter.
    QTest::newRow("sharp s is a capital S") << QStringLiteral("Straße") << "StraSe";
    QTest::newRow("ligature keeps its first letter") << QStringLiteral("Œuvre") << "Ouvre";
    QTest::newRow("small ligatures") << QStringLiteral("æĳœ") << "aio";
    // These lie inside the folded range but have no base letter, so they come back as they are.
    QTest::newRow("multiplication sign and eth stay") << QStringLiteral("×ð") << QStringLiteral("×ð");
    QTest::newRow("thorn and division stay") << QStringLiteral("Þ÷þ") << QStringLiteral("Þ÷þ");
    QTest::newRow("kra and long-n") << QStringLiteral("ĸŉ") << "kn";
    QTest::newRow("dotless i and dotted I") << QStringLiteral("ıİ") << "iI";
    QTest::newRow("L with middle dot") << QStringLiteral("Ŀŀ") << "Ll";
    QTest::newRow("last of the range") << QStringLiteral("Žž") << "Zz";
    // U+017F, one past the last folded unit U+017E; the next row's U+00BF is one below the first,
    // U+00C0.
    QTest::newRow("long s is outside the range") << QStringLiteral("ſ") << QStringLiteral("ſ");
    QTest::newRow("below the range") << QStringLiteral("¿©") << QStringLiteral("¿©");
    QTest::newRow("Greek unchanged") << QStringLiteral("αβ") << QStringLiteral("αβ");
}

void TestTextFunctions::removeDiacritics()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    const QString result = vq::removeDiacritics(text);
    QCOMPARE(result, folded);
    // An equal length means that a position found in the folded text is also valid in the
    // original.
    QCOMPARE(result.size(), text.size());
}

void TestTextFunctions::everyFoldedLetterIsAsciiOfTheSameCase()
{
    // What Unicode decomposes to a base letter must fold to that letter.
    for (ushort unit = 0x00C0; unit <= 0x017E; ++unit) {
        const QChar c(unit);
        const QChar base = vq::baseLetter(c);
        // Form D splits an accented letter into its base and combining marks: č (U+010D) becomes c
        // and U+030C, so size 2 with the base at index 0. Letters without such a split, such as ł,
        // stay at size 1 and meet only the checks further down.
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        if (decomposed.size() > 1 && decomposed.at(0).unicode() < 0x80) {
            QVERIFY2(base == decomposed.at(0), qPrintable(QString(c)));
        }
        if (base != c) {
            QVERIFY2(base.unicode() < 0x80 && base.isLetter(), qPrintable(QString(c)));
            if (unit != 0x00DF)   // ß gives a capital S
                QVERIFY2(base.isUpper() == c.isUpper(), qPrintable(QString(c)));
        }
    }
}

void TestTextFunctions::dateTimeFromIso()
{
    QString text = QStringLiteral("2023-02-01 10:20:30");
    const QDateTime read = vq::dateTimeFromIso(text);
    QCOMPARE(read, QDateTime(QDate(2023, 2, 1), QTime(10, 20, 30), Qt::LocalTime));
    QCOMPARE(text, QStringLiteral("2023-02-01T10:20:30"));
    QString empty;
    QVERIFY(!vq::dateTimeFromIso(empty).isValid());
    QString garbage = QStringLiteral("yesterday noon");
    QVERIFY(!vq::dateTimeFromIso(garbage).isValid());
    // The blank becomes a T even when the parse fails. It isn't tied to one position: it stands at
    // index 9 here and at index 10 in the date above.
    QCOMPARE(garbage, QStringLiteral("yesterdayTnoon"));
}

void TestTextFunctions::isValidEmail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "jana.novakova@skola.cz" << true;
    QTest::newRow("capitals anywhere") << "Jana.NOVAKOVA@Skola.CZ" << true;
    QTest::newRow("local signs") << "a!#$%&'*+/=?^_`{|}~-b@x.cz" << true;
    QTest::newRow("sub-domains and hyphen inside") << "x@mail.zs-brno.cz" << true;
    QTest::newRow("domain without dot") << "jana@localhost" << false;
    QTest::newRow("two dots in local part") << "jana..n@skola.cz" << false;
    QTest::newRow("leading dot") << ".jana@skola.cz" << false;
    QTest::newRow("last label ends in hyphen") << "jana@skola.cz-" << false;
    QTest::newRow("label begins with hyphen") << "jana@-skola.cz" << false;
    QTest::newRow("accented letter") << QStringLiteral("jaňa@skola.cz") << false;
    // Blanks at the ends are not trimmed but make the address invalid, so typed text has to be
    // trimmed before the call if blanks are to be forgiven.
    QTest::newRow("leading blank") << " jana@skola.cz" << false;
    QTest::newRow("trailing blank") << "jana@skola.cz " << false;
    QTest::newRow("no at sign") << "jana.skola.cz" << false;
    QTest::newRow("two at signs") << "a@b@skola.cz" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("trailing dot") << "jana@skola.cz." << false;
}

void TestTextFunctions::isValidEmail()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(vq::isValidEmail(text), valid);
}

void TestTextFunctions::czechZeBeforeNumber_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("ze");
    // The leading digit alone doesn't decide: 2, 250 and 2500 give true, 25 and 25000 give false,
    // and 150 differs from 150000. Zero and negative numbers give false, even -17 where 17 gives
    // true. INT_MAX covers the upper end of int.
    const QList<QPair<int, bool>> worked = {
        {1, false},    {2, true},     {3, true},     {5, false},   {7, true},   {10, false},
        {17, true},    {25, false},   {34, true},    {71, true},   {99, false}, {150, true},
        {250, true},   {999, false},  {1500, false}, {2500, true}, {25000, false},
        {0, false},    {-2, false},   {-17, false},  {4, true},    {40, true},  {12, false},
        {100, true},   {199, true},   {200, true},   {1000, false}, {2000, true},
        {3000000, true}, {200000, true}, {2000000, true}, {20000000, false}, {150000, false}, {INT_MAX, true}};
    for (const auto &row : worked)
        QTest::addRow("%d", row.first) << row.first << row.second;
}

void TestTextFunctions::czechZeBeforeNumber()
{
    QFETCH(int, n);
    QFETCH(bool, ze);
    QCOMPARE(vq::czechZeBeforeNumber(n), ze);
}

void TestTextFunctions::compareNoCase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("exact");   // the exact result where the rule fixes it, else 0
    // Units are compared after folding to lower case: c is 99 and d is 100, so the result is -1.
    QTest::newRow("abc before ABD") << "abc" << "ABD" << -1 << int('c') - int('d');
    // A longer string gives exactly 1, not the value of its extra unit: reading the terminator as
    // 0 would give 99 here.
    QTest::newRow("longer after its prefix") << "abc" << "ab" << 1 << 1;
    QTest::newRow("prefix before longer") << "ab" << "abc" << -1 << -1;
    QTest::newRow("two empty") << "" << "" << 0 << 0;
    QTest::newRow("case only differs") << QStringLiteral("ŽLUŤ") << QStringLiteral("žluť") << 0 << 0;
    // č is U+010D, so 269 minus 100 for d gives 169, although a Czech collation would put č before
    // d.
    QTest::newRow("code units, not locale") << QStringLiteral("č") << "d" << 1 << 0x10d - 'd';
    // Folding goes to lower case: 95 for the underscore minus 97 for a gives -2. Folding to upper
    // case would turn the sign, with 95 minus 65.
    QTest::newRow("underscore after letters") << "_" << "A" << -1 << int('_') - int('a');
}

void TestTextFunctions::compareNoCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    QFETCH(int, exact);
    // No length is passed: the end is found by the zero unit that utf16() guarantees after the
    // text.
    const int result = vq::compareNoCase(a.utf16(), b.utf16());
    QCOMPARE(result < 0 ? -1 : result > 0 ? 1 : 0, sign);
    if (exact != 0)
        QCOMPARE(result, exact);
    const int reverse = vq::compareNoCase(b.utf16(), a.utf16());
    QCOMPARE(reverse < 0 ? -1 : reverse > 0 ? 1 : 0, -sign);
}

void TestTextFunctions::debugPreview()
{
    const QString hundred = QString(60, QLatin1Char('a')) + QString(40, QLatin1Char('b'));
    // The number is the full length, while the text is cut at 80 units, here 60 a's and 20 of the
    // 40 b's.
    QCOMPARE(vq::debugPreview(hundred), QStringLiteral("100 ") + hundred.left(80));
    QCOMPARE(vq::debugPreview(QString()), QStringLiteral("0 "));
    QCOMPARE(vq::debugPreview(QStringLiteral("krátký")), QStringLiteral("6 krátký"));
}

void TestTextFunctions::toPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("bold word") << "<b>slovo</b>" << "slovo";
    QTest::newRow("paragraphs") << "<p>a</p><p>b &amp; c</p>" << "a\nb & c";
    // Text without tags must come back unit for unit; a lone & or > does not make it rich text.
    QTest::newRow("no markup unchanged") << QStringLiteral("kůň & vůz > 2") << QStringLiteral("kůň & vůz > 2");
    QTest::newRow("empty") << "" << "";
}

void TestTextFunctions::toPlainText()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(vq::toPlainText(text), plain);
}

QTEST_MAIN(TestTextFunctions)
#include "tst_textfunctions.moc"
