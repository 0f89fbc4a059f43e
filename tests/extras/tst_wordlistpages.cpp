// The pages file of the word list: the cell splitter, the reader with its
// messages, the letter strings and the page range's letter classes and
// filter line, also through the dialog's file and range boxes.
#include "app/VarnelSettings.h"
#include "extras/wordlist/ShowWordsList.h"
#include "extras/wordlist/ShowWordsListPageRule.h"
#include "extras/wordlist/ShowWordsListPagesFile.h"
#include "ModalAnswerer.h"
#include "ui_ShowWordsList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString rulesText(const QStringList &titles, const QVector<vq::ShowWordsListPageRule> &rules)
{
    QStringList out;
    for (const vq::ShowWordsListPageRule &rule : rules) {
        QString text = (rule.titleIndex < 0 ? QStringLiteral("-") : titles.value(rule.titleIndex))
                       + QString::number(rule.page) + QLatin1Char(':');
        for (ushort c : rule.consonants)
            text += QChar(c);
        // A pair packs its first letter in the high 16 bits and its second in the low 16. The
        // brackets keep the pair ch apart from the single letters c and h.
        for (quint32 p : rule.consonantPairs)
            text += QLatin1Char('(') + QChar(ushort(p >> 16)) + QChar(ushort(p & 0xFFFF)) + QLatin1Char(')');
        text += QLatin1Char('/');
        for (ushort c : rule.vowels)
            text += QChar(c);
        for (quint32 p : rule.vowelPairs)
            text += QLatin1Char('(') + QChar(ushort(p >> 16)) + QChar(ushort(p & 0xFFFF)) + QLatin1Char(')');
        if (!rule.filters.isEmpty())
            text += QLatin1Char('/') + rule.filters.join(QLatin1Char(','));
        if (!rule.laterFilters.isEmpty())
            text += QLatin1String("/-") + rule.laterFilters.join(QLatin1Char(','));
        out << text;
    }
    return out.join(QLatin1Char(' '));
}

// Parses to three rules, since neighbouring rows of one title and page merge. The dialog test
// counts on the two titles and on the two pages under A.
const char demoPagesFile[] = "titul;strana\nA;1;m\nA;1;a\nA;2;t\nA;2;\"ou O\"\nB;1;ch\n";

} // namespace

class TestWordListPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void letterStrings();
    void splitCsvLine_data();
    void splitCsvLine();
    void parsePagesFile_data();
    void parsePagesFile();
    void pageRange_data();
    void pageRange();
    void dialogLoadsAndDerives();
    void brokenFileKeepsTheSetting();
};

void TestWordListPages::init()
{
    // Runs before each test and each data row. The dialog reads wordsPagesFile when it is made, so
    // a path left in the store would change its starting state.
    vq::settingsStore()->remove(QStringLiteral("wordsPagesFile"));
    vq::settingsStore()->remove(QStringLiteral("wordsEliminatedFile"));
}

void TestWordListPages::letterStrings()
{
    QCOMPARE(vq::czechVowels(), QStringLiteral("AÁEÉĚIÍOÓUÚŮYÝ"));
    QCOMPARE(vq::czechConsonants(), QStringLiteral("BCČDĎFGHJKLMNŇPQRŘSŠTŤVWXZŽ"));
}

void TestWordListPages::splitCsvLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cells");   // joined by "|"
    QTest::addColumn<QString>("error");
    QTest::newRow("empty line") << "" << "" << "";
    QTest::newRow("plain") << "a;b;c" << "a|b|c" << "";
    QTest::newRow("trailing separator") << "a;b;" << "a|b|" << "";
    QTest::newRow("quoted with separator and quotes") << "\"a;b\";\"x\"\"y\"" << "a;b|x\"y" << "";
    QTest::newRow("quoted then trailing separator") << "\"a\";" << "a|" << "";
    QTest::newRow("cells not trimmed") << " a ; b" << " a | b" << "";
    // On an error the cells finished before the bad one stay in the list, here a; the broken cell
    // isn't added.
    QTest::newRow("unclosed quote") << "a;\"b" << "a" << "Neukončené uvozovky.";
    QTest::newRow("blank before quote") << " \"a\";b" << "" << "Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.";
    QTest::newRow("quote in the last cell") << "a;b\"c" << "a" << "Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.";
    QTest::newRow("character after closing quote") << "\"a\"b;c" << ""
                                                    << "Za uvozovkami následuje znak jiný než uvozovky a než středník.";
}

void TestWordListPages::splitCsvLine()
{
    QFETCH(QString, line);
    QFETCH(QString, cells);
    QFETCH(QString, error);
    QStringList got{QStringLiteral("old")};
    const QString result = vq::splitCsvLine(got, line);
    // Success is a null string. A null and an empty QString compare as equal, so the null check
    // has to stand on its own.
    QCOMPARE(result.isNull(), error.isEmpty());
    QCOMPARE(result, error.isEmpty() ? QString() : error);
    // An empty line gives one empty cell. Joined, that looks the same as no cells at all, so the
    // list itself is compared.
    if (error.isEmpty() && line.isEmpty())
        QCOMPARE(got, QStringList{QString()});
    else
        QCOMPARE(got.join(QLatin1Char('|')), cells);
}

void TestWordListPages::parsePagesFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("error");
    const QString h = QStringLiteral("Titul;strana\r\n");
    QTest::newRow("empty text") << "" << "" << "";
    QTest::newRow("header only, any case") << "TiTuL;cokoli" << "" << "";
    QTest::newRow("single-cell header") << "titul" << "" << "Řádek obsahuje jen jednu buňku.";
    QTest::newRow("wrong header") << "název;x"
                                  << "" << "První buňka prvního řádku musí obsahovat nadpis \"Titul\" (libovolně velkými/malými písmeny).";
    // Lines may end in CRLF, LF or a lone CR, and blank lines are passed over. The second A 1
    // group stays a rule of its own because A 2 stands between.
    QTest::newRow("merging only while adjacent") << h + "A;1;m\nA;1;a\r\rA;2;t\nA;1;e\n"
                                                 << "A1:m/a A2:t/ A1:/e" << "";
    // A row without a title gets title index -1 and page 0 and leaves the page out; with a page it
    // is refused, as the next row shows.
    QTest::newRow("empty title") << h + ";;m\nA;1" << "-0:m/ A1:/" << "";
    QTest::newRow("empty title with page") << h + ";5" << "" << "U prázdného titulu je uvedena stránka.";
    QTest::newRow("no page") << h + "A;" << "" << "U titulu A není uvedena stránka.";
    QTest::newRow("bad page") << h + "A;3x" << "" << "Neplatná stránka \"3x\".";
    // Letters are folded to lower case and sorted into their class. ä is in neither alphabet
    // string, so the O after the space is what makes it a vowel.
    QTest::newRow("groups and classes") << h + "A;1;ch\nA;1;OU\nA;1;y\nA;1;q\nA;1;ä O" << "A1:q(ch)/yä(ou)" << "";
    QTest::newRow("unrecognised") << h + "A;1; Ä "
                                  << "" << "Třetí sloupec obsahuje znak, který nebyl rozpoznán ani jako souhláska ani jako samohláska: \"Ä\"";
    QTest::newRow("ch as vowel") << h + "A;1;ch O" << "" << "Druhé písmeno po samohlásce musí být taky samohláska: \"ch O\"";
    QTest::newRow("ou as consonant") << h + "A;1;ou x" << "" << "Druhé písmeno po souhlásce musí být taky souhláska: \"ou x\"";
    QTest::newRow("two markers") << h + "A;1;a o x" << ""
                                 << "Třetí sloupec může obsahovat maximálně dvě mezerou oddělené části (druhá z nich musí být buď \"O\" anebo \"X\").";
    QTest::newRow("marker y") << h + "A;1;a y" << "" << "Třetí sloupec může za mezerou obsahovat jen \"O\" nebo \"X\".";
    QTest::newRow("three letters") << h + "A;1;chr"
                                   << "" << "Třetí sloupec může obsahovat jen jedno písmeno nebo maximálně dvojici písmen jako např. \"CH\" nebo \"OU\" (plus případnou mezeru a \"O\" nebo \"X\").";
    // Both rows fall into one rule: the repeated m and XO* are kept once, while the two differing
    // later filters both stay.
    QTest::newRow("filters once") << h + "A;1;m;XO*;-*x\nA;1;m;XO*;*y" << "A1:m//XO*/--*x,*y" << "";
    QTest::newRow("filter with space") << h + "A;1;;\"X O\"" << "" << "Filtr \"X O\" obsahuje mezeru.";
    QTest::newRow("bad quoting") << h + "A;1;\"m" << "" << "Neplatný řádek: Neukončené uvozovky.";
    QTest::newRow("single-cell data row") << h + "A" << "" << "Řádek obsahuje jen jednu buňku.";
}

void TestWordListPages::parsePagesFile()
{
    QFETCH(QString, text);
    QFETCH(QString, rules);
    QFETCH(QString, error);
    QStringList titles{QStringLiteral("old")};
    // Three stale rules would turn up in the printed text if the reader kept what it is given.
    QVector<vq::ShowWordsListPageRule> got(3);
    const QString result = vq::parsePagesFile(titles, got, text);
    QCOMPARE(result, error.isEmpty() ? QString() : error);
    QCOMPARE(result.isNull(), error.isEmpty());
    if (error.isEmpty())
        QCOMPARE(rulesText(titles, got), rules);
}

void TestWordListPages::pageRange_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("from");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("o");
    QTest::addColumn<QString>("line");
    const QString file = QString::fromUtf8(demoPagesFile);
    const QString consonants = vq::czechConsonants();
    const QString vowels = vq::czechVowels();
    // Rules: 0 A1 m/a, 1 A2 t/(ou), 2 B1 (ch).
    QTest::newRow("only Do: A 2") << file << 0 << 1 << false << "MT" << "A(OU)" << "";
    // The letter strings collect from rule 0 up to last, while the line takes the letters of rules
    // first to last: rule 1 gives *t* and *ou*, rule 2 gives *ch*. Without Od: the letters make no
    // line, as above.
    QTest::newRow("Od: A 2 to the end") << file << 1 << 2 << true << "MT(CH)" << "A(OU)" << "*t*|*ou*|*ch*";
    // A first index past the last gives the full alphabets and no line; the next row gets there
    // with the largest int as first.
    QTest::newRow("Do: before Od:") << file << 2 << 1 << true << consonants << vowels << "";
    QTest::newRow("no page") << file << 2147483647 << 2 << false << consonants << vowels << "";
    // A single C that follows CH in the file is left out of the letters: ch, c, k give (CH)K.
    QTest::newRow("C after CH") << "titul;x\nA;1;ch\nA;2;c\nA;3;k" << 0 << 2 << false << "(CH)K" << "" << "";
    // Rule 1 has neither letters nor filters, so the range puts nothing in the line, and the later
    // filter of rule 2 doesn't make one by itself. M still comes from rule 0.
    QTest::newRow("range with nothing") << "titul;x\nA;1;m\nA;2\nA;3;;;-*x" << 1 << 1 << true << "M" << "" << "";
    // The filters of rules 0 and 1 are joined by a bar. Later filters are taken from the rules
    // beyond last and get a minus in front: *t* gives -*t* and - gives --. The -*ma of rule 1 lies
    // inside the range and stays out.
    QTest::newRow("filters and later filters")
        << "titul;x\nA;1;m;XO*\nA;2;a;*m;-*ma\nA;3;t;;*t*\nA;4;e;;-" << 0 << 1 << false << "M" << "A"
        << "XO*|*m -*t* --";
    // Spaces part three groups: the letters and filters of rule 1 (*a*|*m), the filters of rules 0
    // to 1 (XO*|*m), and the later filter of rule 2 as -*t*.
    QTest::newRow("Od: with filters")
        << "titul;x\nA;1;m;XO*\nA;2;a;*m\nA;3;t;;*t*" << 1 << 1 << true << "M" << "A" << "*a*|*m XO*|*m -*t*";
}

void TestWordListPages::pageRange()
{
    QFETCH(QString, file);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, from);
    QFETCH(QString, x);
    QFETCH(QString, o);
    QFETCH(QString, line);
    QStringList titles;
    QVector<vq::ShowWordsListPageRule> rules;
    QCOMPARE(vq::parsePagesFile(titles, rules, file), QString());
    const vq::ShowWordsListPageRule::Range range = vq::ShowWordsListPageRule::derive(rules, first, last, from);
    QCOMPARE(range.x, x);
    QCOMPARE(range.o, o);
    QCOMPARE(range.filterLine, line);
}

void TestWordListPages::dialogLoadsAndDerives()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stranky.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(demoPagesFile);
    file.close();
    vq::ShowWordsList dialog;
    QVERIFY(!dialog.ui->cbFromTitle->isEnabled());
    QCOMPARE(dialog.ui->leX->text(), vq::czechConsonants());
    answerer.pushValue(path);
    QTest::mouseClick(dialog.ui->butSelectPagesFile, Qt::LeftButton);
    // The one window is the file choice; a message about the file would make a second, and its
    // text is then printed.
    QVERIFY2(answerer.shown().size() == 1, qPrintable(answerer.last().text));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("wordsPagesFile")).toString(), QDir::toNativeSeparators(path));
    // Index 0 is an entry besides the titles, so A is 1 and B is 2. The page box has the same
    // shape, with page 2 at index 2.
    QCOMPARE(dialog.ui->cbToTitle->count(), 3);
    QCOMPARE(dialog.ui->cbToTitle->itemText(1), QStringLiteral("A"));
    QCOMPARE(dialog.ui->cbToTitle->itemText(2), QStringLiteral("B"));
    dialog.ui->cbToTitle->setCurrentIndex(1);
    QCOMPARE(dialog.ui->cbToPgNum->count(), 3);
    dialog.ui->cbToPgNum->setCurrentIndex(2);
    QCOMPARE(dialog.ui->leX->text(), QStringLiteral("MT"));
    QCOMPARE(dialog.ui->leO->text(), QStringLiteral("A(OU)"));
    dialog.ui->cbFromTitle->setCurrentIndex(1);
    dialog.ui->cbFromPgNum->setCurrentIndex(2);
    QCOMPARE(dialog.filterEdit->text(), QStringLiteral("*t*|*ou*"));
    QTest::mouseClick(dialog.ui->butResetPagesFile, Qt::LeftButton);
    QVERIFY(!vq::settingsStore()->contains(QStringLiteral("wordsPagesFile")));
    QCOMPARE(dialog.ui->leX->text(), vq::czechConsonants());
    QVERIFY(dialog.filterEdit->text().isEmpty());
    QVERIFY(!dialog.ui->cbToTitle->isEnabled());
}

void TestWordListPages::brokenFileKeepsTheSetting()
{
    vqtest::ModalAnswerer answerer;
    // Has to be stored before the dialog is made, as the dialog tries the file in its constructor.
    vq::settingsStore()->setValue(QStringLiteral("wordsPagesFile"), QStringLiteral("/nikde/stranky.csv"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("spatne.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("titul;x\nA;3x\n");
    file.close();
    vq::ShowWordsList dialog;
    // The stored file is missing: one message at start, the setting stays.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().text, QStringLiteral("Neexistuje soubor \"/nikde/stranky.csv\"."));
    answerer.pushValue(path);
    QTest::mouseClick(dialog.ui->butSelectPagesFile, Qt::LeftButton);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text,
             QStringLiteral("Chyba v souboru \"%1\":\nNeplatná stránka \"3x\".").arg(QDir::toNativeSeparators(path)));
    // A refused choice doesn't replace the stored path, even though that path leads nowhere.
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("wordsPagesFile")).toString(), QStringLiteral("/nikde/stranky.csv"));
    QVERIFY(dialog.pageRules.isEmpty());
    QVERIFY(!dialog.ui->cbFromTitle->isEnabled());
    // init() clears the key before a test, not after it, and this is the last test, so the store
    // is cleaned here.
    vq::settingsStore()->remove(QStringLiteral("wordsPagesFile"));
}

QTEST_MAIN(TestWordListPages)
#include "tst_wordlistpages.moc"
