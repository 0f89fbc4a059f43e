/*
 * Checks how names become plain ASCII file names, how a free path is found for such a name, and
 * how a page number is read back from an image's name. safeUniqueFilePath builds on the mapping
 * that safeFileName is tested for: the name is made safe first and only then compared with what
 * the folder holds. Nearly all cases are table rows, and the functions that run them hold little
 * logic. Only the path tests touch the disk, in a fresh temporary folder for each row.
 */
#include "util/SafeNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSafeNames : public QObject
{
    Q_OBJECT

private slots:
    void safeFileName_data();
    void safeFileName();
    void safeFileNameKeepsLength();
    void safeUniqueFilePath_data();
    void safeUniqueFilePath();
    void pageNumberFromImageName_data();
    void pageNumberFromImageName();
};

// The mapping goes by UTF-16 code units, one ASCII character for each: printable ASCII stays, a
// letter with a known base becomes that base, and the rest becomes '_'.
void TestSafeNames::safeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("Czech sentence") << QStringLiteral("Příliš žluťoučký kůň.JPG") << QStringLiteral("Prilis_zlutoucky_kun.JPG");
    // Runs are not merged and ends are not trimmed: four blanks and tabs give four underscores.
    QTest::newRow("blanks and tabs") << QStringLiteral(" \t \t") << QStringLiteral("____");
    QTest::newRow("control characters") << QString(QChar(0)) + QChar(31) + QChar(32) << QStringLiteral("___");
    // Characters with a meaning in paths, such as '/' and ':', pass through unchanged, so a safe
    // name is not necessarily a single path component.
    QTest::newRow("printable ASCII kept") << QStringLiteral("a/b:c*?\\<>|~!") << QStringLiteral("a/b:c*?\\<>|~!");
    QTest::newRow("DEL") << QString(QChar(0x7F)) << QStringLiteral("_");
    QTest::newRow("r caron") << QStringLiteral("ř") << QStringLiteral("r");
    QTest::newRow("euro") << QStringLiteral("€") << QStringLiteral("_");
    // The decomposition of this one character begins with 'D', and only that first letter is kept.
    QTest::newRow("Dz with caron") << QStringLiteral("ǅ") << QStringLiteral("D");
    QTest::newRow("long s") << QStringLiteral("ſ") << QStringLiteral("s");
    QTest::newRow("a caron beyond table") << QStringLiteral("ǎ") << QStringLiteral("a");
    QTest::newRow("Cyrillic") << QStringLiteral("Жд") << QStringLiteral("__");
    QTest::newRow("CJK") << QStringLiteral("漢") << QStringLiteral("_");
    // An emoji is a surrogate pair, two code units, and hence two underscores.
    QTest::newRow("outside BMP") << QStringLiteral("😀") << QStringLiteral("__");
    // One character must stay one, so this cannot become "ss"; for the same reason the ligatures
    // below yield only their first letter.
    QTest::newRow("sharp s capital") << QStringLiteral("ß") << QStringLiteral("S");
    QTest::newRow("copyright and registered") << QStringLiteral("©®") << QStringLiteral("cR");
    QTest::newRow("ordinals and degree") << QStringLiteral("ªº°") << QStringLiteral("aoo");
    QTest::newRow("micro and times") << QStringLiteral("µ×") << QStringLiteral("ux");
    QTest::newRow("superscripts") << QStringLiteral("¹²³") << QStringLiteral("123");
    QTest::newRow("currency signs") << QStringLiteral("¢£¥") << QStringLiteral("cLY");
    QTest::newRow("ligatures") << QStringLiteral("ÆæŒœĲĳ") << QStringLiteral("AaOoIi");
    QTest::newRow("stroked letters") << QStringLiteral("ĐđŁłØøĦħŦŧ") << QStringLiteral("DdLlOoHhTt");
    QTest::newRow("eth and dotless i") << QStringLiteral("Ðı") << QStringLiteral("Di");
    QTest::newRow("kra and napostrophe") << QStringLiteral("ĸŉ") << QStringLiteral("kn");
    // There are 22 characters here, one underscore for each. The small eth and both thorns are
    // among them, although the capital eth above becomes 'D'. The soft hyphen is written as an
    // escape because it would be invisible.
    QTest::newRow("signs by decomposition") << QStringLiteral("¤¦§¨«¬\u00AD¯±´¶·¸»¼½¾¿Þð÷þ")
                                            << QString(22, QLatin1Char('_'));
    QTest::newRow("no-break space and inverted mark") << QStringLiteral("\u00A0¡") << QStringLiteral("__");
    QTest::newRow("last table entries") << QStringLiteral("ŹŻŽźżž") << QStringLiteral("ZZZzzz");
    QTest::newRow("first table entries") << QStringLiteral("ÀÁÂÃÄÅàáâãäå") << QStringLiteral("AAAAAAaaaaaa");
    QTest::newRow("German and Slovak") << QStringLiteral("Übergröße Ľúbostná ôda") << QStringLiteral("UbergroSe_Lubostna_oda");
}

void TestSafeNames::safeFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(vq::safeFileName(name), expected);
}

void TestSafeNames::safeFileNameKeepsLength()
{
    // Every code unit of the Latin range yields exactly one ASCII character.
    QString all;
    // Covers the 592 code units from 0 to 0x24F, control characters included, so a gap between the
    // hand-picked rows above would be noticed.
    for (ushort u = 0; u < 0x250; ++u)
        all.append(QChar(u));
    const QString safe = vq::safeFileName(all);
    QCOMPARE(safe.size(), all.size());
    // The accepted range 33 to 126 is printable ASCII without the blank. On a failure the
    // offending output character is shown in hex.
    for (const QChar c : safe)
        QVERIFY2(c.unicode() > 32 && c.unicode() < 127, qPrintable(QString::number(c.unicode(), 16)));
}

// A taken name gets "-0000" before its extension, then "-0001" and so on. An entry in "existing"
// that ends in '/' stands for a folder.
void TestSafeNames::safeUniqueFilePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unsafe, free") << "a b.png" << QStringList() << "a_b.png";
    QTest::newRow("unsafe, taken") << "a b.png" << QStringList{"a_b.png"} << "a_b-0000.png";
    QTest::newRow("unsafe, two taken") << "a b.png" << QStringList{"a_b.png", "a_b-0000.png"} << "a_b-0001.png";
    QTest::newRow("safe, free") << "ab.png" << QStringList() << "ab.png";
    QTest::newRow("safe, taken") << "ab.png" << QStringList{"ab.png"} << "ab-0000.png";
    QTest::newRow("Czech, free") << QStringLiteral("Žluťoučký kůň.png") << QStringList() << "Zlutoucky_kun.png";
    QTest::newRow("Czech, taken") << QStringLiteral("Žluťoučký kůň.png") << QStringList{"Zlutoucky_kun.png"}
                                  << "Zlutoucky_kun-0000.png";
    // Only the safe name is looked for: "kůň.png" is there, but "kun.png" is free and needs no
    // number.
    QTest::newRow("Czech original exists only") << QStringLiteral("kůň.png") << QStringList{QStringLiteral("kůň.png")}
                                                << "kun.png";
    // A folder occupies the name just as a file does.
    QTest::newRow("folder of that name") << "d.png" << QStringList{"d.png/"} << "d-0000.png";
}

void TestSafeNames::safeUniqueFilePath()
{
    QFETCH(QString, name);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &e : existing) {
        if (e.endsWith(QLatin1Char('/'))) {
            // chopped(1) takes off the '/' that only marks the entry as a folder.
            QVERIFY(QDir(dir.path()).mkdir(e.chopped(1)));
        } else {
            // Opening for writing creates the file, and the destructor closes it at the end of the
            // block; an empty file is enough to take the name.
            QFile f(dir.filePath(e));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    QCOMPARE(vq::safeUniqueFilePath(dir.path() + QLatin1Char('/') + name),
             dir.path() + QLatin1Char('/') + expected);
}

// A name has to end in "_page_", digits, optionally "_without_text", optionally '-' with four or
// more digits, and ".png", all in lower case. Anything else gives -1.
void TestSafeNames::pageNumberFromImageName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("page image") << "kniha_page_12.png" << 12;
    QTest::newRow("without text") << "kniha_page_12_without_text.png" << 12;
    QTest::newRow("without text numbered") << "kniha_page_12_without_text-0003.png" << 12;
    QTest::newRow("numbered") << "kniha_page_7-0000.png" << 7;
    QTest::newRow("five-digit suffix") << "kniha_page_7-12345.png" << 7;
    QTest::newRow("with folder") << "/t/images/kniha_page_3.png" << 3;
    QTest::newRow("leading zeros") << "x_page_007.png" << 7;
    // Zero is a valid page number, so callers have to test for -1 and not for zero.
    QTest::newRow("page zero") << "_page_0.png" << 0;
    // Two digits after the '-' are too few for a numbering suffix such as safeUniqueFilePath adds,
    // so the whole name is refused instead of yielding 12.
    QTest::newRow("short suffix") << "kniha_page_12-03.png" << -1;
    QTest::newRow("capital extension") << "kniha_page_12.PNG" << -1;
    QTest::newRow("no digits") << "kniha_page_.png" << -1;
    QTest::newRow("double extension") << "kniha_page_7.png.png" << -1;
    QTest::newRow("jpeg") << "kniha_page_7.jpg" << -1;
    QTest::newRow("capital PAGE") << "kniha_PAGE_7.png" << -1;
    // A number too large for int is refused, not cut down to a wrong page; the next row, 2^31 - 1,
    // is the last one accepted.
    QTest::newRow("beyond int") << "kniha_page_99999999999.png" << -1;
    QTest::newRow("largest int") << "kniha_page_2147483647.png" << 2147483647;
    QTest::newRow("empty") << "" << -1;
}

void TestSafeNames::pageNumberFromImageName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(vq::pageNumberFromImageName(name), number);
}

QTEST_GUILESS_MAIN(TestSafeNames)
#include "tst_safenames.moc"
