/*
 * Checks the word list corpus in two halves that meet in a coded table of 16-bit units: the
 * conversion of a tab-separated export into a C++ source, and the walk that selects records from
 * such a table. The converter tests convert an export in a temporary folder, parse the generated
 * source back into units and decode those into readable entries. Most walk tests build their
 * tables by hand in the same coding, so they do not depend on the converter. One test joins both
 * ends and compares a table built into the program with its export.
 */
#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListData.h"
#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListSrc.h"
#include "util/BalancedSortTree.h"

#include <QtTest>

// The table that the build converted from wordlist-corpus-export.tsv.
const ushort *wordListTestTable();

namespace {

using vq::ShowWordsListData;
using vq::ShowWordsListSrc;

// The file is opened without the text flag, so the line feeds of an export reach the disk
// unchanged on each platform.
void writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The units of a generated table source, end marker included.
QVector<ushort> sourceUnits(const QByteArray &source)
{
    QVector<ushort> units;
    // Nothing counts before the array's opening line, and preprocessor lines inside the array are
    // passed over.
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
        // Noted before the closing bracket is removed, because that line still holds the two units
        // of the end marker and has to be parsed before the loop ends.
        const bool last = line.contains("};");
        line.replace("};", "");
        for (const QByteArray &token : line.split(',')) {
            if (token.trimmed().isEmpty())
                continue;
            bool ok = false;
            // Base 0 takes decimal units as well as hexadecimal ones such as 0x8000. A token that
            // is no number, or is above 65535, gives an empty result rather than a shortened
            // table.
            units.append(token.trimmed().toUShort(&ok, 0));
            if (!ok)
                return {};
        }
        if (last)
            break;
    }
    return units;
}

// "form fiction special journal" for every entry of a table.
QStringList tableEntries(const ushort *table)
{
    QStringList entries;
    const ushort *position = table;
    int counts[3];
    const ushort *word = nullptr;
    // decodeEntry() moves the position past the entry it has read and returns false at the end
    // marker, so a table without the marker would be read beyond its end.
    while (ShowWordsListSrc::decodeEntry(position, counts, word)) {
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(QString(reinterpret_cast<const QChar *>(word)))
                       .arg(counts[0])
                       .arg(counts[1])
                       .arg(counts[2]);
    }
    return entries;
}

void appendTableCount(QVector<ushort> &units, int count)
{
    if (count < 0x8000) {
        units.append(ushort(count));
    } else {
        // A count from 0x8000 up takes two units: the high bits with the top bit set, then the low
        // 15 bits. 40000 is 1 * 32768 + 7232 and becomes 32769, 7232. The high part is at least 1
        // here, so an entry never starts with the bare 0x8000 that opens the end marker.
        units.append(ushort(0x8000 + (count >> 15)));
        units.append(ushort(count & 0x7FFF));
    }
}

void appendTableEntry(QVector<ushort> &units, int fiction, int special, int journal,
                      const QString &word)
{
    appendTableCount(units, fiction);
    appendTableCount(units, special);
    appendTableCount(units, journal);
    for (const QChar c : word)
        units.append(c.unicode());
    units.append(0);
}

// The words are chosen to meet different rules: nula has no fiction count, Praha and Mama have a
// capital, e-mail has a hyphen, o.k. has dots and e-m.x has both.
QVector<ushort> selectionTable()
{
    QVector<ushort> units;
    appendTableEntry(units, 10, 0, 0, "mama");
    appendTableEntry(units, 0, 50, 50, "nula");
    appendTableEntry(units, 5, 5, 5, "Praha");
    appendTableEntry(units, 3, 0, 0, "e-mail");
    appendTableEntry(units, 3, 0, 0, "o.k.");
    appendTableEntry(units, 3, 0, 0, "e-m.x");
    appendTableEntry(units, 4, 0, 0, "Mama");
    appendTableEntry(units, 2, 0, 0, "kolo");
    appendTableEntry(units, 1, 0, 0, "pes");
    appendTableEntry(units, 1, 0, 0, QString::fromUtf8("lípa"));
    appendTableEntry(units, 1, 0, 0, "auto");
    units << 0x8000 << 0x8000;
    return units;
}

// Counted from 0, cell 3 is the total and cells 4 to 6 are the three counts. The sum is taken in
// 64 bits, since two counts of 2^30 - 1 and a 2 make 2147483648, one more than an int holds.
QByteArray exportLine(const QByteArray &word, qint64 fiction, qint64 special, qint64 journal)
{
    return "1\t" + word + "\t1\t" + QByteArray::number(fiction + special + journal) + '\t'
        + QByteArray::number(fiction) + '\t' + QByteArray::number(special) + '\t'
        + QByteArray::number(journal) + '\n';
}

QStringList words(const QVector<ShowWordsListData *> &records)
{
    QStringList list;
    for (const ShowWordsListData *record : records)
        list << record->word();
    return list;
}

} // namespace

// The converter slots work in a QTemporaryDir of their own, which goes with its files when the
// slot returns, so no source or log carries over to the next data row.
class TestWordListCorpus : public QObject
{
    Q_OBJECT

private slots:
    void countCoding_data();
    void countCoding();
    void caseRules_data();
    void caseRules();
    void convert_data();
    void convert();
    void emptyExportGivesHeadAndTail();
    void failedRunsKeepTheTable_data();
    void failedRunsKeepTheTable();
    void generatedTableWalksToTheExport();
    void selection_data();
    void selection();
    void shares();
    void hiddenShareSortsWithoutOverflow();
    void order();
};

void TestWordListCorpus::countCoding_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("coded");
    QTest::newRow("32767") << 32767 << QByteArray("32767, ");
    // The first count that needs two units: its high part is 1 and its low part 0. The 2^30 - 1
    // below is the largest that fits, as both 15-bit halves are then full.
    QTest::newRow("32768") << 32768 << QByteArray("32769,0, ");
    QTest::newRow("40000") << 40000 << QByteArray("32769,7232, ");
    QTest::newRow("2^30 - 1") << (1 << 30) - 1 << QByteArray("65535,32767, ");
}

void TestWordListCorpus::countCoding()
{
    QFETCH(int, count);
    QFETCH(QByteArray, coded);
    QTemporaryDir dir;
    const QString exportPath = dir.filePath("export.tsv");
    writeTestFile(exportPath, exportLine("a", count, 0, 0));
    QCOMPARE(ShowWordsListSrc::convert(exportPath, QDir(dir.path())), 0);
    const QByteArray source = readTestFile(dir.filePath("showwordslistsrc.cpp"));
    // The leading line feed makes the coded count the start of its line, so a stray unit before it
    // fails the check. After it come the two zero counts, 97 for the letter a, the closing zero
    // and the word as a comment.
    QVERIFY2(source.contains('\n' + coded + "0, 0, 97,0, // a\n"), source.constData());
    const QVector<ushort> units = sourceUnits(source);
    QCOMPARE(tableEntries(units.constData()), QStringList{QStringLiteral("a %1 0 0").arg(count)});
}

// The plain column says whether the form itself is in small letters or has just a leading capital;
// the preferred column says whether it would replace the stored form. The pair of praha and Praha
// is given both ways round, and the same form wins.
void TestWordListCorpus::caseRules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("preferred");
    QTest::newRow("lower against capital") << "praha" << "Praha" << true << true;
    QTest::newRow("capital against lower") << "Praha" << "praha" << true << false;
    QTest::newRow("plain wins") << "Praha" << "PRAHA" << true << true;
    QTest::newRow("capitals lose") << "PRAHA" << "Praha" << false << false;
    QTest::newRow("more lower wins") << "PRAha" << "PRAHA" << false << true;
    // The title-case letter U+01C5 has both an upper and a lower mapping.
    QTest::newRow("fewer upper wins") << QString::fromUtf8("ǆa") << QString::fromUtf8("ǅa") << true
                                      << true;
    // Neither form is plain, and each has two capitals and one small letter, so the leading
    // capital decides.
    QTest::newRow("capital first wins a tie") << "ABc" << "aBC" << false << true;
    QTest::newRow("first met wins a tie") << "aBC" << "ABc" << false << false;
    QTest::newRow("inner capital") << "PraHa" << "praha" << false << false;
    QTest::newRow("no letters") << "-" << "-" << false << false;
    QTest::newRow("Czech capital") << QString::fromUtf8("ČR") << "cr" << false << false;
}

void TestWordListCorpus::caseRules()
{
    QFETCH(QString, form);
    QFETCH(QString, stored);
    QFETCH(bool, plain);
    QFETCH(bool, preferred);
    QCOMPARE(ShowWordsListSrc::hasPlainCase(form), plain);
    QCOMPARE(ShowWordsListSrc::isPreferredForm(form, stored), preferred);
}

void TestWordListCorpus::convert_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("logLine");

    const QString big = QString::number((1 << 30) - 1);
    QTest::newRow("mama") << exportLine("mama", 12, 40000, 5) << 0 << QStringList{"mama 12 40000 5"}
                          << QByteArray();
    // Forms that differ only in case become one entry with the counts added, here 1 + 1, 2 + 2 and
    // 3 + 3. The preferred form is kept whichever comes first.
    QTest::newRow("Praha then praha") << exportLine("Praha", 1, 2, 3) + exportLine("praha", 1, 2, 3)
                                      << 0 << QStringList{"praha 2 4 6"} << QByteArray();
    QTest::newRow("praha then Praha") << exportLine("praha", 1, 2, 3) + exportLine("Praha", 1, 2, 3)
                                      << 0 << QStringList{"praha 2 4 6"} << QByteArray();
    QTest::newRow("PRAHA then Praha") << exportLine("PRAHA", 1, 0, 0) + exportLine("Praha", 1, 0, 0)
                                      << 0 << QStringList{"Praha 2 0 0"} << QByteArray();
    // A word in capitals is left out only if no better form turns up: PRAHA above passes its count
    // on to Praha, while ČR has no other form to join and is logged. The run still succeeds.
    QTest::newRow("ČR left out") << exportLine("ČR", 1, 0, 0) << 0 << QStringList()
                                 << QByteArray("Vyrazeno kvuli velikosti pismen: ČR\n");
    // A digit stops the whole run, and the good word before it is not written either. The slash
    // below costs only the word that holds it.
    QTest::newRow("digit") << exportLine("mama", 1, 0, 0) + exportLine("a1", 1, 0, 0) << 21
                           << QStringList() << QByteArray("Divny znak ve slove: a1\n");
    QTest::newRow("slash skipped") << exportLine("a/b", 1, 0, 0) + exportLine("mama", 1, 0, 0) << 0
                                   << QStringList{"mama 1 0 0"}
                                   << QByteArray("Vyrazeno kvuli nezadoucimu  ASCII  znaku: a/b\n");
    QTest::newRow("&amp; skipped") << exportLine("a&amp;b", 1, 0, 0) << 0 << QStringList()
                                   << QByteArray("Vyrazeno kvuli nezadoucimu  ASCII  znaku: a&amp;b\n");
    // The acute accent and the curly quote both become a plain apostrophe, and the two spellings
    // then merge.
    QTest::newRow("don't merged") << exportLine("don´t", 1, 0, 0) + exportLine("don’t", 0, 2, 0)
                                  << 0 << QStringList{"don't 1 2 0"} << QByteArray();
    QTest::newRow("ä skipped") << exportLine("März", 1, 0, 0) << 0 << QStringList()
                               << QByteArray("Vyrazeno kvuli nezadoucimu UNICODE znaku: März\n");
    // The literal is split before the b because b is a hexadecimal digit and would be taken into
    // the escape. The no-break space, unit 160, ends the run with code 23, unlike the ä, which is
    // skipped.
    QTest::newRow("no-break space") << exportLine("a\xC2\xA0" "b", 1, 0, 0) << 23 << QStringList()
                                    << QByteArray("Divny znak 160 ve slove: a\xC2\xA0" "b\n");
    QTest::newRow("Czech letters kept") << exportLine("žluťoučký", 1, 0, 0) + exportLine("o.k.", 1, 0, 0)
                                        << 0 << QStringList{"o.k. 1 0 0", "žluťoučký 1 0 0"}
                                        << QByteArray();
    QTest::newRow("no final line feed") << QByteArray("1\tpes\t1\t1\t1\t0\t0") << 0
                                        << QStringList{"pes 1 0 0"} << QByteArray();
    QTest::newRow("empty middle line") << exportLine("pes", 1, 0, 0) + '\n' + exportLine("les", 1, 0, 0)
                                       << 10 << QStringList() << QByteArray("Invalid line: \n");
    QTest::newRow("six cells") << QByteArray("1\tpes\t1\t1\t1\t0\n") << 10 << QStringList()
                               << QByteArray("Invalid line: 1\tpes\t1\t1\t1\t0\n");
    // From here to the empty journal cell, the code is 9 plus the number of the refused cell,
    // counted from 0: cell 2 gives 11 and cell 6 gives 15.
    QTest::newRow("cell 2 zero") << QByteArray("1\tpes\t0\t1\t1\t0\t0\n") << 11 << QStringList()
                                 << QByteArray("Invalid line: ");
    QTest::newRow("cell 3 text") << QByteArray("1\tpes\t1\tx\t1\t0\t0\n") << 12 << QStringList()
                                 << QByteArray("Invalid line: ");
    // 2^30 is one above the largest count that the two-unit coding holds. The total cell has the
    // same value and passes, so the code shows that the fiction cell was refused.
    QTest::newRow("fiction 2^30") << QByteArray("1\tpes\t1\t1073741824\t1073741824\t0\t0\n") << 13
                                  << QStringList() << QByteArray("Invalid line: ");
    // The sum 2 - 1 + 0 equals the total of 1, so the negative cell is the only thing to refuse.
    QTest::newRow("special negative") << QByteArray("1\tpes\t1\t1\t2\t-1\t0\n") << 14 << QStringList()
                                      << QByteArray("Invalid line: ");
    QTest::newRow("journal empty") << QByteArray("1\tpes\t1\t1\t1\t0\t\n") << 15 << QStringList()
                                   << QByteArray("Invalid line: ");
    // The counts add up to 1: a total of 3 is refused with 16, while the total of 2 in the next
    // row is within the tolerance of one.
    QTest::newRow("total two off") << QByteArray("1\tpes\t1\t3\t1\t0\t0\n") << 16 << QStringList()
                                   << QByteArray("Invalid line: 1\tpes\t1\t3\t1\t0\t0\n");
    QTest::newRow("total one off") << QByteArray("1\tpes\t1\t2\t1\t0\t0\n") << 0
                                   << QStringList{"pes 1 0 0"} << QByteArray();
    QTest::newRow("empty word") << QByteArray("1\t\t1\t1\t1\t0\t0\n") << 20 << QStringList()
                                << QByteArray("Empty word: 1\t\t1\t1\t1\t0\t0\n");
    // Each line is valid alone, but the merged count of 2^30 no longer fits the coding. The log
    // names the form that was being added.
    QTest::newRow("merge past 2^30") << exportLine("pes", (1 << 30) - 1, 0, 0) + exportLine("Pes", 1, 0, 0)
                                     << int(ShowWordsListSrc::CountTooLarge) << QStringList()
                                     << QByteArray("Prilis velky pocet ve slove: Pes\n");
    // The three counts fit singly, but their sum is 2^31, one above the largest int. With a
    // journal count of 1, as in the next row, the sum is 2147483647 and just fits.
    QTest::newRow("sum past an int") << exportLine("pes", (1 << 30) - 1, (1 << 30) - 1, 2)
                                     << int(ShowWordsListSrc::CountTooLarge) << QStringList()
                                     << QByteArray("Prilis velky pocet ve slove: pes\n");
    QTest::newRow("largest sum") << exportLine("pes", (1 << 30) - 1, (1 << 30) - 1, 1) << 0
                                 << QStringList{QStringLiteral("pes %1 %1 1").arg(big)} << QByteArray();
}

void TestWordListCorpus::convert()
{
    QFETCH(QByteArray, source);
    QFETCH(int, code);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, logLine);

    QTemporaryDir dir;
    const QString exportPath = dir.filePath("export.tsv");
    writeTestFile(exportPath, source);
    QCOMPARE(ShowWordsListSrc::convert(exportPath, QDir(dir.path())), code);
    const QByteArray log = readTestFile(dir.filePath("showwordslistsrc.log"));
    QVERIFY2(log.contains(logLine), log.constData());
    const QString output = dir.filePath("showwordslistsrc.cpp");
    if (code != 0) {
        QVERIFY(!QFile::exists(output));
        return;
    }
    const QVector<ushort> units = sourceUnits(readTestFile(output));
    // Checked before decoding, since tableEntries() needs at least the end marker to stop at.
    QVERIFY(units.size() >= 2);
    QCOMPARE(tableEntries(units.constData()), entries);
}

void TestWordListCorpus::emptyExportGivesHeadAndTail()
{
    QTemporaryDir dir;
    const QString exportPath = dir.filePath("export.tsv");
    writeTestFile(exportPath, QByteArray());
    QCOMPARE(ShowWordsListSrc::convert(exportPath, QDir(dir.path())), 0);
    const QByteArray expected =
        "#include \"extras/wordlist/ShowWordsListSrc.h\"\n"
        "#include \"mainwindow/MainWindow.h\" // tento radek odstranit az bude zprovozneno i v DADIRODO\n"
        "\n"
        "namespace vq\n"
        "{\n"
        "\n"
        "const ushort ShowWordsListSrc::data16[] = {\n"
        "#if !DADIRODO // tento radek odstranit az bude zprovozneno i v DADIRODO\n"
        "#endif // tento radek odstranit az bude zprovozneno i v DADIRODO\n"
        "0x8000, 0x8000 };\n"
        "\n"
        "} // namespace vq\n";
    QCOMPARE(readTestFile(dir.filePath("showwordslistsrc.cpp")), expected);
    QVERIFY(tableEntries(sourceUnits(expected).constData()).isEmpty());
}

void TestWordListCorpus::failedRunsKeepTheTable_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("log");
    QTest::newRow("no log") << "no log" << 1 << QByteArray();
    QTest::newRow("no source") << "no source" << 2 << QByteArray("Cannot open source file.\n");
    QTest::newRow("bad line") << "bad line" << 21 << QByteArray("Divny znak ve slove: a1\n");
    QTest::newRow("output not writable") << "output not writable" << 30 << QByteArray();
}

// A failed run leaves an earlier table as it was; a table that cannot be
// written is code 30.
void TestWordListCorpus::failedRunsKeepTheTable()
{
    QFETCH(QString, failure);
    QFETCH(int, code);
    QFETCH(QByteArray, log);

    QTemporaryDir dir;
    QString folder = dir.path();
    QString exportPath = dir.filePath("export.tsv");
    // This export holds a digit, so the bad line case needs no branch below. It also shows the
    // order of the checks: with no folder for the log the result is 1 and not 21, so the log comes
    // before the contents of the export.
    writeTestFile(exportPath, exportLine("a1", 1, 0, 0));
    const QString output = dir.filePath("showwordslistsrc.cpp");
    const QByteArray earlier = "earlier table\n";
    writeTestFile(output, earlier);
    if (failure == "no log") {
        folder = dir.filePath("missing");
    } else if (failure == "no source") {
        exportPath = dir.filePath("missing.tsv");
    } else if (failure == "output not writable") {
        // This case needs a good export to get as far as writing. A folder under the output's name
        // then cannot be opened as a file, whatever rights the account has.
        writeTestFile(exportPath, exportLine("pes", 1, 0, 0));
        QVERIFY(QFile::remove(output));
        QVERIFY(QDir(dir.path()).mkdir("showwordslistsrc.cpp"));
    }
    QCOMPARE(ShowWordsListSrc::convert(exportPath, QDir(folder)), code);
    if (code != 1)
        QCOMPARE(readTestFile(dir.filePath("showwordslistsrc.log")), log);
    if (failure == "output not writable")
        QVERIFY(QFileInfo(output).isDir());
    else
        QCOMPARE(readTestFile(output), earlier);
}

void TestWordListCorpus::generatedTableWalksToTheExport()
{
    QFile file(QStringLiteral(WORDLIST_TEST_EXPORT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Keyed by the word in small letters, so that the map's sorted values come in the order of the
    // generated table. That needs an export with one form per word, since a second form would
    // replace the first here but be merged by the converter.
    QMap<QString, QString> expected;
    QMap<QString, qint64> sums;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() < 7)
            continue;
        const QString word = QString::fromUtf8(cells.at(1));
        expected.insert(word.toLower(), QStringLiteral("%1 %2 %3 %4").arg(word, cells.at(4),
                                                                           cells.at(5), cells.at(6)));
        sums.insert(word, cells.at(4).toLongLong() + cells.at(5).toLongLong() + cells.at(6).toLongLong());
    }
    QVERIFY(expected.size() > 5);
    QCOMPARE(tableEntries(wordListTestTable()), expected.values());

    vq::ShowWordsListWalkInput input;
    // With the three corpora and the options for dots, hyphens and capitals switched on, no entry
    // may be left out, so there must be as many records as words.
    input.options = ShowWordsListData::Fiction | ShowWordsListData::Special | ShowWordsListData::Journal
        | ShowWordsListData::Dot | ShowWordsListData::Dash | ShowWordsListData::BigLetter;
    vq::ShowWordsListRecordPool pool;
    QVector<ShowWordsListData *> records;
    vq::selectCorpusWords(wordListTestTable(), input, pool, records);
    QCOMPARE(records.size(), sums.size());
    for (const ShowWordsListData *record : qAsConst(records))
        QCOMPARE(qint64(record->frequency), sums.value(record->word(), -1));
}

void TestWordListCorpus::selection_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("eliminated");
    QTest::addColumn<QString>("filterLine");
    QTest::addColumn<bool>("allOther");
    QTest::addColumn<QStringList>("expected");

    const int f = ShowWordsListData::Fiction;
    const int big = ShowWordsListData::BigLetter;
    const QString lipa = QString::fromUtf8("lípa");
    // The word nula has no fiction count and drops out even though its other counts are 50. The
    // words that remain keep the table's order.
    QTest::newRow("fiction only") << f << QStringList() << QString() << false
                                  << QStringList{"mama", "kolo", "pes", lipa, "auto"};
    QTest::newRow("special only") << int(ShowWordsListData::Special) << QStringList() << QString()
                                  << false << QStringList{"nula"};
    QTest::newRow("capitals") << (f | big) << QStringList() << QString() << false
                              << QStringList{"mama", "Praha", "Mama", "kolo", "pes", lipa, "auto"};
    QTest::newRow("hyphens") << (f | ShowWordsListData::Dash) << QStringList() << QString() << false
                             << QStringList{"mama", "e-mail", "kolo", "pes", lipa, "auto"};
    QTest::newRow("dots") << (f | ShowWordsListData::Dot) << QStringList() << QString() << false
                          << QStringList{"mama", "o.k.", "kolo", "pes", lipa, "auto"};
    // The word e-m.x needs both options: neither the hyphen row nor the dot row above lets it in.
    QTest::newRow("hyphens and dots")
        << (f | ShowWordsListData::Dash | ShowWordsListData::Dot) << QStringList() << QString() << false
        << QStringList{"mama", "e-mail", "o.k.", "e-m.x", "kolo", "pes", lipa, "auto"};
    // Eliminated words are compared with their case: mama goes but Mama stays, and Auto does not
    // touch auto.
    QTest::newRow("eliminated by case") << (f | big) << QStringList{"mama", "Auto"} << QString() << false
                                        << QStringList{"Praha", "Mama", "kolo", "pes", lipa, "auto"};
    QTest::newRow("eliminated beats filters") << (f | big) << QStringList{"kolo"} << "XO* -*a" << false
                                              << QStringList{"pes"};
    // XO* asks for a consonant and then a vowel, which drops Praha and auto; -*a throws out words
    // ending in a, which drops mama, Mama and lípa. That leaves kolo and pes.
    QTest::newRow("XO* -*a") << (f | big) << QStringList() << "XO* -*a" << false
                             << QStringList{"kolo", "pes"};
    // The flag turns round the answer of the filters but not that of the options: nula and the
    // words with hyphens or dots stay out.
    QTest::newRow("XO* -*a all other") << (f | big) << QStringList() << "XO* -*a" << true
                                       << QStringList{"mama", "Praha", "Mama", lipa, "auto"};
    // Without a filter there is nothing to turn round, and the list stays whole instead of
    // becoming empty.
    QTest::newRow("no filter all other") << (f | big) << QStringList() << QString() << true
                                         << QStringList{"mama", "Praha", "Mama", "kolo", "pes", lipa, "auto"};
}

void TestWordListCorpus::selection()
{
    QFETCH(int, options);
    QFETCH(QStringList, eliminated);
    QFETCH(QString, filterLine);
    QFETCH(bool, allOther);
    QFETCH(QStringList, expected);

    // This class gets the consonants and the next one the vowels that X and O stand for in a
    // filter; (ch) and (ou) are entries of two letters. An empty result from parse() means
    // success.
    vq::ShowWordsListLetterClass x;
    vq::ShowWordsListLetterClass o;
    QVERIFY(vq::ShowWordsListLetterClass::parse(
                QString::fromUtf8("b c č (ch) d ď f g h j k l m n ň p r ř s š t ť v z ž"), x).isEmpty());
    QVERIFY(vq::ShowWordsListLetterClass::parse(QString::fromUtf8("a á e é ě i í o ó u ú ů y ý (ou)"), o)
                .isEmpty());
    vq::ShowWordsListCondition *shared = nullptr;
    QVector<vq::ShowWordsListPatternElement> elements;
    vq::ShowWordsListNodePool nodes;
    vq::ShowWordsListConditionPool conditions;
    const QStringList pieces = filterLine.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // Made at its full size before the loop, because the filters are linked by address: a vector
    // that grew could move them and leave the next pointers dangling.
    QVector<vq::ShowWordsListFilter> filters(pieces.size());
    for (int i = 0; i < pieces.size(); ++i) {
        vq::ShowWordsListFilter::compile(filters[i], pieces.at(i), x, o, shared, elements, nodes,
                                         conditions);
        if (i > 0)
            filters[i - 1].next = &filters[i];
    }

    vq::ShowWordsListWalkInput input;
    input.options = options;
    input.eliminatedWords = QSet<QString>(eliminated.begin(), eliminated.end());
    input.filters = filters.isEmpty() ? nullptr : &filters[0];
    input.allOtherCheck = allOther;
    const QVector<ushort> table = selectionTable();
    vq::ShowWordsListRecordPool pool;
    QVector<ShowWordsListData *> records;
    vq::selectCorpusWords(table.constData(), input, pool, records);
    QCOMPARE(words(records), expected);
    for (const ShowWordsListData *record : qAsConst(records)) {
        QVERIFY(record->wordData >= table.constData()
                && record->wordData < table.constData() + table.size());
        // Compares addresses, not text: word() wraps the table's units without copying them, so
        // the word of a record is valid only as long as the table it came from.
        QCOMPARE(record->word().constData(), reinterpret_cast<const QChar *>(record->wordData));
    }
}

void TestWordListCorpus::shares()
{
    QVector<ushort> table;
    appendTableEntry(table, 30, 50, 70, "les");
    table << 0x8000 << 0x8000;
    vq::ShowWordsListWalkInput input;
    input.options = ShowWordsListData::Fiction | ShowWordsListData::Journal;
    vq::ShowWordsListRecordPool pool;
    QVector<ShowWordsListData *> records;
    vq::selectCorpusWords(table.constData(), input, pool, records);
    QCOMPARE(records.size(), 1);
    // Only the corpora switched on count: 30 + 70 = 100. The shares are billionths of that
    // frequency, so 30 of 100 is 300000000. The special corpus gets a share too, 50 of 100,
    // although it is off.
    QCOMPARE(records.at(0)->frequency, 100);
    QCOMPARE(records.at(0)->fictionShare, Q_INT64_C(300000000));
    QCOMPARE(records.at(0)->specialShare, Q_INT64_C(500000000));
    QCOMPARE(records.at(0)->journalShare, Q_INT64_C(700000000));
}

// A corpus whose box is off may hold many times the frequency; its share
// still sorts in a true order.
void TestWordListCorpus::hiddenShareSortsWithoutOverflow()
{
    // With only fiction on, each frequency is 1, so a journal count of 5 is a share of 5000000000
    // and a count of 3 one of 3000000000. Neither fits an int; cut to 32 bits, the second would
    // turn negative and sort c ahead of b.
    QVector<ushort> table;
    appendTableEntry(table, 1, 0, 5, "a");
    appendTableEntry(table, 1, 0, 0, "b");
    appendTableEntry(table, 1, 0, 3, "c");
    table << 0x8000 << 0x8000;
    vq::ShowWordsListWalkInput input;
    input.options = ShowWordsListData::Fiction;
    vq::ShowWordsListRecordPool pool;
    QVector<ShowWordsListData *> records;
    vq::selectCorpusWords(table.constData(), input, pool, records);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0)->journalShare, Q_INT64_C(5000000000));
    QVERIFY(records.at(0)->compareKey(*records.at(1), 4) > 0);
    QVERIFY(records.at(1)->compareKey(*records.at(0), 4) < 0);
    QCOMPARE(records.at(0)->compare(records.at(1), 4), 1);

    // Order 4 sorts by the journal share upwards, and 0xC, which is 4 + 8, sorts by it downwards.
    // The pointers are rearranged in the array passed in.
    for (const int order : {4, 0xC}) {
        QVector<vq::BalancedSortTreeData *> sorted(records.begin(), records.end());
        vq::BalancedSortTree::sort(sorted.data(), sorted.size(), order);
        QStringList got;
        for (vq::BalancedSortTreeData *data : qAsConst(sorted))
            got << static_cast<ShowWordsListData *>(data)->word();
        QCOMPARE(got, (order == 4 ? QStringList{"b", "c", "a"} : QStringList{"a", "c", "b"}));
    }
}

void TestWordListCorpus::order()
{
    QVector<ushort> table;
    appendTableEntry(table, 5, 0, 0, "b");
    appendTableEntry(table, 5, 0, 0, "A");
    appendTableEntry(table, 7, 0, 0, "c");
    // The same word and counts a second time: the two records compare as equal, and the sort must
    // still keep both.
    appendTableEntry(table, 7, 0, 0, "c");
    table << 0x8000 << 0x8000;
    vq::ShowWordsListWalkInput input;
    input.options = ShowWordsListData::Fiction | ShowWordsListData::BigLetter;
    vq::ShowWordsListRecordPool pool;
    QVector<ShowWordsListData *> records;
    vq::selectCorpusWords(table.constData(), input, pool, records);
    QCOMPARE(records.size(), 4);
    // Five equal keys.
    QCOMPARE(records.at(2)->compare(records.at(3), 0x43210), 0);
    QVERIFY(records.at(1)->compareKey(*records.at(0), 0) < 0);
    // Frequency descending, then the word without regard to case.
    QVector<vq::BalancedSortTreeData *> sorted(records.begin(), records.end());
    // Read from the lowest digit: 9 is 1 + 8, the frequency downwards, then 0 is the word upwards,
    // and A, B and C are keys 2 to 4 downwards. The frequency of 7 puts both c first; A and b tie
    // at 5, so the word decides.
    vq::BalancedSortTree::sort(sorted.data(), sorted.size(), 0xCBA09);
    QStringList got;
    for (vq::BalancedSortTreeData *data : qAsConst(sorted))
        got << static_cast<ShowWordsListData *>(data)->word();
    QCOMPARE(got, (QStringList{"c", "c", "A", "b"}));
}

QTEST_MAIN(TestWordListCorpus)
#include "tst_wordlistcorpus.moc"
