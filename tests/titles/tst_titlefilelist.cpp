/*
 * Checks how the text of a manifest becomes a TitleFileList, and what that list then does with
 * sizes, kinds, folders, running downloads and files on disk. Where a test has a data function,
 * the rows give a fragment and the expected result, and the test wraps the fragment in a small
 * manifest, parses it and compares. The parsing tests work on bytes alone. The last two tests use
 * the home documents folder that initTestCase makes available, so they create names of their own
 * there and remove them at the end.
 */
#include "LoopbackHttpServer.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "titledb/TitleContext.h"
#include "titledb/WindowState.h"
#include "titles/TitleFileList.h"
#include "util/TitleLimits.h"
#include "TempTitleDir.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <QtTest>

#include <limits>

using vq::TitleFileEntry;
using vq::TitleFileKind;
using vq::TitleFileList;

namespace {

// Thirty-two lower-case hex digits, the form md5Of() gives. It belongs to no content used here, so
// checkLocalFile() can also take it as a checksum that does not match.
const QByteArray sumA = "0123456789abcdef0123456789abcdef";
const QString sumText = QString::fromLatin1(sumA);

// "path|size|md5|kind" per entry, in list order: what a test compares.
QStringList described(const QList<TitleFileEntry> &entries)
{
    // An entry without a checksum leaves its third part empty, so path "a  b" with size 12 and
    // kind 1 reads "a  b|12||1". A failed comparison then shows the whole entry at once.
    QStringList out;
    for (const TitleFileEntry &e : entries) {
        out << QString::fromUtf8(e.path) + QLatin1Char('|') + QString::number(e.size) + QLatin1Char('|')
                   + QString::fromUtf8(e.md5) + QLatin1Char('|') + QString::number(int(e.kind));
    }
    return out;
}

QStringList pathsOf(const QList<TitleFileEntry> &entries)
{
    QStringList out;
    for (const TitleFileEntry &e : entries)
        out << QString::fromUtf8(e.path);
    return out;
}

// A rejected manifest must leave nothing half read, so every field is compared with its default
// and not just isValid(). A failing QVERIFY or QCOMPARE returns from this helper only: the test is
// marked as failed, but its caller runs on.
void verifyDefaultList(const TitleFileList &list)
{
    QVERIFY(!list.isValid());
    QCOMPARE(list.location, quint8(TitleFileList::Unset));
    QVERIFY(list.name.isEmpty());
    QCOMPARE(list.size, qint64(-1));
    QVERIFY(list.workbooks.isEmpty());
    QVERIFY(list.files.isEmpty());
    QVERIFY(list.md5.isEmpty());
    // Its size is unknown (-1): a sum takes none of it.
    QCOMPARE(list.totalSize(), qint64(0));
}

// The kind keeps whatever default TitleFileEntry gives it, so this suits tests that do not look at
// kinds.
TitleFileEntry entryOf(const QByteArray &path, qint64 size, const QByteArray &md5)
{
    TitleFileEntry e;
    e.path = path;
    e.size = size;
    e.md5 = md5;
    return e;
}

// toHex() writes lower-case digits. The "OK" rows of checkLocalFile() turn them into capitals to
// get a checksum that differs in letter case alone.
QByteArray md5Of(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// The parent folders are made first because QFile creates a file but not its folder. The file is
// closed when the function returns, so a caller finds the full content on disk.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase() ahead of
// them. A slot ending in _data is no test: it is called before the slot of the same name, which
// then runs once for each row.
class TestTitleFileList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void brokenManifestsGiveTheDefaultList_data();
    void brokenManifestsGiveTheDefaultList();
    void heads_data();
    void heads();
    void headSizes_data();
    void headSizes();
    void fileLines_data();
    void fileLines();
    void databaseLine_data();
    void databaseLine();
    void workbookBlocks();
    void kinds_data();
    void kinds();
    void sizesAndKindFilters();
    void claimedSizesCannotWrapSums_data();
    void claimedSizesCannotWrapSums();
    void baseFolders();
    void stopBackgroundDownloads();
    void checkLocalFile_data();
    void checkLocalFile();
};

void TestTitleFileList::initTestCase()
{
    // The base folders come from the main window's folders.
    vq::loadPreferences();
    // The folder functions of titlecontext are used after this point, so the window has to exist
    // first. The tests also append names straight to homeDocumentsDir(), as in home + unique,
    // which gives a path inside that folder only because of the final slash checked next.
    QVERIFY(vq::MainWindow::instance());
    QVERIFY(vq::titlecontext::homeDocumentsDir().endsWith(QLatin1Char('/')));
}

void TestTitleFileList::brokenManifestsGiveTheDefaultList_data()
{
    QTest::addColumn<QByteArray>("manifest");
    // A manifest that parses. The rows that put it behind a bad line, or a bad line behind it,
    // show that the bad line alone spoils the list.
    const QByteArray sound = "algebra/algebra.vq 7/12m\nindex.png 10 " + sumA + "\n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one LF") << QByteArray("\n");
    QTest::newRow("comments only") << QByteArray("# one\n\n# two\n");
    // Only comments and empty lines may stand before the title's head. A workbook head there has
    // no title to belong to, and the sound title after it does not save the list.
    QTest::newRow("workbook head first") << QByteArray("# c\nPS:algebra/algebra_PS.VQ 7/3m\n" + sound);
    // The size 3M is refused for its capital letter. One bad workbook head costs the whole list,
    // including the title block that was already read without error.
    QTest::newRow("bad workbook head after a sound title")
        << QByteArray(sound + "PS:algebra/algebra_PS.VQ 7/3M\nx.png 1 " + sumA + "\n");
    QTest::newRow("sound workbook after a bad title head")
        << QByteArray("algebra/algebra.vq 12m\nPS:algebra/algebra_PS.VQ 7/3m\n");
    // A line of blanks is not an empty line, so it is taken as the head and fails. The lone CR
    // below fails in the same way, as only LF ends a line.
    QTest::newRow("line of blanks before the head") << QByteArray("   \n" + sound);
    QTest::newRow("lone CR before the head") << QByteArray("\r\n" + sound);
    // Split at LF, the first line ends in "12m\r". The CR stays in the size text, which is then no
    // number with a k or m behind it, so a manifest with CR LF line ends gives the default list.
    QTest::newRow("CR after the size") << QByteArray("algebra/algebra.vq 7/12m\r\nindex.png 10\r\n");
}

void TestTitleFileList::brokenManifestsGiveTheDefaultList()
{
    QFETCH(QByteArray, manifest);
    verifyDefaultList(TitleFileList(manifest));
}

void TestTitleFileList::heads_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("name");   // empty: rejected
    QTest::addColumn<qint64>("size");

    // The number after the slash counts in decimal units: 12m is 12 * 1000000 = 12000000 bytes and
    // 5k is 5000, not 5120. The text before the slash has no effect, as the next two rows show.
    QTest::newRow("megabytes") << QByteArray("algebra/algebra.vq 7/12m") << QByteArray("algebra/algebra.vq") << qint64(12000000);
    QTest::newRow("kilobytes, text ignored") << QByteArray("algebra/algebra.vq whatever/5k") << QByteArray("algebra/algebra.vq") << qint64(5000);
    QTest::newRow("empty text before the slash") << QByteArray("algebra/algebra.vq /12m") << QByteArray("algebra/algebra.vq") << qint64(12000000);
    QTest::newRow("further fields ignored") << QByteArray("algebra/algebra.vq 7/150 x y") << QByteArray("algebra/algebra.vq") << qint64(150);
    QTest::newRow("largest size") << QByteArray("a/b.vq 1/9223372036854775807") << QByteArray("a/b.vq") << qint64(9223372036854775807LL);
    // The prefix PS: marks a workbook block and is cut off, so it does not appear in the expected
    // name.
    QTest::newRow("workbook head") << QByteArray("PS:algebra/algebra_PS.VQ 7/3m") << QByteArray("algebra/algebra_PS.VQ") << qint64(3000000);
    // parseManifestSize() itself accepts "0", see headSizes_data(). It is the head that needs a
    // size above zero.
    QTest::newRow("size 0") << QByteArray("algebra/algebra.vq 7/0") << QByteArray() << qint64(-1);
    QTest::newRow("upper-case M") << QByteArray("algebra/algebra.vq 7/12M") << QByteArray() << qint64(-1);
    QTest::newRow("no slash in the size") << QByteArray("algebra/algebra.vq 12m") << QByteArray() << qint64(-1);
    QTest::newRow("two slashes in the size") << QByteArray("algebra/algebra.vq 1/2/3") << QByteArray() << qint64(-1);
    // 9223372036854776 fits in 64 bits, but a million times that does not. The overflow has to be
    // noticed at the multiplication, or the size would wrap to an unrelated number.
    QTest::newRow("size overflows") << QByteArray("algebra/algebra.vq 7/9223372036854776m") << QByteArray() << qint64(-1);
    QTest::newRow("drive letter") << QByteArray("C:algebra/algebra.vq 7/1") << QByteArray() << qint64(-1);
    // One PS: is taken off and "PS:a/b.vq" remains. Its colon is refused like that of the drive
    // letter above, so a name cannot carry either into a path.
    QTest::newRow("colon after PS:") << QByteArray("PS:PS:a/b.vq 7/1") << QByteArray() << qint64(-1);
    // A name has exactly one folder and one file, both non-empty and neither a dot name. The rows
    // down to "dot file" break this rule one way each; the folder part later decides where the
    // title's files are looked for.
    QTest::newRow("no folder") << QByteArray("/algebra.vq 7/1") << QByteArray() << qint64(-1);
    QTest::newRow("no file") << QByteArray("algebra/ 7/1") << QByteArray() << qint64(-1);
    QTest::newRow("no slash") << QByteArray("algebra.vq 7/1") << QByteArray() << qint64(-1);
    QTest::newRow("two folders") << QByteArray("a/b/c.vq 7/1") << QByteArray() << qint64(-1);
    QTest::newRow("parent folder") << QByteArray("../algebra.vq 7/1") << QByteArray() << qint64(-1);
    QTest::newRow("dot file") << QByteArray("algebra/. 7/1") << QByteArray() << qint64(-1);
    QTest::newRow("single field") << QByteArray("algebra/algebra.vq") << QByteArray() << qint64(-1);
    // Fields are split at each single blank, so two blanks put an empty field where the size is
    // expected.
    QTest::newRow("two blanks") << QByteArray("algebra/algebra.vq  7/1") << QByteArray() << qint64(-1);
    QTest::newRow("CR after m") << QByteArray("algebra/algebra.vq 7/12m\r") << QByteArray() << qint64(-1);
}

void TestTitleFileList::heads()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, name);
    QFETCH(qint64, size);
    // A workbook head cannot come first, so it is placed behind the small sound title t/t.vq. For
    // a rejected row this also shows that the sound title is lost with it.
    const bool workbook = head.startsWith("PS:");
    const QByteArray manifest = workbook ? QByteArray("t/t.vq 1/1\n" + head + "\nx.png 1\n")
                                         : QByteArray(head + "\nx.png 1\n");
    const TitleFileList list(manifest);
    if (name.isEmpty()) {
        verifyDefaultList(list);
        return;
    }
    // value(0) gives a default list when there is no workbook, so a missing block fails the
    // comparisons below, where at(0) would stop the program. The copy it returns lives as long as
    // the reference bound to it.
    const TitleFileList &block = workbook ? list.workbooks.value(0) : list;
    QVERIFY(list.isValid());
    QCOMPARE(block.name, name);
    QCOMPARE(block.size, size);
    QCOMPARE(block.location, quint8(TitleFileList::Unset));
    QCOMPARE(pathsOf(block.files), QStringList{QStringLiteral("x.png")});
}

void TestTitleFileList::headSizes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("size");
    QTest::newRow("plain") << QByteArray("150") << qint64(150);
    QTest::newRow("k") << QByteArray("150k") << qint64(150000);
    QTest::newRow("m") << QByteArray("3m") << qint64(3000000);
    // Zero is a valid result here, and -1 is the one sign of failure. Callers have to treat the
    // two differently.
    QTest::newRow("zero") << QByteArray("0") << qint64(0);
    QTest::newRow("upper M") << QByteArray("3M") << qint64(-1);
    QTest::newRow("k alone") << QByteArray("k") << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
    QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
    // Only digits may stand before the unit. Signs and blanks are refused even where an ordinary
    // number conversion might accept them.
    QTest::newRow("plus sign") << QByteArray("+5") << qint64(-1);
    QTest::newRow("blank inside") << QByteArray("1 5") << qint64(-1);
    QTest::newRow("largest") << QByteArray("9223372036854775807") << qint64(9223372036854775807LL);
    QTest::newRow("one above the largest") << QByteArray("9223372036854775808") << qint64(-1);
    // 9223372036854775 * 1000 = 9223372036854775000 still lies below the largest qint64, which
    // ends in 5807. One thousand more, in the next row, ends in 6000 and passes it.
    QTest::newRow("largest thousands") << QByteArray("9223372036854775k") << qint64(9223372036854775000LL);
    QTest::newRow("thousands overflow") << QByteArray("9223372036854776k") << qint64(-1);
}

void TestTitleFileList::headSizes()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, size);
    QCOMPARE(TitleFileList::parseManifestSize(text), size);
}

void TestTitleFileList::fileLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("entries");   // described(); empty: the line is ignored

    // The path runs up to the first later field that is a plain number, that number is the size,
    // and the next field is the checksum. Here "my" and "picture.png" are joined again with their
    // blank, and 1234 ends the path.
    QTest::newRow("blank in the path") << QByteArray("my picture.png 1234 " + sumA)
                                       << QStringList{"my picture.png|1234|" + sumText + "|1"};
    // The 2 already ends the path, so "final.flv" lands in the checksum and 5000 is dropped. The
    // checksum field is taken as it stands, without a test that it looks like one.
    QTest::newRow("first number ends the path") << QByteArray("clip 2 final.flv 5000 " + sumA)
                                                << QStringList{"clip|2|final.flv|1"};
    // The empty field between the two blanks is kept when the path is joined, so a name with a
    // double blank still matches its file.
    QTest::newRow("two blanks survive") << QByteArray("a  b 12") << QStringList{"a  b|12||1"};
    QTest::newRow("fields after the checksum") << QByteArray("a.png 3 " + sumA + " more")
                                               << QStringList{"a.png|3|" + sumText + "|1"};
    // The first field is never tried as a size, otherwise a line starting with a number would have
    // no path. So 12 is the path and 34 the size.
    QTest::newRow("first field is always path") << QByteArray("12 34 s") << QStringList{"12|34|s|1"};
    QTest::newRow("-5 is no size") << QByteArray("a -5 7 s") << QStringList{"a -5|7|s|1"};
    QTest::newRow("+x is no size") << QByteArray("b +x 3") << QStringList{"b +x|3||1"};
    QTest::newRow("CR stays with the checksum") << QByteArray("a.png 3 abc\r") << QStringList{"a.png|3|abc\r|1"};
    // After the head, # has no special meaning: the line follows the same rule as others. With a
    // number in it, it becomes an entry; without one, as in the next row, it is ignored for having
    // no size.
    QTest::newRow("comment with a size") << QByteArray("# size 12 s") << QStringList{"# size|12|s|1"};
    QTest::newRow("comment without a size") << QByteArray("# just words") << QStringList();
    QTest::newRow("no size") << QByteArray("only words here") << QStringList();
    QTest::newRow("one field") << QByteArray("lonely") << QStringList();
    QTest::newRow("CR after the size") << QByteArray("a.png 12\r") << QStringList();
    // The line splits into three empty fields and "10". A size is found, but the path joined from
    // the empty fields is only blanks, and such an entry is dropped.
    QTest::newRow("blank path") << QByteArray("   10") << QStringList();
    QTest::newRow("empty line") << QByteArray() << QStringList();
    // A path may not climb out of the title's folder. The test is for a part that is exactly "..",
    // wherever it stands, which is why "..b" in a row below is allowed.
    QTest::newRow("parent at the start") << QByteArray("../notes.txt 10") << QStringList();
    QTest::newRow("parent inside") << QByteArray("swf/../../x.png 10") << QStringList();
    QTest::newRow("dots in a name") << QByteArray("a/..b/x.png 10") << QStringList{"a/..b/x.png|10||1"};
    // Databases come through their heads only; SQLite's files beside a
    // title, and the list of pending files that older runs of the program
    // kept there (which an open sets aside unread), never come from a server.
    QTest::newRow("list older runs kept beside a title") << QByteArray("kniha.vq-files 10 " + sumA) << QStringList();
    QTest::newRow("that list of this very title") << QByteArray("algebra.vq-files 10 " + sumA) << QStringList();
    QTest::newRow("journal of another title") << QByteArray("kniha9.vq-journal 10 " + sumA) << QStringList();
    QTest::newRow("write-ahead log in capitals") << QByteArray("KNIHA.VQ-WAL 10") << QStringList();
    QTest::newRow("shared memory in a folder") << QByteArray("sub/t.vq-shm 10") << QStringList();
    // The rule looks at the joined path, not at single fields, so a blank in the name does not
    // hide its ending.
    QTest::newRow("journal with a blank in its name") << QByteArray("moje kniha.vq-journal 10") << QStringList();
    QTest::newRow("workbook") << QByteArray("kniha_PS.vq 10 " + sumA) << QStringList();
    QTest::newRow("own workbook in the title's block") << QByteArray("algebra_PL.VQ 10") << QStringList();
    // The _PS ending is enough for a name without an extension. A picture such as flag_PS.png,
    // further down, keeps its entry because its extension shows it is no database.
    QTest::newRow("workbook without suffix") << QByteArray("kniha_PS 10") << QStringList();
    QTest::newRow("another title") << QByteArray("kniha.vq 10 " + sumA) << QStringList();
    QTest::newRow("title in a folder") << QByteArray("images/old.VQ 10") << QStringList();
    QTest::newRow("publisher's picture in the user folder") << QByteArray("images/user_images/mine.png 10")
                                                            << QStringList{"images/user_images/mine.png|10||1"};
    QTest::newRow("picture named like a workbook") << QByteArray("images/flag_PS.png 10")
                                                   << QStringList{"images/flag_PS.png|10||1"};
    QTest::newRow("other program's journal") << QByteArray("data.db-journal 10")
                                             << QStringList{"data.db-journal|10||1"};
}

void TestTitleFileList::fileLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, entries);
    // The line under test stands between a sound head and last.txt. The last entry proves that an
    // ignored line neither ends the block nor swallows the line after it.
    const TitleFileList list("# head follows\nalgebra/algebra.vq 7/1k\n" + line + "\nlast.txt 1\n");
    QVERIFY(list.isValid());
    QCOMPARE(described(list.files), entries + QStringList{QStringLiteral("last.txt|1||1")});
}

void TestTitleFileList::databaseLine_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("md5");

    // A line that names the block's own database does not become a file entry. It replaces the
    // head's rounded size, 12m or 12000000, with the exact 11999000 and supplies the checksum.
    QTest::newRow("exact line") << QByteArray("algebra/algebra.vq 7/12m") << QByteArray("algebra.vq 11999000 " + sumA)
                                << qint64(11999000) << sumA;
    // The name must match exactly, byte for byte. In another letter case the line names some other
    // database, so it is dropped and the head's size stays with no checksum.
    QTest::newRow("other letter case") << QByteArray("algebra/algebra.vq 7/12m") << QByteArray("Algebra.vq 11999000 " + sumA)
                                       << qint64(12000000) << QByteArray();
    // A size of 0 is not taken over, and its checksum is ignored with it: the two are accepted
    // together or not at all.
    QTest::newRow("size 0") << QByteArray("algebra/algebra.vq 7/12m") << QByteArray("algebra.vq 0 " + sumA)
                            << qint64(12000000) << QByteArray();
    QTest::newRow("without checksum") << QByteArray("algebra/algebra.vq 7/12m") << QByteArray("algebra.vq 500")
                                      << qint64(500) << QByteArray();
    QTest::newRow("non-ASCII letter case") << QByteArray("kniha/Čeština.vq 7/1m") << QByteArray("čEština.vq 500 " + sumA)
                                           << qint64(1000000) << QByteArray();
    QTest::newRow("non-ASCII exact") << QByteArray("kniha/Čeština.vq 7/1m") << QByteArray("Čeština.vq 500 " + sumA)
                                     << qint64(500) << sumA;
}

void TestTitleFileList::databaseLine()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, line);
    QFETCH(qint64, size);
    QFETCH(QByteArray, md5);
    // index.png follows the tested line so that the last check shows both that reading went on and
    // that the database line left no entry.
    const TitleFileList list(head + "\n" + line + "\nindex.png 3\n");
    QVERIFY(list.isValid());
    QCOMPARE(list.size, size);
    QCOMPARE(list.md5, md5);
    QCOMPARE(pathsOf(list.files), QStringList{QStringLiteral("index.png")});
}

void TestTitleFileList::workbookBlocks()
{
    // Each block runs from its head to the next one, and a file line belongs to the block it
    // stands in. Both blocks with a database line must take size and checksum from their own,
    // which is why the two checksums differ.
    const QByteArray manifest =
        "# algebra\n"
        "\n"
        "algebra/algebra.vq 7/12m\n"
        "algebra.vq 11999000 " + sumA + "\n"
        "index.png 100 " + sumA + "\n"
        "\n"
        "PS:algebra/algebra_PS.VQ 7/3m\n"
        "algebra_PS.VQ 2999999 ffffffffffffffffffffffffffffffff\n"
        "ps/page.png 20\n"
        "PS:algebra/algebra_PL.VQ 1/2k\n";
    const TitleFileList list(manifest);
    QVERIFY(list.isValid());
    QCOMPARE(list.name, QByteArray("algebra/algebra.vq"));
    QCOMPARE(list.size, qint64(11999000));
    QCOMPARE(list.md5, sumA);
    QCOMPARE(pathsOf(list.files), QStringList{QStringLiteral("index.png")});
    QCOMPARE(list.workbooks.size(), 2);
    const TitleFileList &ps = list.workbooks.at(0);
    QCOMPARE(ps.name, QByteArray("algebra/algebra_PS.VQ"));
    QCOMPARE(ps.size, qint64(2999999));
    QCOMPARE(ps.md5, QByteArray("ffffffffffffffffffffffffffffffff"));
    QCOMPARE(pathsOf(ps.files), QStringList{QStringLiteral("ps/page.png")});
    // Workbooks do not nest. The PL head follows the PS block, but it is added to the title's list
    // and not to the workbook before it.
    QVERIFY(ps.workbooks.isEmpty());
    QCOMPARE(list.workbooks.at(1).name, QByteArray("algebra/algebra_PL.VQ"));
    // This block has a head and nothing more, so its size is the head's 2k, or 2000. A block
    // without file lines is still valid.
    QCOMPARE(list.workbooks.at(1).size, qint64(2000));
    QVERIFY(list.workbooks.at(1).files.isEmpty());
}

void TestTitleFileList::kinds_data()
{
    QTest::addColumn<QByteArray>("lines");   // file lines before the one tested
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("after");   // file lines after it

    const int base = int(TitleFileKind::Base);
    const int full = int(TitleFileKind::Full);
    const int video = int(TitleFileKind::Video);
    // This page in an exercise folder is what turns the flv and f4v files beside it into videos.
    // Rows place it before or after the tested file.
    const QByteArray player = "swf/ex1/jarisflvplayer.html 10\n";
    QTest::newRow("icon") << QByteArray() << QByteArray("index.png") << base << QByteArray();
    QTest::newRow("icon in capitals") << QByteArray() << QByteArray("Index.PNG") << base << QByteArray();
    // The icon is a base file only at the top of the title, whatever its letter case. The same
    // name in a folder is an ordinary file.
    QTest::newRow("icon in a folder") << QByteArray() << QByteArray("images/index.png") << full << QByteArray();
    // The player page counts as base only as swf/<folder>/swfplay.html: one folder deep, and with
    // a name. The next two rows are one level too deep and one with an empty folder name.
    QTest::newRow("player page") << QByteArray() << QByteArray("swf/ex1/swfplay.html") << base << QByteArray();
    QTest::newRow("player page deeper") << QByteArray() << QByteArray("swf/ex1/sub/swfplay.html") << full << QByteArray();
    QTest::newRow("player page without folder") << QByteArray() << QByteArray("swf//swfplay.html") << full << QByteArray();
    QTest::newRow("webm") << QByteArray() << QByteArray("video/intro.webm") << video << QByteArray();
    QTest::newRow("f4v at the top") << QByteArray() << QByteArray("clip.f4v") << video << QByteArray();
    QTest::newRow("FLV in capitals") << QByteArray() << QByteArray("media/A.FLV") << video << QByteArray();
    // Outside swf a webm is a video by its extension. In an exercise folder it is not, even with
    // the player present: the player rule covers flv and f4v alone.
    QTest::newRow("webm in an exercise") << player << QByteArray("swf/ex1/clip.webm") << full << QByteArray();
    QTest::newRow("flv after its player") << player << QByteArray("swf/ex1/movie.flv") << video << QByteArray();
    // The player may come later in the list than the film, so the kind can be settled only when
    // the whole block is known, not line by line.
    QTest::newRow("flv before its player") << QByteArray() << QByteArray("swf/ex1/movie.flv") << video << player;
    QTest::newRow("F4V in capitals") << player << QByteArray("swf/ex1/MOVIE.F4V") << video << QByteArray();
    QTest::newRow("flv without a player") << QByteArray() << QByteArray("swf/ex1/movie.flv") << full << QByteArray();
    // Extensions are compared without regard to case, but folders are not: Ex1 and ex1 are two
    // folders, so this film has no player.
    QTest::newRow("flv in another letter case") << player << QByteArray("swf/Ex1/movie.flv") << full << QByteArray();
    QTest::newRow("flv deeper than its player") << player << QByteArray("swf/ex1/v/movie.flv") << full << QByteArray();
    QTest::newRow("no extension") << QByteArray() << QByteArray("readme") << full << QByteArray();
    QTest::newRow("picture") << QByteArray() << QByteArray("images/p1.jpg") << full << QByteArray();
}

void TestTitleFileList::kinds()
{
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, path);
    QFETCH(int, kind);
    QFETCH(QByteArray, after);
    const TitleFileList list("algebra/algebra.vq 7/1m\n" + lines + path + " 5 " + sumA + "\n" + after);
    QVERIFY(list.isValid());
    // Rows with a player page add a second entry, so the tested one is found by its path. Without
    // the flag, an entry dropped by the parser would pass unnoticed, as the loop would compare
    // nothing.
    bool found = false;
    for (const TitleFileEntry &e : list.files) {
        if (e.path == path) {
            QCOMPARE(int(e.kind), kind);
            found = true;
        }
    }
    QVERIFY(found);
}

void TestTitleFileList::sizesAndKindFilters()
{
    // Each file has its own power of ten, so the digits of a sum tell which files it holds. For
    // kind 1 and up it is 11011: 1 + 10 + 1000 + 10000, with the two videos, 100 and 100000, left
    // out.
    const TitleFileList list("a/a.vq 1/1000\n"
                             "index.png 1\n"
                             "images/p.png 10\n"
                             "v.webm 100\n"
                             "swf/e/swfplay.html 1000\n"
                             "notes.txt 10000\n"
                             "w.flv 100000\n");
    QVERIFY(list.isValid());
    QCOMPARE(list.filesSize(0), qint64(111111));
    QCOMPARE(list.filesSize(1), qint64(11011));
    QCOMPARE(list.filesSize(2), qint64(1001));
    QCOMPARE(list.filesSize(3), qint64(0));
    // The database counts too: 111111 for the files plus 1000 from the head.
    QCOMPARE(list.totalSize(), qint64(112111));
    QVERIFY(list.hasBaseFiles());
    QVERIFY(list.hasFilesInSubfolders());

    // The filters change the list in place, so each one works on its own copy. removeKindsFrom(2)
    // drops kind 2 and above, removeKindsBelow(2) keeps just those, and the order of the remaining
    // entries does not change.
    TitleFileList fromBase = list;
    fromBase.removeKindsFrom(2);
    QCOMPARE(pathsOf(fromBase.files), QString("images/p.png v.webm notes.txt w.flv").split(' '));
    QVERIFY(!fromBase.hasBaseFiles());
    TitleFileList below = list;
    below.removeKindsBelow(2);
    QCOMPARE(pathsOf(below.files), QString("index.png swf/e/swfplay.html").split(' '));
    TitleFileList noVideo = list;
    noVideo.removeKindsBelow(1);
    QCOMPARE(pathsOf(noVideo.files), QString("index.png images/p.png swf/e/swfplay.html notes.txt").split(' '));

    const TitleFileList bare("a/a.vq 1/5k\n");
    QCOMPARE(bare.totalSize(), qint64(5000));
    QVERIFY(!bare.hasBaseFiles());
    QVERIFY(!bare.hasFilesInSubfolders());
    // This constructor takes a name and a size without parsing a manifest, and places the title in
    // Home. A parsed list starts as Unset.
    const TitleFileList home(QByteArray("a/a.vq"), 7);
    QCOMPARE(home.location, quint8(TitleFileList::Home));
    QVERIFY(home.isValid());
    QCOMPARE(home.totalSize(), qint64(7));
}

// Sizes a server claims are its own: however large, a total is never
// smaller than one of its files, so that a free-space check cannot be fooled.
void TestTitleFileList::claimedSizesCannotWrapSums_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<qint64>("entrySize");
    QTest::addColumn<qint64>("full");
    const QByteArray largest = "9223372036854775807";
    const qint64 cap = vq::maxTitleFileBytes;
    // Uncapped, the two largest sizes and 2 * 19 would wrap in 64 bits to 36, less than any of the
    // two large files. With each size cut to the cap, the sum is 2 * cap + 38.
    QTest::newRow("two of the largest and small ones")
        << QByteArray("images/a.png " + largest + "\nimages/b.png " + largest + "\nimages/c.png 19\nimages/d.png 19\n")
        << cap << 2 * cap + 38;
    // The cap is 1099511627776 bytes. One byte more is cut down to it, while the cap itself, in
    // the next row, passes unchanged.
    QTest::newRow("just over the cap") << QByteArray("images/a.png 1099511627777\n") << cap << cap;
    QTest::newRow("at the cap") << QByteArray("images/a.png 1099511627776\n") << cap << cap;
    QByteArray many;
    for (int i = 0; i < 9; ++i)
        many += "images/" + QByteArray::number(i) + ".png " + largest + '\n';
    QTest::newRow("many of the largest") << many << cap << 9 * cap;
}

void TestTitleFileList::claimedSizesCannotWrapSums()
{
    QFETCH(QByteArray, lines);
    QFETCH(qint64, entrySize);
    QFETCH(qint64, full);
    // The head claims the largest number on purpose, so adding any file at all would overflow.
    // Unlike a file line, a head is not cut to the cap.
    const TitleFileList list("a/a.vq 1/9223372036854775807\n" + lines);
    QVERIFY(list.isValid());
    QCOMPARE(list.files.first().size, entrySize);
    QCOMPARE(list.filesSize(1), full);
    // The head's size plus the files: held at the largest number, not wrapped.
    QCOMPARE(list.totalSize(), std::numeric_limits<qint64>::max());
    // With a head of 5 the total fits in 64 bits, so it must be exact: holding at the limit may
    // not affect ordinary sums.
    const TitleFileList small("a/a.vq 1/5\n" + lines);
    QCOMPARE(small.totalSize(), full + 5);
}

void TestTitleFileList::baseFolders()
{
    // documentsDir() comes without the final slash and homeDocumentsDir() with it. Base folders
    // end in a slash in both cases, so a title's name can be appended directly.
    const QString documents = vq::titlecontext::documentsDir() + QLatin1Char('/');
    QCOMPARE(TitleFileList::baseFolderFor(TitleFileList::Home), vq::titlecontext::homeDocumentsDir());
    QCOMPARE(TitleFileList::baseFolderFor(TitleFileList::Documents), documents);
    QCOMPARE(TitleFileList::baseFolderFor(TitleFileList::Unset), documents);
    QCOMPARE(TitleFileList::baseFolderFor(0), documents);
    TitleFileList list(QByteArray("a/a.vq"), 1);
    QCOMPARE(list.baseFolder(), vq::titlecontext::homeDocumentsDir());
    // baseFolder() follows the location at the time of the call, so changing the field on an
    // existing list takes effect at once.
    list.location = TitleFileList::Documents;
    QCOMPARE(list.baseFolder(), documents);
}

// The title's background downloads stop; another title's go on.
void TestTitleFileList::stopBackgroundDownloads()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Downloads are sent to the server of this test. The setting has to be made before the first
    // one starts.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString mine = QStringLiteral("zastavit") + stamp;
    const QString other = QStringLiteral("jiny") + stamp;
    vq::NetUtils *net = vq::windowstate::netUtils();
    QVERIFY(net);
    const QString base = vq::titlecontext::homeDocumentsDir();
    for (const QString &name : {mine, other}) {
        // The replies are held back by the server, so neither download can finish by itself.
        // Otherwise a count of 0 below could mean "done" as well as "stopped".
        vqtest::LoopbackHttpServer::Reply held;
        held.body = QByteArray(1000, 'x');
        held.holdAfter = 1;
        server.setReply("/documents/" + name.toUtf8() + "/images/a.png", held);
        const QList<int> ids{1};
        QVERIFY(net->startFileDownload(name + QStringLiteral("/images/a.png"), base + name, false,
                                       QStringLiteral("images/a.png"), false, 0, &ids, nullptr, 0, 1000));
    }
    // Waits until the server holds both requests, so both downloads are really under way when one
    // title is stopped.
    VQ_WAIT_COMPARE(server.heldCount(), 2);
    // The list has no file entries. The title folder, from the name's part before the slash and
    // the Home base, is what tells which downloads to stop.
    TitleFileList list(mine.toUtf8() + "/" + mine.toUtf8() + ".vq", 1);
    list.location = TitleFileList::Home;
    list.stopBackgroundDownloads();
    QCOMPARE(net->pendingDownloadCount(base + mine, true), 0);
    QCOMPARE(net->pendingDownloadCount(base + other, true), 1);
    // The other download is still pending by design, so it is cancelled before the held replies
    // are dropped and the folders removed.
    net->cancelFolderDownloads(base + other);
    server.dropHeld();
    QDir(base + mine).removeRecursively();
    QDir(base + other).removeRecursively();
}

// Each row lays out a title folder "@" (a fresh name) in the home documents
// folder, checks one entry of a three-entry list and looks at the list and
// at the file whose fate the row tells. "@" in names stands for the folder.
void TestTitleFileList::checkLocalFile_data()
{
    QTest::addColumn<QString>("name");        // the list's name
    QTest::addColumn<QString>("entryPath");
    QTest::addColumn<QString>("entrySum");    // "ok": the MD5 of the content; "OK": it in capitals
    QTest::addColumn<int>("entrySize");       // -1: the content's size
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("entryStays");
    QTest::addColumn<bool>("fileStays");

    // layout "file": @/images/a.png holds the content; "none": it does not
    // exist; the others as their rows say.
    QTest::newRow("matching file") << "@/t.vq" << "images/a.png" << "ok" << -1 << "file" << false << true;
    // The content has 13 bytes, not 3. A file that differs from its entry is deleted and its entry
    // stays in the list; only a full match takes the entry out and keeps the file.
    QTest::newRow("other size") << "@/t.vq" << "images/a.png" << "ok" << 3 << "file" << true << false;
    QTest::newRow("other checksum") << "@/t.vq" << "images/a.png" << QString(sumA) << -1 << "file" << true << false;
    QTest::newRow("checksum in capitals") << "@/t.vq" << "images/a.png" << "OK" << -1 << "file" << true << false;
    // Without a checksum a file cannot be confirmed, even if its size fits, so it is deleted. The
    // rows further down use an empty checksum for this reason: there a surviving file shows that
    // the path was refused, not that the content matched.
    QTest::newRow("no checksum") << "@/t.vq" << "images/a.png" << "" << -1 << "file" << true << false;
    QTest::newRow("missing file") << "@/t.vq" << "images/a.png" << "ok" << -1 << "none" << true << false;
    // With no folder in the name, or an empty one in the next row, there is no title folder to
    // work in. Entries would then be looked up in the base folder itself, among other titles, so
    // nothing is touched.
    QTest::newRow("name without folder") << "t.vq" << "images/a.png" << "" << -1 << "file" << true << true;
    QTest::newRow("name with folder at 0") << "/t.vq" << "images/a.png" << "" << -1 << "file" << true << true;
    // @/images/a.png is a link to @/images/b.png (the watched file).
    QTest::newRow("link to a file of the folder") << "@/t.vq" << "images/a.png" << "" << -1 << "link" << true << true;
    // @/images links to @/other, which holds a.png.
    QTest::newRow("folder linked inside the title") << "@/t.vq" << "images/a.png" << "" << -1 << "linked folder" << true << true;
    // @/images links to @-elsewhere beside the title folder, which holds a.png.
    QTest::newRow("folder linked out of the title") << "@/t.vq" << "images/a.png" << "" << -1 << "folder out" << true << true;
    // @-link is a link to a title folder outside the documents folder.
    QTest::newRow("title folder linked out of the base") << "@-link/t.vq" << "images/a.png" << "" << -1 << "title out" << true << true;
    // outside-@.png lies beside the title folder.
    QTest::newRow("entry leaving the folder") << "@/t.vq" << "../outside-@.png" << "" << -1 << "outside" << true << true;
    QTest::newRow("absolute entry") << "@/t.vq" << "/absolute" << "" << -1 << "outside" << true << true;
    // The entry names an existing folder. It is not a file that could be compared or deleted, so
    // both the folder and the entry stay.
    QTest::newRow("entry naming a folder") << "@/t.vq" << "images" << "" << -1 << "folder" << true << true;
}

void TestTitleFileList::checkLocalFile()
{
    QFETCH(QString, name);
    QFETCH(QString, entryPath);
    QFETCH(QString, entrySum);
    QFETCH(int, entrySize);
    QFETCH(QString, layout);
    QFETCH(bool, entryStays);
    QFETCH(bool, fileStays);

    const QString home = vq::titlecontext::homeDocumentsDir();
    // Each row gets a fresh name, so nothing left by an earlier row or run can change its result,
    // and no existing title is touched.
    const QString unique = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString folder = home + unique;
    QTemporaryDir away;   // outside the documents folders
    QVERIFY(away.isValid());
    const QByteArray content = "picture bytes";
    const QString file = folder + QStringLiteral("/images/a.png");
    const QString outside = home + QStringLiteral("outside-") + unique + QStringLiteral(".png");
    // Written for every row, not only for those that point at it. The check near the end then
    // shows that no layout leads to the deletion of a file beside the title folder.
    QVERIFY(writeBytes(outside, content));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));

    // The file whose fate the row tells. For links it is the real file behind the link, since that
    // is what a deletion through the link would destroy.
    QString watched = file;
    if (layout == QLatin1String("file")) {
        QVERIFY(writeBytes(file, content));
    } else if (layout == QLatin1String("link")) {
        watched = folder + QStringLiteral("/images/b.png");
        QVERIFY(writeBytes(watched, content));
        QVERIFY(QFile::link(QStringLiteral("b.png"), file));
    } else if (layout == QLatin1String("linked folder") || layout == QLatin1String("folder out")) {
        const bool in = layout == QLatin1String("linked folder");
        watched = in ? folder + QStringLiteral("/other/a.png") : folder + QStringLiteral("-elsewhere/a.png");
        QVERIFY(writeBytes(watched, content));
        // The folder made above has to go first: a link cannot be created under a name that is
        // taken.
        QVERIFY(QDir(folder + QStringLiteral("/images")).removeRecursively());
        // Link targets are relative to the folder that holds the link. From the title folder,
        // "other" stays inside it, while "../" leads to the neighbour with the -elsewhere ending.
        QVERIFY(QFile::link(in ? QStringLiteral("other") : QStringLiteral("../") + unique + QStringLiteral("-elsewhere"),
                            folder + QStringLiteral("/images")));
    } else if (layout == QLatin1String("title out")) {
        watched = away.path() + QStringLiteral("/title/images/a.png");
        QVERIFY(writeBytes(watched, content));
        QVERIFY(QFile::link(away.path() + QStringLiteral("/title"), folder + QStringLiteral("-link")));
    } else if (layout == QLatin1String("outside")) {
        watched = outside;
    } else if (layout == QLatin1String("folder")) {
        watched = folder + QStringLiteral("/images");
    }
    entryPath.replace(QLatin1Char('@'), unique);
    // The table cannot know the home folder, so it holds a placeholder that is exchanged here for
    // the full path of the outside file.
    if (entryPath == QLatin1String("/absolute"))
        entryPath = outside;

    TitleFileList list(name.replace(QLatin1Char('@'), unique).toUtf8(), 100);
    const QByteArray sum = entrySum == QLatin1String("ok") ? md5Of(content)
                           : entrySum == QLatin1String("OK") ? md5Of(content).toUpper()
                                                             : entrySum.toUtf8();
    const qint64 size = entrySize < 0 ? content.size() : entrySize;
    // The entry under test stands between two others, so a removal at the wrong index, or of more
    // than one entry, shows in the list.
    list.files << entryOf("first.png", 1, "") << entryOf(entryPath.toUtf8(), size, sum) << entryOf("last.png", 1, "");
    list.checkLocalFile(1);
    // After a match the list has two entries, otherwise three. Index 7 is beyond the end either
    // way, and a negative index must be ignored as well.
    list.checkLocalFile(7);    // out of range: nothing
    list.checkLocalFile(-1);

    QStringList expected{QStringLiteral("first.png"), QStringLiteral("last.png")};
    if (entryStays)
        expected.insert(1, entryPath);
    QCOMPARE(pathsOf(list.files), expected);
    QCOMPARE(QFileInfo::exists(watched), fileStays);
    // Existence alone would not notice a file that was emptied but left in place, so the content
    // is read too. A folder has no content to read, hence the exception for that layout.
    QCOMPARE(vqtest::readFileAt(watched).isEmpty(), !fileStays || layout == QLatin1String("folder"));
    QVERIFY(QFileInfo::exists(outside));
    if (layout == QLatin1String("link"))
        QVERIFY(QFileInfo(file).isSymLink());   // a link is no title file: not deleted either
    QDir(folder).removeRecursively();
    QDir(folder + QStringLiteral("-elsewhere")).removeRecursively();
    // Removes the link, not the title it points to; that one lies in the temporary folder, which
    // deletes itself when the test function ends.
    QFile::remove(folder + QStringLiteral("-link"));
    QFile::remove(outside);
}

// Creates the application object before the tests run, which the main window needs. As the class
// with Q_OBJECT is declared in a .cpp file, its moc output has to be included here, after the
// class.
QTEST_MAIN(TestTitleFileList)
#include "tst_titlefilelist.moc"
