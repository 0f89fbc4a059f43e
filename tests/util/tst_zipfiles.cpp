/*
 * Tests writing and unpacking of ZIP archives by building real files and folders in a temporary
 * directory and comparing what ends up on the disk. Archives come from the code under test, from
 * minizip, from the zip tool or from the Python fixture helper, and are then read back by a
 * different party where possible. The data slots supply rows of input and expected outcome, and
 * the slots of the same name run once per row. Tests share one temporary directory, so each takes
 * numbered subfolders from freshDir(). Tests that imitate a full disk change limits of the whole
 * process and must put them back before they check anything.
 */
#include "ThreadCpuClock.h"
#include "util/FileNames.h"
#include "util/TitleLimits.h"
#include "util/ZipArchiveWriter.h"
#include "util/ZipFiles.h"

#include "SmallDisk.h"
#include "ZipTestTools.h"
#include "TempTitleDir.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Makes the parent folders, replaces old content and returns the path, so that a call can be used
// directly as an argument. An empty result means that the file could not be opened or took fewer
// bytes than given.
QString writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return path;
}

// Every file and folder below dir, relative, folders with a trailing "/",
// links marked with " -> ", sorted.
QStringList listTree(const QString &dir)
{
    QStringList out;
    // Hidden and system entries are asked for so that forgotten temporary files and dangling links
    // show up too. Without FollowSymlinks the iterator lists a linked folder but does not enter
    // it, so a loop of links cannot keep it running.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString rel = QDir(dir).relativeFilePath(info.filePath());
        // The link test has to come first: isDir() follows links, so a link to a folder would
        // otherwise be listed as a plain folder with a slash.
        if (info.isSymLink())
            rel += QStringLiteral(" -> ");
        else if (info.isDir())
            rel += QLatin1Char('/');
        out.append(rel);
    }
    // The order is by character code, not by language: capitals come before small letters and
    // accented letters after plain ASCII, as in "ok.txt" before "čtení.txt". Expected lists have
    // to be in this order or be sorted the same way.
    out.sort();
    return out;
}

// Returns null when minizip cannot open the archive. The caller owns the handle and has to close
// it with unzClose().
unzFile openZip(const QString &path)
{
    return unzOpen64(QFile::encodeName(path).constData());
}

// The names of the archive's entries as the program decodes them.
QStringList entryNames(const QString &zipPath)
{
    QStringList names;
    unzFile zip = openZip(zipPath);
    // The marker makes an archive that cannot be opened differ from one without entries, which
    // gives an empty list.
    if (!zip)
        return {QStringLiteral("<cannot open>")};
    QByteArray buffer;
    QString name;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        // An entry whose name cannot be decoded is left out of the list rather than reported, so
        // it shows up as a missing name in a comparison.
        if (vq::currentZipEntryName(zip, buffer, name))
            names.append(name);
    }
    unzClose(zip);
    return names;
}

// Writes an archive with minizip itself: each name with its data, stored,
// names as plain bytes (the tests give ASCII names).
bool writeMinizipArchive(const QString &zipPath, const QStringList &names, const QList<QByteArray> &data)
{
    zipFile zip = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    // Keeps the first failure while the archive still gets closed below.
    bool ok = true;
    for (int i = 0; ok && i < names.size(); ++i) {
        // Zero initialisation matters: minizip reads the date and attributes from this structure.
        zip_fileinfo info{};
        // Method 0 and level 0 store the data as it is. Empty data skips the write call, which
        // leaves a valid entry of no bytes, and this is also how a folder entry with a trailing
        // "/" is made.
        ok = zipOpenNewFileInZip64(zip, names.at(i).toLatin1().constData(), &info, nullptr, 0, nullptr, 0,
                                   nullptr, 0, 0, 0) == ZIP_OK
             && (data.at(i).isEmpty()
                 || zipWriteInFileInZip(zip, data.at(i).constData(), unsigned(data.at(i).size())) == ZIP_OK)
             && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() stands before ok on purpose: with the operands swapped, a failed entry would
    // short-circuit the close and leak the handle.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A name of depth folders, each named folder, ending in file.
QString chainName(int depth, const QString &folder, const QString &file)
{
    // For example depth 2, folder "d" and file "x.txt" give "d/d/x.txt". An empty file name leaves
    // the trailing slash, which makes it the name of a folder entry.
    return QString(folder + QLatin1Char('/')).repeated(depth) + file;
}

} // namespace

// Qt Test calls the private slots in the order of declaration, initTestCase() first. A slot ending
// in _data fills the table of rows for the slot with the same name before it, and that slot reads
// its row with QFETCH.
class TestZipFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void writtenArchiveIsReadByTools();
    void writtenNamesAreCp852WithoutFlag();
    void writtenEntryKeepsDate();
    void zipAddFileErrors();
    void zipAddFolderOfHiddenAndEmpty();

    void toolArchivesExtract_data();
    void toolArchivesExtract();
    void unzipAllPrefix();
    void unzipAllEmptyArchive();
    void unzipAllReplacesReadOnlyFile();

    void evilEntriesAreSkipped_data();
    void evilEntriesAreSkipped();
    void linksInTargetAreNotFollowed();
    void lyingSizeFailsExtraction_data();
    void lyingSizeFailsExtraction();
    void archiveThatCannotFitIsRefusedWhole_data();
    void archiveThatCannotFitIsRefusedWhole();
    void failedEntryKeepsOldFile_data();
    void failedEntryKeepsOldFile();
    void deepAndLongNames_data();
    void deepAndLongNames();

    void unzipNextEntrySteps();
    void unzipCurrentEntryToFolder_data();
    void unzipCurrentEntryToFolder();

    void writerReplacesOldArchive();
    void writerDiscardKeepsOldArchive();
    void writerFullDiskKeepsOldArchive();
    void writerCloseFailureNamesTheArchive();
    void writerFailedRenameKeepsTarget();

private:
    // Removed with all its content when the test object is destroyed, so the tests do not clean up
    // after themselves.
    QTemporaryDir tmp;
    // Only ever goes up, across tests and data rows alike, which keeps the folder names from
    // freshDir() unique.
    int counter = 0;
    QString freshDir(const QString &name);
};

// Returns a new, empty folder below the shared temporary one. The running number is appended to
// the name, so two calls with "n" in one test give two different folders, such as "n7" and "n8".
QString TestZipFiles::freshDir(const QString &name)
{
    const QString dir = tmp.path() + QLatin1Char('/') + name + QString::number(++counter);
    QDir().mkpath(dir);
    return dir;
}

void TestZipFiles::initTestCase()
{
    // A failure in this slot makes Qt Test skip the remaining tests, so a missing tool is reported
    // once and not as a failure of each test that needs it.
    QVERIFY(tmp.isValid());
    QVERIFY(vqtest::runTool(QStringLiteral("python3"), {QStringLiteral("--version")}).exitCode == 0);
    QVERIFY(vqtest::runTool(QStringLiteral("unzip"), {QStringLiteral("-v")}).exitCode == 0);
}

// Round trip of a title with accented names: the program writes it, unzip and Python read it, and
// the program unpacks it again. One file is added on its own under "kořen/" and the whole folder
// under "titul/", so both ways of adding meet in one archive.
void TestZipFiles::writtenArchiveIsReadByTools()
{
    const QString src = freshDir(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/ěščřžýáíéůú.txt"), "písmena\n");
    writeFile(src + QStringLiteral("/složka/čtení.txt"), "čtení\n");
    writeFile(src + QStringLiteral("/složka/Úvod/ŘEKA.xml"), "<řeka/>");
    writeFile(src + QStringLiteral("/prázdný.txt"), QByteArray());
    // The hidden file, the hidden folder and the empty folder made below must not get into the
    // archive. They are missing from the expected names and from the tree after unpacking.
    writeFile(src + QStringLiteral("/.skryty"), "hidden");
    writeFile(src + QStringLiteral("/.git/config"), "hidden");
    // Random bytes hardly compress, so about 3 MiB really pass through the writer and the reader
    // instead of a few repeated blocks.
    QByteArray big(3 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(QRandomGenerator::global()->bounded(256));
    writeFile(src + QStringLiteral("/video/velký.bin"), big);
    QDir().mkpath(src + QStringLiteral("/prázdná složka"));

    const QString zipPath = freshDir(QStringLiteral("out")) + QStringLiteral("/export.zip");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY2(writer.open(), qPrintable(writer.errorString()));
    QCOMPARE(vq::zipAddFile(writer.handle(), src + QStringLiteral("/ěščřžýáíéůú.txt"),
                            QStringLiteral("kořen/ěščřžýáíéůú.txt")), QString());
    // The prefix is put in front of the path relative to src, so it has to bring its own slash:
    // "složka/čtení.txt" becomes "titul/složka/čtení.txt".
    QCOMPARE(vq::zipAddFolder(writer.handle(), src, QStringLiteral("titul/")), QString());
    QVERIFY2(writer.commit(), qPrintable(writer.errorString()));

    const vqtest::ToolRun test = vqtest::runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), zipPath});
    QVERIFY2(test.exitCode == 0, test.output.constData());

    const QJsonObject read = vqtest::readZipWithPython(zipPath);
    // The value for the big file is taken from the result itself, so this comparison only proves
    // that the entry exists. Its bytes are compared with the original after unpacking, at the end
    // of the test.
    const QJsonObject expected{
        {QStringLiteral("kořen/ěščřžýáíéůú.txt"), QStringLiteral("písmena\n")},
        {QStringLiteral("titul/ěščřžýáíéůú.txt"), QStringLiteral("písmena\n")},
        {QStringLiteral("titul/prázdný.txt"), QString()},
        {QStringLiteral("titul/složka/čtení.txt"), QStringLiteral("čtení\n")},
        {QStringLiteral("titul/složka/Úvod/ŘEKA.xml"), QStringLiteral("<řeka/>")},
        {QStringLiteral("titul/video/velký.bin"), read.value(QStringLiteral("titul/video/velký.bin"))},
    };
    QCOMPARE(read, expected);

    // Files first, then the folders, each in name order ignoring case.
    QCOMPARE(entryNames(zipPath), (QStringList{
        QStringLiteral("kořen/ěščřžýáíéůú.txt"), QStringLiteral("titul/prázdný.txt"),
        QStringLiteral("titul/ěščřžýáíéůú.txt"), QStringLiteral("titul/složka/čtení.txt"),
        QStringLiteral("titul/složka/Úvod/ŘEKA.xml"), QStringLiteral("titul/video/velký.bin")}));

    // And back: the program's own extraction gives the same tree.
    const QString back = freshDir(QStringLiteral("back"));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QStringList skipped;
    // The prefix selects the entries and is cut off their names, so files land directly in back.
    // The entry under "kořen/" is outside the selection and does not count as skipped.
    QVERIFY(vq::unzipAll(zip, QStringLiteral("titul/"), back, &skipped));
    unzClose(zip);
    QVERIFY(skipped.isEmpty());
    QStringList tree{
        QStringLiteral("ěščřžýáíéůú.txt"), QStringLiteral("prázdný.txt"), QStringLiteral("složka/"),
        QStringLiteral("složka/Úvod/"), QStringLiteral("složka/Úvod/ŘEKA.xml"),
        QStringLiteral("složka/čtení.txt"), QStringLiteral("video/"), QStringLiteral("video/velký.bin")};
    // Sorted by the same rule as listTree(), so the list above can be written in any order.
    tree.sort();
    QCOMPARE(listTree(back), tree);
    QCOMPARE(vqtest::readFileAt(back + QStringLiteral("/video/velký.bin")), big);
    QCOMPARE(vqtest::readFileAt(back + QStringLiteral("/složka/Úvod/ŘEKA.xml")), QByteArray("<řeka/>"));
}

// Checks the raw bytes of the archive and then the header fields as minizip reports them, because
// a reader that guesses encodings could show the right name for a wrongly written one.
void TestZipFiles::writtenNamesAreCp852WithoutFlag()
{
    const QString src = writeFile(freshDir(QStringLiteral("n")) + QStringLiteral("/a.txt"), "a");
    const QString zipPath = freshDir(QStringLiteral("n")) + QStringLiteral("/n.zip");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    QCOMPARE(vq::zipAddFile(writer.handle(), src, QStringLiteral("Žluťoučký kůň.txt")), QString());
    QVERIFY(writer.commit());

    const QByteArray blob = vqtest::readFileAt(zipPath);
    // The entry name given above in CP852, one byte for each of its 17 characters. UTF-8 would
    // need two bytes for each accented letter, so the two encodings cannot be mistaken for each
    // other here.
    QByteArray cp852 = QByteArray::fromHex("A66C759C6F759F6BEC206B85E52E747874");
    QCOMPARE(blob.count(cp852), 2); // local and central header
    QVERIFY(!blob.contains(QStringLiteral("Žluťoučký").toUtf8()));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    unz_file_info64 info;
    QCOMPARE(unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    // Bit 11 of the general purpose flags, 0x800, tells readers that the name is UTF-8. It has to
    // stay clear for a CP852 name, or readers would decode the bytes wrongly.
    QCOMPARE(info.flag & 0x800u, 0u);
    QCOMPARE(info.compression_method, uLong(Z_DEFLATED));
    // An extra field could carry a second, Unicode form of the name, so its absence belongs to the
    // same check.
    QCOMPARE(info.size_file_extra, 0ul);
    QCOMPARE(info.size_file_comment, 0ul);
    QCOMPARE(info.external_fa, 0ul);
    unzClose(zip);
}

void TestZipFiles::writtenEntryKeepsDate()
{
    const QString src = writeFile(freshDir(QStringLiteral("d")) + QStringLiteral("/a.txt"), "a");
    // The seconds are even because the DOS time in a ZIP header counts in steps of two seconds; an
    // odd value could not come back unchanged.
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 8));
    QFile f(src);
    // setFileTime() works only on an open file, and ReadWrite opens it without cutting off its
    // content.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    const QString zipPath = freshDir(QStringLiteral("d")) + QStringLiteral("/d.zip");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    QCOMPARE(vq::zipAddFile(writer.handle(), src, QStringLiteral("a.txt")), QString());
    QVERIFY(writer.commit());
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    unz_file_info64 info;
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    QCOMPARE(unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    unzClose(zip);
    QCOMPARE(info.tmu_date.tm_year, 2021u);
    // tm_mon counts months from 0, so March is 2, while the year is given in full and the day
    // counts from 1.
    QCOMPARE(info.tmu_date.tm_mon, 2u);
    QCOMPARE(info.tmu_date.tm_mday, 4u);
    QCOMPARE(info.tmu_date.tm_hour, 5u);
    QCOMPARE(info.tmu_date.tm_min, 6u);
    QCOMPARE(info.tmu_date.tm_sec, 8u);
}

// zipAddFile() reports by its return value: an empty string is success, any other text is the
// message for the user. Two failed calls are followed by a good one on the same writer, which
// shows that a failure to add does not spoil the handle.
void TestZipFiles::zipAddFileErrors()
{
    const QString dir = freshDir(QStringLiteral("e"));
    const QString zipPath = dir + QStringLiteral("/e.zip");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    const QString missing = dir + QStringLiteral("/chybí.txt");
    QCOMPARE(vq::zipAddFile(writer.handle(), missing, QStringLiteral("x.txt")),
             QStringLiteral("Soubor \"%1\" se nepodařilo otevřít.").arg(QDir::toNativeSeparators(missing)));
    // A folder opens but cannot be read.
    const QString error = vq::zipAddFile(writer.handle(), dir, QStringLiteral("y.txt"));
    QVERIFY(!error.isEmpty());
    const QString empty = writeFile(dir + QStringLiteral("/prázdný.txt"), QByteArray());
    QCOMPARE(vq::zipAddFile(writer.handle(), empty, QStringLiteral("prázdný.txt")), QString());
    // Although one file was added well, discarding must leave nothing at the final path.
    writer.discard();
    QVERIFY(!QFileInfo::exists(zipPath));

    // A second writer on the same path shows that the discarded one left nothing in the way, and
    // that an archive holding only an empty file is valid for another reader.
    vq::ZipArchiveWriter second(zipPath);
    QVERIFY(second.open());
    QCOMPARE(vq::zipAddFile(second.handle(), empty, QStringLiteral("prázdný.txt")), QString());
    QVERIFY(second.commit());
    QCOMPARE(vqtest::readZipWithPython(zipPath),
             (QJsonObject{{QStringLiteral("prázdný.txt"), QString()}}));
}

// A folder with nothing to export is no error: adding it returns an empty message, the commit
// succeeds and the archive has no entries.
void TestZipFiles::zipAddFolderOfHiddenAndEmpty()
{
    const QString src = freshDir(QStringLiteral("h"));
    writeFile(src + QStringLiteral("/.settings"), "x");
    QDir().mkpath(src + QStringLiteral("/prázdná"));
    // A link to a folder above would never end.
    QVERIFY(QFile::link(src, src + QStringLiteral("/smyčka")));
    const QString zipPath = freshDir(QStringLiteral("h")) + QStringLiteral("/h.zip");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    QCOMPARE(vq::zipAddFolder(writer.handle(), src, QStringLiteral("p/")), QString());
    QVERIFY2(writer.commit(), qPrintable(writer.errorString()));
    QCOMPARE(vqtest::readZipWithPython(zipPath), QJsonObject());
    QCOMPARE(QFileInfo(zipPath).size(), 22); // nothing but the end record
}

void TestZipFiles::toolArchivesExtract_data()
{
    // The value "zip" runs the command line tool; the others are passed to the fixture helper as
    // the way to encode the entry names.
    QTest::addColumn<QString>("maker");
    QTest::newRow("zip tool") << "zip";
    QTest::newRow("python utf-8 flag") << "utf8flag";
    QTest::newRow("python utf-8 without flag") << "utf8raw";
    QTest::newRow("python cp852") << "cp852";
}

// The same accented names have to come out whichever way the archive encodes them. Each file holds
// its own name as content, so a file that lands under the name of another is noticed too.
void TestZipFiles::toolArchivesExtract()
{
    QFETCH(QString, maker);
    const QStringList names{QStringLiteral("ěščřžýáíéůú.txt"), QStringLiteral("Příliš/žluťoučký kůň.txt"),
                            QStringLiteral("ASCII/plain.txt"), QStringLiteral("ŠKOLA/Ďábel.txt")};
    const QString zipPath = freshDir(QStringLiteral("tool")) + QStringLiteral("/t.zip");
    if (maker == QLatin1String("zip")) {
        const QString src = freshDir(QStringLiteral("toolsrc"));
        for (const QString &n : names)
            writeFile(src + QLatin1Char('/') + n, n.toUtf8());
        // The tool runs inside src and packs ".", so the entry names are relative. With -D it adds
        // no entries for folders, so unpacking has to make "Příliš" and the others from the file
        // names alone.
        const vqtest::ToolRun run = vqtest::runTool(QStringLiteral("zip"),
            {QStringLiteral("-r"), QStringLiteral("-D"), zipPath, QStringLiteral(".")}, src);
        QVERIFY2(run.exitCode == 0, run.output.constData());
    } else {
        QJsonArray entries;
        for (const QString &n : names)
            entries.append(vqtest::fixtureEntry(n, n, maker));
        QVERIFY(vqtest::makeFixtureZip(zipPath, entries));
    }
    const QString out = freshDir(QStringLiteral("toolout"));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    // An empty prefix selects the whole archive.
    QVERIFY(vq::unzipAll(zip, QString(), out));
    unzClose(zip);
    for (const QString &n : names)
        QCOMPARE(vqtest::readFileAt(out + QLatin1Char('/') + n), n.toUtf8());
}

void TestZipFiles::unzipAllPrefix()
{
    const QString zipPath = freshDir(QStringLiteral("p")) + QStringLiteral("/p.zip");
    // The entries try the edges of the prefix "swf/exc0001/": the folder entry equal to it, a name
    // with backslashes that has to match and unpack as if written with slashes, and
    // "swf/exc00010/", which shares the beginning but not the closing slash.
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("swf/exc0001/"), QString()),
        vqtest::fixtureEntry(QStringLiteral("swf/exc0001/img/a.png"), QStringLiteral("A")),
        vqtest::fixtureEntry(QStringLiteral("swf/exc0001\\img\\b.png"), QStringLiteral("B")),
        vqtest::fixtureEntry(QStringLiteral("swf/exc0001/config.xml"), QStringLiteral("<x/>")),
        vqtest::fixtureEntry(QStringLiteral("swf/exc00010/other.xml"), QStringLiteral("no")),
        vqtest::fixtureEntry(QStringLiteral("images/c.png"), QStringLiteral("no")),
    }));
    // This folder does not exist yet, so unzipAll() has to make it.
    const QString target = freshDir(QStringLiteral("p")) + QStringLiteral("/cvičení");
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QStringList skipped;
    QVERIFY(vq::unzipAll(zip, QStringLiteral("swf/exc0001/"), target, &skipped));
    unzClose(zip);
    // Entries outside the prefix are not selected and therefore not listed; the list is for
    // selected entries that were refused.
    QVERIFY(skipped.isEmpty());
    QCOMPARE(listTree(target), (QStringList{QStringLiteral("config.xml"), QStringLiteral("img/"),
                                            QStringLiteral("img/a.png"), QStringLiteral("img/b.png")}));
    QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/img/b.png")), QByteArray("B"));
}

void TestZipFiles::unzipAllEmptyArchive()
{
    const QString zipPath = freshDir(QStringLiteral("empty")) + QStringLiteral("/e.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray()));
    // minizip opens no archive whose end record is at its very start: a stub
    // before it, as in a self-extracting archive, lets it open.
    QFile f(zipPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray blob = QByteArray("stub") + f.readAll();
    f.close();
    writeFile(zipPath, blob);
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    // An archive that opens but has no entries counts as a failure, not as an unpacking of
    // nothing.
    QVERIFY(!vq::unzipAll(zip, QString(), freshDir(QStringLiteral("emptyout"))));
    unzClose(zip);
}

void TestZipFiles::unzipAllReplacesReadOnlyFile()
{
    const QString zipPath = freshDir(QStringLiteral("ro")) + QStringLiteral("/r.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("nový"))}));
    const QString target = freshDir(QStringLiteral("ro"));
    const QString file = writeFile(target + QStringLiteral("/a.txt"), "old content");
    // With only read permission, an ordinary user could not open the old file for writing. The
    // folder stays writable, which on Unix is enough to put another file in its place.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QVERIFY(vq::unzipAll(zip, QString(), target));
    unzClose(zip);
    QCOMPARE(vqtest::readFileAt(file), QByteArray("nový"));
}

// Each row gives one entry that must not be unpacked and the exact name under which it has to be
// reported. The names cover steps to a parent, absolute paths, a drive letter, symbolic links and
// files that SQLite would pick up beside a title.
void TestZipFiles::evilEntriesAreSkipped_data()
{
    QTest::addColumn<QJsonObject>("evil");
    QTest::addColumn<QString>("listedAs");
    // An absolute path into a folder that the test empties and checks, so an entry written there
    // would be found.
    const QString outside = tmp.path() + QStringLiteral("/outside/abs.txt");
    QTest::newRow("parent") << vqtest::fixtureEntry(QStringLiteral("../evil.txt"), QStringLiteral("x"))
                            << "../evil.txt";
    QTest::newRow("deep parent")
        << vqtest::fixtureEntry(QStringLiteral("a/../../outside/evil.txt"), QStringLiteral("x"))
        << "a/../../outside/evil.txt";
    QTest::newRow("harmless parent") // stays inside, but ".." parts are refused all the same
        << vqtest::fixtureEntry(QStringLiteral("a/../b.txt"), QStringLiteral("x")) << "a/../b.txt";
    QTest::newRow("backslash parent")
        << vqtest::fixtureEntry(QStringLiteral("..\\outside\\evil.txt"), QStringLiteral("x"))
        << "..\\outside\\evil.txt";
    QTest::newRow("absolute") << vqtest::fixtureEntry(outside, QStringLiteral("x")) << outside;
    QTest::newRow("absolute backslash")
        << vqtest::fixtureEntry(QString(outside).replace(QLatin1Char('/'), QLatin1Char('\\')), QStringLiteral("x"))
        << QString(outside).replace(QLatin1Char('/'), QLatin1Char('\\'));
    QTest::newRow("drive") << vqtest::fixtureEntry(QStringLiteral("C:/evil.txt"), QStringLiteral("x"))
                           << "C:/evil.txt";
    QTest::newRow("link out")
        << QJsonObject{{"name", "link"}, {"symlink", QString(tmp.path() + QStringLiteral("/outside"))}} << "link";
    QTest::newRow("link to file")
        << QJsonObject{{"name", "passwd"}, {"symlink", "/etc/passwd"}} << "passwd";
    // This link would stay within the target and is still refused: links from an archive are not
    // made, wherever they point.
    QTest::newRow("link inside")
        << QJsonObject{{"name", "img/alias.png"}, {"symlink", "good.txt"}} << "img/alias.png";
    // What SQLite keeps beside a title, and the list of pending files that
    // older runs of the program kept there, never come from an archive: a
    // journal would roll the title back to the sender's pages.
    QTest::newRow("list older runs kept beside a title")
        << vqtest::fixtureEntry(QStringLiteral("t.vq-files"), QStringLiteral("x")) << "t.vq-files";
    QTest::newRow("journal")
        << vqtest::fixtureEntry(QStringLiteral("t.vq-journal"), QStringLiteral("x")) << "t.vq-journal";
    // The endings have to be recognised regardless of case.
    QTest::newRow("write-ahead log in capitals")
        << vqtest::fixtureEntry(QStringLiteral("T.VQ-WAL"), QStringLiteral("x")) << "T.VQ-WAL";
    QTest::newRow("shared memory in a folder")
        << vqtest::fixtureEntry(QStringLiteral("sub/t.vq-shm"), QStringLiteral("x")) << "sub/t.vq-shm";
    QTest::newRow("journal with backslashes")
        << vqtest::fixtureEntry(QStringLiteral("sub\\kniha9.vq-journal"), QStringLiteral("x"))
        << "sub\\kniha9.vq-journal";
}

// Puts the refused entry among good ones and expects just that entry to be missing. Refusing it
// neither fails the extraction nor stops it, so the entries after it have to be there.
void TestZipFiles::evilEntriesAreSkipped()
{
    QFETCH(QJsonObject, evil);
    QFETCH(QString, listedAs);
    const QString outsideDir = tmp.path() + QStringLiteral("/outside");
    // All rows share this folder, so it is emptied first; a leftover from one row would otherwise
    // fail the next.
    QDir(outsideDir).removeRecursively();
    QVERIFY(QDir().mkpath(outsideDir));

    const QString zipPath = freshDir(QStringLiteral("evil")) + QStringLiteral("/evil.zip");
    // Comes after the evil entry. In the row "link out" it would be written through the link into
    // the outside folder if that link had been made.
    QJsonObject follow = vqtest::fixtureEntry(QStringLiteral("link/through.txt"), QStringLiteral("y"));
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("good.txt"), QStringLiteral("dobrý")),
        evil, follow,
        vqtest::fixtureEntry(QStringLiteral("sub/last.txt"), QStringLiteral("poslední"))}));

    // The same archive through both ways of extracting.
    for (int way = 0; way < 2; ++way) {
        // One level below a fresh folder, so that "../evil.txt" would land in a place of its own
        // where the check below can find it.
        const QString target = freshDir(QStringLiteral("evilout")) + QStringLiteral("/in");
        unzFile zip = openZip(zipPath);
        QVERIFY(zip);
        QStringList skipped;
        if (way == 0) {
            QVERIFY(vq::unzipAll(zip, QString(), target, &skipped));
        } else {
            QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
            int steps = 0;
            int rc = 0;
            // A result of 0 means that there is more to do and 1 that the end is reached. Any
            // other value ends the loop too and then fails the comparison below.
            while ((rc = vq::unzipNextEntry(skipped, zip, QString(), target)) == 0)
                ++steps;
            QCOMPARE(rc, 1);
            // All four entries are selected, and the refused one takes a step like the others. The
            // first three steps return 0, and the fourth returns 1 itself because no entry follows
            // it.
            QCOMPARE(steps, 3);
        }
        unzClose(zip);
        // The refused entry is reported once and in the spelling of the archive, with backslashes
        // kept as they were.
        QCOMPARE(skipped, QStringList{listedAs});
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/good.txt")), QByteArray("dobrý"));
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/sub/last.txt")), QByteArray("poslední"));
        // The folder "link" is a plain folder of the later entry, never a link.
        QFileInfo link(target + QStringLiteral("/link"));
        QVERIFY(!link.isSymLink());
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/link/through.txt")), QByteArray("y"));
        for (const QString &entry : listTree(target))
            QVERIFY2(!entry.endsWith(QLatin1String(" -> ")), qPrintable(entry));
        QCOMPARE(listTree(outsideDir), QStringList());
        // The exact tree, so nothing extra can hide in the target, such as an empty folder made
        // for the refused entry.
        QCOMPARE(listTree(target), QString("good.txt link/ link/through.txt sub/ sub/last.txt").split(' '));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/../evil.txt")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/b.txt")));
    }
}

// Here the links are already in the target before unpacking. The outcome depends on where a link
// leads: out of the target, the entry is skipped; inside it, a linked folder is used and a linked
// file is replaced.
void TestZipFiles::linksInTargetAreNotFollowed()
{
    const QString outsideDir = freshDir(QStringLiteral("victim"));
    const QString victim = writeFile(outsideDir + QStringLiteral("/secret.txt"), "secret");
    const QString target = freshDir(QStringLiteral("linked"));
    QVERIFY(QFile::link(outsideDir, target + QStringLiteral("/out")));
    QVERIFY(QFile::link(victim, target + QStringLiteral("/file.txt")));
    // The link is made before good.txt exists and dangles at first. The archive brings good.txt
    // before inner.txt, so by then the link has a real file behind it that could be overwritten.
    QVERIFY(QFile::link(target + QStringLiteral("/good.txt"), target + QStringLiteral("/inner.txt")));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/real")));
    // A relative link, resolved from the folder in which it lies, so it means target/real.
    QVERIFY(QFile::link(QStringLiteral("real"), target + QStringLiteral("/alias")));
    const QString zipPath = freshDir(QStringLiteral("linkedzip")) + QStringLiteral("/l.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("out/secret.txt"), QStringLiteral("overwritten")),
        vqtest::fixtureEntry(QStringLiteral("file.txt"), QStringLiteral("overwritten")),
        vqtest::fixtureEntry(QStringLiteral("good.txt"), QStringLiteral("good")),
        vqtest::fixtureEntry(QStringLiteral("inner.txt"), QStringLiteral("replaced link")),
        vqtest::fixtureEntry(QStringLiteral("out/deeper/still/secret.txt"), QStringLiteral("new")),
        vqtest::fixtureEntry(QStringLiteral("alias/a.txt"), QStringLiteral("a")),
        vqtest::fixtureEntry(QStringLiteral("alias/sub/b.txt"), QStringLiteral("b"))}));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QStringList skipped;
    QVERIFY(vq::unzipAll(zip, QString(), target, &skipped));
    unzClose(zip);
    // The skipped entries come in archive order. The one for file.txt is skipped and not put in
    // place of the link, unlike inner.txt, whose link stays inside.
    QCOMPARE(skipped, (QStringList{QStringLiteral("out/secret.txt"), QStringLiteral("file.txt"),
                                   QStringLiteral("out/deeper/still/secret.txt")}));
    QCOMPARE(vqtest::readFileAt(victim), QByteArray("secret"));
    // Only the secret is left, so the folders "deeper/still" were not made through the link
    // either.
    QCOMPARE(listTree(outsideDir), QStringList{QStringLiteral("secret.txt")});
    // A linked folder that stays inside is written into, as its folder is.
    QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/real/a.txt")), QByteArray("a"));
    QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/real/sub/b.txt")), QByteArray("b"));
    // A link that stays inside is replaced by a file, not written through.
    QVERIFY(!QFileInfo(target + QStringLiteral("/inner.txt")).isSymLink());
    QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/inner.txt")), QByteArray("replaced link"));
    QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/good.txt")), QByteArray("good"));
}

void TestZipFiles::lyingSizeFailsExtraction_data()
{
    // The key "declared" gives the size that the archive claims, in place of the real one.
    // maxWritten is the most that may be left on the disk: the claimed size when there is more
    // data, or the real size when there is less.
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<qint64>("maxWritten");
    // 20,000,000 zeros pack into very little, so unpacking them to the end would show up as a file
    // far bigger than the 10 bytes claimed.
    QTest::newRow("bomb says 10 bytes")
        << QJsonObject{{"name", "bomb.bin"}, {"zeros", 20000000}, {"declared", 10}} << qint64(10);
    QTest::newRow("says more than it has")
        << QJsonObject{{"name", "short.bin"}, {"data", "abc"}, {"declared", 100000}} << qint64(3);
    QTest::newRow("stored says less")
        << QJsonObject{{"name", "s.bin"}, {"zeros", 100000}, {"declared", 10}, {"store", true}} << qint64(10);
}

// A wrong size has to fail both unzipAll() and the extraction of a single entry to a given path.
void TestZipFiles::lyingSizeFailsExtraction()
{
    QFETCH(QJsonObject, entry);
    QFETCH(qint64, maxWritten);
    const QString zipPath = freshDir(QStringLiteral("lie")) + QStringLiteral("/lie.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{entry}));
    const QString target = freshDir(QStringLiteral("lieout"));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QVERIFY(!vq::unzipAll(zip, QString(), target));
    // unzipAll() has worked with the same handle, so the first entry is chosen again before it is
    // extracted directly.
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    const QString path = target + QStringLiteral("/direct.bin");
    QVERIFY(!vq::unzipCurrentEntry(zip, path));
    unzClose(zip);
    // The size of a file that does not exist is 0, so this holds both when nothing is left and
    // when the output was cut at the limit.
    QVERIFY(QFileInfo(path).size() <= maxWritten);
}

// An archive whose entries each look harmless but add up to more than any
// archive of the program, or than the disk can take, is refused before a
// first file is written: nothing half unpacked stays behind.
void TestZipFiles::archiveThatCannotFitIsRefusedWhole_data()
{
    QTest::addColumn<QJsonArray>("entries");
    QTest::addColumn<qint64>("diskBytes");   // 0: the test's own folder
    // In each row "a.txt" comes first and is harmless. If unpacking began before the whole
    // selection was measured, this file would be left behind and give it away.
    QJsonArray overCap{vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("first"))};
    // Each entry really holds 1,000 bytes but declares 1 GiB. The declared sizes add up to 17 GiB,
    // so the refusal has to rest on the sum, while the fixture itself stays small.
    for (int i = 0; i < 17; ++i)
        overCap.append(QJsonObject{{"name", QStringLiteral("velky%1.bin").arg(i)}, {"zeros", 1000},
                                   {"declared", double(qint64(1) << 30)}});
    QTest::newRow("17 GiB declared in 1 GiB entries") << overCap << qint64(0);
    QJsonArray overDisk{vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("first"))};
    for (int i = 0; i < 3; ++i)
        overDisk.append(QJsonObject{{"name", QStringLiteral("nuly%1.bin").arg(i)}, {"zeros", 1024 * 1024}});
    QTest::newRow("3 MiB for a disk of 2 MiB") << overDisk << qint64(2 * 1024 * 1024);
    // Empty entries cost no bytes, but each makes a file or a folder.
    const QJsonArray manyEntries{vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("first")),
                                 QJsonObject{{"name", "e{}.txt"}, {"data", ""}, {"store", true},
                                             {"count", double(vq::maxArchiveEntries)}}};
    // The repeated entries alone reach the cap exactly; together with "a.txt" they are one too
    // many.
    QTest::newRow("one entry more than the cap") << manyEntries << qint64(0);
    const QJsonArray manyFolders{vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("first")),
                                 QJsonObject{{"name", "f{}/x.txt"}, {"data", ""}, {"store", true},
                                             {"count", double(vq::maxArchiveFolders + 1)}}};
    // No folder has an entry of its own here. They exist only as parts of file names, and they
    // have to be counted all the same.
    QTest::newRow("a folder more than the cap") << manyFolders << qint64(0);
    const QJsonArray folderEntries{vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("first")),
                                   QJsonObject{{"name", "f{}/"}, {"count", double(vq::maxArchiveFolders + 1)}}};
    QTest::newRow("folder entries only") << folderEntries << qint64(0);
    QString deep;
    // Runs from 0 up to and including the cap, which gives one folder more than allowed. A single
    // entry is therefore enough to exceed the limit.
    for (qint64 i = 0; i <= vq::maxArchiveFolders; ++i)
        deep += QStringLiteral("d/");
    const QJsonArray deepName{vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("first")),
                              vqtest::fixtureEntry(deep + QStringLiteral("x.txt"), QStringLiteral("deep"))};
    QTest::newRow("one name nested past the cap") << deepName << qint64(0);
}

// Asks zipSelectionFits() first and then unzipAll(), which must refuse on its own even when a
// caller has not asked before.
void TestZipFiles::archiveThatCannotFitIsRefusedWhole()
{
    QFETCH(QJsonArray, entries);
    QFETCH(qint64, diskBytes);
    const QString zipPath = freshDir(QStringLiteral("fit")) + QStringLiteral("/fit.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, entries));
    std::unique_ptr<vqtest::SmallDisk> disk;
    QString target = freshDir(QStringLiteral("fitout"));
    if (diskBytes > 0) {
        disk.reset(new vqtest::SmallDisk(target + QStringLiteral("/disk"), diskBytes));
        // A small disk cannot be mounted everywhere. The row is then skipped with the reason,
        // since the test would say nothing without it.
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->refusal()));
        target = disk->path() + QStringLiteral("/title");
    }
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QVERIFY(!vq::zipSelectionFits(zip, QString(), target));
    QVERIFY(!vq::unzipAll(zip, QString(), target));
    // Only the small first entry, under a prefix of its own, still fits.
    QVERIFY(vq::zipSelectionFits(zip, QStringLiteral("a."), target));
    unzClose(zip);
    QStringList left;
    // Searches the whole small disk and not just the title folder, so a temporary file put beside
    // the target would be found as well.
    for (QDirIterator it(diskBytes > 0 ? disk->path() : target, QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        left << it.next();
    QCOMPARE(left, QStringList());
}

void TestZipFiles::failedEntryKeepsOldFile_data()
{
    QTest::addColumn<int>("way");            // 0 unzipAll, 1 unzipNextEntry, 2 unzipCurrentEntry
    QTest::addColumn<QString>("failure");    // "", "checksum" or "full disk"
    // Three ways of extracting times three outcomes give nine rows. The good rows prove that the
    // setup itself works and that the failures come from the damage alone.
    const char *ways[] = {"all", "steps", "direct"};
    for (int way = 0; way < 3; ++way) {
        QTest::addRow("good entry, %s", ways[way]) << way << QString();
        QTest::addRow("bad checksum, %s", ways[way]) << way << QStringLiteral("checksum");
        QTest::addRow("full disk, %s", ways[way]) << way << QStringLiteral("full disk");
    }
}

// An existing file may be replaced only by a complete new one. Each way of extracting has to give
// the new content in full or leave the old content and no temporary file.
void TestZipFiles::failedEntryKeepsOldFile()
{
    QFETCH(int, way);
    QFETCH(QString, failure);
    const QString zipPath = freshDir(QStringLiteral("keep")) + QStringLiteral("/k.zip");
    const QByteArray fresh("NEW-CONTENT-0123456789");
    // Stored without compression, so that the text stands literally in the archive and one byte of
    // it can be changed below.
    QJsonObject entry{{"name", "a.txt"}, {"data", QString::fromLatin1(fresh)}, {"store", true}};
    // 1,000,000 bytes after unpacking, well over the limit of 65,536 set below, while the packed
    // entry is small.
    if (failure == QLatin1String("full disk"))
        entry = QJsonObject{{"name", "a.txt"}, {"zeros", 1000000}};
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{entry}));
    if (failure == QLatin1String("checksum")) {
        // One byte of the stored data changed: same size, wrong checksum.
        QByteArray blob = vqtest::readFileAt(zipPath);
        const int at = blob.indexOf(fresh);
        // A local header stands before the data, so the text cannot begin at 0; -1 would mean that
        // it was not found.
        QVERIFY(at > 0);
        blob[at] = 'X';
        QVERIFY(!writeFile(zipPath, blob).isEmpty());
    }
    const QString target = freshDir(QStringLiteral("keepout"));
    const QString file = writeFile(target + QStringLiteral("/a.txt"), "old content");

    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    // unzipNextEntry() and unzipCurrentEntry() work on the current entry and need this; the handle
    // does not have to be rewound again in between.
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, the write
    // fails with an error that the code under test can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (failure == QLatin1String("full disk")) {
        // A limit on the file size makes writes fail as on a full disk.
        rlimit tight = old;
        tight.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    bool extracted = false;
    QStringList skipped;
    if (way == 0)
        extracted = vq::unzipAll(zip, QString(), target);
    else if (way == 1)
        extracted = vq::unzipNextEntry(skipped, zip, QString(), target) == 1;
    else
        extracted = vq::unzipCurrentEntry(zip, file);
    // Limit and signal are put back before the checks: a failed QCOMPARE leaves the function at
    // once, and the later tests would go on with the tight limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    unzClose(zip);

    // For the single good entry unzipNextEntry() returns 1 at once, as nothing follows it, so the
    // comparison with 1 above means success here.
    QCOMPARE(extracted, failure.isEmpty());
    // A failed entry is an error of the whole call and not a skipped one, so it must not be
    // listed.
    QCOMPARE(skipped, QStringList());
    if (failure.isEmpty())
        QCOMPARE(vqtest::readFileAt(file), fresh);
    else
        QCOMPARE(vqtest::readFileAt(file), QByteArray("old content"));
    // Nothing but the file itself: no temporary file is left behind.
    QCOMPARE(listTree(target), QStringList{QStringLiteral("a.txt")});
}

// Names past the depth or length of any real title are refused whole before a
// first folder is made, and quickly however many folders deep they go; names
// up to the caps unpack, each folder of a shared chain made once.
void TestZipFiles::deepAndLongNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("unpacks");
    const QString after = QStringLiteral("after.txt");

    // One file at each depth. Walking the path anew for each file would take 1 + 2 + ... + 1,000 =
    // 500,500 folder steps, and about four times as many in the next row.
    QStringList upTo1000;
    for (int depth = 1; depth <= 1000; ++depth)
        upTo1000 << chainName(depth, QStringLiteral("ddd"), QStringLiteral("f%1.txt").arg(depth));
    QTest::newRow("depths 1 to 1,000") << QString() << upTo1000 << false;
    QStringList upTo2000;
    for (int depth = 1; depth <= 2000; ++depth)
        upTo2000 << chainName(depth, QStringLiteral("ddd"), QStringLiteral("f%1.txt").arg(depth));
    QTest::newRow("depths 1 to 2,000") << QString() << upTo2000 << false;
    // 400 files with 1,500 folders in each name make 600,000 folder steps, though only 1,500
    // different folders.
    QStringList chain1500;
    for (int i = 0; i < 400; ++i)
        chain1500 << chainName(1500, QStringLiteral("d"), QStringLiteral("f%1.txt").arg(i));
    QTest::newRow("400 files in one 1,500-deep chain") << QString() << chain1500 << false;

    // The good counterpart of the rows above: many files share a chain exactly at the cap, and all
    // of them have to unpack within the time limit.
    QStringList chainAtCap{after};
    for (int i = 0; i < 400; ++i)
        chainAtCap << chainName(vq::maxArchiveNameFolders, QStringLiteral("d"), QStringLiteral("f%1.txt").arg(i));
    QTest::newRow("400 files as deep as allowed") << QString() << chainAtCap << true;
    // The short name comes first, so starting to write before all names are measured would leave
    // "after.txt" behind.
    QTest::newRow("one folder deeper than allowed")
        << QString()
        << QStringList{after, chainName(vq::maxArchiveNameFolders + 1, QStringLiteral("d"), after)} << false;
    // The empty file name makes this an entry for the folder itself, which has to obey the same
    // cap as a folder in the name of a file.
    QTest::newRow("folder entry one deeper than allowed")
        << QString() << QStringList{after, chainName(vq::maxArchiveNameFolders + 1, QStringLiteral("d"), QString())}
        << false;

    // Four folders of 200 characters, then a file name that brings the name
    // below the prefix to the cap or one past it.
    const QString folders = chainName(4, QString(200, QLatin1Char('a')), QString());
    // Builds a name whose part below "p/" has exactly the given length. The folders take 4 * 201 =
    // 804 characters and ".txt" takes 4, so a length of 900 gets 92 times "x". The length must not
    // be below 808.
    const auto longName = [&](int length) -> QString {
        return QStringLiteral("p/") + folders + QString(length - folders.size() - 4, QLatin1Char('x'))
               + QStringLiteral(".txt");
    };
    QTest::newRow("name as long as allowed")
        << QStringLiteral("p/") << QStringList{longName(vq::maxArchiveNameLength), QStringLiteral("p/") + after}
        << true;
    // The same shape with one character more. As the prefix does not count, this pair pins the cap
    // to the exact character.
    QTest::newRow("name one character longer")
        << QStringLiteral("p/") << QStringList{QStringLiteral("p/") + after, longName(vq::maxArchiveNameLength + 1)}
        << false;

    // An ordinary title has to pass the caps: it mixes folder entries, one of them the prefix
    // itself, with files, a name with backslashes and an entry of another title that must stay
    // out.
    QTest::newRow("a title's folders")
        << QStringLiteral("titul/")
        << QStringList{QStringLiteral("titul/"), QStringLiteral("titul/swf/"),
                       QStringLiteral("titul/swf/user_swf/exc0001/tmpl15.html"),
                       QStringLiteral("titul/swf/user_swf/exc0001/tmpl15_sample.xml"),
                       QStringLiteral("titul/swf/user_swf/exc0001/img/btn_blb.png"),
                       QStringLiteral("titul/images\\user_images\\obrazek.png"),
                       QStringLiteral("titul/video/user_video/"), QStringLiteral("titul/index.png"),
                       QStringLiteral("jiny/swf/x.js")}
        << true;
}

// Times the measuring and the unpacking together, then compares the target with a tree worked out
// from the names alone.
void TestZipFiles::deepAndLongNames()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, names);
    QFETCH(bool, unpacks);
    const int boundMs = 2000; // of processor time; a chain walked per file takes 12 s and more

    QList<QByteArray> data;
    // Each file holds its index as text, so files swapped between two similar long names would be
    // noticed. Folder entries get no data.
    for (int i = 0; i < names.size(); ++i)
        data << (names.at(i).endsWith(QLatin1Char('/')) ? QByteArray() : QByteArray::number(i));
    const QString zipPath = freshDir(QStringLiteral("deep")) + QStringLiteral("/deep.zip");
    QVERIFY(writeMinizipArchive(zipPath, names, data));
    // Not made here, so that a refused archive can be checked to leave no target folder at all.
    const QString target = freshDir(QStringLiteral("deepout")) + QStringLiteral("/cil");

    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock timer;
    timer.start();
    // Measured on its own first, and then again as a part of unzipAll(). Both answers have to
    // agree with the row, and both times count towards the bound.
    const bool fits = vq::zipSelectionFits(zip, prefix, target);
    const qint64 fitsMs = timer.elapsed();
    QStringList skipped;
    const bool unpacked = vq::unzipAll(zip, prefix, target, &skipped);
    const qint64 totalMs = timer.elapsed();
    unzClose(zip);
    qInfo("%s: %lld ms to measure, %lld ms in all, %s", QTest::currentDataTag(), fitsMs, totalMs,
          unpacked ? "unpacked" : "refused");

    QCOMPARE(fits, unpacks);
    QCOMPARE(unpacked, unpacks);
    QVERIFY2(totalMs < boundMs, qPrintable(QStringLiteral("%1 ms").arg(totalMs)));
    QCOMPARE(skipped, QStringList());
    if (!unpacks) {
        // Refused before anything was made: not even the target folder.
        QVERIFY(!QFileInfo::exists(target));
        return;
    }
    // Rebuilds by plain string work what should be on the disk, without using the code under test.
    QStringList tree;
    for (int i = 0; i < names.size(); ++i) {
        QString name = names.at(i);
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Leaves out other titles and the entry equal to the prefix, which stands for the target
        // folder itself.
        if (!name.startsWith(prefix) || name == prefix)
            continue;
        const QString rest = name.mid(prefix.size());
        // Adds each folder on the way: "swf/user_swf/x.js" gives "swf/" and "swf/user_swf/". A
        // folder entry ends in a slash, so this loop has already added it, and the branch below is
        // for files only.
        for (int slash = rest.indexOf(QLatin1Char('/')); slash >= 0; slash = rest.indexOf(QLatin1Char('/'), slash + 1))
            tree << rest.left(slash + 1);
        if (!rest.endsWith(QLatin1Char('/'))) {
            tree << rest;
            QCOMPARE(vqtest::readFileAt(target + QLatin1Char('/') + rest), data.at(i));
        }
    }
    // Files in one folder add its path again and again, while listTree() names each folder once.
    tree.removeDuplicates();
    tree.sort();
    QCOMPARE(listTree(target), tree);
}

// Follows the return values step by step through an archive in which selected, refused and foreign
// entries alternate.
void TestZipFiles::unzipNextEntrySteps()
{
    const QString zipPath = freshDir(QStringLiteral("steps")) + QStringLiteral("/s.zip");
    // The names refused here hold characters that Windows forbids in file names: a colon, a
    // question mark, quotes, an asterisk, angle brackets, a bar and a control character. The
    // others show that backslashes and accented letters are accepted.
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("other/x.txt"), QStringLiteral("no")),
        vqtest::fixtureEntry(QStringLiteral("p/a:b.txt"), QStringLiteral("no")),
        vqtest::fixtureEntry(QStringLiteral("p/ok.txt"), QStringLiteral("ok")),
        vqtest::fixtureEntry(QStringLiteral("other/y.txt"), QStringLiteral("no")),
        vqtest::fixtureEntry(QStringLiteral("p/otázka?.txt"), QStringLiteral("no"), QStringLiteral("cp852")),
        vqtest::fixtureEntry(QStringLiteral("p/ctrl\x01.txt"), QStringLiteral("no")),
        vqtest::fixtureEntry(QStringLiteral("p/dir\\sub.txt"), QStringLiteral("sub")),
        vqtest::fixtureEntry(QStringLiteral("p/čtení.txt"), QStringLiteral("č"), QStringLiteral("cp852")),
        vqtest::fixtureEntry(QStringLiteral("p/q\"*<>|.txt"), QStringLiteral("no")),
        vqtest::fixtureEntry(QStringLiteral("other/z.txt"), QStringLiteral("no")),
    }));
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    // Counts the names under the prefix, including the four that will be refused. Progress can
    // therefore be measured against the number of steps.
    QCOMPARE(vq::countZipEntriesWithPrefix(zip, QStringLiteral("p/")), 7);
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    const QString target = freshDir(QStringLiteral("stepsout"));
    QStringList skipped;
    QList<int> results;
    int rc = 0;
    // The bound of 20 results ends the loop even if the end is never reported, so such an error
    // fails the comparison instead of hanging the test.
    do {
        rc = vq::unzipNextEntry(skipped, zip, QStringLiteral("p/"), target);
        results.append(rc);
    } while (rc == 0 && results.size() < 20);
    unzClose(zip);
    // One step per selected entry; the last selected entry is followed by
    // others outside the prefix, so the end is found by one more step.
    QCOMPARE(results, (QList<int>{0, 0, 0, 0, 0, 0, 0, 1}));
    // Refused names are listed without the prefix: "p/a:b.txt" appears as "a:b.txt".
    QCOMPARE(skipped, (QStringList{QStringLiteral("a:b.txt"), QStringLiteral("otázka?.txt"),
                                   QStringLiteral("ctrl\x01.txt"), QStringLiteral("q\"*<>|.txt")}));
    QCOMPARE(listTree(target), (QStringList{QStringLiteral("dir/"), QStringLiteral("dir/sub.txt"),
                                            QStringLiteral("ok.txt"), QStringLiteral("čtení.txt")}));
    QCOMPARE(vqtest::readFileAt(target + QStringLiteral("/čtení.txt")), QByteArray("č"));
}

void TestZipFiles::unzipCurrentEntryToFolder_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<QString>("expected"); // file name in the folder, empty for none
    // Accents are dropped and the space becomes an underscore in the name of the file that is
    // made.
    QTest::newRow("czech") << vqtest::fixtureEntry(QStringLiteral("x/Žluťoučký kůň.png"), QStringLiteral("d"),
                                                   QStringLiteral("cp852"))
                           << "Zlutoucky_kun.png";
    // The test puts a "taken.png" into the folder beforehand, so the new file has to get a
    // numbered name.
    QTest::newRow("taken") << vqtest::fixtureEntry(QStringLiteral("a/taken.png"), QStringLiteral("d"))
                           << "taken-0000.png";
    // Only the last part of the entry name is used, and a backslash separates parts just as a
    // slash does.
    QTest::newRow("backslash") << vqtest::fixtureEntry(QStringLiteral("a\\b\\c.png"), QStringLiteral("d"))
                               << "c.png";
    QTest::newRow("parent name") << vqtest::fixtureEntry(QStringLiteral("a/.."), QStringLiteral("d")) << "";
    QTest::newRow("folder") << vqtest::fixtureEntry(QStringLiteral("a/"), QString()) << "";
    QTest::newRow("link") << QJsonObject{{"name", "l.png"}, {"symlink", "/etc/passwd"}} << "";
}

// unzipCurrentEntryToFolder() chooses the file name itself and returns the full path, or an empty
// string when the entry gives no file.
void TestZipFiles::unzipCurrentEntryToFolder()
{
    QFETCH(QJsonObject, entry);
    QFETCH(QString, expected);
    const QString zipPath = freshDir(QStringLiteral("tofolder")) + QStringLiteral("/f.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{entry}));
    const QString folder = freshDir(QStringLiteral("tofolderout"));
    writeFile(folder + QStringLiteral("/taken.png"), "old");
    unzFile zip = openZip(zipPath);
    QVERIFY(zip);
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    const QString path = vq::unzipCurrentEntryToFolder(zip, QDir(folder));
    unzClose(zip);
    if (expected.isEmpty()) {
        QCOMPARE(path, QString());
        // Nothing may be made for a refused entry; only the file put there by the test remains.
        QCOMPARE(listTree(folder), QStringList{QStringLiteral("taken.png")});
    } else {
        QCOMPARE(path, QDir(folder).absoluteFilePath(expected));
        QCOMPARE(vqtest::readFileAt(path), QByteArray("d"));
        // The old file of the same name is neither overwritten nor renamed.
        QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/taken.png")), QByteArray("old"));
    }
}

// A commit swaps the finished archive in for the old one, which keeps its content up to that
// moment, and hands its permissions over to the new file.
void TestZipFiles::writerReplacesOldArchive()
{
    const QString dir = freshDir(QStringLiteral("replace"));
    const QString zipPath = dir + QStringLiteral("/titul.zip");
    writeFile(zipPath, "old archive");
    QVERIFY(QFile::setPermissions(zipPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadGroup));
    const QString src = writeFile(dir + QStringLiteral("/src/a.txt"), "nový");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    QCOMPARE(vq::zipAddFile(writer.handle(), src, QStringLiteral("a.txt")), QString());
    // Until the commit the old archive is untouched.
    QCOMPARE(vqtest::readFileAt(zipPath), QByteArray("old archive"));
    QVERIFY(writer.commit());
    QCOMPARE(vqtest::readZipWithPython(zipPath), (QJsonObject{{QStringLiteral("a.txt"), QStringLiteral("nový")}}));
    // Qt reports the rights of the owner and of the current user in separate bits. The mask drops
    // the owner bits, and the user bits show the same rights because the test owns the file.
    QCOMPARE(QFileInfo(zipPath).permissions() & 0x0FFF,
             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    // No temporary file is left beside the archive after the swap.
    QCOMPARE(listTree(dir), (QStringList{QStringLiteral("src/"), QStringLiteral("src/a.txt"),
                                         QStringLiteral("titul.zip")}));
}

void TestZipFiles::writerDiscardKeepsOldArchive()
{
    const QString dir = freshDir(QStringLiteral("discard"));
    const QString zipPath = dir + QStringLiteral("/titul.zip");
    writeFile(zipPath, "old archive");
    {
        // The scope is the point of the test: the destructor alone has to drop the unfinished
        // archive, without a call to discard().
        vq::ZipArchiveWriter writer(zipPath);
        QVERIFY(writer.open());
        QVERIFY(!vq::zipAddFile(writer.handle(), dir + QStringLiteral("/missing"), QStringLiteral("m")).isEmpty());
        // The writer goes out of scope without a commit, as after an error.
    }
    QCOMPARE(vqtest::readFileAt(zipPath), QByteArray("old archive"));
    QCOMPARE(listTree(dir), QStringList{QStringLiteral("titul.zip")});

    // A commit without open() has to fail with a message and must not touch the archive at the
    // path.
    vq::ZipArchiveWriter notOpen(zipPath);
    QVERIFY(!notOpen.commit());
    QVERIFY(!notOpen.errorString().isEmpty());
    QCOMPARE(vqtest::readFileAt(zipPath), QByteArray("old archive"));
}

void TestZipFiles::writerFullDiskKeepsOldArchive()
{
    // A limit on the file size makes writes fail as on a full disk.
    const QString dir = freshDir(QStringLiteral("full"));
    const QString zipPath = dir + QStringLiteral("/titul.zip");
    writeFile(zipPath, "old archive");
    // Noise that deflate cannot shrink, so the size of the entry in the archive is known closely
    // enough to place the limit in the second round.
    QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(QRandomGenerator::global()->bounded(256));
    const QString src = writeFile(freshDir(QStringLiteral("fullsrc")) + QStringLiteral("/noise.bin"), noise);

    for (int failAt = 0; failAt < 2; ++failAt) {
        vq::ZipArchiveWriter writer(zipPath);
        // Opened before the limit is lowered, so that the failure comes from writing and not from
        // opening.
        QVERIFY(writer.open());
        rlimit old;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit tight = old;
        // First round: the entry itself does not fit; second: only the
        // end of the archive is cut off.
        tight.rlim_cur = failAt == 0 ? 256 * 1024 : rlim_t(noise.size() + 100);
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const QString error = vq::zipAddFile(writer.handle(), src, QStringLiteral("noise.bin"));
        // Buffered data may reach the disk late, so the failure may come from adding the file or
        // from the commit. The test accepts both, as long as the archive is not committed.
        const bool committed = error.isEmpty() && writer.commit();
        // Put back before the first check, which would leave the function on failure.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        QVERIFY(!committed);
        // Called after a failure on purpose: it has to clean up the temporary file and still leave
        // the old archive alone.
        writer.discard();
        QCOMPARE(vqtest::readFileAt(zipPath), QByteArray("old archive"));
        QCOMPARE(listTree(dir), QStringList{QStringLiteral("titul.zip")});
    }
}

void TestZipFiles::writerCloseFailureNamesTheArchive()
{
    // The entries are on the disk, the central directory no longer fits:
    // closing the archive fails, and the export shows the writer's text.
    const QString dir = freshDir(QStringLiteral("close"));
    const QString zipPath = dir + QStringLiteral("/titul.zip");
    const QString src = writeFile(freshDir(QStringLiteral("closesrc")) + QStringLiteral("/a.txt"), "abc");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    QCOMPARE(vq::zipAddFile(writer.handle(), src, QStringLiteral("a.txt")), QString());
    // The writer works in a hidden file beside the target whose name begins with ".titul.zip.",
    // which is why hidden files have to be asked for here.
    const QFileInfoList temps =
        QDir(dir).entryInfoList(QStringList{QStringLiteral(".titul.zip.*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(temps.size(), 1);
    const qint64 written = temps.first().size();
    // The entry has already reached the disk before the commit. Otherwise the limit below would be
    // 0 and would not tell a failure of closing from one of writing the entry.
    QVERIFY(written > 0);

    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // The limit is exactly the present size, so what is written so far stays valid and the first
    // byte added to the end fails.
    tight.rlim_cur = rlim_t(written);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool committed = writer.commit();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!committed);
    // The code of the error may differ, so any whole number is accepted. The path is escaped
    // because a dot or another special character in it would act as a pattern; it has to be the
    // final path and not that of the temporary file.
    const QRegularExpression expected(QStringLiteral("^Chyba -?\\d+ při zavírání archivu \"%1\"\\.$")
                                          .arg(QRegularExpression::escape(QDir::toNativeSeparators(zipPath))));
    QVERIFY2(expected.match(writer.errorString()).hasMatch(), qPrintable(writer.errorString()));
    QVERIFY(!QFileInfo::exists(zipPath));
    // Even the temporary file is gone, so a failed first export leaves the folder as it was.
    QCOMPARE(listTree(dir), QStringList());
}

// The archive itself is finished here and only the last step fails, because a folder with content
// has taken its place since open().
void TestZipFiles::writerFailedRenameKeepsTarget()
{
    const QString dir = freshDir(QStringLiteral("rename"));
    const QString zipPath = dir + QStringLiteral("/titul.zip");
    const QString src = writeFile(dir + QStringLiteral("/a.txt"), "a");
    vq::ZipArchiveWriter writer(zipPath);
    QVERIFY(writer.open());
    QCOMPARE(vq::zipAddFile(writer.handle(), src, QStringLiteral("a.txt")), QString());
    // Something that cannot be replaced appears at the target meanwhile.
    writeFile(zipPath + QStringLiteral("/inside.txt"), "keep");
    QVERIFY(!writer.commit());
    QVERIFY(!writer.errorString().isEmpty());
    QCOMPARE(vqtest::readFileAt(zipPath + QStringLiteral("/inside.txt")), QByteArray("keep"));
    // The folder at the target keeps its file, and the temporary archive is removed although it
    // was complete.
    QCOMPARE(listTree(dir), (QStringList{QStringLiteral("a.txt"), QStringLiteral("titul.zip/"),
                                         QStringLiteral("titul.zip/inside.txt")}));
    // A folder is refused at once.
    vq::ZipArchiveWriter onFolder(zipPath);
    // The folder now exists before open(), which has to refuse before any entries are packed for
    // nothing.
    QVERIFY(!onFolder.open());
}

// The tests need no window system, so the main function without a GUI is enough. The included moc
// output belongs at the end because the class with Q_OBJECT is defined in this source file and has
// to be known first.
QTEST_GUILESS_MAIN(TestZipFiles)
#include "tst_zipfiles.moc"
